// The lucky wheel's shell: panel, show and dismiss, the action row, the video
// and gold spin flows, the cool-down countdown and the claim. The wheel itself
// is in LuckySpinLayerWheel.cpp.
#include "rewards/LuckySpinLayer.h"

#include <cstdio>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/DataSource.h"
#include "model/GameSound.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;

namespace {

// Layout of the panel in the 768-wide art's units; W and H are the panel's size.
struct LuckySpinLayout {
    // Lengths here are unscaled art units and pass through resSize or resNumber before use.
    // closeHeight is the exception: it is a plain fraction, multiplied by the panel's already
    // scaled height.
    Size panel{530, 920};
    float closeHeight = 0.9f;       // close button at (W, 0.9 H), a fraction of the panel
    float touchMargin = 40;         // the close face's extra width and height
    float titleFromTop = 44;        // title background's top at H - this
    float titleCaptionFromTop = 42; // 38 Chinese, 37 Vietnamese, 40 Portuguese
    float titleCaptionChinese = 38;
    float titleCaptionVietnamese = 37;
    float titleCaptionPortuguese = 40;
    // With H = 920 this puts the centre of the row 920 - 871 = 49 units above the panel's bottom
    // edge.
    float rowFromTop = 871; // the action row at (W / 2, H - this)
    float faceRowDrop = 3;  // a face's row or caption 3 below the centre
    float faceRowGap = 20;  // between icon and text in a face's row
    float timeIconX = 105;  // countdown frame: the video icon
    float timeLabelX = 247; // ... and the time
    float timeDrop = 2;
    float claimTargetIn = 30;   // gold counter: the window's top right, this far in
    float claimTargetDown = 63; // ... and this far down (60 on resolution type 6)
    float claimTargetDownType6 = 60;
};
constexpr LuckySpinLayout kLayout{};

constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kTitleFrame = "CommonResources/titleBG.png";
constexpr const char* kTitlePrefix = "LuckySpinLayer/luckySpin";
constexpr const char* kButtonFrame = "CommonResources/buttonBg.png";
constexpr const char* kVideoIconFrame = "CommonResources/videoIcon.png";
constexpr const char* kVideoIconNormalFrame = "CommonResources/videoIcon_Normal.png";
constexpr const char* kGoldIconFrame = "CommonResources/goldBig.png";
constexpr const char* kLoadingFrame = "CommonResources/loading.png";
constexpr const char* kSpinPrefix = "LuckySpinLayer/spin";
constexpr const char* kClaimPrefix = "LuckySpinLayer/claim";
constexpr const char* kTimePrefix = "LuckySpinLayer/time/";
constexpr const char* kGoldSpinPrefix = "LuckySpinLayer/goldSpin/";

constexpr engine::Color3B kVideoGrey{140, 140, 140};
constexpr engine::Color3B kClaimGrey{160, 160, 160};
constexpr engine::Color3B kTimeGrey{160, 160, 160};
constexpr float kPressedScale = 0.93f;
constexpr float kVideoIdleOrder = 25;
constexpr float kClaimIdleOrder = 15;
constexpr float kGoldIdleOrder = 20;
constexpr float kSpinnerTurn = 2.5f;
// Names the scheduled countdown callback; startVideoTime and updateVideoTime must use the same
// key, or the countdown could not be stopped.
constexpr const char* kVideoTimeKey = "LuckySpinLayer.videoTime";

// The claim flight, in seconds.
constexpr float kClaimFly = 0.6f;
constexpr float kClaimFlyScale = 0.3f;
constexpr float kClaimLinger = 0.02f;
constexpr float kClaimFade = 0.5f;

GameUser* gameUser() {
    return DataSource::sharedDataSource()->getGameUser();
}

// Builds the picture for the current language from a frame-name prefix. The result can be null,
// which addCentred and faceRow both accept.
engine::Sprite* languageSprite(const char* prefix) {
    orvantis::OVLanguageFitString* name = orvantis::OVLanguageFitString::create(prefix);
    return name ? engine::Sprite::createWithSpriteFrameName(name->getString()) : nullptr;
}

Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

// A null parent or child is skipped, so callers can pass a freshly created sprite straight in; a
// picture that could not be made is then simply absent from its face.
void addCentred(engine::Node* parent, engine::Node* child, Vec2 at, int z) {
    if (!parent || !child) return;
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(at);
    parent->addChild(child, z);
}

// A face's row: the icon at its left edge, the second node 20 units to its
// right, both on the row's mid-height; the row as tall as the icon.
engine::Node* faceRow(engine::Node* icon, engine::Node* text) {
    engine::Node* row = engine::Node::create();
    // One missing part gives up the whole row. The caller hands the null to addCentred, which
    // leaves the button face bare.
    if (!row || !icon || !text) return nullptr;
    row->setCascadeOpacityEnabled(true);
    const float gap = resNumber(kLayout.faceRowGap);
    const Size i = icon->getContentSize();
    // For example, a 50-wide icon, a gap of 20 and an 80-wide text make a row 150 wide, with the
    // text's left edge at 70. Centring the row then centres icon and text as one unit.
    row->setContentSize({i.width + gap + text->getContentSize().width, i.height});
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, i.height / 2);
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(i.width + gap, i.height / 2);
    row->addChild(icon);
    row->addChild(text);
    return row;
}

} // namespace

