// The demo board's scripts and prop pieces: the magic-jewel ring (kind 9), the magic jewel
// (10), the hammer (11) and revoke (12).
#include <vector>

#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "guides/GuidePieces.h"
#include "guides/MagicJewelGuideLayout.h"
#include "guides/MagicJewelGuideNode.h"
#include "kit/foundation/OVResValue.h"

using engine::EngineDictionary;
using engine::Ref;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;

namespace demo = magicjewelguide;

namespace {

// A press of the hand: smaller and a step down, then back.
engine::FiniteTimeAction* handPress() {
    // The move is relative, so the same press works over the prop button and over the centre cell.
    // Spawn runs both parts at once, so a press lasts kPressDuration, not twice that.
    return engine::Spawn::create(
        {engine::ScaleTo::create(demo::kPressDuration, demo::kPressScale),
         engine::MoveBy::create(demo::kPressDuration, {0, -resNumber(demo::kPressStep)})});
}
engine::FiniteTimeAction* handRelease() {
    // Scale returns to an absolute 1, but the move only adds the step back. Press and release must
    // therefore share kPressStep: the revoke hand is never placed again between cycles, and a
    // difference would make it creep a little further each time.
    return engine::Spawn::create(
        {engine::ScaleTo::create(demo::kReleaseDuration, 1.0f),
         engine::MoveBy::create(demo::kReleaseDuration, {0, resNumber(demo::kPressStep)})});
}

} // namespace

// hammersActionDone calls this again in every cycle, so each of the four builders has to cope with
// pieces that already exist. Any other kind gets no prop piece.
void MagicJewelGuideNode::checkShowView() {
    switch (kind_) {
    case GuideTypeGetMagicJewel:
        showMagicJewelProgress();
        break;
    case GuideTypeUseMagicJewel:
        showMagicJewel();
        break;
    case GuideTypeHammers:
        showHammers();
        break;
    case GuideTypeRevoke:
        showRevokeSprite();
        break;
    default:
        break;
    }
}

// Both looks of a button are built at the same propPosition, so swapping them is a matter of
// visibility alone. The board container holds the plate; the returned pointer owns nothing. On a
// missing picture or board the answer is null, which callers check before each use.
engine::Node* MagicJewelGuideNode::buttonWithIcon(const char* iconFrame) {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(kButtonPlateFrame);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconFrame);
    if (!plate || !icon || !boardContainer_) return nullptr;
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(resPoint(demo::kPieces.propPosition));
    icon->setAnchorPoint({0.5f, 0.5f});
    // A child's position counts from its parent's lower left corner, so half the plate's size puts
    // the icon in the middle.
    icon->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(icon, demo::kPieces.iconZ);
    boardContainer_->addChild(plate, demo::kPieces.buttonZ);
    return plate;
}

engine::Sprite* MagicJewelGuideNode::textPicture(const char* frame) {
    engine::Sprite* text = engine::Sprite::createWithSpriteFrameName(frame);
    if (!text || !boardContainer_) return nullptr;
    // Anchored at the top centre, pictures of different heights hang from the same line, which
    // matters for the two hammer texts that replace each other.
    text->setAnchorPoint({0.5f, 1.0f});
    text->setPosition(resPoint(demo::kPieces.textPosition));
    boardContainer_->addChild(text, demo::kPieces.textZ);
    return text;
}

void MagicJewelGuideNode::addPriceTag() {
    // No pointer to the tag is kept, so it can't be found again. Callers add it only in their
    // first-time branch; a call per cycle would stack tags.
    engine::Node* tag = GuidePieces::priceTag(demo::kPieces.priceGap);
    if (!tag || !boardContainer_) return;
    tag->setAnchorPoint({0.5f, 1.0f});
    tag->setPosition(resPoint(demo::kPieces.pricePosition));
    boardContainer_->addChild(tag, demo::kPieces.priceZ);
}

