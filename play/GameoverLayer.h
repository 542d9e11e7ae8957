#pragma once
// The end-of-game panel of the play scene, over the full board: the title, the counting score, the
// player's level badge filling with this game's placements, the best score, the reward gold and one
// rewarded-video offer (the reward a second time, or the lucky spin box). Once the level badge has
// filled it runs its dialogs one after the other over itself: the level-up bonus box when levels
// were gained, then the name entry for a new best record; after that its home, rate and replay
// buttons answer. A plain full-window layer with its own pop-in that swallows every touch.
//
// The money and level side (reward credited while the panel is built, the gold counter and its
// coins, the double reward, the level arithmetic) is GameoverRewards, which the panel owns.
//
// Dialogs on the panel: the name entry (tag 507, z 15), the lucky spin box (515, z 16), the level-up
// bonus box (414, z 35). Each posts "NotificationGameOverCheckViewData" when it has gone and the
// panel then chooses what comes next. While the spin box or the bonus box is open the panel leaves
// the video reports to it. The panel pays only for a video it started itself (a video of another
// screen that reports late pays nothing here).
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "play/GameoverLayerDelegate.h"
#include "play/GameoverRewards.h"
#include "play/ScoreLabel.h"
#include "play/ScoreLabelDelegate.h"
#include "play/board/LevelProgressNode.h"
#include "play/board/LevelProgressNodeDelegate.h"
#include "rewards/VideoStartTicket.h"

// Which video offer a panel makes.
enum GameoverVideoItem : int {
    GameoverVideoItemDoubleRewards = 0, // watch a video to receive the reward gold a second time
    GameoverVideoItemLuckySpin = 1,     // watch a video to open the lucky spin box
};

class GameoverLayer : public engine::Layer, public LevelProgressNodeDelegate, public ScoreLabelDelegate {
  public:
    static constexpr const char* kGameOverCheckNotification = "NotificationGameOverCheckViewData";
    static constexpr const char* kSheet = "GameLayer/GameoverLayer.plist";
    static constexpr const char* kSheetTexture = "GameLayer/GameoverLayer.pvr.ccz";
    static constexpr const char* kNewRecordArmatureFile =
        "GameLayer/JewelParticle/jewelwork_eff/jewelwork_eff01.ExportJson";
    static constexpr const char* kNewRecordParticleFile =
        "GameLayer/JewelParticle/jewelwork_eff/jewelwork2_eff.plist";
    // Tags and z-orders of the dialogs on the panel.
    static constexpr int kUserNameTag = 507;
    static constexpr int kUserNameZ = 15;
    static constexpr int kLuckSpinBoxTag = 515;
    static constexpr int kLuckSpinBoxZ = 16;
    static constexpr int kMysteryBoxTag = 414;
    static constexpr int kMysteryBoxZ = 35;
    // The shadow's opacity while the panel is up.
    static constexpr int kShadowOpacity = 226;

    // The panel of a finished game; the flag is accepted and not read (the video offer is always
    // made). Autoreleased, or null when the set-up fails.
    static GameoverLayer* create(GameData* game, bool flag);
    ~GameoverLayer() override;

    virtual bool init(GameData* game, bool flag);
    // The level badge.
    void LevelProgressLevelUpActionDone() override;
    void LevelProgressHelpButtonAction() override;
    void LevelProgressIsUnlock() override {}
    void LevelProgressIsLock() override {}
    // The score has finished counting.
    void ScoreLabelDelegate_DisplayScoreActionDone() override;

