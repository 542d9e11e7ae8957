#pragma once
// The opened gift box: the box picked on the pick overlay opens and shows its
// gold, which is paid only when the player watches a rewarded video to the
// end. Each paid video also moves the five-box track of the player's profile
// on; the video that fills the fifth box pays 500 gold more and starts the
// track again. At most one video pays per opening. When the dialog has gone it
// posts "NotificationStartCheckGiftBoxEnable".
#include <string>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineObject.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "rewards/VideoGiftBox.h"
#include "rewards/VideoStartTicket.h"

class OpenGiftBoxLayer : public orvantis::LayerAlertBase {
  public:
    enum VideoState : int { VideoStateIdle = 0, VideoStatePlaying = 1, VideoStateCompleted = 2 };

    // Posted when the dialog has gone: the play scene arms its next gift-box wait.
    static constexpr const char* kNotificationStartCheckGiftBoxEnable = "NotificationStartCheckGiftBoxEnable";
    // Posted when the paid gold has reached the gold counter.
    static constexpr const char* kNotificationGoldNumChanged = "NotificationGoldNumChanged";

    static constexpr int kTrackLength = VideoGiftBox::kBoxCount;
    static constexpr int kExtraGold = 500;
    static constexpr int kRowBoxCount = 3;
    // Shadow opacity once the dialog is in.
    static constexpr int kShownShadowOpacity = 178;
    // The bar fills by this many percent a second.
    static constexpr float kBarFillRate = 40;
    // From the start of a coin flight until the lock is released and the gold announced.
    static constexpr float kPayoutLockDuration = 1.5f;
    static constexpr float kBoxFlightDuration = 0.8f;
    static constexpr float kExtraFlightDuration = 1.0f;
    static constexpr int kCoinCount = 10;

    // Null when the dialog cannot be set up (also for a picked index outside 0..2).
    static OpenGiftBoxLayer* create(int pickedIndex, int gold);
    ~OpenGiftBoxLayer() override;

    virtual bool init(int pickedIndex, int gold);
    // True while a payout's coins fly: the play scene's back key leaves the dialog open.
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool lock) { isLock_ = lock; }

    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -269; }
    int layerPriority() override { return -268; }
    void showActionDone() override;
    void dismissActionDone() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The bar filling, frame by frame.
    void update(float dt) override;

    void closeButtonAction(engine::EngineObject* sender);
    void videoButtonAction(engine::EngineObject* sender);
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsDidCache(engine::EngineObject* object);
    void videoAdsCompleted(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);

    int getPickedIndex() const { return pickedIndex_; }
    int getGold() const { return gold_; }
    int getCountAtOpen() const { return countAtOpen_; }
    VideoState getVideoState() const { return videoState_; }
    bool getRewarded() const { return rewarded_; }
    float getTargetPercentage() const { return targetPercentage_; }
    engine::ProgressTimer* getProgressBar() const { return progressBar_.get(); }
    orvantis::OVMenuItemSprite* getVideoButton() const { return videoButton_.get(); }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::Node* getWaitingBadge() const { return waitingBadge_; }
    orvantis::OVLabelSpriteFrame* getRemainingLabel() const { return remainingLabel_.get(); }
    engine::Sprite* getDescriptionPicture() const { return descriptionPicture_.get(); }
    engine::Sprite* getGotCoinsPicture() const { return gotCoinsPicture_.get(); }
    VideoGiftBox* getTrackBox(int index) const;
    engine::Node* getRewardsNode() const { return rewardsNode_.get(); }
    engine::Armature* getBoxArmature() const { return boxArmature_; }

    std::string getDescription() const override { return "OpenGiftBoxLayer"; }

  protected:
    OpenGiftBoxLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool buildLayout(int count);
    engine::Vec2 rowBoxPosition(int index) const;
    void placeDescription(int count);
    engine::Node* videoBadge(bool grey);
    engine::Vec2 videoPosition() const;
    // The video button when a video is ready, else the waiting badge (and videos are prepared).
    void offerVideo();
    void showVideoButton();
    void showWaitingBadge();
    void openBox();
    void openingDone();
    void payCompletedVideo();
    void startFilling();
    void barReachedTarget();
    void showExtraCoins();
    void flyCoins(engine::Vec2 from, float flightTime);
    void payoutEnded();

    engine::Ref<engine::Node> rewardsNode_;
    engine::Armature* boxArmature_ = nullptr; // child of the container
    int pickedIndex_ = 0;
    int gold_ = 0;
    float targetPercentage_ = 0;
    bool filling_ = false;
    int countAtOpen_ = 0;
    engine::Ref<engine::Sprite> getCoinsPicture_;
    engine::Ref<engine::Sprite> gotCoinsPicture_;
    engine::Node* waitingBadge_ = nullptr; // child of the container
    engine::Ref<engine::ProgressTimer> progressBar_;
    engine::Ref<orvantis::OVMenuItemSprite> videoButton_;
    engine::Ref<orvantis::OVLabelSpriteFrame> remainingLabel_;
    engine::Ref<engine::Sprite> descriptionPicture_;
    engine::Ref<engine::EngineArray> trackBoxes_;
    VideoState videoState_ = VideoStateIdle;
    bool isLock_ = false;
    bool rewarded_ = false;

    orvantis::OVMenuItemSprite* closeButton_ = nullptr; // child of the menu
    // The track count the bar and boxes show: the one reached by the paid
    // video even when the extra gold has already started the track again.
    int shownCount_ = 0;
    // The extra gold was paid at the completion; its coins fly once the bar is full.
    bool extraCoinsToShow_ = false;
    // Payouts whose gold has not been announced yet (their flight was cut short by a close).
    int unannouncedPayouts_ = 0;
    bool opened_ = false;
    VideoStartTicket videoTicket_;
};
