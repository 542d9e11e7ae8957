/*
 * Builds a three-page help dialog and keeps one demo in step with the page the player swipes to.
 * The set-up loads the sheets first, then hangs the title, close button and dots straight in the
 * background container, and puts the scrolling pages under a clipping node. When the pages start
 * to move, the scroll callback shifts the selected dot and locks or resumes the hammer and revoke
 * demos. The demos are children of the page layer, so that layer has to exist before any of them
 * is made. Closing goes through the base dialog's dismissal, after which the guide sheets are
 * unloaded.
 */
#include "guides/GuideToolsBoxLayer.h"

#include "engine/nodes/LayerColor.h"
#include "guides/GuidePieces.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"

using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace {

// In units of the 768-wide art, in the background container from its bottom left.
struct Layout {
    float narrower; // the working width: the background's, this much narrower
    Vec2 closeFromTopRight;
    engine::Size page;
    float pagesBelowTop;
    float bounceRate;
    Vec2 firstDot;
    float dotSpacing;
    int titleZ, buttonZ, propDemoZ, normalDotZ, selectedDotZ;
};
constexpr Layout kLayout{14, {60, 66}, {590, 600}, 121, 0.2f, {264, 67}, 38, 1, 1, 1, 1, 2};

constexpr const char* kTitleFrame = "GuideGameLayer/help.png";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kSelectedDotFrame = "GuideGameLayer/selectedCircle.png";
constexpr const char* kNormalDotFrame = "GuideGameLayer/normalCircle.png";

// Dots sit in a row at one height: in art units page 0 is at x 264, page 1 at 302 and page 2 at
// 340. The normal dots and the selected one both use this, so they line up exactly.
Vec2 dotPosition(int page) {
    const Vec2 first = resPoint(kLayout.firstDot);
    return {first.x + resNumber(kLayout.dotSpacing) * static_cast<float>(page), first.y};
}

} // namespace

GuideToolsBoxLayer* GuideToolsBoxLayer::create() {
    return engine::createDefault<GuideToolsBoxLayer>();
}

GuideToolsBoxLayer::~GuideToolsBoxLayer() = default;

// The language is stored because unloading must name the same language copy that was loaded here,
// even if the current language has changed by then.
void GuideToolsBoxLayer::loadResources() {
    language_ = orvantis::OVLanguageHelper::getCurrentLanguage();
    GuidePieces::loadHelpSheets(language_);
}

void GuideToolsBoxLayer::unloadResources() {
    GuidePieces::unloadGuideSheets(language_);
}

engine::Sprite* GuideToolsBoxLayer::getBGSprite() {
    return engine::Sprite::create(kBackground);
}

// Returns false when the base, the page layer or the clipping nodes can't be made; a missing title
// or close button is left out and the dialog still opens. The sheets are loaded first because the
// title and the dots are looked up by frame name.
bool GuideToolsBoxLayer::init() {
    loadResources();
    if (!LayerAlertBase::init()) return false;
    setAnimationType(orvantis::kAlertAnimationTypeTop);
    const engine::Size background = getVisibleSize();
    // Must come before W and H are read: the title, the close button, the pages and the clip are
    // all placed from the narrowed size.
    setVisibleSize({background.width - resNumber(kLayout.narrower), background.height});
    const float W = getVisibleSize().width;
    const float H = getVisibleSize().height;
    engine::Node* container = getBackgroundContainer();

    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame)) {
        title->setAnchorPoint({0.5f, 1.0f});
        title->setPosition(W / 2, H - resNumber(GuidePieces::titleBelowTop(language_)));
        container->addChild(title, kLayout.titleZ);
    }
    closeButton_ = orvantis::OVMenuItemSprite::createWithNormal(
        redefineNodeRect(kCloseFrame, false), redefineNodeRect(kCloseFrame, true), this,
        &GuideToolsBoxLayer::closeButtonAction, false);
    if (closeButton_) {
        const Vec2 corner = resPoint(kLayout.closeFromTopRight);
        closeButton_->setAnchorPoint({0.5f, 0.5f});
        closeButton_->setPosition(W - corner.x, H - corner.y);
        getMenu()->addChild(closeButton_, kLayout.buttonZ);
    }

    const engine::Size page = resSize(kLayout.page);
    pageLayer_ = orvantis::OVScrollPageLayer::create(page, page, kPageCount);
    if (!pageLayer_) return false;
    pageLayer_->setStyle(orvantis::kOVScrollPageLayerStyleHorizontal);
    pageLayer_->setBouncesRate(kLayout.bounceRate);
    pageLayer_->setClipToBounds(true);
    pageLayer_->setDelegate(this);
    // Lets the top middle anchor set next count in the position, so the pages are centred across
    // the dialog and hang down from 121 below its top.
    pageLayer_->setIgnoreAnchorPointForPosition(false);
    pageLayer_->setAnchorPoint({0.5f, 1.0f});
    pageLayer_->setPosition(W / 2, H - resNumber(kLayout.pagesBelowTop));

    showRecycleNode();
    // The hammer's animation file is loaded before the demo that belongs to it is created.
    GuidePieces::loadArmatureFile(GuidePieces::kHammerEliminateFile);
    showHammerNode();
    showRevokeNode();
    showSelectedCircle(0);

    // The stencil covers the whole working area. Only the page layer goes under the clipper; the
    // title, dots and close button stay outside it as direct children of the container.
    engine::LayerColor* stencil = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), W, H);
    clipper_ = engine::ClippingNode::create(stencil);
    if (!stencil || !clipper_) return false;
    stencil->setIgnoreAnchorPointForPosition(false);
    stencil->setAnchorPoint({0.5f, 0.5f});
    stencil->setPosition(W / 2, H / 2);
    clipper_->setAnchorPoint({0, 0});
    clipper_->setPosition(0, 0);
    container->addChild(clipper_);
    clipper_->addChild(pageLayer_);
    return true;
}