// ---- kind 9: a chain of merges fills the magic-jewel ring ---------------------------------

void MagicJewelGuideNode::showMagicJewelProgress() {
    // A ring from an earlier cycle was hidden with its target still at kRingTarget, so both are
    // put back before the chain fills it again.
    if (ring_) {
        ring_->setVisible(true);
        ring_->setTargetPercentage(0);
        ring_->reloadProgerss();
        return;
    }
    ring_ = MagicJewelProgress::create(0);
    if (!ring_ || !boardContainer_) return;
    // The ring answers through magicJewelProgressParticleDone, and that callback is what carries
    // the kind 9 script on to its end.
    ring_->setDelegate(this);
    ring_->setAnchorPoint({0.5f, 0.5f});
    ring_->setPosition(resPoint(demo::kPieces.propPosition));
    ring_->setScale(demo::kLayout.pieceScale);
    boardContainer_->addChild(ring_.get(), demo::kPieces.ringZ);
}

void MagicJewelGuideNode::showGetMagicJewelFlyParticle(Vec2 start) {
    if (!boardContainer_) return;
    const Vec2 end = ring_ ? ring_->getPosition() : Vec2(0, 0);
    // Duration follows distance, so the particles keep the same average speed along the straight
    // line wherever the merge took place.
    const float flight = start.distance(end) / resNumber(demo::kFlySpeed);
    // Splits the horizontal way into thirds for the curves' control points. From x 100 to x 400 a
    // third is 100, which puts the controls at x 200 and x 300.
    const float third = (end.x - start.x) / 3;
    // Three particles share start, end and flight time: the middle one goes straight, the first
    // and last bend along curves. A particle that can't be created is skipped without holding up
    // the others.
    for (int i = 0; i < 3; ++i) {
        engine::ParticleSystemQuad* particle = engine::ParticleSystemQuad::create(kFlyParticleFile);
        if (!particle) continue;
        particle->setAnchorPoint({0.5f, 0.5f});
        particle->setPosition(start);
        particle->setOpacityModifyRGB(true);
        // Invisible until its turn: the fade of zero length after the stagger delay reveals it.
        // Otherwise the later particles would be seen waiting at the start.
        particle->setOpacity(0);
        boardContainer_->addChild(particle, demo::kPieces.magicJewelZ);
        engine::FiniteTimeAction* path = nullptr;
        if (i == 1) {
            path = engine::MoveTo::create(flight, end);
        } else {
            // The height is a share of start.y measured from the container's bottom, not an offset
            // from the start. Both control points use it.
            const float height = (i == 0 ? demo::kFlyHighControl : demo::kFlyLowControl) * start.y;
            path =
                engine::BezierTo::create(flight, {end, {start.x + third, height}, {end.x - third, height}});
        }
        // The fade begins only after the path has ended, so a particle lives for its stagger, the
        // flight and kFlyFadeShare of the flight again. It then removes itself, and no pointer to
        // it is kept elsewhere.
        particle->runAction(engine::Sequence::create(
            {engine::DelayTime::create(demo::kFlyStagger * static_cast<float>(i)),
             engine::FadeTo::create(0, 255), path, engine::FadeTo::create(flight * demo::kFlyFadeShare, 0),
             engine::CallFuncN::create([](engine::Node* node) {
                 static_cast<engine::ParticleSystemQuad*>(node)->stopSystem();
                 node->removeFromParent();
             })}));
    }
    // Timed on the demo itself from the launch of the first particle, so the ring's turn comes
    // even when a particle failed to load, and it does not wait for the staggered ones.
    runAfter(flight + demo::kRingLead, [this] { showGetMagicJewelParticleDone(); });
}

void MagicJewelGuideNode::showGetMagicJewelParticleDone() {
    if (!ring_) return;
    // The target goes in before the collect effect is started; the end of that effect comes back
    // through the delegate.
    ring_->setTargetPercentage(demo::kRingTarget);
    ring_->showGetMagicJewelParticle();
}

