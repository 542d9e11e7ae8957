/*
 * Builds a panel of continue offers over a shadow and takes it through pop-in, choice and pop-out.
 * initWithGame makes the nodes; onEnter subscribes to the video notifications and starts the
 * pop-in. The showing, dismissing and lock flags hold off the buttons, while videoState_ and the
 * video ticket decide which video reports count. A choice is only told to the delegate: the alert
 * stays until the host calls dismiss, which plays the pop-out, drops the delegate and the textures
 * and removes the layer.
 */
#include "play/AlertLayer.h"

#include <functional>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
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
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVResolutionHelper.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/GameUser.h"

using engine::Size;
using engine::Vec2;

namespace {

// Names ending in .png are whole frame names; the title, the captions and the price digits are
// prefixes for the sprite or label class to complete.
constexpr const char* kTitlePrefix = "AlertLayer/continue";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kVideoFrame = "AlertLayer/watchVideoButton.png";
constexpr const char* kVideoCaption = "AlertLayer/freeVideo";
constexpr const char* kFreeFrame = "AlertLayer/vipButton.png";
constexpr const char* kFreeCaption = "AlertLayer/vipFree";
constexpr const char* kGoldFrame = "AlertLayer/goldButton.png";
constexpr const char* kLoadingFrame = "CommonResources/loading.png";
constexpr const char* kPriceDigits = "MainMenuNum/score";
constexpr const char* kPriceDigitsTexture = "MainMenu/MainMenuNum.pvr.ccz";

// The alert's layout, in the panel's space (the panel is the scaled background picture).
struct AlertLayout {
    float titleBelowTop;
    Vec2 closeFromTopRight;
    float closeMargin; // the close button's touch area beyond its picture
    float itemsBelowTop;
    float threeItemsFromSide; // video and gold of three items
    float twoItemsFromCentre;
    float captionY; // captions stand at the pictures' lower right
    float priceX;
    float priceScale;
    Vec2 priceOffset;
    float videoIdle, freeIdle, goldIdle;
    float pressedScale;
    engine::Color3B greyed;
    float loadingTurnSeconds;
    int shadowZ, panelZ, titleZ, menuZ, itemZ, loadingNodeZ, loadingMarkZ, captionZ;
};
// Values match the fields by position, so a field added or moved above needs the same change here.
// The loading node's z of 3 puts it over the menu at 1, where the video button sits at the same
// spot.
constexpr AlertLayout kLayout{70, {70, 42}, 25,           202,  160, 140, 6, 78, 0.8f, {2, 0}, 30, 30,
                              20, 0.93f,    {90, 90, 90}, 2.5f, 0,   0,   1, 1,  1,    3,      2,  1};

struct ItemXs {
    float video, free, gold;
};

// Where the offered items stand across a panel of width w, side by side.
ItemXs itemXs(bool video, bool free, bool gold, float w) {
    // On a panel 640 wide, three items stand at 160, 320 and 480, and two at 180 and 460. A single
    // item takes the centre at 320. In a pair, the item not offered also gets the centre, a value
    // nobody uses, since its button is not built.
    const float c = w / 2;
    const float side = kLayout.threeItemsFromSide;
    const float gap = kLayout.twoItemsFromCentre;
    if (video && free && gold) return {side, c, w - side};
    if (video && gold) return {c - gap, c, c + gap};
    if (free && gold) return {c, c - gap, c + gap};
    if (video && free) return {c - gap, c + gap, c};
    return {c, c, c};
}

// Every step is a value of one event: "Display" is sent as event PlayOn with the attribute PlayOn
// set to Display.
void reportPlayOn(const char* what) {
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(what), "PlayOn");
    orvantis::OVUmengHelper::event("PlayOn", attributes);
}

void click() {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
}

// The background is drawn for the 768-wide art at a lower resolution on types 6, 7 and 8.
float backgroundScale() {
    const orvantis::OVResolutionType type =
        orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType();
    // A picture 480 wide, for instance, gives a panel 768 wide at 1.6.
    return type == 6 || type == 7 || type == 8 ? 1.6f : 1.0f;
}

// Scales the node it is given and hands it back; the copy comes from the caller making a second
// picture. Null passes through.
engine::Node* scaledCopy(engine::Node* node, float scale) {
    if (node) node->setScale(scale);
    return node;
}

} // namespace

AlertLayer* AlertLayer::createWithGame(GameData* game, bool video, bool gold, bool free) {
    return engine::createWith<AlertLayer>(
        [&](AlertLayer* a) { return a->initWithGame(game, video, gold, free); });
}

