#pragma once
// The props bar under the board: the recycle button at the left end with the bin area around it
// onto which a dragged piece can be dropped, the hammer and undo buttons at the right end, and the
// video gift box that slides in above the bar when the play scene offers one. It shows prices and
// states and hands every press to its host. It also carries the magic-jewel ring, which play never
// shows.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Menu.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/Prop.h"
#include "play/BottomLayerDelegate.h"
#include "play/board/MagicJewelProgress.h"
#include "play/board/MagicJewelProgressDelegate.h"
#include "play/board/PropSprite.h"

class BottomLayer : public engine::Layer, public MagicJewelProgressDelegate {
  public:
    static constexpr const char* kSheet = "GameLayer/BottomLayer.plist";
    static constexpr const char* kPriceSheet = "GameLayer/recycledPrice.plist";
    static constexpr const char* kRecycledArmatureFile =
        "GameLayer/JewelParticle/Recycled/recycled.ExportJson";
    static constexpr const char* kMagicJewelArmatureFile =
        "GameLayer/JewelParticle/MagicJewel/MagicJewel.ExportJson";
    static constexpr const char* kGiftBoxFrame = "GameLayer/giftBox.png";
    static constexpr const char* kGiftBoxBadgeFrame = "GameLayer/giftBoxPoint.png";
    static constexpr const char* kQuestionMarkFrame = "CommonResources/questionMark.png";
    static constexpr const char* kStartCheckGiftBoxNotification = "NotificationStartCheckGiftBoxEnable";
    static constexpr const char* kStopCheckGiftBoxNotification = "NotificationStopCheckGiftBoxEnable";
    // The bar's gift-box sequence (slide in, wobble, leave after its wait).
    static constexpr int kGiftBoxSequenceTag = 100;
    // The gift box's slide out.
    static constexpr int kGiftBoxHideTag = 101;
    // The bar's wait before the recycle button starts to jump.
    static constexpr int kRecycleJumpDelayTag = 102;
    // Seconds: the gift box slides in, wobbles, and leaves by itself after the wait.
    static constexpr float kGiftBoxPushDuration = 0.5f;
    static constexpr float kGiftBoxWaitDuration = 7.0f;
    static constexpr float kGiftBoxHideDuration = 0.2f;
    static constexpr float kGiftBoxForcedHideDelay = 0.3f;
    static constexpr float kRecycleJumpDelay = 1.0f;

    // The autoreleased bar of a game, or null when the set-up fails.
    static BottomLayer* create(GameData* game);
    ~BottomLayer() override;

    virtual bool init(GameData* game);
    // The ring's delegate operations.
    void magicJewelProgressButtonAction() override;
    void magicJewelProgressParticleDone() override;

    // Accessors.
    virtual BottomLayerDelegate* getDelegate() const { return delegate_; } // not retained
    virtual void setDelegate(BottomLayerDelegate* delegate) { delegate_ = delegate; }
    virtual bool getDidOpen() const { return didOpen_; }
    virtual void setDidOpen(bool open) { didOpen_ = open; }
    virtual bool getIsJumping() const { return isJumping_; }
    virtual void setIsJumping(bool jumping) { isJumping_ = jumping; }
    virtual bool getDidSelectedHammer() const { return didSelectedHammer_; }
    virtual void setDidSelectedHammer(bool selected) { didSelectedHammer_ = selected; }
    virtual bool getGiftBoxIsHiddening() const { return giftBoxIsHiddening_; }
    virtual void setGiftBoxIsHiddening(bool hiding) { giftBoxIsHiddening_ = hiding; }
    virtual bool getIsUpdateProgressing() const { return isUpdateProgressing_; }
    virtual void setIsUpdateProgressing(bool on) { isUpdateProgressing_ = on; }
    virtual float getTargetPercentage() const { return targetPercentage_; }
    virtual void setTargetPercentage(float percentage) { targetPercentage_ = percentage; }
    virtual bool getDidCallBack() const { return didCallBack_; }
    virtual void setDidCallBack(bool done) { didCallBack_ = done; }
    virtual bool getPostNotification() const { return postNotification_; }
    virtual void setPostNotification(bool post) { postNotification_ = post; }
    virtual bool getIsLock() const { return isLock_; }
    virtual void setIsLock(bool lock) { isLock_ = lock; }

