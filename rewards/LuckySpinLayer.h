#pragma once
// The lucky wheel: a modal dialog of the home screen with a wheel of eight
// gold sectors and one action element under it. A day's first ten spins are
// paid by watching a rewarded video, 600 s apart; after the tenth each spin
// costs 45 gold. The prize is drawn by weight before the wheel moves, credited
// when it stops, and flown to the home screen's gold counter by Claim, which
// then announces the new balance. The dialog closes only while idle.
// A plain layer with its own shadow, panel and show and dismiss animations.
#include "engine/base/EngineArray.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "rewards/LuckySpinMotion.h"
#include "rewards/LuckySpinStatus.h"
#include "rewards/SpinItem.h"
#include "rewards/VideoStartTicket.h"

class LuckySpinLayer : public engine::Layer {
  public:
    // Posted, without an object, when a gold spin is paid and when a claim ends.
    static constexpr const char* kNotificationGoldNumChanged = "NotificationGoldNumChanged";
    // Where the home screen keeps the dialog.
    static constexpr int kHomeTag = 413;
    static constexpr int kHomeZOrder = 8;
    // Children of the panel during a reveal and a claim.
    static constexpr int kPrizePictureTag = 100;
    static constexpr int kPrizeNumberTag = 101;
    static constexpr int kCircleLightTag = 102;

    static constexpr const char* kSheet = "MainMenu/LuckySpinLayer.plist";
    static constexpr const char* kSheetTexture = "MainMenu/LuckySpinLayer.pvr.ccz";
    static constexpr const char* kWheelTexture = "MainMenu/LuckySpinLayerBG.pvr.ccz";
    static constexpr const char* kUnableTexture = "MainMenu/LuckySpinUnEnableBg.pvr.ccz";
    static constexpr int kGoldSpinPrice = 45;
    static constexpr std::uint8_t kShadowOpacity = 204;
    static constexpr float kShowDuration = 0.45f;

    // Builds the dialog; null when the layer cannot be set up.
    static LuckySpinLayer* create();
    ~LuckySpinLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Takes every touch: nothing under the dialog sees one while it is up.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Adds the dialog to `parent` under tag 413 and plays the show; refused while showing or dismissing.
    virtual void showInNode(engine::Node* parent, int z, bool animated);
    // Closes the dialog; refused while showing, dismissing, or whenever the status is not idle.
    // While it waits for its video a close (its button, the back key) means the video has gone:
    // the offer comes back and the dialog stays.
    virtual void dismiss(bool animated);
    virtual LuckySpinStatus getCurrentStatus() const { return currentStatus_; }
    virtual void setCurrentStatus(LuckySpinStatus status) { currentStatus_ = status; }

    // Re-evaluates the day's counters and shows the one action element that fits.
    void checkRefreshView();

    // Buttons.
    void videoSpinItemAction(engine::EngineObject* sender);
    void goldSpinItemAction(engine::EngineObject* sender);
    void claimItemAction(engine::EngineObject* sender);
    void closeItemAction(engine::EngineObject* sender);