AlertLayer::~AlertLayer() {
    // The panel may outlive the alert for a moment: its actions must not call back.
    if (panel_) panel_->stopAllActions();
}

void AlertLayer::loadResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(kSheet);
    frames->addSpriteFramesWithFile(kDigitsSheet);
}

// Frames and textures sit in separate caches, so each is cleared by its own key. The digits sheet
// stays loaded; only the alert's own resources go.
void AlertLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSheetTexture);
    textures->removeTextureForKey(kBackgroundTexture);
}

bool AlertLayer::initWithGame(GameData* game, bool video, bool gold, bool free) {
    if (!Layer::init()) return false;
    // Must come before the pictures below, which are looked up by frame name in the loaded sheets.
    loadResources();
    winSize_ = engine::Director::getInstance()->getWinSize();
    offersVideo_ = video;
    offersGold_ = gold;
    offersFree_ = free;
    game_ = game;

    // Starts fully transparent; showAction fades it in to 178 of 255, about 70 percent.
    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), winSize_.width, winSize_.height);
    if (!shadow_) return false;
    shadow_->setIgnoreAnchorPointForPosition(false);
    shadow_->setAnchorPoint({0.5f, 0.5f});
    shadow_->setPosition(winSize_.width / 2, winSize_.height / 2);
    addChild(shadow_, kLayout.shadowZ);

    panel_ = engine::Node::create();
    engine::Sprite* background = engine::Sprite::create(kBackgroundTexture);
    if (!panel_ || !background) return false;
    const float scale = backgroundScale();
    // The scale goes on the background and not on the panel, because showAction animates the
    // panel's own scale to 1 and would wipe it out.
    background->setScale(scale);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    panel_->addChild(background);
    // The content size does not include the sprite's scale, so it is multiplied in. All positions
    // on the panel are then worked out from this scaled size.
    panelSize_ = background->getContentSize() * scale;
    panel_->setContentSize(panelSize_);
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(winSize_.width / 2, winSize_.height / 2);
    // The pop-out fades only the panel node. The menu, the items and the pictures with captions
    // turn cascading on as well, so that the fade reaches everything on the panel.
    panel_->setCascadeOpacityEnabled(true);
    addChild(panel_.get(), kLayout.panelZ);
    const float w = panelSize_.width;
    const float h = panelSize_.height;

    // A missing title is left out and the alert still opens, whereas a missing shadow, panel,
    // background, menu or close button makes the set-up fail.
    if (auto* title = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(kTitlePrefix)) {
        title->setPosition(w / 2, h - kLayout.titleBelowTop);
        panel_->addChild(title, kLayout.titleZ);
    }

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    menu_->setCascadeOpacityEnabled(true);
    panel_->addChild(menu_, kLayout.menuZ);

    // A larger touch area than the small picture.
    auto closePicture = [] {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kCloseFrame);
        engine::Node* area = engine::Node::create();
        // The cast gives both returns the type engine::Node*, which the lambda needs to deduce a
        // single return type.
        if (!picture || !area) return static_cast<engine::Node*>(nullptr);
        const Size size = picture->getContentSize();
        // The margin is the total and not per side: with the picture centred, 25 adds 12.5 at each
        // edge.
        area->setContentSize({size.width + kLayout.closeMargin, size.height + kLayout.closeMargin});
        area->setCascadeOpacityEnabled(true);
        picture->setPosition(area->getContentSize().width / 2, area->getContentSize().height / 2);
        area->addChild(picture);
        return area;
    };
    // The lambda runs twice because the normal and the pressed look each need a node of their own.
    closeButton_ = orvantis::OVMenuItemSprite::createWithNormal(
        closePicture(), scaledCopy(closePicture(), kLayout.pressedScale), this, &AlertLayer::closeBtnAction,
        false);
    if (!closeButton_) return false;
    closeButton_->setAnchorPoint({0.5f, 0.5f});
    closeButton_->setPosition(w - kLayout.closeFromTopRight.x, h - kLayout.closeFromTopRight.y);
    menu_->addChild(closeButton_, kLayout.itemZ);

    // itemXs takes video, free, gold, while this method takes video, gold, free. All are bools, so
    // a swap would compile and misplace the items.
    const ItemXs xs = itemXs(video, free, gold, w);
    const float y = h - kLayout.itemsBelowTop;
    videoAt_ = {xs.video, y};
    freeAt_ = {xs.free, y};
    goldAt_ = {xs.gold, y};
    // The show calls read videoAt_, freeAt_ and goldAt_ and add to menu_, so they have to follow
    // the lines that set these.
    if (offersVideo_) {
        checkRefreshView();
        reportPlayOn("DisplayVideo");
    }
    if (offersFree_) {
        showFreeButton();
        reportPlayOn("Display_VIP");
    }
    if (offersGold_) showGoldButton();

    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool AlertLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// ---- item pictures ----

