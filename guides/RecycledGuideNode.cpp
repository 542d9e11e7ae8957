/*
 * Plays a looping demonstration in which a hand presses a button and a jewel flies into it. init
 * lays out the fixed pictures once, then starts the first pass with showJewelSprite(nullptr). Each
 * pass makes a new jewel and a new hand and queues two delayed calls: one plays the armature, the
 * other calls showJewelSprite again with the jewel just made. That jewel tells the next pass what
 * to remove and which value to show. A piece that can't be created is left out and the loop goes
 * on.
 */
#include "guides/RecycledGuideNode.h"

#include "engine/actions/BezierBy.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineString.h"
#include "guides/GuideDelayedCall.h"
#include "guides/GuidePieces.h"
#include "kit/foundation/OVResValue.h"

using engine::Vec2;
using orvantis::resNumber;
using orvantis::resSize;

namespace {

// Lengths in units of the 768-wide art; the node's height H is measured down from its top.
struct Layout {
    engine::Size size;
    float titleBelowTop, pictureBelowTop, descriptionBelowTop;
    Vec2 priceFromTopLeft; // x from the left, y below the top
    float priceGap;
    float buttonX;     // the button from the left, the waiting jewel as far from the right
    float rowBelowTop; // the button's and the jewel's row
    Vec2 handAnchor;
    float handStartScale;
    int textZ, priceZ, recyclerZ, buttonZ, jewelZ, handZ;
};
// With a height of 605 the title's y is 605 - 82 = 523 and the row's is 605 - 338 = 267. The
// button's x is 172, the jewel's 600 - 172 = 428. In the row the jewel (2) passes over the button
// (1) but under the recycler (3), with the hand (4) on top.
constexpr Layout kLayout{{600, 605},    82,   198, 552, {123, 395}, 10, 172, 338,
                         {0.05f, 1.0f}, 1.3f, 1,   2,   3,          1,  2,   4};

// One pass of the flying jewel and the hand, in seconds.
struct Pass {
    float fadeIn, wait, arc, shrink;
    float arcHeightShare; // the second control point's height over the row's
    float handPress, handPressScale, handWait, handFade;
    float recyclerDelay;
};
// The jewel needs 0.3 + 0.7 + 1.0 = 2.0 s, which must match kPassDuration, or the next pass cuts
// its flight short or leaves a gap. The hand is gone after 0.5 + 0.3 + 0.3 = 1.1 s, and the
// recycler starts at 1.3 s, while the jewel is in the air.
constexpr Pass kPass{0.3f, 0.7f, 0.8f, 1.0f, 1.5f, 0.5f, 0.8f, 0.3f, 0.3f, 1.3f};

constexpr const char* kTitleFrame = "GuideGameLayer/recycledBigIcon.png";
constexpr const char* kPictureFrame = "GuideGameLayer/recycled.png";
constexpr const char* kDescriptionFrame = "GuideGameLayer/recycledDes.png";
constexpr const char* kButtonFrame = "BottomLayer/recycledBg.png";
constexpr const char* kHandFrame = "CommonResources/hands.png";

} // namespace

RecycledGuideNode* RecycledGuideNode::create() {
    return engine::createDefault<RecycledGuideNode>();
}

engine::Sprite* RecycledGuideNode::addPicture(const char* frame, Vec2 position, Vec2 anchor, int z) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (!picture) return nullptr;
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    addChild(picture, z);
    return picture;
}