LuckySpinLayer* LuckySpinLayer::create() {
    return engine::createDefault<LuckySpinLayer>();
}

LuckySpinLayer::~LuckySpinLayer() = default;

bool LuckySpinLayer::init() {
    // The sheet goes in first because the faces and captions built further down are looked up by
    // frame name.
    loadResources();
    if (!Layer::init()) return false;
    const Size win = winSize();
    // The dialog is placed by its centre, which is what showInNode relies on when it sets the
    // position to the window's centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);

    // Starts fully transparent; showInNode fades it in, and showActionDone sets the final opacity
    // when there is no animation.
    shadowLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    if (!shadowLayer_) return false;
    shadowLayer_->setIgnoreAnchorPointForPosition(false);
    shadowLayer_->setAnchorPoint({0.5f, 0.5f});
    shadowLayer_->setPosition(win.width / 2, win.height / 2);
    addChild(shadowLayer_, 0);

    contentNode_ = engine::Node::create();
    if (!contentNode_) return false;
    contentNode_->setContentSize(orvantis::resSize(kLayout.panel));
    contentNode_->setCascadeOpacityEnabled(true);
    contentNode_->setAnchorPoint({0.5f, 0.5f});
    // This is also the resting place of the panel: a show without animation leaves it here, and an
    // animated one moves it back here.
    contentNode_->setPosition(win.width / 2, win.height / 2);
    addChild(contentNode_, 1);
    // Kept after scaling, so the action row's elements, which are built later on demand, can be
    // placed without converting the layout again.
    panelSize_ = contentNode_->getContentSize();
    const float W = panelSize_.width;
    const float H = panelSize_.height;

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setAnchorPoint({0, 0});
    menu_->setPosition(0, 0);
    contentNode_->addChild(menu_, 1);

    // The pressed look is a second node of its own, since one node cannot serve as both faces of
    // the item.
    engine::Node* pressedClose = redefineNodeRect(kCloseFrame);
    if (pressedClose) pressedClose->setScale(kPressedScale);
    closeItem_ = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame), pressedClose,
                                                              this, &LuckySpinLayer::closeItemAction, false);
    // The button is centred on the panel's right edge, so half of it hangs outside. With H = 920
    // its centre is at a height of 828.
    addCentred(menu_, closeItem_, {W, kLayout.closeHeight * H}, 1);

    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame)) {
        title->setCascadeOpacityEnabled(true);
        // Anchored at the middle of its top edge, so titleFromTop measures to the top of the
        // picture and not to its centre.
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(W / 2, H - resNumber(kLayout.titleFromTop));
        contentNode_->addChild(title);
        // Distance from the title picture's top down to the caption's centre. The captions are
        // pictures, one per language, and some need a slightly different height to look centred;
        // other languages keep 42.
        float fromTop = kLayout.titleCaptionFromTop;
        switch (orvantis::OVLanguageHelper::getCurrentLanguage()) {
        case orvantis::kOVLanguageChineseSimplified:
        case orvantis::kOVLanguageChineseTraditional:
            fromTop = kLayout.titleCaptionChinese;
            break;
        case orvantis::kOVLanguageVietnamese:
            fromTop = kLayout.titleCaptionVietnamese;
            break;
        case orvantis::kOVLanguagePortuguese:
            fromTop = kLayout.titleCaptionPortuguese;
            break;
        default:
            break;
        }
        const Size t = title->getContentSize();
        addCentred(title, languageSprite(kTitlePrefix), {t.width / 2, t.height - resNumber(fromTop)}, 0);
    }

    // Builds the wheel; the panel and its size must already be in place.
    initContents();

    // Nothing under the dialog receives a touch while it is present.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Returning true claims the touch, and swallowing applies to claimed touches, so both this and the
