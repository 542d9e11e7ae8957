/*
 * Builds and runs a dialog that offers one use of a prop in return for a rewarded video. init lays
 * out the panel and puts up either a video button or a waiting badge, depending on whether a video
 * is available; showInNode and dismiss then animate the dialog in and out. While it is on the
 * stage, video-ad notifications and the back key move videoState_ between Idle and Playing, and a
 * completed video ends it at Rewarded. The code here changes isLock_ and the menu's enabled state
 * together, so the lock and the taps agree.
 */
#include "rewards/PropVideoLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVNumber.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "model/GameSound.h"
#include "rewards/LoadingSpinner.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;

namespace {

// The plist brings in the frames and the texture name is needed to drop their pixels again, so
// dismissActionDone has to name both.
constexpr const char* kSheet = "GameLayer/PropVideoLayer.plist";
constexpr const char* kSheetTexture = "GameLayer/PropVideoLayer.pvr.ccz";
constexpr const char* kPanelFile = "GameLayer/RecycledVideoBG.pvr.ccz";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kTrashFrame = "PropVideoLayer/video_trash.png";
// A prefix, not a whole frame name: languageSprite has it completed for the player's language
// before asking for the frame.
constexpr const char* kGetFreePrefix = "PropVideoLayer/video_GetFree";
constexpr const char* kOkPrefix = "PropVideoLayer/OK";
constexpr const char* kFaceFrame = "CommonResources/greenButtonBigBG.png";

// Layout in the panel (W x H), written alike for resolution types 8, 7 and 6.
struct PropVideoLayout {
    Vec2 closeFromTopRight{60, 66};
    float trashBelowTop = 184;
    // Measured to the caption's top edge, because init anchors that sprite at its top; a taller
    // caption therefore grows downwards.
    float getFreeTopBelowTop = 293;
    float videoBelowTop = 437;
    float closeMargin = 40; // the close button's touch area beyond its picture
};
constexpr PropVideoLayout kLayout{};
// The panel picture is drawn for the 768-wide art.
constexpr float kPanelScale = 1.6f;

// These orders belong to three different parents: shadow and panel are ordered within the dialog,
// menu, pictures and badge within the panel, and the menu items within the menu.
constexpr int kShadowZ = 0;
constexpr int kPanelZ = 1;
constexpr int kMenuZ = 1;
constexpr int kPictureZ = 1;
constexpr int kBadgeZ = 2;
constexpr int kMenuItemZ = 1;

constexpr float kPressedScale = 0.93f;
constexpr engine::Color3B kGreyTint{100, 100, 100};

Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

// Only resolution types 6, 7 and 8 enlarge the panel picture: one 400 units wide then counts as
// 640. Any other type keeps the picture's own size.
float panelScale() {
    const int type = orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType();
    return type == 6 || type == 7 || type == 8 ? kPanelScale : 1.0f;
}

// A missing string is turned into an empty name, so the sprite factory is never handed a null
// pointer.
engine::Sprite* languageSprite(const char* prefix) {
    auto* fit = orvantis::OVLanguageFitString::create(prefix);
    const char* frame = fit ? fit->getString() : nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame ? frame : "");
}