bool RecycledGuideNode::init() {
    if (!engine::Node::init()) return false;
    const Layout& l = kLayout;
    setContentSize(resSize(l.size));
    // Lets a fade of the whole node reach its pictures.
    setCascadeOpacityEnabled(true);
    setAnchorPoint({0.5f, 0.5f});
    // Must come before Armature::create below, which looks the armature up by name.
    GuidePieces::loadArmatureFile(kArmatureFile);

    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const Vec2 centre{0.5f, 0.5f};
    addPicture(kTitleFrame, {W / 2, H - resNumber(l.titleBelowTop)}, centre, l.textZ);
    addPicture(kPictureFrame, {W / 2, H - resNumber(l.pictureBelowTop)}, centre, l.textZ);
    addPicture(kDescriptionFrame, {W / 2, H - resNumber(l.descriptionBelowTop)}, centre, l.textZ);
    if (engine::Node* price = GuidePieces::priceTag(l.priceGap)) {
        price->setAnchorPoint({0, 1.0f});
        price->setPosition(resNumber(l.priceFromTopLeft.x), H - resNumber(l.priceFromTopLeft.y));
        addChild(price, l.priceZ);
    }

    const Vec2 button{resNumber(l.buttonX), H - resNumber(l.rowBelowTop)};
    recycler_ = engine::Armature::create(kArmatureName);
    if (recycler_) {
        recycler_->setAnchorPoint(centre);
        recycler_->setPosition(button);
        addChild(recycler_, l.recyclerZ);
    }
    addPicture(kButtonFrame, button, centre, l.buttonZ);

    showJewelSprite(nullptr);
    return true;
}

void RecycledGuideNode::showJewelSprite(engine::Sprite* previous) {
    const Layout& l = kLayout;
    const Pass& p = kPass;
    if (previous) {
        previous->removeFromParent();
        jewelValue_ = jewelValue_ == 4 ? 5 : 4;
    } else {
        jewelValue_ = 4;
    }
    // Keeps getJewel from returning a removed sprite if the new one can't be created.
    if (jewel_ == previous) jewel_ = nullptr;

    const float W = getContentSize().width;
    const float row = getContentSize().height - resNumber(l.rowBelowTop);
    const Vec2 start{W - resNumber(l.buttonX), row};
    const Vec2 button{resNumber(l.buttonX), row};
    // The delayed call below captures this reference, so the jewel is still valid when the next
    // pass removes it. If it is null, the next pass starts at 4 again.
    engine::Ref<engine::Sprite> jewel(engine::Sprite::createWithSpriteFrameName(
        engine::formatString("GameLayer/jewel%d.png", jewelValue_)));
    if (jewel) {
        jewel->setAnchorPoint({0.5f, 0.5f});
        jewel->setPosition(start);
        jewel->setOpacity(0);
        addChild(jewel.get(), l.jewelZ);
        // Arc and shrink start together after 1 s; the arc ends at 1.8 s and the shrink at 2 s, so
        // the jewel vanishes on the button.
        jewel->runAction(engine::Sequence::create(
            {engine::FadeIn::create(p.fadeIn), engine::DelayTime::create(p.wait),
             engine::Spawn::create(
                 {engine::BezierTo::create(p.arc, {button, start, {W / 2, p.arcHeightShare * row}}),
                  engine::ScaleTo::create(p.shrink, 0)})}));
        jewel_ = jewel.get();
    }

    // The anchor near the hand's top left corner sits on the button's centre, so scaling from 1.3
    // to 0.8 presses towards that point.
    if (engine::Sprite* hand = addPicture(kHandFrame, button, l.handAnchor, l.handZ)) {
        hand->setScale(l.handStartScale);
        hand->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(p.handPress, p.handPressScale), engine::DelayTime::create(p.handWait),
             engine::FadeOut::create(p.handFade), engine::RemoveSelf::create()}));
    }

    GuideDelayedCall::runAfter(this, p.recyclerDelay, [this] { playRecycledAction(); });
    // The next pass starts when this jewel's flight has ended.
    GuideDelayedCall::runAfter(this, kPassDuration, [this, jewel] { showJewelSprite(jewel.get()); });
}

void RecycledGuideNode::playRecycledAction() {
    if (recycler_ && recycler_->getAnimation()) recycler_->getAnimation()->play(kArmatureName, -1, 0);
}