void MagicJewelGuideNode::magicJewelProgressParticleDone() {
    // Hiding is a separate action, so the filled ring stays in view for kRingHideDelay and isn't
    // changed from inside its own callback.
    runAfter(demo::kRingHideDelay, [this] { hiddenMagicJewelProgress(); });
}

void MagicJewelGuideNode::hiddenMagicJewelProgress() {
    // Hidden, not removed, because showMagicJewelProgress reuses it. The board is cleared with or
    // without a ring, so the cycle goes on.
    if (ring_) ring_->setVisible(false);
    eliminateRemainedJewels();
}

// ---- kind 10: the magic jewel clears a plus ------------------------------------------------

void MagicJewelGuideNode::showMagicJewel() {
    // The last cycle left the piece hidden on the centre cell. The hand was hidden by its own flag
    // as well, so showing its parent alone would not bring it back.
    if (magicJewel_) {
        magicJewel_->setPosition(resPoint(demo::kPieces.propPosition));
        magicJewel_->setVisible(true);
        if (hand_) hand_->setVisible(true);
        return;
    }
    JewelData* data = JewelData::create(JewelsValueMagic, 1, 1);
    magicJewel_ = data ? JewelSprite::createWithData(data) : nullptr;
    if (!magicJewel_ || !boardContainer_) return;
    magicJewel_->setAnchorPoint({0.5f, 0.5f});
    magicJewel_->setPosition(resPoint(demo::kPieces.propPosition));
    magicJewel_->setScale(demo::kLayout.pieceScale);
    boardContainer_->addChild(magicJewel_.get(), demo::kPieces.magicJewelZ);
    hand_ = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    if (!hand_) return;
    hand_->setAnchorPoint(demo::kPieces.handAnchor);
    // As a child of the jewel the hand rides along with its move and takes its scale, so it needs
    // no action of its own. Its position is in the jewel's coordinates.
    hand_->setPosition(magicJewel_->getContentSize().width / 2, magicJewel_->getContentSize().height / 2);
    magicJewel_->addChild(hand_.get(), demo::kPieces.magicHandZ);
}

void MagicJewelGuideNode::startMagicJewelAction() {
    // Move and follow-up share one duration, so the swap in magicJewelActionDone happens just as
    // the piece reaches the centre. Cells count from 0, which makes (1, 1) the middle of the 3 x 3
    // board.
    if (magicJewel_) magicJewel_->runAction(engine::MoveTo::create(demo::kMagicJewelMove, cellCentre(1, 1)));
    runAfter(demo::kMagicJewelMove, [this] { magicJewelActionDone(); });
}

void MagicJewelGuideNode::magicJewelActionDone() {
    // The travelling piece is kept for the next cycle, so it is only hidden. A second sprite with
    // the same place and scale takes over as the board's own jewel, and the exchange does not
    // show.
    if (magicJewel_) magicJewel_->setVisible(false);
    if (hand_) hand_->setVisible(false);
    JewelData* data = JewelData::create(JewelsValueMagic, 1, 1);
    JewelSprite* sprite = data ? JewelSprite::createWithData(data) : nullptr;
    if (!sprite || !boardContainer_) return;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(cellCentre(1, 1));
    sprite->setScale(demo::kLayout.pieceScale);
    boardContainer_->addChild(sprite, demo::kPieces.placedMagicZ);
    // Sprite and data are stored under the same key, which keeps the two tables in step for this
    // cell. Both entries must exist before the delayed checkMerged runs.
    spriteTable_->setObject(sprite, data->getKey());
    checkTable_->setObject(data, data->getKey());
    runAfter(demo::kMagicJewelCheckDelay, [this] { checkMerged(); });
}

// ---- kind 11: the hammer smashes the centre jewel -----------------------------------------