// flag set in init are needed to keep the dialog modal.
bool LuckySpinLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

// The ad reports are observed just while the dialog is in a running scene. onExit undoes this, so
// the center is not left with a pointer to a dialog that has gone.
void LuckySpinLayer::onEnter() {
    Layer::onEnter();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &LuckySpinLayer::videoAdsCompleted, orvantis::kNotificationVideoAdsCompleted);
    center->addObserver(this, &LuckySpinLayer::videoAdsDidShow, orvantis::kNotificationVideoAdsDidShow);
    center->addObserver(this, &LuckySpinLayer::videoAdsDidDismiss, orvantis::kNotificationVideoAdsDidDismiss);
    center->addObserver(this, &LuckySpinLayer::videoAdsDidCache, orvantis::kNotificationVideoAdsDidCache);
}

void LuckySpinLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    Layer::onExit();
}

engine::Node* LuckySpinLayer::redefineNodeRect(const char* frameName) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frameName);
    engine::Node* face = engine::Node::create();
    if (!picture || !face) return nullptr;
    // The margin is the total for both sides: a 60 by 60 picture with a margin of 40 gives a 100
    // by 100 face, 20 more on each side. The picture's own scale is counted in before the margin
    // is added.
    const float margin = resNumber(kLayout.touchMargin);
    const Size p = picture->getContentSize() * picture->getScale();
    face->setContentSize({p.width + margin, p.height + margin});
    face->setCascadeOpacityEnabled(true);
    addCentred(face, picture, {face->getContentSize().width / 2, face->getContentSize().height / 2}, 1);
    return face;
}

void LuckySpinLayer::loadResources() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

// The counterpart of loadResources, run at the very end of a dismissal. It empties shared caches,
// so the sheet's frames cannot be looked up by name again until another dialog's init loads them.
void LuckySpinLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSheetTexture);
    textures->removeTextureForKey(kWheelTexture);
    textures->removeTextureForKey(kUnableTexture);
}

// ---- showing and dismissing ----

void LuckySpinLayer::showInNode(engine::Node* parent, int z, bool animated) {
    if (isShowing_ || isDismissing_ || !parent) return;
    isShowing_ = true;
    // Buttons stay dead while the panel moves; showActionDone turns them on again.
    menu_->setEnabled(false);
    const Size win = winSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    // The window's centre is converted into the parent's coordinates, so the dialog covers the
    // window wherever the parent itself stands.
    setPosition(parent->convertToNodeSpace(centre));
    setTag(kHomeTag);
    parent->addChild(this, z);
    if (!animated) {
        showActionDone();
        return;
    }
    shadowLayer_->runAction(engine::FadeTo::create(kShowDuration, kShadowOpacity));
    // Starts above the window. With a window 1024 high and a panel 920 high, the centre starts at
    // 1536 and the lower edge at 1076, just out of sight; the move then ends at 512.
    contentNode_->setPosition(win.width / 2, 1.5f * win.height);
    contentNode_->runAction(engine::Sequence::create(
        {engine::EaseExponentialOut::create(engine::MoveTo::create(kShowDuration, centre)),
         engine::CallFunc::create([this] { showActionDone(); })}));
}

