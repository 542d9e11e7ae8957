#pragma once
// The overlay on which the player picks one of three closed gift boxes. Any
// touched box draws the gold by weight (30, 50 or 100); the overlay tells its
// delegate the touched box and the gold, and pays nothing itself. It swallows
// every touch while it exists, has no close button and ends only when its
// delegate dismisses it.
#include <string>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineObject.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Layer.h"
#include "rewards/PickGiftBoxLayerDelegate.h"

class GiftBoxSprite;

class PickGiftBoxLayer : public engine::Layer {
  public:
    static constexpr float kShowDuration = 0.3f;
    static constexpr float kDismissDuration = 0.2f;
    static constexpr int kShadowOpacity = 204;

    // Null when the layer cannot be set up.
    static PickGiftBoxLayer* create();
    ~PickGiftBoxLayer() override;

    bool init() override;
    // Every touch ends here unless a box takes it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Not retained; cleared when the overlay goes.
    virtual PickGiftBoxLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(PickGiftBoxLayerDelegate* delegate) { delegate_ = delegate; }
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool showing) { isShowing_ = showing; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool dismissing) { isDismissing_ = dismissing; }

    // Adds the overlay to `node` at `z`, centred on the window, and fades the
    // shadow in. Refused while showing or dismissing, and once it has a parent.
    void showInNode(engine::Node* node, int z);
    // Fades the shadow out, then clears the delegate and removes the overlay.
    // Refused while showing or dismissing, and when it has no parent.
    void dismiss();

    // A box's button was tapped.
    void giftBoxAction(engine::EngineObject* sender);
    // The weighted draw, run at every tap: the index of the drawn box, or -1.
    int randomBonus();

    engine::LayerColor* getShadow() const { return shadow_; }
    GiftBoxSprite* getBox(int index) const;

    std::string getDescription() const override { return "PickGiftBoxLayer"; }

  protected:
    PickGiftBoxLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void showActionDone();
    void dismissActionDone();

    engine::LayerColor* shadow_ = nullptr; // child of the overlay
    engine::Ref<engine::EngineArray> boxes_;
    PickGiftBoxLayerDelegate* delegate_ = nullptr;
    bool isShowing_ = false;
    bool isDismissing_ = false;
};
