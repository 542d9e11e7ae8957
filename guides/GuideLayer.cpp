/*
 * Builds a help dialog for one guide kind on top of the alert base. init caches the sprite sheets
 * first, because title, close button and pages look up their frames by name, then adds exactly one
 * page chosen by the kind. On the magic jewel page the scroll view calls back here: the announced
 * page moves the dot, the reached page switches the demos. Closing runs through dismiss to
 * dismissActionDone, where the sheets go only after the base has finished. The language read at
 * loading is kept and used for the layout and for unloading too.
 */
#include "guides/GuideLayer.h"

#include "engine/base/EngineString.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "guides/GuidePieces.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/GameUser.h"

using engine::Vec2;
using orvantis::OVLanguageType;
using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace {

// The pages' layout in the background container (W x H), in units of the 768-wide art:
// offsets from the container's centre line and below its top.
struct Layout {
    // Lengths are scaled with resNumber, resPoint or resSize where they are used, and so is
    // explosionScale. The bounce rate and the z orders are used as they stand.
    Vec2 closeFromTopRight;
    float propDemoLeftOfCentre, propDemoBelowTop;
    float maxJewelPictureBelowTop;
    engine::Size explosionHolder;
    float explosionHolderBelowTop;
    float explosionScale;
    float levelLeftOfCentre, levelBadgeBelowTop, levelTextBelowTop;
    engine::Size magicPage;
    float magicPagesLeftOfCentre, magicPagesBelowTop;
    float bounceRate;
    Vec2 dot;       // the first dot's centre, from the bottom left
    float dotInset; // the second dot stands this much further in from the right edge
    // Each z order counts only among the children of one parent. holderZ and explosionZ are
    // therefore unrelated: the holder lies under the picture in the page, while the explosion is a
    // child of the holder.
    int titleZ, buttonZ, pageZ, levelBadgeZ, levelTextZ, levelNumberZ, holderZ, explosionZ, normalDotZ,
        selectedDotZ;
};
// The values are matched to the fields by position, so a field added or moved in Layout must be
// moved here too. For example, 7, 119 and 198 after the first pair are propDemoLeftOfCentre,
// propDemoBelowTop and maxJewelPictureBelowTop, and the last ten integers are the z orders.
constexpr Layout kLayout{{60, 66}, 7,          119, 198, {310, 310}, 282,       1.255f, 8, 316,
                         545,      {590, 420}, 7,   381, 0.2f,       {260, 67}, 30,     1, 1,
                         1,        0,          1,   2,   0,          2,         1,      2};

constexpr const char* kHelpTitle = "GuideGameLayer/help.png";
constexpr const char* kLevelTitle = "GuideGameLayer/guidLevel.png";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kMaxJewelPicture = "GuideGameLayer/maxJewel.png";
constexpr const char* kEveryLevelPicture = "GuideGameLayer/everyLevel.png";
constexpr const char* kLevelDigits = "GuideGameLayer/Level/";
constexpr const char* kSelectedDotFrame = "GuideGameLayer/selectedCircle.png";
constexpr const char* kNormalDotFrame = "GuideGameLayer/normalCircle.png";
constexpr const char* kBigBangFile = "GameLayer/JewelParticle/BigBang.ExportJson";
constexpr const char* kBigBangWaitFile = "GameLayer/JewelParticle/BigBang_Wait.ExportJson";
constexpr const char* kBigBangArmature = "BigBang";
constexpr const char* kBigBangMovement = "BigBangGuide";

// Where the level number fits into the gap of the language's explanation picture: x from
// the container's left edge, y below its top.
Vec2 levelNumberSpot(OVLanguageType language) {
    // The spot belongs to the artwork, so a changed explanation picture needs a new one here. The
    // default serves every language not named, German included, although German has a sheet of its
    // own. The result is unscaled; showLevelPage scales it.
    switch (language) {
    case orvantis::kOVLanguageChineseSimplified:
    case orvantis::kOVLanguageChineseTraditional:
        return {247, 524};
    case orvantis::kOVLanguageRussian:
        return {395, 525};
    case orvantis::kOVLanguageVietnamese:
        return {254, 525};
    case orvantis::kOVLanguagePortuguese:
        return {322, 525};
    default:
        return {310, 525};
    }
}

} // namespace