engine::Node* AlertLayer::captionedPicture(const char* frame, const char* captionPrefix) const {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    picture->setCascadeOpacityEnabled(true);
    if (auto* caption = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(captionPrefix)) {
        // Anchored by its lower right corner, so a caption of any language's width ends at the
        // picture's right edge and grows to the left.
        caption->setAnchorPoint({1, 0});
        caption->setPosition(picture->getContentSize().width, kLayout.captionY);
        picture->addChild(caption, kLayout.captionZ);
    }
    return picture;
}

engine::Node* AlertLayer::videoPicture(bool greyed) const {
    engine::Node* picture = captionedPicture(kVideoFrame, kVideoCaption);
    if (picture && greyed) {
        // Only opacity is set to cascade, so the caption is tinted separately. The loading mark is
        // added after this call and keeps its own colour.
        picture->setColor(kLayout.greyed);
        for (engine::Node* child : picture->getChildren())
            child->setColor(kLayout.greyed);
    }
    return picture;
}

engine::Node* AlertLayer::goldPicture() const {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kGoldFrame);
    if (!picture) return nullptr;
    picture->setCascadeOpacityEnabled(true);
    // The text is made from kGoldPrice, the same constant continueGameAction charges, so the label
    // and the cost cannot drift apart.
    auto* price = orvantis::OVLabelSpriteFrame::create(std::to_string(kGoldPrice).c_str(), kPriceDigits,
                                                       kPriceDigitsTexture);
    if (price) {
        price->setScale(kLayout.priceScale);
        price->setAnchorPoint({0, 0.5f});
        price->setPosition(kLayout.priceX, picture->getContentSize().height / 2);
        price->setCharacterOffset(kLayout.priceOffset);
        picture->addChild(price, kLayout.captionZ);
    }
    return picture;
}

orvantis::OVMenuItemSprite* AlertLayer::makeItem(const std::function<engine::Node*()>& picture,
                                                 void (AlertLayer::*handler)(engine::EngineObject*),
                                                 float idleNumber, Vec2 at) {
    engine::Node* normal = picture();
    if (!normal) return nullptr;
    // picture is called a second time for the pressed look, since one node cannot serve both
    // states.
    auto* item =
        orvantis::OVMenuItemSprite::createWithData(normal, scaledCopy(picture(), kLayout.pressedScale), this,
                                                   handler, idleNumber, false, orvantis::kItemsActionWobble);
    if (!item) return nullptr;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(at);
    // The menu holds the item; the caller keeps a plain pointer, which must be cleared when the
    // item is removed from the menu.
    menu_->addChild(item, kLayout.itemZ);
    return item;
}

// ---- the items ----

void AlertLayer::checkRefreshView() {
    // Needed even though initWithGame checks the flag: any video's show report sets videoState_ to
    // 1, so its closing can lead here in an alert without a video item.
    if (!offersVideo_) return;
    if (orvantis::OVAdController::isVideoAdAvailable()) {
        showVideoButton();
    } else {
        showLoadingNode();
        // The greyed item stays until a video is cached; videoAdsDidCache then comes back here and
        // puts up the button.
        orvantis::OVAdController::prepareVideos();
    }
}

void AlertLayer::showVideoButton() {
    // An existing button is replaced by a new one, which also undoes the hiding done by
    // showLoadingNode.
    if (videoButton_) {
        menu_->removeChild(videoButton_, true);
        videoButton_ = nullptr;
    }
    videoButton_ = makeItem([this] { return videoPicture(false); }, &AlertLayer::watchVideoItemAction,
                            kLayout.videoIdle, videoAt_);
    if (loadingNode_) loadingNode_->setVisible(false);
}