// Common end of both ways of showing. Setting the opacity outright matters for the one without
// animation, where no fade has run.
void LuckySpinLayer::showActionDone() {
    shadowLayer_->setOpacity(kShadowOpacity);
    menu_->setEnabled(true);
    isShowing_ = false;
}

void LuckySpinLayer::dismiss(bool animated) {
    if (!isShowing_ && !isDismissing_ && currentStatus_ == LuckySpinStatusVideoShowing) {
        // A playing video takes the back key itself: a close that reaches the dialog while it
        // waits for its video means the video has gone and its reports were lost. The offer
        // comes back as after an early close (a late completion still spins once); the dialog
        // stays open.
        videoAdsDidDismiss(nullptr);
        return;
    }
    if (isShowing_ || isDismissing_ || currentStatus_ != LuckySpinStatusIdle) return;
    isDismissing_ = true;
    // Not turned on again on this path, as the dialog is removed at the end of it.
    menu_->setEnabled(false);
    if (!animated) {
        dismissActionDone();
        return;
    }
    const Size win = winSize();
    shadowLayer_->runAction(engine::FadeTo::create(kShowDuration, 0));
    contentNode_->runAction(
        engine::Sequence::create({engine::EaseExponentialIn::create(engine::MoveTo::create(
                                      kShowDuration, {win.width / 2, 1.5f * win.height})),
                                  engine::CallFunc::create([this] { dismissActionDone(); })}));
}

void LuckySpinLayer::dismissActionDone() {
    // The parent may hold the last reference, so removal could destroy the dialog in the middle of
    // this method. The local reference keeps it alive until the method returns.
    engine::Ref<LuckySpinLayer> keep(this);
    shadowLayer_->setOpacity(0);
    contentNode_->setScale(0);
    isDismissing_ = false;
    unloadResources();
    // Removing with clean-up also ends the countdown and every pending action.
    removeFromParentAndCleanup(true);
}

void LuckySpinLayer::closeItemAction(engine::EngineObject*) {
    dismiss(true);
}

// ---- the action row ----

engine::Node* LuckySpinLayer::videoSpinSprite(bool grey) {
    // Each call builds a new face, because the normal, pressed and grey versions are separate
    // nodes that exist side by side.
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    if (!face) return nullptr;
    face->setCascadeOpacityEnabled(true);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kVideoIconFrame);
    engine::Sprite* text = languageSprite(kSpinPrefix);
    if (grey) {
        // Each piece is tinted by itself: the face is set to pass on its opacity to its children,
        // but not its colour.
        face->setColor(kVideoGrey);
        if (icon) icon->setColor(kVideoGrey);
        if (text) text->setColor(kVideoGrey);
    }
    const Size s = face->getContentSize();
    addCentred(face, faceRow(icon, text), {s.width / 2, s.height / 2 - resNumber(kLayout.faceRowDrop)}, 0);
    return face;
}

engine::Node* LuckySpinLayer::claimSprite(bool grey) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    if (!face) return nullptr;
    face->setCascadeOpacityEnabled(true);
    engine::Sprite* text = languageSprite(kClaimPrefix);
    if (grey) {
        face->setColor(kClaimGrey);
        if (text) text->setColor(kClaimGrey);
    }
    const Size s = face->getContentSize();
    addCentred(face, text, {s.width / 2, s.height / 2 - resNumber(kLayout.faceRowDrop)}, 0);
    return face;
}

engine::Node* LuckySpinLayer::goldSpinSprite() {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
    if (!face) return nullptr;
    face->setCascadeOpacityEnabled(true);
    // The label is made from the same constant that goldSpinItemAction charges, so the price shown
    // and the price paid cannot drift apart.
    const std::string price = std::to_string(kGoldSpinPrice);
    engine::Node* row =
        faceRow(engine::Sprite::createWithSpriteFrameName(kGoldIconFrame),
                orvantis::OVLabelSpriteFrame::create(price.c_str(), kGoldSpinPrefix, kSheetTexture));
    const Size s = face->getContentSize();
    addCentred(face, row, {s.width / 2, s.height / 2 - resNumber(kLayout.faceRowDrop)}, 0);
    return face;
}