GuideLayer* GuideLayer::create(GuideTypes kind) {
    return engine::createWith<GuideLayer>([kind](GuideLayer* l) { return l->init(kind); });
}

GuideLayer::~GuideLayer() = default;

void GuideLayer::loadResources() {
    // Stored rather than asked for again at unloading, so that the sheet removed is the sheet
    // loaded even if the game's language changes while the dialog is open.
    language_ = orvantis::OVLanguageHelper::getCurrentLanguage();
    GuidePieces::loadHelpSheets(language_);
}

void GuideLayer::unloadResources() {
    // The game and props-bar sheets, the price digits and the animations stay for the play scene.
    GuidePieces::unloadGuideSheets(language_);
}

engine::Sprite* GuideLayer::getBGSprite() {
    return engine::Sprite::create(kBackground);
}

bool GuideLayer::init(GuideTypes kind) {
    loadResources();
    if (!LayerAlertBase::init()) return false;
    kind_ = kind;
    // The three prop demos stand on the big background. It is swapped in before the size is read
    // below, so that every offset from the top or the centre is taken after the change.
    const bool propPage = kind == GuideTypeRecycle || kind == GuideTypeHammers || kind == GuideTypeRevoke;
    if (propPage) changeBackgroundSprite(engine::EngineString::create(kBigBackground));

    const engine::Size size = getVisibleSize();
    const float W = size.width;
    const float H = size.height;
    engine::Node* container = getBackgroundContainer();
    if (engine::Sprite* title =
            engine::Sprite::createWithSpriteFrameName(kind == GuideTypeLevel ? kLevelTitle : kHelpTitle)) {
        // With the anchor on the top edge, the language's distance runs to the top of the title,
        // however tall its picture is.
        title->setAnchorPoint({0.5f, 1.0f});
        title->setPosition(W / 2, H - resNumber(GuidePieces::titleBelowTop(language_)));
        container->addChild(title, kLayout.titleZ);
    }
    closeButton_ = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                                redefineNodeRect(kCloseFrame, false), this,
                                                                &GuideLayer::closeButtonAction, false);
    if (closeButton_) {
        // The offset is subtracted from the top right corner: at scale 1 the button's centre
        // stands 60 left of the right edge and 66 below the top. The button goes into the dialog's
        // menu, not into the container like the title.
        const Vec2 corner = resPoint(kLayout.closeFromTopRight);
        closeButton_->setAnchorPoint({0.5f, 0.5f});
        closeButton_->setPosition(W - corner.x, H - corner.y);
        getMenu()->addChild(closeButton_, kLayout.buttonZ);
    }

    switch (kind) {
    case GuideTypeRecycle:
        showRecycleDemo();
        break;
    case GuideTypeHammers:
        // Registered before the demo is created, so that the hammer's animation data is there when
        // the demo runs. The revoke demo comes from the same helper without this file.
        GuidePieces::loadArmatureFile(GuidePieces::kHammerEliminateFile);
        hammerDemo_ = showPropDemo(kind);
        break;
    case GuideTypeRevoke:
        revokeDemo_ = showPropDemo(kind);
        break;
    case GuideTypeLevel:
        showLevelPage();
        break;
    case GuideTypeMagicJewel:
        showMagicJewelPages();
        break;
    default:
        showMaxJewelPage();
        break;
    }
    // A page that could not be built does not fail the dialog: it still opens with its title and
    // close button, and the page's pointer stays null. Only the base's init can make this method
    // return false.
    return true;
}