void AlertLayer::showLoadingNode() {
    if (loadingNode_) {
        loadingNode_->removeFromParent();
        loadingNode_ = nullptr;
    }
    engine::Node* node = videoPicture(true);
    // Leaving here, before the button is hidden, keeps a ready button in view when the greyed
    // picture cannot be made.
    if (!node) return;
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(videoAt_);
    if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kLoadingFrame)) {
        const Size size = node->getContentSize();
        mark->setPosition(size.width / 2, size.height / 2);
        // One full turn every 2.5 seconds, 144 degrees a second, for as long as the node lives.
        mark->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kLayout.loadingTurnSeconds, 360)));
        node->addChild(mark, kLayout.loadingMarkZ);
    }
    panel_->addChild(node, kLayout.loadingNodeZ);
    loadingNode_ = node;
    if (videoButton_) videoButton_->setVisible(false);
}

void AlertLayer::showFreeButton() {
    if (freeButton_) {
        freeButton_->setVisible(true);
        return;
    }
    freeButton_ = makeItem([this] { return captionedPicture(kFreeFrame, kFreeCaption); },
                           &AlertLayer::VIPItemAction, kLayout.freeIdle, freeAt_);
}

void AlertLayer::showGoldButton() {
    if (goldButton_) return;
    goldButton_ = makeItem([this] { return goldPicture(); }, &AlertLayer::continueGameAction,
                           kLayout.goldIdle, goldAt_);
}

// ---- show and dismiss ----

void AlertLayer::onEnter() {
    Layer::onEnter();
    auto* center = engine::NotificationCenter::getInstance();
    // Observers are held only from onEnter to onExit, so no video report reaches an alert that is
    // off the stage.
    center->addObserver(this, &AlertLayer::videoAdsDidCache, orvantis::kNotificationVideoAdsDidCache);
    center->addObserver(this, &AlertLayer::videoAdsDidShow, orvantis::kNotificationVideoAdsDidShow);
    center->addObserver(this, &AlertLayer::videoAdsCompleted, orvantis::kNotificationVideoAdsCompleted);
    center->addObserver(this, &AlertLayer::videoAdsDidDismiss, orvantis::kNotificationVideoAdsDidDismiss);
    reportPlayOn("Display");
    showAction();
}

void AlertLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

void AlertLayer::showAction() {
    if (isShowing_ || isDismissing_) return;
    // Holds off buttons, back key and dismiss for the 0.4 seconds of the pop-in. showActionDone,
    // last in the panel's sequence, clears it.
    isShowing_ = true;
    shadow_->setOpacity(0);
    shadow_->runAction(engine::FadeTo::create(kShowDuration, kShadowOpacity));
    panel_->setScale(kSpeckScale);
    // The ease overshoots full size a little before it settles at 1.
    panel_->runAction(
        engine::Sequence::create({engine::EaseBackOut::create(engine::ScaleTo::create(kShowDuration, 1.0f)),
                                  engine::CallFunc::create([this] { showActionDone(); })}));
}

void AlertLayer::showActionDone() {
    // The fade runs on a different node from the sequence that calls this, so the final opacity is
    // set here and not left to their timing.
    shadow_->setOpacity(kShadowOpacity);
    isShowing_ = false;
}

void AlertLayer::dismiss(bool animated) {
    // A refused call is dropped, not kept for later: a host that calls during the pop-in has to
    // call again.
    if (isShowing_ || isDismissing_) return;
    layerIsLock();
    isDismissing_ = true;
    // Off the stage the pop-out would never run.
    if (!animated || !isRunning()) {
        dismissActionDone();
        return;
    }
    // The shadow steps from 178 to 153 and is gone after 0.25 seconds, just before the panel's 0.3
    // seconds end. The fade-in is stopped first so that two fades never work on it together.
    shadow_->stopAllActions();
    shadow_->setOpacity(kDismissShadowOpacity);
    shadow_->runAction(engine::FadeTo::create(kDismissShadowDuration, 0));
    // The panel shrinks and fades at the same time, and the removal follows only when both are
    // finished.
    panel_->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::EaseBackIn::create(engine::ScaleTo::create(kDismissDuration, kSpeckScale)),
              engine::FadeTo::create(kDismissDuration, 0)}),
         engine::CallFunc::create([this] { dismissActionDone(); })}));
}

void AlertLayer::dismissActionDone() {
    // The parent lets the alert go here; it lives on to the end of the frame for its caller.
    retain();
    autorelease();
    panel_->setOpacity(0);
    // Cleared before the removal, so nothing the removal sets off can call the host again.
    delegate_ = nullptr;
    isDismissing_ = false;
    unloadResources();
    removeFromParentAndCleanup(true);
}

void AlertLayer::layerIsLock() {
    // Two barriers: the flag stops the handlers through isAnswering, and the disabled menu stops
    // presses from getting that far.
    isLock_ = true;
    if (menu_) menu_->setEnabled(false);
}

