#pragma once
// The level-up bonus box over the game-over panel: a treasure box drops in
// between two glows, opens on a tap and sends out a card with the gold of the
// game's level-ups; the player takes the gold, or twice the gold for watching
// a rewarded video. Coins fly to the panel's gold counter, the box closes by
// itself and then tells the panel to choose its next dialog.
#include "engine/base/EngineArray.h"
#include "engine/base/Geometry.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "rewards/MySteryBoxProduct.h"

enum MysteryBoxClaimState : int {
    MysteryBoxClaimStateIdle = 0,
    MysteryBoxClaimStateVideoShowing = 1,
    MysteryBoxClaimStateVideoCompleted = 2,
    MysteryBoxClaimStateClaimed = 3,
};

class MysteryBoxLayer : public orvantis::LayerAlertBase {
  public:
    // The tag the box gives itself when shown, and the one the panel looks for.
    static constexpr int kTag = 414;
    static constexpr const char* kFramesFile = "MainMenu/MysteryBoxLayer.plist";
    static constexpr const char* kTextureFile = "MainMenu/MysteryBoxLayer.pvr.ccz";
    static constexpr const char* kSkeletonFile = "MainMenu/Particle/MysteryBox/mysteryBox.json";
    static constexpr const char* kAtlasFile = "MainMenu/Particle/MysteryBox/mysteryBox.atlas";
    static constexpr const char* kStanding = "mysteryBox_Standing";
    static constexpr const char* kOpening = "mysteryBox_Opening";
    static constexpr const char* kOpened = "mysteryBox_Opened";
    // Coins that fly per claim; each announces the new balance as it lands.
    static constexpr int kCoinCount = 7;

    // Null when the dialog base cannot be built.
    static MysteryBoxLayer* create(int levelUpCount);
    ~MysteryBoxLayer() override;

    virtual bool init(int levelUpCount);
    // Closes with the base's fade and fades the buttons out; only once the
    // gold is paid and while the dialog is neither showing nor dismissing.
    virtual void dismiss();
    using orvantis::LayerAlertBase::dismiss;
    virtual engine::Vec2 getTargetGoldPos() const { return targetGoldPos_; }
    // The window point the coins fly to; the opener sets it before showing.
    virtual void setTargetGoldPos(const engine::Vec2& point) { targetGoldPos_ = point; }
    virtual int getLevelUpCountInRound() const { return levelUpCount_; }
    virtual void setLevelUpCountInRound(int count) { levelUpCount_ = count; }

    // The base's show, then tag 414 and the glows' entrance.
    void showInNode(engine::Node* parent, int z, bool flag) override;
    engine::Sprite* getBGSprite() override { return nullptr; }
    int menuPriority() override { return -356; }
    int layerPriority() override { return -355; }
    void showActionDone() override;
    void dismissActionDone() override;
    int getShadowOpacity() override { return 200; }
    void onEnter() override;
    void onExit() override;

    // The panel's back key: starts the closing once the gold is paid; otherwise nothing.
    void layerDismiss();

    // The gold of the card: the level-up bonus of the current level, plus the
    // level below's for two or more level-ups.
    static int rewardFor(int currentLevel, int levelUpCount);

    // Button handlers.
    void openAction(engine::EngineObject* sender);
    void claimAction(engine::EngineObject* sender);
    void videoClaimAction(engine::EngineObject* sender);
    // Observers of the video-ad notifications.
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsCompleted(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);
    void videoAdsDidCache(engine::EngineObject* object);

    MysteryBoxClaimState getClaimState() const { return claimState_; }
    bool getIsOpened() const { return opened_; }
    int getReward() const { return reward_; }
    engine::SkeletonAnimation* getBox() const { return box_; }
    engine::Sprite* getBigLight() const { return bigLight_; }
    engine::Sprite* getLight() const { return light_; }
    MySteryBoxProduct* getCard() const;
    orvantis::OVMenuItemSprite* getOpenItem() const { return openItem_; }
    orvantis::OVMenuItemSprite* getClaimItem() const { return claimItem_; }
    orvantis::OVMenuItemSprite* getVideoClaimItem() const { return videoClaimItem_; }
    engine::Node* getLoadingSprite() const { return loadingSprite_; }
    engine::Node* getDisabledClaimSprite() const { return disabledClaimSprite_; }
    engine::Node* getDisabledVideoSprite() const { return disabledVideoSprite_; }

    std::string getDescription() const override { return "MysteryBoxLayer"; }

  protected:
    MysteryBoxLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // Where the box and both glows stand.
    engine::Vec2 boxPlace() const;

    void showMysteryBoxItem();
    void showMysteryBoxDone();
    void showMysteryBoxOpen();
    void showRewardsProduct();
    void showMysteryBoxOpenDone();
    // The claim and video-claim buttons (or the loading look) that fit.
    void offer();
    void startClaimAction();
    void claimActionDone();
    void hiddenRewardsProduct();
    void hiddenRewardsProductDone();
    void unloadResources();

    engine::Node* buttonNode(const char* caption, bool disabled);
    engine::Sprite* videoClaimSprite(bool disabled);
    void showOpenItem();
    void showClaimItem();
    void showVideoClaimItem();
    void showLoadingSprite();
    void showDisabledClaimSprite();
    void showDisabledVideoSprite();
    // The open and claim buttons go disabled and fade out; the others just go.
    void fadeOutItem(orvantis::OVMenuItemSprite* item);
    static void reveal(engine::Node* node);
    static void hide(engine::Node* node);

    engine::SkeletonAnimation* box_ = nullptr; // children of the container
    engine::Sprite* bigLight_ = nullptr;
    engine::Sprite* light_ = nullptr;
    engine::Ref<engine::EngineArray> cards_;
    orvantis::OVMenuItemSprite* openItem_ = nullptr; // children of the menu
    orvantis::OVMenuItemSprite* claimItem_ = nullptr;
    orvantis::OVMenuItemSprite* videoClaimItem_ = nullptr;
    engine::Node* loadingSprite_ = nullptr; // children of the container
    engine::Node* disabledClaimSprite_ = nullptr;
    engine::Node* disabledVideoSprite_ = nullptr;
    MysteryBoxClaimState claimState_ = MysteryBoxClaimStateIdle;
    bool opened_ = false;
    bool completionTaken_ = false;
    int reward_ = 0;
    bool videoOfferReported_ = false;
    engine::Vec2 targetGoldPos_{};
    int levelUpCount_ = 0;
    // The closing runs once, whether the flight's end or the back key starts it.
    bool closing_ = false;
};
