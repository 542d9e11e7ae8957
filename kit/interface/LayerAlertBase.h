#pragma once
// The base of most modal dialogs: a full-window shadow, a background container
// centred in the window that holds the dialog's picture, content and menu, a
// barrier that claims every touch its menu leaves, and six show and dismiss
// animations. A dialog derives from it, supplies getBGSprite(), runs
// LayerAlertBase::init() from its own set-up and then builds its content into
// getBackgroundContainer() and its buttons into getMenu(), in the container's
// coordinates (origin at its lower-left corner, size getVisibleSize()).
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "engine/base/Geometry.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "kit/interface/AlertAnimationType.h"
#include "model/GameSound.h"

namespace orvantis {

class LayerAlertBase : public engine::Layer {
  public:
    // Timings of the animations, in seconds.
    static constexpr float kPopShowDuration = 0.4f;
    static constexpr float kPopDismissDuration = 0.3f;
    static constexpr float kPopDismissShadowDuration = 0.25f;
    static constexpr float kSlideDuration = 0.45f;
    static constexpr float kFadeShadowDuration = 0.4f;
    static constexpr float kFadeContainerDuration = 0.3f;
    static constexpr float kFadeShowDelay = 0.4f;
    static constexpr float kFadeDismissDelay = 0.5f;
    // The speck a pop starts from and ends in.
    static constexpr float kPopSpeckScale = 0.01f;
    // Shadow opacity while a dialog is up, unless the dialog says otherwise.
    static constexpr int kDefaultShadowOpacity = 153;
    // Scale and tint of pressed button pictures.
    static constexpr float kPressedScale = 0.93f;
    static constexpr engine::Color3B kPressedTint{220, 220, 220};
    // Z-orders inside the dialog and inside the container.
    static constexpr int kShadowZ = 0;
    static constexpr int kContainerZ = 1;
    static constexpr int kBackgroundSpriteZ = 0;
    static constexpr int kMenuZ = 2;

    ~LayerAlertBase() override;

    // The base's set-up; a dialog runs it from its own before adding content.
    // Fails only when the layer's set-up fails.
    bool init() override;
    // Claims the touch: nothing beneath the dialog sees it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Adds the dialog to `parent` at `z`, centred in the window, and plays the
    // show animation. Refused while showing or dismissing. The flag is not read.
    virtual void showInNode(engine::Node* parent, int z, bool flag);
    // Plays the dismiss animation (when `animated`) and removes the dialog from
    // its parent. Refused while showing or dismissing, and when the dialog has
    // no parent (never shown, or already closed).
    virtual void dismiss(bool animated);
    // Disables the menu: its buttons stop reacting.
    virtual void layerIsLock();
    // Enables the menu.
    virtual void layerUnlock();
    // The dialog's background picture as a new sprite, or null for none.
    virtual engine::Sprite* getBGSprite() = 0;
    // Constants of each dialog that nothing reads.
    virtual int menuPriority() = 0;
    virtual int layerPriority() = 0;
    // The container's size, or zero without a container.
    virtual engine::Size getBackGroundContentSize();
    // The container's size when there is no background picture; the window's by default.
    virtual engine::Size getBackgroundSize();
    // Where the container's centre stands in the dialog; the window's centre by default.
    virtual engine::Vec2 getBackgroundPosition();
    // A button picture whose touch area is a margin (40 layout units) larger
    // than the frame's picture; the picture centred, scaled 0.93 when pressed.
    virtual engine::Node* redefineNodeRect(const char* frameName, bool pressed);
    // The background frame's sprite with the icon frame centred on it, 3 layout
    // units right of the centre; pressed tints both. Null when a name is null.
    virtual engine::Node* buttonBGNodeOfIcon(const char* backgroundFrame, const char* iconFrame,
                                             bool pressed);
    // The same with a text picture, 2 layout units right of the centre.
    virtual engine::Node* buttonBGNodeOfText(const char* backgroundFrame, const char* textFrame,
                                             bool pressed);
    // End of the show animation: shadow at getShadowOpacity(), menu enabled,
    // showing cleared. Overrides call the base's version.
    virtual void showActionDone();
    // End of the dismiss animation: container transparent, dismissing cleared,
    // the dialog removed from its parent with clean-up. The dialog stays alive
    // until the end of the frame, so an override may go on after the base call.
    virtual void dismissActionDone();
    // Replaces the background picture with one made from a picture file, scaled
    // by resolution type; the container and the visible size take its size.
    // Nothing happens for a null name or without a container.
    virtual void changeBackgroundSprite(engine::EngineString* textureFile);
    // The shadow's opacity while the dialog is up, 0 to 255.
    virtual int getShadowOpacity();

    virtual engine::Size getVisibleSize() const { return visibleSize_; }
    virtual void setVisibleSize(const engine::Size& size) { visibleSize_ = size; }
    virtual engine::Menu* getMenu() const { return menu_; }
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool showing) { isShowing_ = showing; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool dismissing) { isDismissing_ = dismissing; }
    // Whether showInNode animates (dismiss does not read it).
    virtual bool getIsAnimation() const { return isAnimation_; }
    virtual void setIsAnimation(bool animation) { isAnimation_ = animation; }
    virtual AlertAnimationType getAnimationType() const { return animationType_; }
    virtual void setAnimationType(AlertAnimationType type) { animationType_ = type; }

    // Plays a sound effect once through the game's sound.
    void playGameSoundEffect(SoundEffect effect);

    // The pieces of the frame, for dialogs and tests.
    engine::Node* getBackgroundContainer() const { return container_.get(); }
    engine::LayerColor* getShadow() const { return shadow_; }
    engine::Sprite* getBackgroundSprite() const { return backgroundSprite_; }

    // The scale of background pictures: 1.6 on resolution types 6, 7 and 8,
    // 2.0 on type 10, 1 on the others.
    static float backgroundScale();

    std::string getDescription() const override { return "LayerAlertBase"; }

  protected:
    LayerAlertBase() = default;

  private:
    // Puts the picture into the container as the background and sizes the
    // container (and the visible size) to it.
    void placeBackgroundSprite(engine::Sprite* sprite);
    engine::Node* buttonBGNode(const char* backgroundFrame, const char* frontFrame, bool pressed,
                               engine::Vec2 offset);
    bool isAnimatedType() const;

    engine::Size visibleSize_{};
    engine::LayerColor* shadow_ = nullptr;       // child of the dialog
    engine::Sprite* backgroundSprite_ = nullptr; // child of the container
    engine::Ref<engine::Node> container_;        // also a child of the dialog
    engine::Menu* menu_ = nullptr;               // child of the container
    bool isShowing_ = false;
    bool isDismissing_ = false;
    bool isAnimation_ = true;
    AlertAnimationType animationType_ = kAlertAnimationTypeScale;
};

} // namespace orvantis
