/*
 * Runs a stored function when update() is called, whatever the progress, and passes it nothing,
 * the node or a held object. The three variants share one pattern: without a function nothing
 * happens, otherwise local references are taken first and the call comes last.
 */
#include "engine/actions/CallFunc.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createWith<CallFunc>([&](CallFunc* a) { return a->initWithFunction(std::move(fn)); });
}

bool CallFunc::initWithFunction(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    if (!fn_) return;
    // fn_ is a member, so the action must outlive the call even if the callback drops the last
    // other reference to it.
    Ref<CallFunc> keepSelf(this);
    Ref<Node> keepNode(getTarget());
    fn_();
}

Action* CallFunc::clone() const {
    // The copied function has its own by-value captures, but pointers and references among them
    // still lead to the same objects.
    return CallFunc::create(fn_);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createWith<CallFuncN>([&](CallFuncN* a) { return a->initWithFunction(std::move(fn)); });
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFuncN::update(float) {
    if (!fn_) return;
    Ref<CallFuncN> keepSelf(this);
    Ref<Node> keepNode(getTarget());
    fn_(keepNode.get());
}

Action* CallFuncN::clone() const {
    return CallFuncN::create(fn_);
}

CallFuncO* CallFuncO::create(std::function<void(EngineObject*)> fn, EngineObject* object) {
    return createWith<CallFuncO>([&](CallFuncO* a) { return a->initWithFunction(std::move(fn), object); });
}

bool CallFuncO::initWithFunction(std::function<void(EngineObject*)> fn, EngineObject* object) {
    fn_ = std::move(fn);
    object_ = object;
    return true;
}

void CallFuncO::update(float) {
    if (!fn_) return;
    Ref<CallFuncO> keepSelf(this);
    Ref<Node> keepNode(getTarget());
    // Holds the object even if object_ is given another value during the call.
    Ref<EngineObject> keepObject(object_);
    fn_(keepObject.get());
}

Action* CallFuncO::clone() const {
    return CallFuncO::create(fn_, object_.get());
}

} // namespace engine
