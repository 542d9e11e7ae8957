#pragma once
// The home screen between games: the gold counter, the level badge, Play, the
// records, the settings, the daily bonus (or the rating once today's bonus is
// collected) and the lucky wheel, with two interval timers for their badges
// and small stars rising behind the buttons. Once it has appeared it opens at
// most one dialog by itself; its back key closes the dialogs in a fixed order
// and otherwise saves and leaves the application.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/input/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Scene.h"
#include "guides/GuideGamesLayerDelegate.h"
#include "home/dialogs/LanguageLayerDelegate.h"
#include "home/dialogs/SettingLayerDelegate.h"
#include "kit/interface/OVAdLayer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "play/board/LevelProgressNode.h"
#include "play/board/LevelProgressNodeDelegate.h"

class MainMenuLayer : public orvantis::OVAdLayer,
                      public SettingLayerDelegate,
                      public GuideGamesLayerDelegate,
                      public LanguageLayerDelegate,
                      public LevelProgressNodeDelegate {
  public:
    // Tags and z-orders of the dialogs the screen hosts.
    static constexpr int kSettingTag = 400, kSettingZ = 2;
    static constexpr int kRateUsTag = 402, kRateUsZ = 3;
    static constexpr int kGuideGamesTag = 403, kGuideGamesZ = 100;
    static constexpr int kGuideToolsTag = 409, kGuideToolsZ = 5;
    static constexpr int kDailyBonusTag = 410, kDailyBonusZ = 6;
    static constexpr int kGDPRTag = 412, kGDPRZ = 7;
    static constexpr int kLuckySpinTag = 413, kLuckySpinZ = 8;
    static constexpr int kLevelHelpTag = 503, kLevelHelpZ = 11;
    static constexpr int kLanguageTag = 506, kLanguageZ = 4;
    // Child tags of the red dots on the daily-bonus and lucky-wheel buttons.
    static constexpr int kDailyBonusDotTag = 100;
    static constexpr int kLuckySpinDotTag = 10;
    // Timers and times, in seconds.
    static constexpr float kDailyBonusInterval = 1.0f;
    static constexpr float kLuckSpinInterval = 2.0f;
    static constexpr float kShowLockDuration = 1.0f;
    static constexpr float kSceneFadeDuration = 0.5f;
    static constexpr float kGoldMoveDuration = 0.4f;
    static constexpr int kStarCount = 20;
    // Idle numbers of the animated buttons.
    static constexpr float kPlayIdleNumber = 20;
    static constexpr float kRecordsIdleNumber = 35;
    // The music on entering.
    static constexpr float kMusicVolume = 0.8f;

    static constexpr const char* kMainMenuSheet = "MainMenu/MainMenuLayer.plist";
    static constexpr const char* kMainMenuTexture = "MainMenu/MainMenuLayer.pvr.ccz";
    static constexpr const char* kCommonSheet = "MainMenu/CommonResources.plist";
    static constexpr const char* kNumberSheet = "MainMenu/MainMenuNum.plist";
    static constexpr const char* kNumberTexture = "MainMenu/MainMenuNum.pvr.ccz";
    static constexpr const char* kBackgroundTexture = "MainMenu/MainMenuBG.pvr.ccz";
    static constexpr const char* kNumberPrefix = "MainMenuNum/gold";
    static constexpr const char* kNotificationDidCollectDailyBonus = "NotificationDidCollectDailyBonus";
    static constexpr const char* kNotificationGoldNumChanged = "NotificationGoldNumChanged";

    // A new scene holding one new home layer. The flag changes nothing.
    static engine::Scene* scene(bool flag);
    // Null when init fails.
    static MainMenuLayer* create(bool flag);
    ~MainMenuLayer() override;

    void onEnter() override;
    void onExit() override;
    // The automatic dialogs (at most one).
    void onEnterTransitionDidFinish() override;
    // The back key, in the order of the open dialogs.
    void keyBackClicked() override;

    void willChangeToAdUI() override;
    void willChangeToNormalUI() override;
    virtual bool init(bool flag);
    void settingLayerLanguageButtonAction() override;
    void settingLayerGuideToolsButtonAction() override;
    void settingLayerHowToPlayButtonAction() override;
    void languageLayerDismiss() override;
    void guideGamesLayerPlayGameButtonAction() override;
    void LevelProgressHelpButtonAction() override;

    static void loadResources();
    void unloadResources();
    // A sprite of the background frame with the icon frame centred on it (both cascading
    // opacity), tinted when pressed; null when a name is null.
    engine::Sprite* buttonNodeOfIcon(const char* background, const char* icon, bool pressed);

    // Notification handlers.
    void dailyBonusCollected(engine::EngineObject* object);
    void goldNumberChanged(engine::EngineObject* object);

    // Badges and timers.
    void showDailyBonusButton();
    void showRateUsButton();
    void showDailyBonusIcon();
    void updateDailyBonusState(float dt);
    void updateLuckSpinItemStatus(float dt);
    void showTriangleStar();
    // Replaces `previous` (when given) with a new rising star.
    void triangleStars(engine::Node* previous);
    void sceneShowAction();
    void sceneShowActionDone();
    void adjustItemPosition();

    // Button handlers.
    void playButtonAction(engine::EngineObject* sender);
    void historyRecordAction(engine::EngineObject* sender);
    void settingButtonAction(engine::EngineObject* sender);
    void luckySpinItemAction(engine::EngineObject* sender);
    void dailyBonusButtonAction(engine::EngineObject* sender);
    void rateUsButtonAction(engine::EngineObject* sender);

    // The road into a game and the dialogs it opens.
    void goingToGameScene();
    void showGuideGamelayer();
    void showLevelHelpLayer();
    void showGDPRLayer();
    void showDailyBonusLayer();
    void showLuckySpinLayer();
    void showRateUsLayer();
    void showSettingLayer(int animationType);

    engine::Size getWinSize() const { return winSize_; }
    engine::Sprite* getLogo() const { return logo_; }
    engine::Node* getGoldNode() const { return goldNode_; }
    orvantis::OVLabelSpriteFrame* getGoldLabel() const { return goldLabel_; }
    LevelProgressNode* getLevelNode() const { return levelNode_; }
    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getPlayItem() const { return playItem_; }
    orvantis::OVMenuItemSprite* getRecordsItem() const { return recordsItem_; }
    orvantis::OVMenuItemSprite* getSettingItem() const { return settingItem_; }
    orvantis::OVMenuItemSprite* getRateUsItem() const { return rateUsItem_; }
    orvantis::OVMenuItemSprite* getDailyBonusItem() const { return dailyBonusItem_; }
    orvantis::OVMenuItemSprite* getLuckySpinItem() const { return luckySpinItem_; }
    bool getIsSceneShowing() const { return isSceneShowing_; }
    bool getIsLeavingScene() const { return isLeavingScene_; }
    bool getIsUpdatingDailyBonus() const { return isUpdatingDailyBonus_; }

    std::string getDescription() const override { return "MainMenuLayer"; }

  protected:
    MainMenuLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // Window height less the distance of a layout row from the top and the notch.
    float top(float fromTop) const;
    void showTopInfoNode();
    void showGoldNode();
    void levelLabelPartition();
    void showPlayItem();
    void showRecordsItem();
    void showSettingItem();
    void showLuckySpinItem();
    engine::Node* playButtonBgNode();
    engine::Node* historyBGNode(bool hasRecords);
    engine::Node* spinItemNode();
    orvantis::OVMenuItemSprite* sharedPlaceItem(const char* icon,
                                                void (MainMenuLayer::*handler)(engine::EngineObject*));
    void addRedPoint(engine::Node* item, int tag);
    // A child of this layer under `tag` that is of the dialog's class, or null.
    template <class T> T* openDialog(int tag) const;

    engine::Size winSize_{};
    engine::Sprite* logo_ = nullptr; // children of the layer or the menu
    engine::Node* goldNode_ = nullptr;
    orvantis::OVLabelSpriteFrame* goldLabel_ = nullptr;
    LevelProgressNode* levelNode_ = nullptr;
    engine::Menu* menu_ = nullptr;
    orvantis::OVMenuItemSprite* playItem_ = nullptr;
    orvantis::OVMenuItemSprite* recordsItem_ = nullptr;
    orvantis::OVMenuItemSprite* settingItem_ = nullptr;
    orvantis::OVMenuItemSprite* rateUsItem_ = nullptr;
    orvantis::OVMenuItemSprite* dailyBonusItem_ = nullptr;
    orvantis::OVMenuItemSprite* luckySpinItem_ = nullptr;
    bool isSceneShowing_ = false;
    bool isLeavingScene_ = false;
    bool isUpdatingDailyBonus_ = false;
    bool sceneFlag_ = false;
};
