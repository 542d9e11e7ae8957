#pragma once
// A full-window node with touch, key and accelerometer switches. Layers are
// positioned by their bottom-left corner unless told otherwise.
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node {
  public:
    static Layer* create();
    Layer();
    bool init() override;
    ~Layer() override;
    // A layer removed with clean-up loses its listeners; entering again brings them back.
    void onEnter() override;
    void cleanup() override;

    // Registers a one-by-one listener calling the onTouch* methods below:
    // with the layer's scene-graph priority, or the fixed priority when non-zero.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Only one-by-one touches are delivered; all-at-once is kept for callers.
    virtual void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    virtual void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    virtual void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // The registered touch listener, or null (it knows which touches it holds).
    EventListenerTouchOneByOne* getTouchListener() const { return touchListener_.get(); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    virtual void onKeyPressed(int keyCode, Event* event);
    // Calls keyBackClicked() for the back key.
    virtual void onKeyReleased(int keyCode, Event* event);
    virtual void keyBackClicked();
    virtual void keyMenuClicked();

    // There is no accelerometer here: kept so callers can switch it.
    virtual void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

  private:
    void registerTouch();
    void registerKeypad();
    void unregisterTouch();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    bool swallowsTouches_ = true;
    int touchPriority_ = 0;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    Ref<EventListenerTouchOneByOne> touchListener_;
    Ref<EventListenerKeyboard> keyListener_;
};

} // namespace engine
