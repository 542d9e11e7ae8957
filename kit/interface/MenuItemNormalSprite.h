#pragma once
// A single-picture button that shrinks to 0.93 while pressed and can run the
// idle wobble of the animated items. After a completed press its idle
// animation stays stopped until the next release.
#include "engine/input/MenuItem.h"

namespace orvantis {

class MenuItemNormalSprite : public engine::MenuItemSprite {
  public:
    using Callback = engine::MenuItem::Callback;

    // The item's scale while pressed.
    static constexpr float kPressedScale = 0.93f;

    // Each sets the picture(s) and the handler, cascades opacity, keeps the idle
    // number and starts the idle wobble (none for an idle number of 0 or less).
    static MenuItemNormalSprite* create(engine::Node* image, float idleNumber);
    static MenuItemNormalSprite* create(engine::Node* image, Callback callback, float idleNumber);
    template <class T, class U>
    static MenuItemNormalSprite* create(engine::Node* image, T* target,
                                        void (U::*handler)(engine::EngineObject*), float idleNumber) {
        return create(image, engine::menuHandler(target, handler), idleNumber);
    }
    static MenuItemNormalSprite* create(engine::Node* normal, engine::Node* disabled, Callback callback,
                                        float idleNumber);
    template <class T, class U>
    static MenuItemNormalSprite* create(engine::Node* normal, engine::Node* disabled, T* target,
                                        void (U::*handler)(engine::EngineObject*), float idleNumber) {
        return create(normal, disabled, engine::menuHandler(target, handler), idleNumber);
    }

    using engine::MenuItemSprite::init;
    // Set-ups; a null picture fails.
    virtual bool init(engine::Node* image, Callback callback, float idleNumber);
    virtual bool init(engine::Node* normal, engine::Node* disabled, Callback callback, float idleNumber);

    // The handler (when enabled), then the idle animation stops.
    void activate() override;
    // Idle animation stopped, scale 0.93.
    void selected() override;
    // Scale 1.0, idle animation restarted.
    void unselected() override;

    // Starts (or restarts) the idle wobble; nothing for an idle number of 0 or less.
    void startRepeatForeverAction();
    void stopRepeatForeverAction();

    float getIdleNumber() const { return idleNumber_; }
    // The running idle animation, or null.
    engine::Action* getIdleAction() const { return idleAction_.get(); }

    std::string getDescription() const override { return "MenuItemNormalSprite"; }

  protected:
    MenuItemNormalSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    float idleNumber_ = -1;
    engine::Ref<engine::Action> idleAction_;
};

} // namespace orvantis