void GuideLayer::showRecycleDemo() {
    recycleDemo_ = RecycledGuideNode::create();
    if (!recycleDemo_) return;
    const engine::Size size = getVisibleSize();
    recycleDemo_->setAnchorPoint({0.5f, 0.5f});
    // The demo is centred on both axes, unlike the hammer and revoke demos, which hang from the
    // top of the container.
    recycleDemo_->setPosition(size.width / 2, size.height / 2);
    getBackgroundContainer()->addChild(recycleDemo_, kLayout.pageZ);
}

// Shared by the hammer and revoke pages. The caller stores the result in the member of its kind;
// null means that nothing was added.
MagicJewelGuideNode* GuideLayer::showPropDemo(GuideTypes kind) {
    MagicJewelGuideNode* demo = MagicJewelGuideNode::create(kind);
    if (!demo) return nullptr;
    const engine::Size size = getVisibleSize();
    demo->setAnchorPoint({0.5f, 1.0f});
    // The anchor is the middle of the top edge, so at scale 1 the demo's top lies 119 below the
    // container's top and its middle 7 left of the centre line.
    demo->setPosition(size.width / 2 - resNumber(kLayout.propDemoLeftOfCentre),
                      size.height - resNumber(kLayout.propDemoBelowTop));
    getBackgroundContainer()->addChild(demo, kLayout.pageZ);
    return demo;
}

void GuideLayer::showMaxJewelPage() {
    // Both files must be registered before the armature is created further down, because it is
    // looked up by name only.
    GuidePieces::loadArmatureFile(kBigBangFile);
    GuidePieces::loadArmatureFile(kBigBangWaitFile);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(GuidePieces::kGameSheet);

    const engine::Size size = getVisibleSize();
    const float W = size.width;
    const float H = size.height;
    maxJewelPage_ = engine::Node::create();
    if (!maxJewelPage_) return;
    // Opacity is passed on at each level, page, holder and armature, so that a fade of the dialog
    // can reach the explosion. A level without it would stop the fade there.
    maxJewelPage_->setCascadeOpacityEnabled(true);
    // The page is as large as the container and is centred in it at the end, so its own
    // coordinates coincide with the container's. Offsets from W and H therefore mean the same
    // inside the page.
    maxJewelPage_->setContentSize(size);
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kMaxJewelPicture)) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(W / 2, H - resNumber(kLayout.maxJewelPictureBelowTop));
        maxJewelPage_->addChild(picture, kLayout.pageZ);
    }
    if (engine::Node* holder = engine::Node::create()) {
        holder->setCascadeOpacityEnabled(true);
        holder->setContentSize(resSize(kLayout.explosionHolder));
        holder->setAnchorPoint({0.5f, 1.0f});
        holder->setPosition(W / 2, H - resNumber(kLayout.explosionHolderBelowTop));
        maxJewelPage_->addChild(holder, kLayout.holderZ);
        if (!explosion_) {
            explosion_ = engine::Armature::create(kBigBangArmature);
            if (explosion_) {
                explosion_->setScale(resNumber(kLayout.explosionScale));
                explosion_->setCascadeOpacityEnabled(true);
                explosion_->setAnchorPoint({0.5f, 0.5f});
                // The explosion sits in the middle of the holder. At scale 1 the holder's top is
                // 282 below the page's top and its half height is 155, so the explosion's centre
                // lies 437 below the top.
                explosion_->setPosition(holder->getContentSize().width / 2,
                                        holder->getContentSize().height / 2);
                holder->addChild(explosion_, kLayout.explosionZ);
                if (explosion_->getAnimation()) explosion_->getAnimation()->play(kBigBangMovement, -1, 1);
            }
        }
    }
    maxJewelPage_->setAnchorPoint({0.5f, 0.5f});
    maxJewelPage_->setPosition(W / 2, H / 2);
    getBackgroundContainer()->addChild(maxJewelPage_.get(), kLayout.pageZ);
}