// The row's elements overlap at one point, so exactly one may be visible. Those not built yet are
// null and skipped; passing null hides all of them and leaves the row empty, which is what happens
// when a face could not be created.
void LuckySpinLayer::showOnly(engine::Node* element) {
    for (engine::Node* e :
         {static_cast<engine::Node*>(videoSpinItem_), loadingSprite_, videoTimeSprite_,
          static_cast<engine::Node*>(claimItem_), static_cast<engine::Node*>(goldSpinItem_), unEnableSprite_})
        if (e) e->setVisible(e == element);
}

void LuckySpinLayer::showVideoSpinItem() {
    // Built at the first use and kept; later calls merely switch visibility. The buttons are
    // children of the menu and can be pressed, while the loading, countdown and grey faces hang on
    // the panel and cannot.
    if (!videoSpinItem_) {
        engine::Node* pressed = videoSpinSprite(false);
        if (pressed) pressed->setScale(kPressedScale);
        videoSpinItem_ = orvantis::OVMenuItemSprite::createWithData(
            videoSpinSprite(false), pressed, this, &LuckySpinLayer::videoSpinItemAction, kVideoIdleOrder,
            true, orvantis::kItemsActionWobble);
        addCentred(menu_, videoSpinItem_,
                   {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.rowFromTop)}, 1);
    }
    showOnly(videoSpinItem_);
}

void LuckySpinLayer::showClaimItem() {
    if (!claimItem_) {
        engine::Node* pressed = claimSprite(false);
        if (pressed) pressed->setScale(kPressedScale);
        claimItem_ = orvantis::OVMenuItemSprite::createWithData(
            claimSprite(false), pressed, this, &LuckySpinLayer::claimItemAction, kClaimIdleOrder, true,
            orvantis::kItemsActionWobble);
        addCentred(menu_, claimItem_,
                   {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.rowFromTop)}, 1);
    }
    showOnly(claimItem_);
}

// Same pattern as the video and claim buttons; there is no grey version of this face, and
// goldSpinItemAction shows the grey claim face during the spin instead.
void LuckySpinLayer::showGoldSpinItemSprite() {
    if (!goldSpinItem_) {
        engine::Node* pressed = goldSpinSprite();
        if (pressed) pressed->setScale(kPressedScale);
        goldSpinItem_ = orvantis::OVMenuItemSprite::createWithData(
            goldSpinSprite(), pressed, this, &LuckySpinLayer::goldSpinItemAction, kGoldIdleOrder, false,
            orvantis::kItemsActionWobble);
        addCentred(menu_, goldSpinItem_,
                   {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.rowFromTop)}, 1);
    }
    showOnly(goldSpinItem_);
}

void LuckySpinLayer::showLoadingSprite() {
    if (!loadingSprite_) {
        // The grey video face serves as the background, with the spinner laid over its centre at a
        // higher order.
        loadingSprite_ = videoSpinSprite(true);
        if (loadingSprite_) {
            const Size s = loadingSprite_->getContentSize();
            if (engine::Sprite* spinner = engine::Sprite::createWithSpriteFrameName(kLoadingFrame)) {
                addCentred(loadingSprite_, spinner, {s.width / 2, s.height / 2}, 1);
                // One turn takes 2.5 s, or 144 degrees a second. The instant turn back to 0 after
                // each round keeps the angle from growing without end.
                spinner->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::RotateBy::create(kSpinnerTurn, 360), engine::RotateTo::create(0, 0)})));
            }
            addCentred(contentNode_, loadingSprite_,
                       {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.rowFromTop)}, 1);
        }
    }
    showOnly(loadingSprite_);
}