    // Accessors of the panel's state.
    virtual bool getIsNewRecored() const { return isNewRecored_; }
    virtual void setIsNewRecored(bool b) { isNewRecored_ = b; }
    virtual GameoverLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(GameoverLayerDelegate* delegate) { delegate_ = delegate; }
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool b) { isShowing_ = b; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool b) { isDismissing_ = b; }
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool b) { isLock_ = b; }
    virtual bool getScoreRewardsActionDone() const { return scoreRewardsActionDone_; }
    virtual void setScoreRewardsActionDone(bool b) { scoreRewardsActionDone_ = b; }
    virtual bool getDidPressVideoSpin() const { return didPressVideoSpin_; }
    virtual void setDidPressVideoSpin(bool b) { didPressVideoSpin_ = b; }
    virtual bool getDidGainVideoRewards() const { return didGainVideoRewards_; }
    virtual void setDidGainVideoRewards(bool b) { didGainVideoRewards_ = b; }
    virtual bool getDidShowMysteryBox() const { return didShowMysteryBox_; }
    virtual void setDidShowMysteryBox(bool b) { didShowMysteryBox_ = b; }
    virtual bool getDidShowUserName() const { return didShowUserName_; }
    virtual void setDidShowUserName(bool b) { didShowUserName_ = b; }
    virtual bool getDidCheckUILayer() const { return didCheckUILayer_; }
    virtual void setDidCheckUILayer(bool b) { didCheckUILayer_ = b; }
    virtual int getLevelUpCount() const { return levelUpCount_; }
    virtual void setLevelUpCount(int n) { levelUpCount_ = n; }
    virtual int getLevelUpRewards() const { return levelUpRewards_; }
    virtual void setLevelUpRewards(int n) { levelUpRewards_ = n; }
    virtual GameoverVideoItem getCurVideoItemType() const { return curVideoItemType_; }
    virtual void setCurVideoItemType(GameoverVideoItem t) { curVideoItemType_ = t; }
    virtual bool getDidReportUMeng() const { return didReportUMeng_; }
    virtual void setDidReportUMeng(bool b) { didReportUMeng_ = b; }

    // The host's back key while the panel is the top screen: unless showing or dismissing, the panel
    // locks itself and the delegate goes home (the dialog chain is not waited for).
    void backHomeAction();
    // The host's back key while a dialog of the panel may be open: true (handled) while the panel
    // shows or goes, or when it closed the spin box, the bonus box, the icon chooser or the name
    // entry; false when none of them is open.
    bool userNameLayerDismiss();
    bool isExistingUserNameLayer() const;
    // The gold label shows the player's gold (gold paid by a dialog of the panel).
    void reloadGoldData();

    // The dialog chain, one step per call: the bonus box, then the name entry, then the end.
    void checkShowUserNameLayer();
    void showMysteryBoxLayer();
    void showLuckyBoxLayer();
    // The name entry without the chain's other conditions.
    void showUsernameLayer();
    void showNewRecordAction();

    // The video offer: the double or spin button, the loading look while no video is ready, the
    // greyed offer once it was used.
    void checkRefreshView();
    void showDoubleRewardButton();
    void showVideoSpinItem();
    void showUnableSprite();
    void showLoadingSprite();
    void doubleRewardsAction(engine::EngineObject* sender);
    void videoSpinItemAction(engine::EngineObject* sender);
    // Video-ad notifications.
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);
    void videoAdsDidCache(engine::EngineObject* object);
    void videoAdsCompleted(engine::EngineObject* object);
    // "NotificationGameOverCheckViewData".
    void gameOverCheckViewData(engine::EngineObject* object);

    // Buttons.
    void backHomeScene(engine::EngineObject* sender);
    void rateButtonAction(engine::EngineObject* sender);
    void replayGameAction(engine::EngineObject* sender);

    // Nothing in the game calls these: the panel goes away with the play scene.
    void dismiss();
    void layerIsLock();
    void playEffect(SoundEffect effect);
    float getVideoItemPosY() const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Claims every touch: nothing under the panel can be touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static void loadResources();
    static void unloadResources();

    // The pieces, for the host and tests.
    GameData* getGame() const { return game_.get(); }
    engine::LayerColor* getShadow() const { return shadow_; }
    engine::Node* getPanel() const { return panel_.get(); }
    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getBackButton() const { return backButton_; }
    orvantis::OVMenuItemSprite* getRateButton() const { return rateButton_; }
    orvantis::OVMenuItemSprite* getReplayButton() const { return replayButton_; }
    orvantis::OVMenuItemSprite* getDoubleButton() const { return doubleButton_; }
    orvantis::OVMenuItemSprite* getSpinButton() const { return spinButton_; }
    engine::Node* getUnableNode() const { return unableNode_; }
    engine::Node* getLoadingNode() const { return loadingNode_; }
    engine::Node* getRewardRow() const { return rewardRow_; }
    LevelProgressNode* getLevelNode() const { return levelNode_; }
    ScoreLabel* getScoreLabel() const { return scoreLabel_; }
    ScoreLabel* getRewardLabel() const { return rewardLabel_; }
    GameoverRewards* getRewards() const { return rewards_.get(); }
    // 0 no video in progress, 1 started and on screen, 2 completed.
    int getVideoState() const { return videoState_; }
    // The reward gold credited for the game.
    int getRewardGold() const { return rewardGold_; }
    // The window point the boxes' coins fly to (beside the gold counter).
    engine::Vec2 boxTargetGoldPos() const;

    std::string getDescription() const override { return "GameoverLayer"; }

  protected:
    GameoverLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using engine::Layer::init;
    // A data row: icon, gap, title, gap, number, vertically centred.
    engine::Node* dataRow(const char* iconFrame, const char* titlePrefix, engine::Node* number,
                          engine::Size numberSize);
    orvantis::OVMenuItemSprite* makeButton(const char* iconFrame, engine::Vec2 iconOffset,
                                           void (GameoverLayer::*handler)(engine::EngineObject*), float x);
    // The offer's picture: the double reward or the spin wheel, greyed or live.
    engine::Node* offerPicture(bool greyed, bool turning) const;
    engine::Node* openMark(bool greyed) const;
    void placeOffer(engine::Node* node) const;
    void hideOffers();
    void unlockMenu();
    void lockMenu();
    void showAction();
    void reportOffer(const char* value) const;
    // The offer pressed: its video starts (the greyed offer, the panel locked) or the loading look.
    void startOfferVideo(const char* pressReport);
    // The chain is run again when a video no longer holds it, once the level fill has ended.
    void videoStateReturnedToZero();
    bool hasChainDialog() const;

    engine::LayerColor* shadow_ = nullptr; // child of the layer
    engine::Ref<engine::Node> panel_;      // also a child of the layer
    engine::Ref<GameData> game_;
    engine::Ref<GameoverRewards> rewards_;
    engine::Menu* menu_ = nullptr; // child of the panel
    orvantis::OVMenuItemSprite* backButton_ = nullptr;
    orvantis::OVMenuItemSprite* replayButton_ = nullptr;
    orvantis::OVMenuItemSprite* doubleButton_ = nullptr;
    orvantis::OVMenuItemSprite* spinButton_ = nullptr;
    orvantis::OVMenuItemSprite* rateButton_ = nullptr;
    engine::Node* unableNode_ = nullptr;
    engine::Node* rewardRow_ = nullptr;
    LevelProgressNode* levelNode_ = nullptr;
    ScoreLabel* scoreLabel_ = nullptr;
    ScoreLabel* rewardLabel_ = nullptr;
    engine::Node* loadingNode_ = nullptr;
    int videoState_ = 0;
    bool isNewRecored_ = false;
    GameoverLayerDelegate* delegate_ = nullptr;
    bool isShowing_ = false;
    bool isDismissing_ = false;
    bool isLock_ = true;
    bool scoreRewardsActionDone_ = false;
    bool didPressVideoSpin_ = false;
    bool didGainVideoRewards_ = false;
    bool didShowMysteryBox_ = false;
    bool didShowUserName_ = false;
    bool didCheckUILayer_ = true;
    int levelUpCount_ = 0;
    int levelUpRewards_ = 0;
    GameoverVideoItem curVideoItemType_ = GameoverVideoItemDoubleRewards;
    bool didReportUMeng_ = false;

    int rewardGold_ = 0;
    // The level fill has ended (and its wait after it): the chain may run.
    bool fillEnded_ = false;
    VideoStartTicket videoTicket_;
};
