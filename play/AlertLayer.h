#pragma once
// The modal alert that offers to continue a full board, side by side: by watching a rewarded video,
// by paying 200 gold, or for free; a close button declines. The play scene builds it when the
// board is full (from the player's second game on), adds it at z 4 under tag 504 and is its
// delegate; which items appear is the scene's choice (the video and the free continue once per
// game, the gold continue every time). A plain full-window layer with its own pop-in and pop-out,
// swallowing every touch while it is on the stage.
//
// The video item follows the video-ad notifications only: a started video locks the alert until
// the host reports it closed (the item comes back) or completed (the game continues, once). Only a
// completion of the alert's own video counts (no other video started since).
#include <functional>
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"
#include "play/AlertLayerDelegate.h"
#include "rewards/VideoStartTicket.h"

class AlertLayer : public engine::Layer {
  public:
    // The price of a continue with gold.
    static constexpr int kGoldPrice = 200;
    // Show and dismiss.
    static constexpr float kShowDuration = 0.4f;
    static constexpr int kShadowOpacity = 178;
    static constexpr int kDismissShadowOpacity = 153;
    static constexpr float kDismissShadowDuration = 0.25f;
    static constexpr float kDismissDuration = 0.3f;
    static constexpr float kSpeckScale = 0.01f;
    // Resources.
    static constexpr const char* kSheet = "GameLayer/AlertLayer.plist";
    static constexpr const char* kSheetTexture = "GameLayer/AlertLayer.pvr.ccz";
    static constexpr const char* kBackgroundTexture = "GameLayer/AlertLayerBG.pvr.ccz";
    static constexpr const char* kDigitsSheet = "MainMenu/MainMenuNum.plist";

    // Offers the items whose flags are set; autoreleased, or null when the set-up fails.
    static AlertLayer* createWithGame(GameData* game, bool video, bool gold, bool free);
    ~AlertLayer() override;

    virtual bool initWithGame(GameData* game, bool video, bool gold, bool free);
    // Not retained; cleared before the alert removes itself.
    virtual AlertLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(AlertLayerDelegate* delegate) { delegate_ = delegate; }
    virtual engine::Menu* getMenu() const { return menu_; }
    // An integer nothing reads.
    virtual int getLevel() const { return level_; }
    virtual void setLevel(int level) { level_ = level; }
    virtual GameData* getGame() const { return game_.get(); }
    virtual void setGame(GameData* game) { game_ = game; }
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool showing) { isShowing_ = showing; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool dismissing) { isDismissing_ = dismissing; }
    // Set while the buttons are off (a choice was made, a video is on screen).
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool lock) { isLock_ = lock; }

    // Closes the alert (with its pop-out when animated) and removes it; refused while it is
    // showing or dismissing. The host calls it from its delegate operations.
    void dismiss(bool animated);
    // The host's back key: unless showing or dismissing, declines like the close button (no click).
    void keybackDismiss();
    void layerIsLock();
    void layerIsUnlock();
    // The video item as a ready button, or greyed with a spinning mark while no video is ready
    // (and videos are asked for); nothing when the video item is not offered.
    void checkRefreshView();

    void onEnter() override;
    void onExit() override;
    // Claims every touch: nothing under the alert can be touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Buttons.
    void closeBtnAction(engine::EngineObject* sender);
    void watchVideoItemAction(engine::EngineObject* sender);
    void VIPItemAction(engine::EngineObject* sender);
    void continueGameAction(engine::EngineObject* sender);
    // Video-ad notifications.
    void videoAdsDidCache(engine::EngineObject* object);
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsCompleted(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);

    static void loadResources();
    static void unloadResources();

    // The pieces, for tests.
    engine::Node* getPanel() const { return panel_.get(); }
    engine::LayerColor* getShadow() const { return shadow_; }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }
    orvantis::OVMenuItemSprite* getVideoButton() const { return videoButton_; }
    orvantis::OVMenuItemSprite* getFreeButton() const { return freeButton_; }
    orvantis::OVMenuItemSprite* getGoldButton() const { return goldButton_; }
    engine::Node* getLoadingNode() const { return loadingNode_; }
    // 0 no video in progress, 1 started and on screen, 2 completed.
    int getVideoState() const { return videoState_; }

    std::string getDescription() const override { return "AlertLayer"; }

  protected:
    AlertLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // Whether a button may act now.
    bool isAnswering() const { return isShowing_ || isDismissing_ || isLock_; }
    engine::Node* videoPicture(bool greyed) const;
    engine::Node* captionedPicture(const char* frame, const char* captionPrefix) const;
    engine::Node* goldPicture() const;
    // An item of the menu with a springy idle wobble and a pressed copy of its picture.
    orvantis::OVMenuItemSprite* makeItem(const std::function<engine::Node*()>& picture,
                                         void (AlertLayer::*handler)(engine::EngineObject*), float idleNumber,
                                         engine::Vec2 at);
    void showVideoButton();
    void showLoadingNode();
    void showFreeButton();
    void showGoldButton();
    void showAction();
    void showActionDone();
    void dismissActionDone();

    engine::Size winSize_{};
    engine::Size panelSize_{};
    engine::LayerColor* shadow_ = nullptr; // child of the alert
    engine::Ref<engine::Node> panel_;      // also a child of the alert
    AlertLayerDelegate* delegate_ = nullptr;
    engine::Menu* menu_ = nullptr; // child of the panel
    orvantis::OVMenuItemSprite* closeButton_ = nullptr;
    orvantis::OVMenuItemSprite* videoButton_ = nullptr; // children of the menu
    orvantis::OVMenuItemSprite* freeButton_ = nullptr;
    orvantis::OVMenuItemSprite* goldButton_ = nullptr;
    engine::Node* loadingNode_ = nullptr; // child of the panel
    int videoState_ = 0;
    int level_ = 0;
    engine::Ref<GameData> game_;
    bool isShowing_ = false;
    bool isDismissing_ = false;
    bool isLock_ = false;
    bool offersVideo_ = false;
    bool offersFree_ = false;
    bool offersGold_ = false;
    engine::Vec2 videoAt_{}, freeAt_{}, goldAt_{};
    VideoStartTicket videoTicket_;
};