    // The four video-ad notifications.
    void videoAdsCompleted(engine::EngineObject* object);
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);
    void videoAdsDidCache(engine::EngineObject* object);

    // The cool-down countdown, every frame while it runs.
    void updateVideoTime(float dt);
    // The countdown's text for whole seconds: "HHXMMXSS".
    static std::string videoTimeText(long long seconds);

    // The claim flight and its end.
    void startClaimAction();
    void claimActionDone();

    // The action row: each shows its element and hides the others.
    void showVideoSpinItem();
    void showLoadingSprite();
    void showVideoTimeSprite();
    void showGoldSpinItemSprite();
    void showClaimItem();
    void showUnEnableSprite(bool video);

    // Button faces.
    engine::Node* videoSpinSprite(bool grey);
    engine::Node* claimSprite(bool grey);
    engine::Node* goldSpinSprite();
    // The picture centred in an empty node 40 units wider and taller: a larger touch area.
    engine::Node* redefineNodeRect(const char* frameName);

    void loadResources();
    void unloadResources();

    // The wheel (its sectors, the draw, the motion and the reveal).
    void initContents();
    void initBonusItems();
    // The weighted draw over the sectors in index order: the drawn index, or -1.
    int randomBonus();
    void startSpinAction();
    void updateSpinRotation(float dt);
    void stopSpinAction();
    void showSpinUnableSprite();
    void bonusActionDone();
    // Action callback: plays the sound effect whose number the OVNumber holds.
    void playSoundEffect(engine::EngineObject* object);

    // For the home screen's tests and the dialog's own.
    bool getIsShowing() const { return isShowing_; }
    bool getIsDismissing() const { return isDismissing_; }
    bool getIsSpinning() const { return isSpinning_; }
    bool getIsVideoTimeRunning() const { return isVideoTimeRunning_; }
    bool getIsVideoSpin() const { return isVideoSpin_; }
    bool getIsGoldSpin() const { return isGoldSpin_; }
    int getBonusIndex() const { return bonusIndex_; }
    const LuckySpinMotion& getMotion() const { return motion_; }
    engine::LayerColor* getShadowLayer() const { return shadowLayer_; }
    engine::Node* getContentNode() const { return contentNode_; }
    engine::Size getPanelSize() const { return panelSize_; }
    engine::Menu* getMenu() const { return menu_; }
    engine::Node* getWheelNode() const { return wheelNode_.get(); }
    engine::Node* getSpinUnableNode() const { return spinUnableNode_; }
    engine::EngineArray* getSpinItems() const { return spinItems_.get(); }
    orvantis::OVMenuItemSprite* getVideoSpinItem() const { return videoSpinItem_; }
    orvantis::OVMenuItemSprite* getClaimItem() const { return claimItem_; }
    orvantis::OVMenuItemSprite* getGoldSpinItem() const { return goldSpinItem_; }
    orvantis::OVMenuItemSprite* getCloseItem() const { return closeItem_; }
    engine::Node* getLoadingSprite() const { return loadingSprite_; }
    engine::Node* getVideoTimeSprite() const { return videoTimeSprite_; }
    orvantis::OVLabelSpriteFrame* getVideoTimeLabel() const { return videoTimeLabel_; }
    engine::Node* getUnEnableSprite() const { return unEnableSprite_; }

    std::string getDescription() const override { return "LuckySpinLayer"; }

  protected:
    LuckySpinLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // Makes one element of the action row visible and hides the others.
    void showOnly(engine::Node* element);
    void startVideoTime();
    void showActionDone();
    void dismissActionDone();
    // The point of the wheel's centre in the panel.
    engine::Vec2 wheelCentre() const;

    engine::LayerColor* shadowLayer_ = nullptr; // children of the dialog
    engine::Node* contentNode_ = nullptr;
    engine::Size panelSize_{};
    engine::Menu* menu_ = nullptr; // child of the panel
    engine::Ref<engine::Node> wheelNode_;
    engine::Node* spinUnableNode_ = nullptr; // child of the panel, or null
    engine::Ref<engine::EngineArray> spinItems_;
    // The action row and the close button: children of the menu or of the panel.
    orvantis::OVMenuItemSprite* videoSpinItem_ = nullptr;
    orvantis::OVMenuItemSprite* claimItem_ = nullptr;
    orvantis::OVMenuItemSprite* goldSpinItem_ = nullptr;
    orvantis::OVMenuItemSprite* closeItem_ = nullptr;
    engine::Node* loadingSprite_ = nullptr;
    engine::Node* videoTimeSprite_ = nullptr;
    orvantis::OVLabelSpriteFrame* videoTimeLabel_ = nullptr; // child of videoTimeSprite_
    engine::Node* unEnableSprite_ = nullptr;
    int bonusIndex_ = -1;
    LuckySpinMotion motion_;
    bool isShowing_ = false;
    bool isDismissing_ = false;
    bool isVideoTimeRunning_ = false;
    bool isSpinning_ = false;
    bool didCompleteVideo_ = false;
    VideoStartTicket videoTicket_;
    bool isVideoSpin_ = false;
    bool isGoldSpin_ = false;
    LuckySpinStatus currentStatus_ = LuckySpinStatusIdle;
};