void LuckySpinLayer::showVideoTimeSprite() {
    if (!videoTimeSprite_) {
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(kButtonFrame);
        if (frame) {
            frame->setCascadeOpacityEnabled(true);
            frame->setColor(kTimeGrey);
            const Size s = frame->getContentSize();
            const float y = s.height / 2 - resNumber(kLayout.timeDrop);
            addCentred(frame, engine::Sprite::createWithSpriteFrameName(kVideoIconNormalFrame),
                       {resNumber(kLayout.timeIconX), y}, 0);
            // A placeholder in the same shape videoTimeText produces; the first tick of the
            // countdown replaces it.
            videoTimeLabel_ = orvantis::OVLabelSpriteFrame::create("00X00X00", kTimePrefix, kSheetTexture);
            addCentred(frame, videoTimeLabel_, {resNumber(kLayout.timeLabelX), y}, 0);
            addCentred(contentNode_, frame,
                       {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.rowFromTop)}, 1);
            videoTimeSprite_ = frame;
        }
    }
    showOnly(videoTimeSprite_);
    // Harmless when the countdown already runs, since startVideoTime returns at once in that case.
    startVideoTime();
}

void LuckySpinLayer::showUnEnableSprite(bool video) {
    // This face is rebuilt on each call because it depends on `video`. The old one is taken out
    // first and its pointer overwritten on the next line, before showOnly walks the row.
    if (unEnableSprite_) unEnableSprite_->removeFromParent();
    unEnableSprite_ = video ? videoSpinSprite(true) : claimSprite(true);
    addCentred(contentNode_, unEnableSprite_,
               {panelSize_.width / 2, panelSize_.height - resNumber(kLayout.rowFromTop)}, 1);
    showOnly(unEnableSprite_);
}

// The one place that decides what the row offers. Call it after the status has been updated,
// because the status is tested before the day's counters and a waiting prize wins over them.
void LuckySpinLayer::checkRefreshView() {
    GameUser* user = gameUser();
    // Runs before the counter is read, so that the choice below rests on the current day's
    // figures.
    user->checkVideoAdsOfDay();
    // A prize waiting for Claim keeps Claim in the row: once the cool-down ran out (or the day
    // turned) the video button would take its place, and the dialog, which only closes after the
    // claim, could never be closed.
    if (currentStatus_ == LuckySpinStatusVideoPrize || currentStatus_ == LuckySpinStatusGoldPrize) {
        showClaimItem();
        return;
    }
    // Spins still paid by video: with a maximum of 10, counts 0 to 9 take this branch and a count
    // of 10 falls through to the gold spin.
    if (user->getLuckSpinCount() <= GameUser::kMaxLuckSpinCountOfDay - 1) {
        if (user->checkLuckySpinEnable()) {
            if (orvantis::OVAdController::isVideoAdAvailable()) {
                showVideoSpinItem();
            } else {
                // No video is ready, so the row shows the spinner and asks for one.
                // videoAdsDidCache calls this method again when a video has arrived.
                showLoadingSprite();
                orvantis::OVAdController::prepareVideos();
            }
        } else if (currentStatus_ == LuckySpinStatusVideoPrize) {
            showClaimItem();
        } else {
            // Still cooling down. When the time is up, updateVideoTime comes back to this method,
            // which then offers the next video.
            showVideoTimeSprite();
        }
    } else if (currentStatus_ == LuckySpinStatusVideoPrize || currentStatus_ == LuckySpinStatusGoldPrize) {
        showClaimItem();
    } else {
        showGoldSpinItemSprite();
    }
}

// ---- the countdown ----

void LuckySpinLayer::startVideoTime() {
    // The flag mirrors whether the callback is scheduled, and it must change together with
    // schedule and unschedule. videoAdsDidCache reads it too.
    if (isVideoTimeRunning_) return;
    isVideoTimeRunning_ = true;
    schedule([this](float dt) { updateVideoTime(dt); }, kVideoTimeKey);
}

std::string LuckySpinLayer::videoTimeText(long long seconds) {
    char text[64];
    // Each part is padded to two digits, and the hours are not wrapped at 24. For 3725 seconds:
    // 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, giving "01X02X05".
    std::snprintf(text, sizeof text, "%.2lldX%.2lldX%.2lld", seconds / 3600, (seconds / 60) % 60,
                  seconds % 60);
    return text;
}

