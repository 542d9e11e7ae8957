/*
 * Shows a darkened overlay with a title and a row of gift boxes, and turns a tap on a box into a
 * weighted random draw. init builds the whole tree up front, showInNode attaches it and fades the
 * shadow in, and dismiss fades the shadow out before the overlay is detached. The showing and
 * dismissing flags keep these phases apart: picks and dismiss calls are ignored while either is
 * set. A pick goes to the delegate as touched index and drawn bonus, and does not close the
 * overlay by itself, so dismiss has to be called separately.
 */
#include "rewards/PickGiftBoxLayer.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "engine/input/MenuItem.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/GameSound.h"
#include "rewards/GiftBoxSprite.h"

using engine::Size;
using engine::Vec2;
using orvantis::resNumber;

namespace {

constexpr const char* kSheet = "GameLayer/VideoGiftLayer.plist";
constexpr const char* kArmatureFile = "GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox.ExportJson";
constexpr const char* kTitlePrefix = "VideoGiftLayer/pickGiftBox";

// Layout, written for resolution types 8, 7 and 6.
struct PickLayout {
    // Distances measured down from the top edge of the window, one per resolution type; init
    // subtracts them from the window height.
    float titleBelowTop[3]; // T
    float firstBoxX;        // X
    float boxBelowTop[3];   // Y
    float boxSpacing;       // S
};
constexpr PickLayout kLayout{{529, 442, 379}, 224, {678, 565, 508}, 160};

float perType(const float (&v)[3]) {
    return resNumber(v[0], v[1], v[2]);
}

// Read afresh at each use, in points of the current window.
Size winSize() {
    return engine::Director::getInstance()->getWinSize();
}

void giftBoxEvent(const char* what) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(what), "GiftBox");
    orvantis::OVUmengHelper::event("GiftBox", attributes);
}

} // namespace

PickGiftBoxLayer* PickGiftBoxLayer::create() {
    return engine::createDefault<PickGiftBoxLayer>();
}

PickGiftBoxLayer::~PickGiftBoxLayer() = default;

bool PickGiftBoxLayer::init() {
    // The sheet must be in the frame cache before the title below is created by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kArmatureFile);
    if (!engine::Layer::init()) return false;
    const Size win = winSize();
    // With the anchor honoured and centred, showInNode can place the overlay by its middle.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(win);

    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadowOpacity), win.width, win.height);
    if (!shadow_) return false;
    shadow_->setPosition(0, 0);
    addChild(shadow_, 0);

    auto* fit = orvantis::OVLanguageFitString::create(kTitlePrefix);
    engine::Sprite* title =
        engine::Sprite::createWithSpriteFrameName(fit && fit->getString() ? fit->getString() : "");
    if (!title) return false;
    title->setPosition(win.width / 2, win.height - perType(kLayout.titleBelowTop));
    addChild(title);

    boxes_ = engine::EngineArray::create();
    if (!boxes_) return false;
    const float x0 = resNumber(kLayout.firstBoxX);
    const float spacing = resNumber(kLayout.boxSpacing);
    const float y = win.height - perType(kLayout.boxBelowTop);
    // Before resNumber is applied the boxes stand at x = 224, 384, 544 and so on, all at the same
    // height.
    for (int i = 0; i < GiftBoxSprite::kBoxCount; ++i) {
        GiftBoxSprite* box = GiftBoxSprite::createWithNormal(this, &PickGiftBoxLayer::giftBoxAction, i);
        if (!box) return false;
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(x0 + spacing * static_cast<float>(i), y);
        addChild(box);
        boxes_->addObject(box);
    }

    // Reported once the overlay is built, before showInNode has put it on screen.
    giftBoxEvent("Display_PickGiftBox");

    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Claiming every touch, together with swallowing, keeps taps from reaching what lies beneath the
// overlay.
bool PickGiftBoxLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