// The analytics key of a kind and the value of a step.
const char* propName(GuideTypes kind) {
    // Any kind other than hammers and recycle, GuideTypeNone included, is counted as "Revoke"; a
    // new prop kind needs its own case here.
    switch (kind) {
    case GuideTypeHammers:
        return "Hammer";
    case GuideTypeRecycle:
        return "Recycled";
    default:
        return "Revoke";
    }
}
const char* stepName(PropVideoEvent step) {
    switch (step) {
    case PropVideoEventDisplay:
        return "Display";
    case PropVideoEventPress:
        return "Press";
    case PropVideoEventCompleted:
        return "Completed";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

} // namespace

PropVideoLayer* PropVideoLayer::create(GuideTypes kind) {
    return engine::createWith<PropVideoLayer>([kind](PropVideoLayer* layer) { return layer->init(kind); });
}

// init can fail before the panel exists, hence the null check. The panel's running actions hold
// callbacks with a plain `this`, which is why they must be stopped here.
PropVideoLayer::~PropVideoLayer() {
    // A panel kept alive elsewhere must not call back into a gone dialog.
    if (panel_) panel_->stopAllActions();
}

bool PropVideoLayer::init(GuideTypes kind) {
    // The frames must be in the cache before the close button, the pictures and the button faces
    // below are made from them.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!engine::Layer::init()) return false;
    const Size win = winSize();
    // showInNode positions the dialog by its middle, so the centred anchor has to count.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);
    kind_ = kind;

    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    if (!shadow_) return false;
    shadow_->setPosition(0, 0);
    addChild(shadow_, kShadowZ);

    panel_ = engine::Node::create();
    engine::Sprite* picture = engine::Sprite::create(kPanelFile);
    if (!panel_ || !picture) return false;
    const float scale = panelScale();
    picture->setScale(scale);
    picture->setAnchorPoint({0, 0});
    picture->setPosition(0, 0);
    panel_->addChild(picture);
    // Only the picture takes the scale. The panel's size is the enlarged one, and the other
    // children are placed in those units at their own size.
    panelSize_ = picture->getContentSize() * scale;
    panel_->setContentSize(panelSize_);
    // dismiss fades the panel node alone; the cascade carries that fade to its children, and the
    // menu and button nodes pass it further down.
    panel_->setCascadeOpacityEnabled(true);
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_.get(), kPanelZ);

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    menu_->setCascadeOpacityEnabled(true);
    panel_->addChild(menu_, kMenuZ);

    const float W = panelSize_.width;
    const float H = panelSize_.height;
    // closeNode is called twice because the normal and the pressed state each need a node of their
    // own.
    engine::Node* pressed = closeNode();
    if (pressed) pressed->setScale(kPressedScale);
    closeButton_ = orvantis::OVMenuItemSprite::createWithNormal(closeNode(), pressed, this,
                                                                &PropVideoLayer::closeButtonAction, false);
    if (!closeButton_) return false;
    // Offsets run from the top right corner. On a 640 x 800 panel, and if resNumber returned its
    // input unchanged, the button would sit at (580, 734).
    closeButton_->setPosition(W - resNumber(kLayout.closeFromTopRight.x),
                              H - resNumber(kLayout.closeFromTopRight.y));
    menu_->addChild(closeButton_, kMenuItemZ);

    engine::Sprite* trash = engine::Sprite::createWithSpriteFrameName(kTrashFrame);
    engine::Sprite* getFree = languageSprite(kGetFreePrefix);
    if (!trash || !getFree) return false;
    trash->setPosition(W / 2, H - resNumber(kLayout.trashBelowTop));
    panel_->addChild(trash, kPictureZ);
    getFree->setAnchorPoint({0.5f, 1});
    getFree->setPosition(W / 2, H - resNumber(kLayout.getFreeTopBelowTop));
    panel_->addChild(getFree, kPictureZ);

    // Comes last because it uses panel_, menu_ and panelSize_, all of which must be set by now.
    offerVideo();
    setKeypadEnabled(true);
    return true;
}

// The margin is the total added to each dimension, so half of it lies on each side: a 60 x 60
// picture with a margin of 40 gives a 100 x 100 node with the picture centred at (50, 50).
engine::Node* PropVideoLayer::closeNode() {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kCloseFrame);
    engine::Node* node = engine::Node::create();
    if (!picture || !node) return nullptr;
    const float margin = resNumber(kLayout.closeMargin);
    const Size size = picture->getContentSize();
    node->setContentSize({size.width + margin, size.height + margin});
    picture->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
    node->addChild(picture);
    node->setCascadeOpacityEnabled(true);
    return node;
}

// Builds a new face at each call, since the normal state, the pressed state and the badge each
// need their own. The grey tint is set on face and text separately, as only opacity is made to
// cascade here.
engine::Node* PropVideoLayer::buttonFace(bool grey) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kFaceFrame);
    engine::Sprite* text = languageSprite(kOkPrefix);
    if (!face || !text) return nullptr;
    face->setCascadeOpacityEnabled(true);
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text);
    if (grey) {
        face->setColor(kGreyTint);
        text->setColor(kGreyTint);
    }
    return face;
}