void LuckySpinLayer::updateVideoTime(float) {
    // Measured against the clock on each tick instead of summing frame times, so skipped frames or
    // a pause cannot make the countdown drift.
    const double remaining = gameUser()->getLuckSpinNextVideoTime() - engine::Clock::now();
    if (remaining <= 0) {
        // The callback is stopped and the flag cleared before the refresh. The refresh may show
        // the countdown again, and with the flag still set startVideoTime would return without
        // scheduling anything.
        unschedule(kVideoTimeKey);
        isVideoTimeRunning_ = false;
        checkRefreshView();
        return;
    }
    // Fractions are cut off, so 599.9 s left reads "00X09X59" and the last second reads
    // "00X00X00".
    if (videoTimeLabel_) videoTimeLabel_->setString(videoTimeText(static_cast<long long>(remaining)));
}

// ---- spins ----

void LuckySpinLayer::videoSpinItemAction(engine::EngineObject*) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    // The grey face replaces the button at once, which rules out a second press while the video is
    // starting.
    showUnEnableSprite(true);
    if (videoTicket_.startVideo()) {
        // From here the dialog waits for the video: closing it now would lose the reward.
        isVideoSpin_ = true;
        // May still be true from an earlier spin; left set, it would make videoAdsCompleted ignore
        // this video's report.
        didCompleteVideo_ = false;
        currentStatus_ = LuckySpinStatusVideoShowing;
    } else {
        // No video could be started. The status is left as it was, so a later videoAdsDidCache can
        // bring the button back.
        showLoadingSprite();
        orvantis::OVAdController::prepareVideos();
    }
}

void LuckySpinLayer::videoAdsDidShow(engine::EngineObject*) {
    // Only the video this dialog started; a report that comes late, after the
    // video was closed, must not hold the dialog.
    if (currentStatus_ != LuckySpinStatusVideoShowing) return;
    didCompleteVideo_ = false;
}

void LuckySpinLayer::videoAdsCompleted(engine::EngineObject*) {
    // A repeated report for the same video stops here, so one video gives one spin.
    if (didCompleteVideo_) return;
    // Idle is accepted as well as waiting, because a completion may arrive after the dismiss
    // report has already set the status back to idle. During a spin or with a prize waiting, the
    // report is ignored.
    if (currentStatus_ != LuckySpinStatusIdle && currentStatus_ != LuckySpinStatusVideoShowing) return;
    // Only the video this dialog started, and only while no other has started since: a report
    // with no video of ours (another offer's, or none at all) spins nothing.
    if (!videoTicket_.isCurrent()) return;
    // The ticket is used up before the spin starts, so no further report can be matched to it.
    videoTicket_.drop();
    didCompleteVideo_ = true;
    isVideoSpin_ = true;
    startSpinAction();
}

void LuckySpinLayer::videoAdsDidDismiss(engine::EngineObject*) {
    // After a completed video the dismissal means nothing here: the spin already owns the status
    // and the row.
    if (didCompleteVideo_ || currentStatus_ != LuckySpinStatusVideoShowing) return;
    // Closed before its end: no spin, no count, no cool-down.
    currentStatus_ = LuckySpinStatusIdle;
    // The ticket is deliberately not dropped in this method. It and the cleared flag are what let
    // a completion that arrives after the dismissal still pass the checks in videoAdsCompleted.
    didCompleteVideo_ = false;
    menu_->setEnabled(true);
    checkRefreshView();
}

void LuckySpinLayer::videoAdsDidCache(engine::EngineObject*) {
    // Outside idle, a refresh could replace the face that belongs to a running video or spin.
    // While the countdown runs, updateVideoTime does the refresh itself at the end.
    if (currentStatus_ == LuckySpinStatusIdle && !isVideoTimeRunning_) checkRefreshView();
}

void LuckySpinLayer::goldSpinItemAction(engine::EngineObject*) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    GameUser* user = gameUser();
    // With too little gold the press plays its sound and changes nothing. Exactly 45 is enough and
    // leaves 0.
    if (user->getGoldNumber() < kGoldSpinPrice) return;
    // The price is taken before the wheel starts. The notification follows the deduction, so an
    // observer that reads the balance finds the new one.
    user->addGoldNumber(-kGoldSpinPrice);
    engine::NotificationCenter::getInstance()->postNotification(kNotificationGoldNumChanged);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendLuckyWheel, -kGoldSpinPrice);
    isGoldSpin_ = true;
    showUnEnableSprite(false);
    startVideoTime();
    startSpinAction();
}