void GuideLayer::showLevelPage() {
    const engine::Size size = getVisibleSize();
    const float W = size.width;
    const float H = size.height;
    // Badge and explanation share this x, 8 units left of the centre line. The number does not:
    // its x is measured from the container's left edge.
    const float x = W / 2 - resNumber(kLayout.levelLeftOfCentre);
    engine::Node* container = getBackgroundContainer();
    levelProgress_ = LevelProgressNode::create();
    if (levelProgress_) {
        levelProgress_->setAnchorPoint({0.5f, 0.5f});
        levelProgress_->setPosition(x, H - resNumber(kLayout.levelBadgeBelowTop));
        container->addChild(levelProgress_, kLayout.levelBadgeZ);
    }
    if (engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(kEveryLevelPicture)) {
        text->setCascadeOpacityEnabled(true);
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(x, H - resNumber(kLayout.levelTextBelowTop));
        container->addChild(text, kLayout.levelTextZ);
    }
    GameUser* user = GuidePieces::gameUser();
    // Without a user the page shows level 1 rather than leaving the gap in the explanation empty.
    const int level = user ? user->getCurrentLevel() : 1;
    if (auto* number = orvantis::OVLabelSpriteFrame::create(engine::formatString("%d", level).c_str(),
                                                            kLevelDigits, GuidePieces::kGuideTexture)) {
        // The number is centred on the gap, so one digit or three spread evenly to both sides. It
        // has the highest z of the three parts and is drawn over the text.
        const Vec2 spot = levelNumberSpot(language_);
        number->setCascadeOpacityEnabled(true);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(resNumber(spot.x), H - resNumber(spot.y));
        container->addChild(number, kLayout.levelNumberZ);
    }
}

void GuideLayer::showMagicJewelPages() {
    GuidePieces::loadArmatureFile(GuidePieces::kMagicJewelFile);
    // Has to be set here, during init, since the opener shows the dialog afterwards. No other page
    // changes the animation.
    setAnimationType(orvantis::kAlertAnimationTypeTop);
    const engine::Size size = getVisibleSize();
    const engine::Size page = resSize(kLayout.magicPage);
    // The view is exactly one page large and there are two pages, so one demo fills it at rest and
    // clipping hides the other.
    pageLayer_ = orvantis::OVScrollPageLayer::create(page, page, 2);
    if (!pageLayer_) return;
    pageLayer_->setDelegate(this);
    pageLayer_->setBouncesRate(kLayout.bounceRate);
    pageLayer_->setClipToBounds(true);
    pageLayer_->setStyle(orvantis::kOVScrollPageLayerStyleHorizontal);
    pageLayer_->setPageSize(page);
    // With the anchor in force, the position set below is the centre of the view rather than its
    // lower left corner.
    pageLayer_->setIgnoreAnchorPointForPosition(false);
    pageLayer_->setAnchorPoint({0.5f, 0.5f});
    pageLayer_->setPosition(size.width / 2 - resNumber(kLayout.magicPagesLeftOfCentre),
                            size.height - resNumber(kLayout.magicPagesBelowTop));
    getBackgroundContainer()->addChild(pageLayer_, kLayout.pageZ);

    const engine::Size pageSize = pageLayer_->getPageSize();
    firstMagicDemo_ = MagicJewelGuideNode::create(GuideTypeGetMagicJewel);
    if (firstMagicDemo_) {
        firstMagicDemo_->setAnchorPoint({0.5f, 0.5f});
        firstMagicDemo_->setPosition(pageSize.width / 2, pageSize.height / 2);
        pageLayer_->addChild(firstMagicDemo_);
    }
    secondMagicDemo_ = MagicJewelGuideNode::create(GuideTypeUseMagicJewel);
    if (secondMagicDemo_) {
        // Its script waits until the player pages to it.
        secondMagicDemo_->setIsLock(true);
        secondMagicDemo_->setAnchorPoint({0.5f, 0.5f});
        // The middle of the second page is one and a half page widths from the left: with pages
        // 590 wide, the first demo stands at 295 and this one at 885.
        secondMagicDemo_->setPosition(pageSize.width * 1.5f, pageSize.height / 2);
        pageLayer_->addChild(secondMagicDemo_);
    }
    showSelectedCircle(0);
}

