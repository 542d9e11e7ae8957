#pragma once
// The free-prop offer: one use of a prop for watching a rewarded video. When
// its own video completes it locks itself and posts
// "NotificationPropVideoCompleted" with the prop's kind; the play scene then
// closes it and carries the prop out. It changes no record and pays no gold.
// Touches its menu does not take go on to the play scene beneath.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GuideTypes.h"
#include "rewards/VideoStartTicket.h"

enum PropVideoEvent : int {
    PropVideoEventDisplay = 1,
    PropVideoEventPress = 2,
    PropVideoEventCompleted = 3,
};

class PropVideoLayer : public engine::Layer {
  public:
    enum VideoState : int { VideoStateIdle = 0, VideoStatePlaying = 1, VideoStateRewarded = 2 };

    // Posted once per dialog, with an OVNumber holding the kind.
    static constexpr const char* kNotificationPropVideoCompleted = "NotificationPropVideoCompleted";
    static constexpr float kShowDuration = 0.4f;
    static constexpr float kDismissDuration = 0.25f;
    static constexpr float kFastDismissDuration = 0.1f;
    static constexpr int kShadowOpacity = 153;
    static constexpr float kSpeckScale = 0.01f;

    // Null when the layer cannot be set up.
    static PropVideoLayer* create(GuideTypes kind);
    ~PropVideoLayer() override;

    virtual bool init(GuideTypes kind);
    // True while the back key must leave the dialog open.
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool lock) { isLock_ = lock; }
    void onEnter() override;
    void onExit() override;
    // A playing video takes the back key itself, so a back key that reaches
    // the game while the dialog waits for its video means the video has gone
    // and its reports were lost: the offer comes back and the lock goes.
    void keyBackClicked() override;

    // Adds the dialog to `node` at `z`, centred on the window, and pops the
    // panel in. Refused while showing or dismissing, and once it has a parent.
    void showInNode(engine::Node* node, int z);
    // Shrinks and fades the panel out (0.1 s when fast, else 0.25 s), then
    // removes the dialog. Refused while showing or dismissing, and without a parent.
    void dismiss(bool fast);

    void closeButtonAction(engine::EngineObject* sender);
    void videoButtonAction(engine::EngineObject* sender);
    void videoAdsDidShow(engine::EngineObject* object);
    void videoAdsDidCache(engine::EngineObject* object);
    void videoAdsCompleted(engine::EngineObject* object);
    void videoAdsDidDismiss(engine::EngineObject* object);
    // Analytics "ToolsVideo" with {prop name: step}.
    void umengCount(PropVideoEvent step);

    GuideTypes getKind() const { return kind_; }
    VideoState getVideoState() const { return videoState_; }
    bool getIsShowing() const { return isShowing_; }
    bool getIsDismissing() const { return isDismissing_; }
    engine::Size getPanelSize() const { return panelSize_; }
    engine::Node* getPanel() const { return panel_.get(); }
    engine::LayerColor* getShadow() const { return shadow_; }
    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }
    orvantis::OVMenuItemSprite* getVideoButton() const { return videoButton_; }
    engine::Node* getWaitingBadge() const { return waitingBadge_; }

    std::string getDescription() const override { return "PropVideoLayer"; }

  protected:
    PropVideoLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::Node* closeNode();
    engine::Node* buttonFace(bool grey);
    engine::Vec2 videoPosition() const;
    // The video button when a video is ready, else the waiting badge (and videos are prepared).
    void offerVideo();
    void showVideoButton();
    void showWaitingBadge();
    void showActionDone();
    void dismissActionDone();

    engine::Size panelSize_{};
    engine::LayerColor* shadow_ = nullptr; // child of the dialog
    engine::Ref<engine::Node> panel_;
    engine::Menu* menu_ = nullptr;                      // child of the panel
    engine::Node* waitingBadge_ = nullptr;              // child of the panel
    orvantis::OVMenuItemSprite* videoButton_ = nullptr; // child of the menu
    VideoState videoState_ = VideoStateIdle;
    GuideTypes kind_ = GuideTypeNone;
    bool isShowing_ = false;
    bool isDismissing_ = false;
    bool isLock_ = false;

    orvantis::OVMenuItemSprite* closeButton_ = nullptr; // child of the menu
    VideoStartTicket videoTicket_;
};