Vec2 PropVideoLayer::videoPosition() const {
    return {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.videoBelowTop)};
}

// Replaces any earlier button with a fresh one and hides the badge. The badge is kept, hidden,
// until showWaitingBadge replaces it.
void PropVideoLayer::showVideoButton() {
    if (videoButton_) videoButton_->removeFromParent();
    engine::Node* selected = buttonFace(false);
    if (selected) selected->setScale(kPressedScale);
    videoButton_ = orvantis::OVMenuItemSprite::createWithNormal(buttonFace(false), selected, this,
                                                                &PropVideoLayer::videoButtonAction, false);
    if (videoButton_) {
        videoButton_->setCascadeOpacityEnabled(true);
        videoButton_->setPosition(videoPosition());
        menu_->addChild(videoButton_, kMenuItemZ);
    }
    if (waitingBadge_) waitingBadge_->setVisible(false);
}

// The mirror of showVideoButton: a new badge on a grey face takes the same spot, and the button is
// hidden but stays in the menu.
void PropVideoLayer::showWaitingBadge() {
    if (waitingBadge_) waitingBadge_->removeFromParent();
    waitingBadge_ = LoadingSpinner::addTo(buttonFace(true));
    if (waitingBadge_) {
        waitingBadge_->setPosition(videoPosition());
        panel_->addChild(waitingBadge_, kBadgeZ);
    }
    if (videoButton_) videoButton_->setVisible(false);
}

void PropVideoLayer::offerVideo() {
    if (orvantis::OVAdController::isVideoAdAvailable()) {
        showVideoButton();
    } else {
        // The badge goes up before videos are requested. In the other order, a cache report
        // arriving during the request would show the button, and the badge would then hide it
        // again.
        showWaitingBadge();
        orvantis::OVAdController::prepareVideos();
    }
}

// The step is the value and the prop is the key: a tap on the hammer offer sends {Hammer: Press}.
void PropVideoLayer::umengCount(PropVideoEvent step) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(stepName(step)), propName(kind_));
    orvantis::OVUmengHelper::event("ToolsVideo", attributes);
}

// ---- stage, show and dismiss ----

void PropVideoLayer::onEnter() {
    engine::Layer::onEnter();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &PropVideoLayer::videoAdsDidShow, orvantis::kNotificationVideoAdsDidShow);
    center->addObserver(this, &PropVideoLayer::videoAdsDidCache, orvantis::kNotificationVideoAdsDidCache);
    center->addObserver(this, &PropVideoLayer::videoAdsCompleted, orvantis::kNotificationVideoAdsCompleted);
    center->addObserver(this, &PropVideoLayer::videoAdsDidDismiss, orvantis::kNotificationVideoAdsDidDismiss);
    umengCount(PropVideoEventDisplay);
}

void PropVideoLayer::onExit() {
    // A completion after the dialog has gone grants nothing.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

void PropVideoLayer::showInNode(engine::Node* node, int z) {
    if (isShowing_ || isDismissing_ || !node || getParent()) return;
    // Lock and menu are set before the dialog joins the node, so it takes no tap while the panel
    // is still growing; showActionDone releases both.
    isShowing_ = true;
    isLock_ = true;
    menu_->setEnabled(false);
    const Size win = winSize();
    // The window's middle is converted into the node's own coordinates, so the dialog is centred
    // even when the node is moved or scaled.
    setPosition(node->convertToNodeSpace({win.width / 2, win.height / 2}));
    node->addChild(this, z);
    shadow_->runAction(engine::FadeTo::create(kShowDuration, kShadowOpacity));
    panel_->setScale(kSpeckScale);
    panel_->runAction(
        engine::Sequence::create({engine::EaseBackOut::create(engine::ScaleTo::create(kShowDuration, 1.0f)),
                                  engine::CallFunc::create([this] {
                                      // Keeps the dialog alive until the callback returns, even if
                                      // its last other owner lets go meanwhile.
                                      engine::Ref<PropVideoLayer> keep(this);
                                      showActionDone();
                                  })}));
}

void PropVideoLayer::showActionDone() {
    // The shadow fades in an action of its own, so its final opacity is set here instead of
    // relying on both actions ending in the same frame.
    shadow_->setOpacity(kShadowOpacity);
    isShowing_ = false;
    isLock_ = false;
    menu_->setEnabled(true);
}

// Lock and menu stay off from here on, as the dialog is removed once the panel's sequence ends.
// The shadow fades over the same time, but only the panel's sequence triggers the removal.
void PropVideoLayer::dismiss(bool fast) {
    if (isShowing_ || isDismissing_ || !getParent()) return;
    isDismissing_ = true;
    isLock_ = true;
    menu_->setEnabled(false);
    const float d = fast ? kFastDismissDuration : kDismissDuration;
    shadow_->runAction(engine::FadeTo::create(d, 0));
    panel_->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseBackIn::create(engine::ScaleTo::create(d, kSpeckScale)),
                                engine::FadeTo::create(d, 0)}),
         engine::CallFunc::create([this] {
             engine::Ref<PropVideoLayer> keep(this);
             dismissActionDone();
         })}));
}

