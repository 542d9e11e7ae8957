#pragma once
// The daily bonus: a dialog that pays gold once per server day on a seven-day
// cycle. It shows the day, the seven day cells and, in one slot at the bottom,
// the view the server time allows: a spinner while it loads, a retry button
// when it failed, a countdown to the next bonus, or the claim button. A claim
// pays the day's gold twice (each time with a flight of coins to the home
// screen's gold counter, the second after a double-reward show), announces
// each half with "NotificationDidCollectDailyBonus" and closes the dialog.
// All time arithmetic is on the profile's server clock.
#include "engine/base/EngineArray.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "rewards/DailyBonusCell.h"

class DailyBonusLayer : public orvantis::LayerAlertBase {
  public:
    // Posted twice per claim, without an object: after each half of the reward.
    static constexpr const char* kNotificationDidCollectDailyBonus = "NotificationDidCollectDailyBonus";
    // Where the home screen keeps the dialog.
    static constexpr int kHomeTag = 410;
    static constexpr int kHomeZOrder = 6;

    static constexpr const char* kBackgroundTexture = "MainMenu/DailyBonusLayerBG.pvr.ccz";
    static constexpr const char* kSheet = "MainMenu/DailyBonusLayer.plist";
    static constexpr const char* kSheetTexture = "MainMenu/DailyBonusLayer.pvr.ccz";
    static constexpr int kShadowOpacity = 178;
    // A whole server day without a claim after the bonus became collectable restarts the cycle.
    static constexpr double kStreakLimit = 86400;
    static constexpr float kCountdownPeriod = 1.0f;
    static constexpr float kServerTimeTimeOut = 20;
    // The coins of one flight: each starts this much after the one before.
    static constexpr int kCoinCount = 7;
    static constexpr float kCoinStagger = 0.07f;
    // From the start of a flight to its announcement: the coins' stagger plus 1.2 s.
    static constexpr float kFlightDuration = kCoinStagger * kCoinCount + 1.2f;
    // The double-reward show's whole run.
    static constexpr float kDoubleShowDuration = 1.32f;
    // From the second announcement to the dialog's own close.
    static constexpr float kCloseDelay = 0.5f;

    // Builds the dialog; null when the dialog base cannot be built. The opener
    // tags it and shows it with showInNode (the home screen: tag 410, z 6).
    static DailyBonusLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // True from a claim's press until the dialog is gone: the back key then leaves it open.
    virtual bool getCollectingBonus() const { return collectingBonus_; }
    virtual void setCollectingBonus(bool collecting) { collectingBonus_ = collecting; }

    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -258; }
    int layerPriority() override { return -257; }
    int getShadowOpacity() override { return kShadowOpacity; }
    // The base's, then the dialog's sheet and textures go.
    void dismissActionDone() override;

    // Closes with the animation (the home screen's back key, and the dialog itself after a claim).
    void dismissAction();

    // Server-time notifications (ignored while collecting).
    void didReceiveServerTime(engine::EngineObject* date);
    void loadServerTimeFailed(engine::EngineObject* object);

    // Chooses the bottom view: loading, retry, countdown or claim, first match wins.
    void checkRefreshView();
    void showLoadingSprite();
    void showRetryButton();
    void showBonusTimeSprite();
    void showClaimButton();
    // The countdown's tick; at zero it shows the claim view.
    void updateBonusTimes(float dt);

    void closeButtonAction(engine::EngineObject* sender);
    void retryButtonAction(engine::EngineObject* sender);
    void claimButtonAction(engine::EngineObject* sender);

    // The day index read while the dialog was built (0..6).
    int getDayIndex() const { return dayIndex_; }
    engine::EngineArray* getCells() const { return cells_.get(); }
    DailyBonusCell* cellAt(int index) const;
    // The centre of today's cell in the background container.
    engine::Vec2 getCurrentPosition() const;
    // The centre of a day's cell in the background container.
    engine::Vec2 cellPosition(int index) const;
    bool getSecondCreditDone() const { return secondCreditDone_; }
    bool isCountdownRunning() const { return countdownRunning_; }

    // The views' nodes, for tests (null before their first show).
    orvantis::OVMenuItemSprite* getClaimButton() const { return claimButton_; }
    orvantis::OVMenuItemSprite* getRetryButton() const { return retryButton_; }
    engine::Node* getTitleNode() const { return titleNode_; }
    engine::Node* getLoadingSprite() const { return loadingSprite_; }
    engine::Node* getBonusTimeBackground() const { return bonusTimeBackground_; }
    orvantis::OVLabelSpriteFrame* getBonusTimeLabel() const { return bonusTimeLabel_; }

    // The countdown's text for a number of whole seconds: "HH.MM.SS".
    static std::string countdownText(long long seconds);

    std::string getDescription() const override { return "DailyBonusLayer"; }

  protected:
    DailyBonusLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void checkIsContinue();
    void showTitleNode();
    void showBonusItemsSprite();
    // Hides every view of the bottom slot.
    void hideBottomViews();
    engine::Node* claimButtonFace();
    // The coins fly from `start` to the gold counter; the day's cell turns collected.
    void showGoldRewards(engine::Vec2 start);
    void updateBonusCellState();
    // After each flight: the announcement, then the double-reward show or the close.
    void rewardsActionDone();
    void showDoubleRewards();
    void doubleRewardsDone();
    void unloadResources();

    orvantis::OVMenuItemSprite* claimButton_ = nullptr; // in the menu; rebuilt with each claim view
    orvantis::OVMenuItemSprite* retryButton_ = nullptr; // in the menu; rebuilt with each retry view
    engine::Node* titleNode_ = nullptr;
    engine::Ref<engine::EngineArray> cells_; // the seven cells, day index order
    engine::Node* loadingSprite_ = nullptr;
    engine::Node* bonusTimeBackground_ = nullptr;
    orvantis::OVLabelSpriteFrame* bonusTimeLabel_ = nullptr;
    int dayIndex_ = 0;
    bool collectingBonus_ = false;
    bool secondCreditDone_ = false;
    bool countdownRunning_ = false;
};
