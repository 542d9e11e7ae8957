#pragma once
// The play scene's one layer: it holds the game record and builds the screen around the board (the
// nine gradient backgrounds, the top bar, the board, the props bar and the drifting stars), and it
// hosts the board and every bar and dialog of the scene. It turns the board's reports into score,
// praise and sounds, runs the end of a game (continue alert, end bonus, game-over panel), decides
// every use of a prop, offers the gift box every 150 s of play, and walks the back key through the
// open dialogs. On the ad-aware base layer.
//
// Its dialogs are its own children, each under a fixed tag and z-order (see the constants); it
// opens one only when no child has that tag.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "kit/foundation/OVNumber.h"
#include "kit/interface/OVAdLayer.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/GuideTypes.h"
#include "model/Prop.h"
#include "play/AlertLayerDelegate.h"
#include "play/BottomLayer.h"
#include "play/BottomLayerDelegate.h"
#include "play/ColorLayerMultiplex.h"
#include "play/GameoverLayerDelegate.h"
#include "play/PauseLayerDelegate.h"
#include "play/TopInfoLayer.h"
#include "play/TopInfoLayerDelegate.h"
#include "play/board/EliminatedAttrbute.h"
#include "play/board/JewelLayer.h"
#include "play/board/JewelLayerDelegate.h"
#include "rewards/PickGiftBoxLayerDelegate.h"

class GameUser;