    // Button handlers: nothing while locked; otherwise the click and the delegate.
    void recycleButtonAction(engine::EngineObject* sender);
    void hammersButtonAction(engine::EngineObject* sender);
    void revokeButtonAction(engine::EngineObject* sender);
    // The menu (and the ring) refuse or take presses.
    void bottomLayerIsLock();
    void bottomLayerIsUnlock();

    // Recycle button.
    void showRecycleItem();
    // The icon hidden and any jump stopped, so the bin animation can stand in its place.
    void hiddenRecycleItem();
    void updateRecyclePriceLabel();
    // The recycle button's position in world space; (0, 0) without the button.
    engine::Vec2 getRecyclePosition() const;
    // The button jumps 1 s after a move leaves the board nearly full, and stops when it is not.
    void checkRecycledJumpAction();
    void startRecycledJumpAction();
    void stopRecycledJumpAction();
    // Whether a world point lies in the bin area (which then counts as open).
    bool recycledContainsTouchPoint(engine::Vec2 point);

    // Hammer button.
    void showHammersItem();
    void showHammersSelected();
    void updateHammerGoldLabel();
    // Undo button.
    void showRevokeItem();
    void updateRevokeGoldLabel();

    // Whether the prop is unlocked and still waits for its forced first-use guide.
    bool propCheckIsGuide(PropID id) const;
    // The question mark of button 1, 2 or 3 goes.
    void hiddenPropRedPoint(PropID id);

    // Video gift box.
    void showVideoGiftBox();
    // Starts the slide in; answers its length (0 without a gift box).
    float pushVideoGiftBoxAction();
    void videoWaitingAction();
    void hiddenVideoGiftBox();
    void hiddenVideoGifBoxActionDone();
    // Takes the gift box away at once (announced unless post notification is cleared); with none
    // shown it only marks the bar as hiding, until a later gift box leaves by itself.
    void forceHiddenVideoGiftBox();
    void forcehiddenVideoGiftBoxActionDone();
    void videoGiftAction(engine::EngineObject* sender);

    // Magic-jewel ring (never shown in play).
    void showMagicJewelProgress();
    void hiddenMagicJewelProgress();
    void checkShowMagicJewelViewData();
    engine::Vec2 getMagicJewelPosition() const;
    void showGetMagicJewelParticle();
    void stopParticale(engine::Armature* armature);

    void playEffect(SoundEffect effect);
    void loadResources();
    void unloadResources() {}

    GameData* getGame() const { return game_.get(); }
    engine::Menu* getMenu() const { return menu_.get(); }
    PropSprite* getRecycleButton() const { return recycleButton_; }
    PropSprite* getHammerButton() const { return hammerButton_; }
    PropSprite* getRevokeButton() const { return revokeButton_; }
    PropSprite* getPropButton(PropID id) const;
    orvantis::OVMenuItemSprite* getGiftBox() const { return giftBox_; }
    engine::Node* getBinArea() const { return binArea_; }
    MagicJewelProgress* getMagicJewelProgress() const { return ring_.get(); }
    engine::Sprite* getQuestionMark() const { return questionMark_.get(); }

    std::string getDescription() const override { return "BottomLayer"; }

  protected:
    BottomLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    // A prop button anchored at its centre, its top on the bar's top edge, x from the bar's left.
    PropSprite* makePropButton(PropID id, void (BottomLayer::*handler)(engine::EngineObject*), float x,
                               int z);
    void removeGiftBox();

    BottomLayerDelegate* delegate_ = nullptr;
    bool didOpen_ = false;
    bool isJumping_ = false;
    bool didSelectedHammer_ = false;
    bool giftBoxIsHiddening_ = false;
    bool isUpdateProgressing_ = false;
    float targetPercentage_ = 0;
    bool didCallBack_ = false;
    bool postNotification_ = true;
    bool isLock_ = false;
    engine::Ref<GameData> game_;
    engine::Ref<engine::Menu> menu_;
    PropSprite* recycleButton_ = nullptr; // children of the menu
    PropSprite* hammerButton_ = nullptr;
    PropSprite* revokeButton_ = nullptr;
    orvantis::OVMenuItemSprite* giftBox_ = nullptr;
    engine::Node* binArea_ = nullptr; // child of the bar
    engine::Ref<MagicJewelProgress> ring_;
    engine::Ref<engine::Sprite> questionMark_;
};