void PropVideoLayer::dismissActionDone() {
    isDismissing_ = false;
    // Undoes the loading done in init; the next dialog loads the sheet again.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    // The parent lets go here; the dialog lives until the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

// ---- buttons and video reports ----

void PropVideoLayer::closeButtonAction(engine::EngineObject*) {
    // dismiss would refuse as well, but checking here also keeps the click sound from playing.
    if (isShowing_ || isDismissing_) return;
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    dismiss(false);
}

void PropVideoLayer::videoButtonAction(engine::EngineObject*) {
    if (isShowing_ || isDismissing_) return;
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    umengCount(PropVideoEventPress);
    // On a successful start the badge replaces the button, and the dialog stays locked until a
    // dismiss report or the back key frees it. If the start fails, the offer is rebuilt and the
    // menu stays usable.
    if (videoTicket_.startVideo()) {
        videoState_ = VideoStatePlaying;
        showWaitingBadge();
        isLock_ = true;
        menu_->setEnabled(false);
    } else {
        offerVideo();
        videoState_ = VideoStateIdle;
    }
}

void PropVideoLayer::videoAdsDidShow(engine::EngineObject*) {
    // Rewarded is final. Were it set back to Playing, the next dismiss report would offer a second
    // video.
    if (videoState_ != VideoStateRewarded && videoTicket_.isCurrent()) videoState_ = VideoStatePlaying;
}

void PropVideoLayer::videoAdsDidCache(engine::EngineObject*) {
    // While Playing the badge must stay, and after the reward no new offer may appear, so a cached
    // video matters only when Idle.
    if (videoState_ == VideoStateIdle) offerVideo();
}

void PropVideoLayer::videoAdsCompleted(engine::EngineObject*) {
    // Only this dialog's own video grants the prop, and only once.
    if (videoState_ == VideoStateRewarded || !videoTicket_.isCurrent()) return;
    // Observers of the notification below may close and release the dialog, so this reference
    // keeps it alive to the end of the method.
    engine::Ref<PropVideoLayer> keep(this);
    videoTicket_.drop();
    isLock_ = true;
    menu_->setEnabled(false);
    // Set before the notification goes out, so a completion reported during the post returns at
    // the check above.
    videoState_ = VideoStateRewarded;
    umengCount(PropVideoEventCompleted);
    engine::NotificationCenter::getInstance()->postNotification(
        kNotificationPropVideoCompleted, orvantis::OVNumber::create(static_cast<int>(kind_)));
}

// Does nothing when Idle or Rewarded. The ticket is not dropped, so a completion that still
// arrives while it is current grants the prop.
void PropVideoLayer::keyBackClicked() {
    if (videoState_ != VideoStatePlaying || isShowing_ || isDismissing_) return;
    videoState_ = VideoStateIdle;
    offerVideo();
    isLock_ = false;
    menu_->setEnabled(true);
}

void PropVideoLayer::videoAdsDidDismiss(engine::EngineObject*) {
    if (videoState_ == VideoStatePlaying) {
        // Closed before its end: the offer is back.
        videoState_ = VideoStateIdle;
        offerVideo();
    }
    // Runs after a reward too: the lock goes, but no new offer is made.
    isLock_ = false;
    menu_->setEnabled(true);
}