class GameLayer : public orvantis::OVAdLayer,
                  public JewelLayerDelegate,
                  public TopInfoLayerDelegate,
                  public BottomLayerDelegate,
                  public PauseLayerDelegate,
                  public GameoverLayerDelegate,
                  public AlertLayerDelegate,
                  public PickGiftBoxLayerDelegate {
  public:
    // Tags of the children the scene finds again, and their z-orders.
    static constexpr int kPauseTag = 500, kPauseZ = 5;
    static constexpr int kGameoverTag = 501, kGameoverZ = 3;
    static constexpr int kRateTag = 402, kRateZ = 6;
    static constexpr int kLevelHelpTag = 503, kLevelHelpZ = 7;
    static constexpr int kAlertTag = 504, kAlertZ = 4;
    static constexpr int kPickGiftBoxTag = 511, kPickGiftBoxZ = 10;
    static constexpr int kOpenGiftBoxTag = 512, kOpenGiftBoxZ = 11;
    static constexpr int kPropVideoTag = 513, kPropVideoZ = 5;
    static constexpr int kPropGuideTag = 514, kPropGuideZ = 5;
    static constexpr int kHelpZ = 20;
    // Help dialogs by kind: 5 -> 405, 8 -> 508, 11 -> 509, 12 -> 510, every other kind 404.
    static int helpTagForKind(int kind);
    // The layer's own tagged action: the gift-box wait.
    static constexpr int kGiftBoxWaitTag = 300;
    static constexpr float kGiftBoxWait = 150;
    // Notifications the scene observes.
    static constexpr const char* kGoldNumChangedNotification = "NotificationGoldNumChanged";
    static constexpr const char* kStartCheckGiftBoxNotification = "NotificationStartCheckGiftBoxEnable";
    static constexpr const char* kStopCheckGiftBoxNotification = "NotificationStopCheckGiftBoxEnable";
    static constexpr const char* kPropVideoCompletedNotification = "NotificationPropVideoCompleted";
    static constexpr const char* kPropGuideCompletedNotification = "NotificationPropGuideCompleted";
    // Scene changes.
    static constexpr float kHomeFade = 0.5f;
    static constexpr float kReplayFade = 0.7f;

    // A new scene holding one layer for the game.
    static engine::Scene* sceneWithGame(GameData* game);
    // Loads the resources, then the set-up; autoreleased, or null when the set-up fails.
    static GameLayer* createWithGame(GameData* game);
    ~GameLayer() override;

    virtual bool initWithGame(GameData* game);

    // ---- the screen (entering, leaving, resources) ----
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void willChangeToAdUI() override;
    void willChangeToNormalUI() override;
    static void loadResources();
    void unloadResources();
    void showBackground();
    void showTopInforLayer();
    void dismissTopInforLayer();
    void showJewels();
    void didShowJewels();
    void goldNumberChanged(engine::EngineObject* object);
    void showTriangleStar();
    void showTriangleStarSecond();
    void triangleStars(engine::Node* previous);
    void playEffect(SoundEffect effect);

    // ---- the board's reports ----
    void jewelLayerDidLock() override;
    void jewelLayerDidUnlock() override;
    void jewelLayerToucheOnMaxJewel() override;
    void jewelLayerDidFixJewelsPosition() override;
    void jewelLayerSeriesOfEliminated(POS pivot, int comboCount) override;
    void jewelLayerDidEliminateJewels(EliminatedAttrbute attribute) override;
    void jewelLayerDidEliminateMagicJewels() override;
    void jewelLayerDidActionDone() override;
    void jewelLayerLastBonusOfMaxJewels(EliminatedAttrbute attribute) override;
    void jewelLayerLastBonusActionDone() override;
    void jewelLayerRevokeActionDone() override;
    void jewelLayerGameover() override;
    void jewelLayerTouchBegan(engine::Point point) override;
    void jewelLayerMovingTouched(engine::Point point) override;
    void jewelLayerMovingTouchedEnd(engine::Point point) override;

    // ---- scoring, combo display and praise ----
    // (comboCount + 1)!, in 64 bits and kept to the largest int; 1 for a negative count.
    static int getScoreMultiple(int comboCount);
    // The move's score times its multiplier, kept to the largest int.
    static int multipliedScore(int score, int comboCount);
    void updateHighScore();
    void showGoodTextSprite(EliminatedAttrbute attribute, bool longWait);
    void comboBonusLabel(orvantis::OVNumber* total);
    void comboBonusActionDone();
    void showRewardDouble(orvantis::OVNumber* multiplier);
    void playGetScoreEffect();
    void hiddenComboNode();
    void hiddenComboNodeDone();

    // ---- end of game ----
    void showAlertLayer(bool video, bool gold, bool free);
    void alertLayerCloseMenuItemAction() override;
    void alertLayerContinueMenuItmeAction(bool animated) override;
    void continueGame();
    void continueGameAction();
    void lastBonusOfMaxJewels();
    void showLastBonusScore();
    void stopParticale(engine::Node* armature);
    void showGameoverLayer();
    void gameOverLayerRateButtonAction() override;
    void gameOverLayerReplayButtonAction() override;
    void gameOverLayerDidWatchVideoAction() override;
    void gameOverLayerLevelHelpAction() override;
    void gameOverLayerBackHomeAction() override;
    void pauseLayerHomeButtonAction() override;
    void pauseLayerReplayButtonAction() override;
    void replayGameAction();
    void showRateLayer();
    void showLevelHelpLayer();
    // Unloads the resources and fades to the home scene (nothing more without one).
    void goHome();
    // Nothing in the game calls these three.
    void gameLayerGameOverAction();
    void backToMainMenuLayer();
    void saveUserHistoryRecord();

    // ---- props ----
    void bottomLayerRecycleButtonAction() override;
    void bottomLayerMagicJewelIsFullAcrion() override;
    void bottomLayerMagicJewelItemsAction() override;
    void bottomLayerHammerAction() override;
    void bottomLayerRevokeAction() override;
    void recycledCallBack(bool fromBin);
    void showRecycleParticle();
    void recycleParticalDone();
    void showRecycleOpenParticale();
    void showRecycleOpenParticalResume();
    void recycleOpenParticalDone();
    void showPropVideoLayer(orvantis::OVNumber* kind);
    void propVideoCompleted(engine::EngineObject* object);
    void recycledWatchingVideoAction();
    void showPropGuideLayer(orvantis::OVNumber* id);
    void propGuideCompleted(engine::EngineObject* object);
    void showGuideLayer(orvantis::OVNumber* kind);

    // ---- gift box, pause and the back key ----
    void startCheckGiftBoxEnable(engine::EngineObject* object);
    void stopCheckGiftBoxEnable(engine::EngineObject* object);
    void showGiftBox();
    void bottomLayerVideoGiftBoxAction() override;
    void pickGiftBoxLayerSelectedItemAction(int touchedIndex, int bonus) override;
    void topInforLayerPauseButtonAction() override;
    void showPauseLayer();
    // The back key's chain through the open dialogs.
    void onKeyPressed(int keyCode, engine::Event* event) override;
    void keyBackPressed();
    // Nothing in the game calls these two.
    void stopCheckGiftBoxGameOver();
    void showPickVideoGiftBoxLayer();

    // The pieces, for tests.
    GameData* getGame() const { return game_.get(); }
    JewelLayer* getBoard() const { return board_.get(); }
    TopInfoLayer* getTopBar() const { return topBar_.get(); }
    BottomLayer* getPropsBar() const { return propsBar_.get(); }
    ColorLayerMultiplex* getBackgroundStack() const { return backgroundStack_; }
    engine::Node* getScorePopup() const { return scorePopup_; }
    engine::Node* getComboNode() const { return comboNode_; }
    engine::Node* getBinArmature() const { return binArmature_; }
    engine::Node* getBinOpenArmature() const { return binOpenArmature_; }
    bool getGiftBoxWaitRunning() const { return giftBoxWaitRunning_; }
    bool getBinClosing() const { return binClosing_; }

    std::string getDescription() const override { return "GameLayer"; }

  protected:
    GameLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using orvantis::OVAdLayer::init;
    static GameUser* user();
    // Chinese (simplified or traditional) is the game's language: some captions sit differently.
    static bool chineseLanguage();
    // A cell's centre in this layer's space.
    engine::Vec2 cellCentre(int x, int y) const;
    // Runs fn after `delay` seconds as an action of the layer (it ends with the layer).
    void runAfter(float delay, std::function<void()> fn);
    // The gift-box wait stops and the gift box goes without a word (the game-over and leaving roads).
    void stopGiftBoxSilently();
    // Whether a press of the recycle (from the bin) would recycle at once.
    bool recycleWouldHappen() const;
    void dropChosenHammer();

    ColorLayerMultiplex* backgroundStack_ = nullptr; // child, not retained
    engine::Ref<TopInfoLayer> topBar_;
    engine::Ref<JewelLayer> board_;
    engine::Ref<BottomLayer> propsBar_;
    engine::Node* binArmature_ = nullptr; // children of the layer while they play
    engine::Node* binOpenArmature_ = nullptr;
    engine::Ref<GameData> game_;
    engine::Node* scorePopup_ = nullptr; // children of the layer while they show
    engine::Node* comboNode_ = nullptr;
    bool giftBoxWaitRunning_ = false;
    bool binClosing_ = false;

    // The board's jewels are built on the first entry only (entering again keeps them).
    bool jewelsShown_ = false;
};