void GuideToolsBoxLayer::showRecycleNode() {
    if (recycleDemo_) {
        recycleDemo_->setVisible(true);
        return;
    }
    recycleDemo_ = RecycledGuideNode::create();
    if (!recycleDemo_ || !pageLayer_) return;
    const engine::Size page = pageLayer_->getPageSize();
    recycleDemo_->setAnchorPoint({0.5f, 0.5f});
    recycleDemo_->setPosition(page.width / 2, page.height / 2);
    pageLayer_->addChild(recycleDemo_);
}

// Places a locked demo in the middle of its page: with pages 590 by 600, page 1 is centred at x
// 590 * 1.5 = 885 and page 2 at 1475, both at y 300. The demo's own init has already scheduled its
// first start, so the lock has to be set right after creation.
MagicJewelGuideNode* GuideToolsBoxLayer::addPropDemo(GuideTypes kind, int page) {
    MagicJewelGuideNode* demo = MagicJewelGuideNode::create(kind);
    if (!demo || !pageLayer_) return nullptr;
    // Its first cycle start waits until the player pages to it.
    demo->setIsLock(true);
    const engine::Size size = pageLayer_->getPageSize();
    demo->setAnchorPoint({0.5f, 0.5f});
    demo->setPosition(size.width * (static_cast<float>(page) + 0.5f), size.height / 2);
    pageLayer_->addChild(demo, kLayout.propDemoZ);
    return demo;
}

void GuideToolsBoxLayer::showHammerNode() {
    if (hammerDemo_)
        hammerDemo_->resStartShowAction();
    else
        hammerDemo_ = addPropDemo(GuideTypeHammers, 1);
}

void GuideToolsBoxLayer::showRevokeNode() {
    if (revokeDemo_)
        revokeDemo_->resStartShowAction();
    else
        revokeDemo_ = addPropDemo(GuideTypeRevoke, 2);
}

// The first call, made from init with page 0, builds the row of dots; later calls only move the
// selected dot. It is drawn at z 2 over the normal dots at 1, so it covers the one beneath it and
// nothing has to be swapped.
void GuideToolsBoxLayer::showSelectedCircle(int page) {
    if (selectedDot_) {
        selectedDot_->setPosition(dotPosition(page));
        return;
    }
    engine::Node* container = getBackgroundContainer();
    for (int i = 0; i < kPageCount; ++i) {
        if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(kNormalDotFrame)) {
            dot->setAnchorPoint({0.5f, 0.5f});
            dot->setPosition(dotPosition(i));
            container->addChild(dot, kLayout.normalDotZ);
        }
    }
    selectedDot_ = engine::Sprite::createWithSpriteFrameName(kSelectedDotFrame);
    if (!selectedDot_) return;
    selectedDot_->setAnchorPoint({0.5f, 0.5f});
    selectedDot_->setPosition(dotPosition(0));
    container->addChild(selectedDot_, kLayout.selectedDotZ);
}

// A lock takes hold when the demo next reaches its cycle start, so a demo that is left is not cut
// off at once. Settling back on the same page is harmless, since resuming a demo that isn't locked
// does nothing.
void GuideToolsBoxLayer::checkUpdateView(int page) {
    // A demo missing at a switch is skipped.
    switch (page) {
    case 0:
        showRecycleNode();
        if (hammerDemo_) hammerDemo_->setIsLock(true);
        if (revokeDemo_) revokeDemo_->setIsLock(true);
        break;
    case 1:
        if (hammerDemo_) showHammerNode();
        if (revokeDemo_) revokeDemo_->setIsLock(true);
        // Page 2 hides the recycle demo, so coming back to page 1 shows it again before the player
        // can swipe on to page 0.
        showRecycleNode();
        break;
    case 2:
        if (revokeDemo_) showRevokeNode();
        if (hammerDemo_) hammerDemo_->setIsLock(true);
        // The recycle demo never stops; here it is only hidden.
        if (recycleDemo_) recycleDemo_->setVisible(false);
        break;
    default:
        break;
    }
}

void GuideToolsBoxLayer::scrollPageLayerWillBeginDragging(orvantis::OVScrollPageLayer*) {}

void GuideToolsBoxLayer::scrollPageLayerDidEndDragging(orvantis::OVScrollPageLayer*) {}

void GuideToolsBoxLayer::scrollPageLayerWillScrollToPage(orvantis::OVScrollPageLayer*, int page) {
    showSelectedCircle(page);
    checkUpdateView(page);
}

void GuideToolsBoxLayer::scrollPageLayerDidScrollToPage(orvantis::OVScrollPageLayer*, int) {}

void GuideToolsBoxLayer::dismissActionDone() {
    // The base lets the parent go of the dialog: keep it until the sheets are unloaded.
    engine::Ref<GuideToolsBoxLayer> keep(this);
    LayerAlertBase::dismissActionDone();
    // This reads language_, a member, so the dialog must still be alive after the base's step.
    unloadResources();
}

void GuideToolsBoxLayer::closeButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    dismiss(true);
}