void MagicJewelGuideNode::showHammers() {
    // hammerButton_ stands for the whole set: buttons, texts and price tag are built together
    // once, and later calls only reset what is visible.
    if (!hammerButton_) {
        hammerButton_ = buttonWithIcon("BottomLayer/hammer.png");
        hammerSelected_ = buttonWithIcon("BottomLayer/hammerSelected.png");
        // Without cascading, a fade of the plate would leave its icon child at full opacity.
        for (engine::Node* button : {hammerButton_, hammerSelected_})
            if (button) button->setCascadeOpacityEnabled(true);
        hammerText1_ = textPicture("GuideGameLayer/hammers1.png");
        hammerText2_ = textPicture("GuideGameLayer/hammers2.png");
        addPriceTag();
    }
    if (hammerButton_) hammerButton_->setVisible(true);
    if (hammerText1_) hammerText1_->setVisible(true);
    if (hammerSelected_) hammerSelected_->setVisible(false);
    if (hammerText2_) hammerText2_->setVisible(false);
}

void MagicJewelGuideNode::showStartHammerAction() {
    // Must come first: the last cycle left the hand faded, shrunk and a step below the centre
    // cell, since its second press has no release.
    showHandsSprite();
    // startHandsAction starts the hand at once and answers when the first press ends, so the
    // button changes while the finger is down. The smash is counted from that moment, not from the
    // second press; a change to the hand's later durations has to be matched in kSmashDelay.
    runAfter(startHandsAction(), [this] {
        showHammersSelected();
        showHammersOnJewels();
        runAfter(demo::kSmashDelay, [this] { eliminatedHammersForJewels(); });
    });
}

void MagicJewelGuideNode::showHandsSprite() {
    if (!hand_) {
        hand_ = engine::Sprite::createWithSpriteFrameName(kHandFrame);
        if (!hand_ || !boardContainer_) return;
        hand_->setAnchorPoint(demo::kPieces.handAnchor);
        hand_->setRotation(demo::kPieces.handRotation);
        boardContainer_->addChild(hand_.get(), demo::kPieces.handZ);
    }
    hand_->setScale(1.0f);
    hand_->setPosition(resPoint(demo::kPieces.handPosition));
    hand_->setOpacity(255);
    hand_->setVisible(true);
}

float MagicJewelGuideNode::startHandsAction() {
    if (hand_)
        hand_->runAction(
            engine::Sequence::create({engine::DelayTime::create(demo::kHandDelay), handPress(), handRelease(),
                                      engine::MoveTo::create(demo::kHandToCell, cellCentre(1, 1)),
                                      handPress(), engine::FadeOut::create(demo::kHandFade)}));
    // Covers only the wait and the first press, not the whole sequence: a wait of 0.5 s and a
    // press of 0.2 s would give 0.7 s. The answer is the same without a hand, so the script keeps
    // its timing.
    return demo::kHandDelay + demo::kPressDuration;
}

void MagicJewelGuideNode::showHammersSelected() {
    if (hammerSelected_) hammerSelected_->setVisible(true);
    if (hammerText2_) hammerText2_->setVisible(true);
    if (hammerButton_) hammerButton_->setVisible(false);
    if (hammerText1_) hammerText1_->setVisible(false);
}

void MagicJewelGuideNode::showHammersOnJewels() {
    for (const EngineDictionary::Entry& e : spriteTable_->entries())
        if (auto* sprite = engine::objectCast<JewelSprite>(e.object.get())) sprite->showHammer();
}

void MagicJewelGuideNode::eliminatedHammersForJewels() {
    for (const EngineDictionary::Entry& e : spriteTable_->entries())
        if (auto* sprite = engine::objectCast<JewelSprite>(e.object.get())) sprite->hiddenHammer();
    // The button returns to its idle look at the moment of the smash, not at the end of the cycle.
    showHammers();
    showHammersEliminateParticle();
    // The smashed jewel only fades: the next cycle brings it back.
    if (JewelSprite* centre = spriteAt(1, 1)) centre->runAction(engine::FadeTo::create(demo::kJewelFade, 0));
    runAfter(demo::kBackDelay, [this] { hammersActionDone(); });
}

