/*
 * Turns a layer's touch and key switches into listeners at the director's event dispatcher and
 * routes what they report to virtual methods that subclasses override. The enabled flags record
 * what the caller asked for, while touchListener_ and keyListener_ hold what is registered now.
 * cleanup() drops the listeners but leaves the flags, which is how onEnter() knows what to
 * register again. A new priority takes effect by replacing the listener, since it is given at
 * registration.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"

namespace engine {

Layer* Layer::create() {
    return createDefault<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    // Scaling and rotation still pivot on the centre while the position names the corner: in an
    // 800 by 600 window, position (0, 0) puts the anchor at (400, 300), so the unscaled corner
    // lands at (0, 0).
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::Layer() = default;

void Layer::onEnter() {
    Node::onEnter();
    if (touchEnabled_ && !touchListener_) registerTouch();
    if (keypadEnabled_ && !keyListener_) registerKeypad();
}

void Layer::cleanup() {
    unregisterTouch();
    // The reference must be cleared too: onEnter() registers only when it is null, so a stale one
    // would leave the layer deaf to keys.
    if (keyListener_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
    Node::cleanup();
}

Layer::~Layer() {
    // The node's destructor removes listeners by node; fixed-priority ones are ours to remove.
    unregisterTouch();
}

void Layer::registerTouch() {
    unregisterTouch();
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallowsTouches_);
    // A fixed-priority listener has no node for the dispatcher to check: only a running layer claims.
    l->onTouchBegan = [this](Touch* t, Event* e) { return isRunning() && onTouchBegan(t, e); };
    l->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    l->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    l->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    touchListener_ = l;
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    // Zero stands for scene-graph priority, so it cannot be requested as a fixed one.
    if (touchPriority_ != 0) {
        d->addEventListenerWithFixedPriority(l, touchPriority_);
    } else {
        d->addEventListenerWithSceneGraphPriority(l, this);
    }
}

void Layer::unregisterTouch() {
    if (!touchListener_) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_.reset();
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    if (touchEnabled_) registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    // A live listener is changed in place; without one, registerTouch() passes the flag on later.
    if (touchListener_) touchListener_->setSwallowTouches(swallows);
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    if (touchEnabled_) registerTouch();
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return true;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    if (keyListener_) {
        d->removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
    if (enabled) registerKeypad();
}

void Layer::registerKeypad() {
    EventDispatcher* d = Director::getInstance()->getEventDispatcher();
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [this](int code, Event* e) { onKeyPressed(code, e); };
    l->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
    keyListener_ = l;
    d->addEventListenerWithSceneGraphPriority(l, this);
}

void Layer::onKeyPressed(int, Event*) {}

// Back and menu act on release, not press; an override that does not call this method loses both
// callbacks.
void Layer::onKeyReleased(int keyCode, Event*) {
    if (keyCode == KeyCode::BACK) {
        keyBackClicked();
    } else if (keyCode == KeyCode::MENU) {
        keyMenuClicked();
    }
}

void Layer::keyBackClicked() {}
void Layer::keyMenuClicked() {}

} // namespace engine