// ---- the claim ----

void LuckySpinLayer::claimItemAction(engine::EngineObject*) {
    GameSound::sharedGameSound()->playEffect(SoundEffectButton, false);
    startClaimAction();
}

void LuckySpinLayer::startClaimAction() {
    // The flying picture is the one tagged on the panel for the reveal. Without it there is
    // nothing to claim, and returning before the menu is disabled leaves the buttons usable.
    engine::Node* prize = contentNode_->getChildByTag(kPrizePictureTag);
    if (!prize) return;
    // Off until claimActionDone, so a second press cannot start another flight.
    menu_->setEnabled(false);
    const Size win = winSize();
    const float down =
        orvantis::resNumber(kLayout.claimTargetDown, kLayout.claimTargetDown, kLayout.claimTargetDownType6);
    // The prize is a child of the panel, so the window point is converted. In a 768 by 1024 window
    // without a fringe and at scale 1, (738, 961) becomes (619, 909), as the panel's lower left
    // corner is at (119, 52).
    const Vec2 target = contentNode_->convertToNodeSpace(
        {win.width - resNumber(kLayout.claimTargetIn),
         win.height - down - orvantis::OVGameCommon::getiPhoneXFringeHeight()});
    const Vec2 start = prize->getPosition();
    const float dx = target.x - start.x;
    engine::BezierConfig path;
    path.endPosition = target;
    // Both control points are at the target's height, so the picture climbs steeply and then
    // levels out. From x = 265 to 619, dx is 354 and the points are at x = 353.5 and 530.5.
    path.controlPoint_1 = {start.x + dx / 4, target.y};
    path.controlPoint_2 = {target.x - dx / 4, target.y};
    // Whatever still animates the picture from the reveal would otherwise fight the flight over
    // its position and scale.
    prize->stopAllActions();
    // Flight and shrinking run together for 0.6 s; the coin sound marks the landing, and the
    // picture removes itself 0.02 s later.
    prize->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::BezierTo::create(kClaimFly, path), engine::ScaleTo::create(kClaimFly, kClaimFlyScale)}),
         engine::CallFunc::create([] { GameSound::sharedGameSound()->playEffect(SoundEffectCoins, false); }),
         engine::DelayTime::create(kClaimLinger), engine::RemoveSelf::create()}));
    // This fade takes 0.5 s and so is over before claimActionDone removes the node at 0.6 s. The
    // light and the number remove themselves after the same fade.
    if (spinUnableNode_) spinUnableNode_->runAction(engine::FadeTo::create(kClaimFade, 0));
    for (int tag : {kCircleLightTag, kPrizeNumberTag})
        if (engine::Node* node = contentNode_->getChildByTag(tag))
            node->runAction(engine::Sequence::create(
                {engine::FadeTo::create(kClaimFade, 0), engine::RemoveSelf::create()}));
    // The end is timed on the dialog and not on the prize, whose own sequence finishes by removing
    // it. The delay equals the flight time, so the new balance is announced as the picture lands.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kClaimFly), engine::CallFunc::create([this] { claimActionDone(); })}));
}

void LuckySpinLayer::claimActionDone() {
    // Must come before checkRefreshView, which would show Claim again for as long as the status
    // still says a prize is waiting.
    currentStatus_ = LuckySpinStatusIdle;
    if (spinUnableNode_) {
        spinUnableNode_->removeFromParent();
        // Cleared because the pointer does not own the node, and startClaimAction tests it before
        // fading.
        spinUnableNode_ = nullptr;
    }
    engine::NotificationCenter::getInstance()->postNotification(kNotificationGoldNumChanged);
    checkRefreshView();
    // Turned on last, once the row already shows the next offer.
    menu_->setEnabled(true);
}
