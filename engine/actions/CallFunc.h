#pragma once
// Calls. The node and the call itself stay alive while the function runs, so a
// callback may remove and release its own node or stop its own action.
#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> fn);
    bool initWithFunction(std::function<void()> fn);
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override { return clone(); }

  private:
    std::function<void()> fn_;
};

// Called with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool initWithFunction(std::function<void(Node*)> fn);
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override { return clone(); }

  private:
    std::function<void(Node*)> fn_;
};

// Called with an object held (retained) by the action.
class CallFuncO : public ActionInstant {
  public:
    static CallFuncO* create(std::function<void(EngineObject*)> fn, EngineObject* object);
    bool initWithFunction(std::function<void(EngineObject*)> fn, EngineObject* object);
    void update(float t) override;
    Action* clone() const override;
    Action* reverse() const override { return clone(); }
    EngineObject* getObject() const { return object_.get(); }

  private:
    std::function<void(EngineObject*)> fn_;
    Ref<EngineObject> object_;
};

} // namespace engine
