#pragma once
// The forced first-use guide of a prop: the whole play scene darkened, with one live prop button
// (recycle, hammer or revoke) standing exactly where that prop sits on the props bar, its
// question-mark badge and a bouncing arrow above it. Every touch beside the button is swallowed.
// The tap records the prop's guide in the profile and posts "NotificationPropGuideCompleted"
// with an OVNumber of the prop; the opener then closes the overlay.
#include <string>

#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "model/Prop.h"
#include "play/board/PropSprite.h"

class PropGuideLayer : public engine::Layer {
  public:
    static constexpr const char* kNotificationPropGuideCompleted = "NotificationPropGuideCompleted";
    static constexpr const char* kArrowFrame = "CommonResources/arrow.png";
    static constexpr int kShownShadowOpacity = 178;
    static constexpr float kShowDuration = 0.4f;
    static constexpr float kDismissDuration = 0.1f;

    // Autoreleased, or null when the layer's set-up fails.
    static PropGuideLayer* create(PropID prop);
    ~PropGuideLayer() override;

    virtual bool init(PropID prop);
    // Claims every touch: only the button, above the layer, takes one.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Adds the overlay to the parent at the window's centre and fades it in; its menu answers
    // once the fade has ended. Refused while a show or dismiss runs.
    void showInNode(engine::Node* parent, int zOrder);
    // Fades the overlay out and removes it. Refused while a show or dismiss runs.
    void dismiss();

    void recycleItemAction(engine::EngineObject* sender);
    void hammersItemAction(engine::EngineObject* sender);
    void revokeItemAction(engine::EngineObject* sender);

    PropID getProp() const { return prop_; }
    bool getIsBusy() const { return busy_; }
    engine::LayerColor* getShadow() const { return shadow_; }
    engine::Node* getContent() const { return content_.get(); }
    engine::Menu* getMenu() const { return menu_; }
    PropSprite* getPropButton() const;
    engine::Sprite* getArrow() const { return arrow_; }

    std::string getDescription() const override { return "PropGuideLayer"; }

  protected:
    PropGuideLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using engine::Layer::init;
    void showRecycleItem();
    void showHammersItem();
    void showRevokeItem();
    PropSprite* addPropButton(PropID id, void (PropGuideLayer::*handler)(engine::EngineObject*));
    void showArrowSprite();
    void showActionDone();
    void dismissActionDone();
    // The tap: the click, the profile's flag, the menu off, the notification.
    void propTapped();

    engine::LayerColor* shadow_ = nullptr; // child of the layer
    engine::Ref<engine::Node> content_;
    engine::Menu* menu_ = nullptr; // child of the content
    PropSprite* recycleButton_ = nullptr;
    PropSprite* hammerButton_ = nullptr;
    PropSprite* revokeButton_ = nullptr;
    engine::Sprite* arrow_ = nullptr; // child of the content
    PropID prop_ = PropIDRecycle;
    bool busy_ = false;
};
