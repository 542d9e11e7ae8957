#pragma once
// The lucky spin box over the game-over panel: eight gold prizes around a
// 3 x 3 grid, a light that runs around the ring, slows down and stops on a
// prize drawn by weight. The first run is free and starts by itself; a second
// one is paid by a rewarded video; then only OK is left. Each prize is
// credited at the stop and shown as coins flying to the panel's gold counter.
#include "engine/base/EngineDictionary.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "rewards/SpinBoxItem.h"

class LuckSpinBoxLayer : public orvantis::LayerAlertBase {
  public:
    // The tag the game-over panel gives the box.
    static constexpr int kTag = 515;
    static constexpr const char* kFramesFile = "MainMenu/LuckySpinLayer.plist";
    static constexpr const char* kTextureFile = "MainMenu/LuckySpinLayer.pvr.ccz";
    static constexpr const char* kBackgroundFile = "GameLayer/LuckSpinBoxLayerBG.pvr.ccz";
    // Coins that fly per prize.
    static constexpr int kCoinCount = 7;
    // spinStatus values.
    static constexpr int kSpinStatusIdle = 0;
    static constexpr int kSpinStatusSpinning = 1;
    static constexpr int kSpinStatusVideo = 2;

    // Null when the dialog base cannot be built.
    static LuckSpinBoxLayer* create();
    // The ring index of a grid cell (0 to 8, row by row from the top left;
    // the empty centre and cells outside the grid give 0).
    static int bonusIndexFit(int cell);
    ~LuckSpinBoxLayer() override;

    bool init() override;
    // Refused unless the box is idle (spinStatus 0): before and during a run,
    // while a video is on screen and until the coins have arrived.
    void dismiss(bool animated) override;
    void layerIsLock() override;
    void layerUnlock() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -306; }
    int layerPriority() override { return -305; }
    void dismissActionDone() override;
    void onEnter() override;
    // The first, free run starts here.
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    virtual bool getDidLock() const { return didLock_; }
    virtual void setDidLock(bool lock) { didLock_ = lock; }
    virtual engine::Vec2 getTargetGoldPos() const { return targetGoldPos_; }
    // The window point of the opener's gold counter, where the coins fly.
    virtual void setTargetGoldPos(const engine::Vec2& point) { targetGoldPos_ = point; }

    // Button handlers.
    void closeButtonAction(engine::EngineObject* sender);
    void videoSpinItemAction(engine::EngineObject* sender);
    // Observers of the video-ad notifications.
    void videoAdsCompleted(engine::EngineObject* object);
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);
    void videoAdsDidCache(engine::EngineObject* object);

    void initBonusItems();
    // Shows the one element of the action row that fits the runs done and the video state.
    void checkRefreshView();
    void showUnableSprite();
    void showLoadingSprite();
    void showVideoSpinItem();
    void showVideoSpinAgianItem();
    void showSureItem();
    engine::Sprite* videoSpinSprite(bool again, bool grey);
    engine::Sprite* sureSprite();

    // The weighted draw: a ring index, or -1 without prizes.
    int randomBonus();
    void startSpinAction();
    void spinAction();
    void stopSpinAction();
    void bonusActionDone();
    void playGoldCoinsSound();

    int getSpinStatus() const { return spinStatus_; }
    int getSpinCount() const { return spinCount_; }
    bool getIsSpinning() const { return isSpinning_; }
    int getLightIndex() const { return lightIndex_; }
    float getStepCount() const { return stepCount_; }
    int getBonusIndex() const { return bonusIndex_; }
    SpinBoxItem* getSpinItem(int index) const;
    engine::Node* getItemsNode() const { return itemsNode_; }
    engine::Sprite* getUnableSprite() const { return unableSprite_; }
    engine::Sprite* getLoadingSprite() const { return loadingSprite_; }
    orvantis::OVMenuItemSprite* getVideoSpinItem() const { return videoSpinItem_; }
    orvantis::OVMenuItemSprite* getVideoSpinAgainItem() const { return videoSpinAgainItem_; }
    orvantis::OVMenuItemSprite* getSureItem() const { return sureItem_; }
    orvantis::OVMenuItemSprite* getCloseItem() const { return closeItem_; }

    std::string getDescription() const override { return "LuckSpinBoxLayer"; }

  protected:
    LuckSpinBoxLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void loadResources();
    void unloadResources();
    engine::Vec2 rowPlace() const;
    // Makes `keep` the one visible element of the action row.
    void showOnly(engine::Node* keep);
    orvantis::OVMenuItemSprite* videoItem(bool again);

    engine::Ref<engine::EngineDictionary> spinItems_;
    engine::Node* itemsNode_ = nullptr; // children of the container
    engine::Sprite* unableSprite_ = nullptr;
    engine::Sprite* loadingSprite_ = nullptr;
    orvantis::OVMenuItemSprite* videoSpinItem_ = nullptr; // children of the menu
    orvantis::OVMenuItemSprite* videoSpinAgainItem_ = nullptr;
    orvantis::OVMenuItemSprite* sureItem_ = nullptr;
    orvantis::OVMenuItemSprite* closeItem_ = nullptr;
    int spinStatus_ = kSpinStatusSpinning;
    int spinCount_ = 0;
    bool didCompleteVideo_ = false;
    bool isSpinning_ = false;
    int lightIndex_ = -1;
    float stepDelay_ = 0.02f;
    float stepCount_ = 0;
    float slowDownStep_ = 50;
    int bonusIndex_ = -1;
    bool didReportSpinAgain_ = false;
    bool didLock_ = true;
    engine::Vec2 targetGoldPos_{};
};