// The first call creates the selected dot and the two plain ones and leaves the selected one on
// the first place. Later calls only move it, so the plain dots are never added twice.
void GuideLayer::showSelectedCircle(int page) {
    const engine::Size size = getVisibleSize();
    const Vec2 first = resPoint(kLayout.dot);
    // The second dot mirrors the first, moved in by dotInset. In a container 640 wide at scale 1
    // the first is at 260 and the second at 640 - 260 - 30 = 350, both 67 above the bottom.
    const Vec2 second{size.width - first.x - resNumber(kLayout.dotInset), first.y};
    if (!selectedDot_) {
        selectedDot_ = engine::Sprite::createWithSpriteFrameName(kSelectedDotFrame);
        // Without the selected dot no plain dots are added either, and the next call tries again
        // from the start.
        if (!selectedDot_) return;
        selectedDot_->setAnchorPoint({0.5f, 0.5f});
        selectedDot_->setPosition(first);
        getBackgroundContainer()->addChild(selectedDot_.get(), kLayout.selectedDotZ);
        for (const Vec2& at : {first, second}) {
            if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(kNormalDotFrame)) {
                dot->setAnchorPoint({0.5f, 0.5f});
                dot->setPosition(at);
                getBackgroundContainer()->addChild(dot, kLayout.normalDotZ);
            }
        }
        return;
    }
    // Every page other than 0 counts as the second.
    selectedDot_->setPosition(page == 0 ? first : second);
}

void GuideLayer::checkMagicJewelView(int page) {
    // Both demos are needed for the switch. If one could not be created, the other keeps the state
    // it was given at the start.
    if (!firstMagicDemo_ || !secondMagicDemo_) return;
    if (page == 0) {
        // The demo that comes into view is restarted and the one left behind is locked, so the two
        // scripts do not run side by side. A page index other than 0 or 1 changes nothing.
        firstMagicDemo_->resStartShowAction();
        secondMagicDemo_->setIsLock(true);
    } else if (page == 1) {
        secondMagicDemo_->resStartShowAction();
        firstMagicDemo_->setIsLock(true);
    }
}

// Dragging alone changes neither dot nor demo; both wait until a target page is known.
void GuideLayer::scrollPageLayerWillBeginDragging(orvantis::OVScrollPageLayer*) {}

void GuideLayer::scrollPageLayerDidEndDragging(orvantis::OVScrollPageLayer*) {}

void GuideLayer::scrollPageLayerWillScrollToPage(orvantis::OVScrollPageLayer*, int page) {
    showSelectedCircle(page);
}

// The demo is switched only when the page has arrived, so its script does not start while the page
// is still sliding in.
void GuideLayer::scrollPageLayerDidScrollToPage(orvantis::OVScrollPageLayer*, int page) {
    checkMagicJewelView(page);
}

void GuideLayer::levelLayerUmengCont() {
    // Needs setFromString first: create takes only the kind, so no source is known during init and
    // the event cannot be sent from there.
    if (fromString_) GuidePieces::sendEvent(kLevelLayerEvent, fromString_->getString(), "Display");
}

void GuideLayer::dismiss(bool animated) {
    // A second press of the close button during the animation ends here, so the base never starts
    // a dismissal on top of a running one.
    if (getIsShowing() || getIsDismissing()) return;
    LayerAlertBase::dismiss(animated);
    clickedVideoButton_ = false;
}

void GuideLayer::dismissActionDone() {
    // The base lets the parent go of the dialog: keep it until the sheets are unloaded.
    engine::Ref<GuideLayer> keep(this);
    LayerAlertBase::dismissActionDone();
    // This must stay the last step. When keep goes out of scope the dialog may be destroyed, so no
    // member can be used after it.
    unloadResources();
}

void GuideLayer::closeButtonAction(engine::EngineObject*) {
    // The click sounds at every press, even when dismiss then refuses because an animation is
    // running.
    playGameSoundEffect(SoundEffectButton);
    dismiss(true);
}