void AlertLayer::layerIsUnlock() {
    isLock_ = false;
    if (menu_) menu_->setEnabled(true);
}

void AlertLayer::keybackDismiss() {
    if (isShowing_ || isDismissing_) return;
    layerIsLock();
    // Declining does not close the alert by itself; it stays locked until the host calls dismiss.
    if (delegate_) delegate_->alertLayerCloseMenuItemAction();
}

// ---- buttons ----

void AlertLayer::closeBtnAction(engine::EngineObject*) {
    if (isAnswering()) return;
    click();
    // Locked before the host is told, so a second press cannot decline twice. dismiss ignores the
    // lock, so the host may call it from within this call.
    layerIsLock();
    if (delegate_) delegate_->alertLayerCloseMenuItemAction();
}

void AlertLayer::watchVideoItemAction(engine::EngineObject*) {
    if (isAnswering()) return;
    click();
    if (videoTicket_.startVideo()) {
        // Set at once, without waiting for the show report: a cache report arriving in between
        // would otherwise put the ready button back over a started video.
        videoState_ = 1;
        layerIsLock();
        showLoadingNode();
        reportPlayOn("Press_Video");
        return;
    }
    // The video did not start, so the item is rebuilt from what is available now: a fresh button,
    // or the greyed picture and a new request.
    videoState_ = 0;
    checkRefreshView();
}

void AlertLayer::VIPItemAction(engine::EngineObject*) {
    if (isAnswering()) return;
    click();
    if (!delegate_) return;
    // Set before the host is called, so that it can already read from the game how the continue
    // was earned.
    if (game_) game_->setPlayOnOfVIP(true);
    // The host may dismiss the alert inside the call; this reference keeps it alive to the end of
    // the handler.
    engine::Ref<AlertLayer> keep(this);
    delegate_->alertLayerContinueMenuItmeAction(true);
    reportPlayOn("Press_VIP");
}

void AlertLayer::continueGameAction(engine::EngineObject*) {
    // Guarded like the other items: a press during the pop-in (or a second press before the
    // alert has gone) must not take the gold again.
    if (!delegate_ || isAnswering()) return;
    click();
    GameUser* u = currentGameUser();
    // Exactly 200 gold is enough, 199 is not. A missing user is reported the same way as too
    // little gold.
    if (!u || u->getGoldNumber() < kGoldPrice) {
        reportPlayOn("Press_Gold_NotEnough");
        return;
    }
    if (game_) game_->setPlayOnOfGold(true);
    // Paid before the host continues, so the balance it sees there is already reduced.
    u->addGoldNumber(-kGoldPrice);
    engine::Ref<AlertLayer> keep(this);
    delegate_->alertLayerContinueMenuItmeAction(true);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendContinueWithGold, -kGoldPrice);
    reportPlayOn("Press_Gold");
}

// ---- video reports ----

void AlertLayer::videoAdsDidCache(engine::EngineObject*) {
    // Only an idle offer is refreshed; in state 1 or 2 a video is running or already used, and a
    // ready button would offer it again.
    if (isShowing_ || isDismissing_ || videoState_ != 0 || !offersVideo_) return;
    checkRefreshView();
}

void AlertLayer::videoAdsDidShow(engine::EngineObject*) {
    videoState_ = 1;
}

void AlertLayer::videoAdsCompleted(engine::EngineObject*) {
    // No video of this alert can be on screen while it pops in or out: a report then belongs to no
    // offer here, and answering it would continue a declined game or leave the alert stuck.
    if (videoState_ == 2 || isShowing_ || isDismissing_) return;
    // Only the alert's own video continues the game: the reports name no sender, and a video of
    // another screen that reports late must not give a continue nobody watched for.
    if (!videoTicket_.isCurrent()) return;
    // Set first, because it closes two doors: a repeated completion returns at the top, and the
    // closing report that follows finds 2 and does not bring the offer back.
    videoState_ = 2;
    if (game_) game_->setPlayOnOfVideo(true);
    layerIsLock();
    reportPlayOn("VideoCompleted");
    engine::Ref<AlertLayer> keep(this);
    if (delegate_) delegate_->alertLayerContinueMenuItmeAction(false);
}

void AlertLayer::videoAdsDidDismiss(engine::EngineObject*) {
    if (videoState_ == 1) {
        // Closed before the end: the offer is back.
        videoState_ = 0;
        checkRefreshView();
    }
    // Also reached during a pop-out, where isDismissing_ still keeps the button handlers from
    // acting.
    layerIsUnlock();
}