GiftBoxSprite* PickGiftBoxLayer::getBox(int index) const {
    if (!boxes_ || index < 0) return nullptr;
    return boxes_->objectAtIndexAs<GiftBoxSprite>(static_cast<std::size_t>(index));
}

// Does nothing for a null node or when the overlay already has a parent, since a node can have
// only one.
void PickGiftBoxLayer::showInNode(engine::Node* node, int z) {
    if (isShowing_ || isDismissing_ || !node || getParent()) return;
    isShowing_ = true;
    const Size win = winSize();
    // The window centre is converted into the node's own space, so the overlay covers the window
    // even if the node is moved.
    setPosition(node->convertToNodeSpace({win.width / 2, win.height / 2}));
    node->addChild(this, z);
    shadow_->setOpacity(0);
    shadow_->runAction(engine::FadeTo::create(kShowDuration, kShadowOpacity));
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kShowDuration), engine::CallFunc::create([this] {
                                      engine::Ref<PickGiftBoxLayer> keep(this);
                                      showActionDone();
                                  })}));
}

void PickGiftBoxLayer::showActionDone() {
    shadow_->setOpacity(kShadowOpacity);
    isShowing_ = false;
}

// A call during the fade-in is dropped, not queued, so the caller must repeat it once
// showActionDone has run.
void PickGiftBoxLayer::dismiss() {
    if (isShowing_ || isDismissing_ || !getParent()) return;
    isDismissing_ = true;
    shadow_->runAction(engine::FadeTo::create(kDismissDuration, 0));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kDismissDuration), engine::CallFunc::create([this] {
             engine::Ref<PickGiftBoxLayer> keep(this);
             dismissActionDone();
         })}));
}

void PickGiftBoxLayer::dismissActionDone() {
    isDismissing_ = false;
    // Cleared before removal, so the delegate is not called again from an overlay that has gone.
    delegate_ = nullptr;
    // The parent lets go here; the overlay lives until the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void PickGiftBoxLayer::giftBoxAction(engine::EngineObject* sender) {
    auto* item = engine::objectCast<engine::MenuItem>(sender);
    if (!item) return;
    // While the overlay comes in its delegate could not close it, and the pick
    // would stay live under the opened box; while it goes it has been answered.
    if (isShowing_ || isDismissing_) return;
    // The delegate may drop the last reference to the overlay during its callback; this one holds
    // it until the method returns.
    engine::Ref<PickGiftBoxLayer> keep(this);
    GameSound::sharedGameSound()->playEffect(SoundEffectRotate, false);
    const int touched = item->getTag();
    // The tapped box does not decide the bonus: the draw picks a box by weight, and the tapped tag
    // is only carried along on it.
    GiftBoxSprite* drawn = getBox(randomBonus());
    if (!drawn) return;
    drawn->setTouchedIndex(touched);
    if (delegate_)
        delegate_->pickGiftBoxLayerSelectedItemAction(drawn->getTouchedIndex(), drawn->getBonusNum());
}

// Lays the weights end to end as ranges and returns the index of the box whose range holds r.
// Weights 5, 3 and 2 would give 1..5, 6..8 and 9..10, so r = 7 draws the second box. A box of
// weight 0 gets an end below its start and is never drawn. The result is -1 when no range matches,
// which getBox turns into null and giftBoxAction into no pick.
int PickGiftBoxLayer::randomBonus() {
    if (!boxes_) return -1;
    int sum = 0;
    for (engine::EngineObject* o : *boxes_) {
        auto* box = engine::objectCast<GiftBoxSprite>(o);
        if (!box) continue;
        box->setStartNum(sum + 1);
        sum += box->getWeight();
        box->setEndNum(sum);
    }
    const int r = orvantis::OVRandomHelper::randomIntBetween(1, sum + 1);
    for (engine::EngineObject* o : *boxes_) {
        auto* box = engine::objectCast<GiftBoxSprite>(o);
        if (box && box->getStartNum() <= r && r <= box->getEndNum()) return box->getIndexID();
    }
    return -1;
}