void MagicJewelGuideNode::showHammersEliminateParticle() {
    engine::Armature* effect = engine::Armature::create(demo::kHammerArmature);
    if (!effect || !boardContainer_) return;
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition(cellCentre(1, 1));
    effect->setScale(demo::kLayout.pieceScale);
    boardContainer_->addChild(effect, demo::kLayout.effectZ);
    if (effect->getAnimation()) effect->getAnimation()->play(demo::kHammerSmash, -1, 0);
    // Removal goes by kSmashEffectLife and not by the animation's end, so a longer animation would
    // be cut short unless this time grows with it.
    effect->runAction(engine::Sequence::create(
        {engine::DelayTime::create(demo::kSmashEffectLife), engine::RemoveSelf::create()}));
}

void MagicJewelGuideNode::hammersActionDone() {
    // The smashed sprite was never taken out of the table, so it is found here and a fade-in is
    // enough to restore the board.
    if (JewelSprite* centre = spriteAt(1, 1)) centre->runAction(engine::FadeIn::create(demo::kJewelFade));
    checkShowView();
    runAfter(demo::kNextCycleDelay, [this] { didShowJewels(); });
}

// ---- kind 12: revoke takes the placed jewel back ------------------------------------------

void MagicJewelGuideNode::showRevokeSprite() {
    if (!revokeButton_) {
        revokeButton_ = buttonWithIcon("BottomLayer/revoke.png");
        revokeUnable_ = buttonWithIcon("BottomLayer/revokeUnable.png");
        textPicture("GuideGameLayer/revokeText.png");
        // The hand is placed only in this first-time branch; later cycles rely on press and
        // release cancelling out.
        showHandsSprite();
        addPriceTag();
    }
    if (revokeButton_) revokeButton_->setVisible(true);
    if (revokeUnable_) revokeUnable_->setVisible(false);
}

void MagicJewelGuideNode::showStartRevokeAction() {
    // Each wait is scheduled when the one before it ends, so they add up. With a press ending at
    // 0.7 s and waits of 1 s and 2 s, revokeActionDone would run at 3.7 s.
    runAfter(startRevokeHandsAction(), [this] {
        showRevokeUnableSprite();
        runAfter(demo::kUnableToRevoke, [this] {
            eliminatedRevokeForJewels();
            runAfter(demo::kRevokeToDone, [this] { revokeActionDone(); });
        });
    });
}

float MagicJewelGuideNode::startRevokeHandsAction() {
    // The hand stays where it was built; its trailing wait moves nothing.
    if (hand_)
        hand_->runAction(
            engine::Sequence::create({engine::DelayTime::create(demo::kHandDelay), handPress(), handRelease(),
                                      engine::DelayTime::create(demo::kHandTrailingWait)}));
    return demo::kHandDelay + demo::kPressDuration;
}

void MagicJewelGuideNode::showRevokeUnableSprite() {
    if (revokeUnable_) revokeUnable_->setVisible(true);
    if (revokeButton_) revokeButton_->setVisible(false);
}

void MagicJewelGuideNode::eliminatedRevokeForJewels() {
    // Only the opacity changes; the sprite keeps its table entry and its place on the board.
    if (JewelSprite* centre = spriteAt(1, 1)) centre->runAction(engine::FadeTo::create(demo::kJewelFade, 0));
}

void MagicJewelGuideNode::revokeActionDone() {
    // The next cycle begins before the button is restored. kRevokeRestoreDelay has to stay shorter
    // than the time to that cycle's own press, or the late restore would undo its unable look.
    didShowJewels();
    // Also after a cycle start that waits for the lock.
    runAfter(demo::kRevokeRestoreDelay, [this] { showRevokeSprite(); });
}
