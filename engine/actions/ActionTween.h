#pragma once
// Tweens a named property of a target that implements ActionTweenDelegate.
#include <string>

#include "engine/actions/Action.h"

namespace engine {

class ActionTweenDelegate {
  public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

class ActionTween : public ActionInterval {
  public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    bool initWithDuration(float duration, const std::string& key, float from, float to);

    // A target that is not an ActionTweenDelegate is left alone.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override { return ActionTween::create(duration_, key_, from_, to_); }
    Action* reverse() const override { return ActionTween::create(duration_, key_, to_, from_); }

  private:
    std::string key_;
    float from_ = 0, to_ = 0;
    ActionTweenDelegate* delegate_ = nullptr;
};

} // namespace engine
