#pragma once
// The magic-jewel button: two radial rings over a round button show a percentage from 0 to 100.
// A collect effect plays over it and the rings then fill toward a new percentage at a fixed rate;
// the fill only rises (a lower value is shown at once with reloadProgerss()).
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "play/board/MagicJewelProgressDelegate.h"

class MagicJewelProgress : public engine::Node {
  public:
    static constexpr const char* kButtonFrame = "GameLayer/magicJewelProgressBG.png";
    static constexpr const char* kRingTopFrame = "GameLayer/magicJewelCircleProgressUp.png";
    static constexpr const char* kInnerRingFrame = "GameLayer/magicJewelProgress.png";
    static constexpr const char* kOuterRingFrame = "GameLayer/magicJewelCircleProgress.png";
    static constexpr const char* kArmatureName = "MagicJewel";
    static constexpr const char* kCollectAnimation = "MagicJewel_get";
    // Percent per second of the fill.
    static constexpr float kFillRate = 40.0f;
    // Length of the collect effect, after which the host hears of it.
    static constexpr float kCollectDuration = 0.83f;

    // An autoreleased ring showing the percentage, or null when the set-up fails.
    static MagicJewelProgress* create(float percentage);
    ~MagicJewelProgress() override;

    virtual bool init(float percentage);
    // Not retained.
    virtual MagicJewelProgressDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(MagicJewelProgressDelegate* delegate) { delegate_ = delegate; }
    // What the rings show or fill toward; setting it does not redraw.
    virtual float getTargetPercentage() const { return targetPercentage_; }
    virtual void setTargetPercentage(float percentage) { targetPercentage_ = percentage; }
    // Whether the per-frame fill is scheduled.
    virtual bool getDidStarUpdate() const { return didStarUpdate_; }
    virtual void setDidStarUpdate(bool on) { didStarUpdate_ = on; }

    // Both rings jump to the target.
    void reloadProgerss();
    // The collect effect over the ring; the fill toward the target starts with it.
    void showGetMagicJewelParticle();
    // Start (unless running) or stop the per-frame fill.
    void starUpdateProgress();
    void stopUpdateProgress();
    // The button's menu refuses or takes presses.
    void layerIsLock();
    void layerIsUnlock();
    // The button's handler: the click, then the delegate.
    void magicJewelButtonAction(engine::EngineObject* sender);

    // One frame of the fill.
    void update(float dt) override;

    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getButton() const { return button_; }
    engine::Sprite* getRingTop() const { return ringTop_; }
    engine::ProgressTimer* getInnerRing() const { return innerRing_.get(); }
    engine::ProgressTimer* getOuterRing() const { return outerRing_.get(); }

    std::string getDescription() const override { return "MagicJewelProgress"; }

  protected:
    MagicJewelProgress() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::ProgressTimer* makeRing(const char* frame, int z);

    MagicJewelProgressDelegate* delegate_ = nullptr;
    engine::Menu* menu_ = nullptr;                 // children of the ring
    orvantis::OVMenuItemSprite* button_ = nullptr; // child of the menu
    engine::Sprite* ringTop_ = nullptr;
    engine::Ref<engine::ProgressTimer> innerRing_;
    engine::Ref<engine::ProgressTimer> outerRing_;
    float targetPercentage_ = 0;
    bool didStarUpdate_ = false;
};
