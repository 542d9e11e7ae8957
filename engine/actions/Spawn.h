#pragma once
// Runs its parts together; it lasts as long as its longest part. Shorter parts
// complete (update(1), stop) when their own time is up.
#include <initializer_list>
#include <vector>

#include "engine/actions/CompositeAction.h"

namespace engine {

class Spawn : public CompositeAction {
  public:
    // Null entries are skipped; no parts at all gives null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double seconds) override;
    Action* clone() const override;
    Action* reverse() const override;

  private:
    struct Part {
        Ref<FiniteTimeAction> action;
        bool running = false;
    };
    std::vector<Part> parts_;
};

} // namespace engine
