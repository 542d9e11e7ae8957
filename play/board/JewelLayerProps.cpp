// What the board does for the host's props and end moves: hammer, recycle, undo, continue,
// the end-of-game bonus, and the how-to-play board.
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/BezierBy.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVRandomHelper.h"
#include "play/board/JewelLayer.h"

using engine::EngineDictionary;
using engine::Ref;
using engine::Vec2;

// ---- hammer ------------------------------------------------------------------------------

void JewelLayer::showHammerSprite() {
    // Jewels without a sprite of the right type are skipped, and showHammer ignores a sprite that
    // already has its tip, so calling this twice does not stack tips.
    for (const EngineDictionary::Entry& e : jewelsSprite_->entries())
        if (auto* s = engine::objectCast<JewelSprite>(e.object.get())) s->showHammer();
}

void JewelLayer::hiddenHammerSprite() {
    for (const EngineDictionary::Entry& e : jewelsSprite_->entries())
        if (auto* s = engine::objectCast<JewelSprite>(e.object.get())) s->hiddenHammer();
}

// Takes a point in this layer's space and returns true only when a jewel was hit there. A point
// off the board or on an empty cell changes nothing, so the caller can tell a used hammer from a
// missed tap.
bool JewelLayer::touchOnJewelsForHammers(Vec2 point) {
    if (!board_ || !board_->getBoundingBox().containsPoint(point)) return false;
    const POS cell = posWithPositionOnGameBackgound(board_->convertToNodeSpace(convertToWorldSpace(point)));
    const std::string key = JewelData::keyFromPos(cell.x, cell.y);
    // This reference keeps the sprite alive after the dictionary entry is dropped further down.
    Ref<JewelSprite> sprite(jewelsSprite_->objectForKeyAs<JewelSprite>(key));
    if (!sprite) return false;
    sprite->hiddenHammer();
    showHammersEliminateParticle(sprite.get());
    // The sprite outlives its dictionary entry on screen: 0.1 s of delay, then the 0.1 s fade of
    // removeSelf, so it leaves the scene about 0.2 s after the hit.
    sprite->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f),
         engine::CallFuncN::create([](engine::Node* n) { static_cast<JewelSprite*>(n)->removeSelf(); })}));
    // The sprite dictionary and the game's jewels are cleared under the same key in the same call.
    // Dropping only one would leave a sprite without a jewel or a jewel without a sprite.
    jewelsSprite_->removeObjectForKey(key);
    if (game_) game_->removeJewelForKey(key);
    return true;
}

void JewelLayer::showHammersEliminateParticle(JewelSprite* sprite) {
    playEffect(SoundEffectHammers);
    // The jewel's numeric value selects the effect, so a value of 3 plays JewelEliminate3 at the
    // centre of the jewel's cell.
    addEffect("HammerEliminate",
              engine::formatString("JewelEliminate%d", static_cast<int>(sprite->getValue())),
              positionWithPos(sprite->getPosX(), sprite->getPosY()), 4, 0.75f);
}

// ---- recycle -----------------------------------------------------------------------------

void JewelLayer::movingTouchedRecycle() {
    // The scale is truncated to an integer, so the step runs only for a scale from 1 up to just
    // below 2. Once shrunk to 0.7 it truncates to 0, and further move events over the recycle spot
    // do nothing.
    if (!touchedBox_ || static_cast<int>(touchedBox_->getScale()) != 1) return;
    touchedBox_->setScale(0.7f);
    setWaitingJewelSpColor(true);
    isOnRecycle_ = true;
}

void JewelLayer::recoveryOriginState() {
    // The exact comparison works because movingTouchedRecycle sets this very literal. A piece at
    // any other scale was not shrunk by it and is left as it is.
    if (!touchedBox_ || touchedBox_->getScale() != 0.7f) return;
    touchedBox_->setScale(1.0f);
    setWaitingJewelSpColor(false);
    isOnRecycle_ = false;
}

void JewelLayer::cleanStateAndBackToOrigin() {
    recoveryOriginState();
    backToOrigin();
}

// Shrinks and fades the held piece in place of the curved flight used by
// recycledWaitingJewelsAction. Rotation and position adjustment are ended first so that they do
// not compete with the new move.
void JewelLayer::eliminatedWaitingJewels(Vec2 point) {
    finishRotation();
    stopAdjustOffsetPosition();
    const Vec2 target = convertToWorldSpace(point);
    jewelLayerIsLock();
    if (rotationCircleSp_) {
        rotationCircleSp_->stopAllActions();
        rotationCircleSp_->setVisible(false);
    }
    if (touchedBox_) {
        touchedBox_->stopAllActions();
        touchedBox_->runAction(
            engine::Spawn::create({engine::MoveTo::create(0.15f, target),
                                   engine::ScaleTo::create(0.15f, 0.05f), engine::FadeOut::create(0.15f)}));
    }
    // The timer runs on the layer and is set even when no piece is held, so the next pieces still
    // come. It matches the 0.15 s of the three parallel actions.
    runAfter(0.15f, [this] {
        playEffect(SoundEffectRecycled);
        showNextSequenceWaitingJewels();
    });
}

void JewelLayer::recycledWaitingJewelsAction(Vec2 point) {
    if (!touchedBox_) return;
    finishRotation();
    const Vec2 target = convertToWorldSpace(point);
    const Vec2 start = touchedBox_->getPosition();
    jewelLayerIsLock();
    hiddenRotationCircle();
    engine::BezierConfig curve;
    curve.controlPoint_1 = start;
    // The first control point is the start itself, so this one alone bends the curve. From (100,
    // 200) to (300, 50) it is (0.4 * 400, 250) = (160, 250), higher than both ends.
    curve.controlPoint_2 = Vec2(0.4f * (start.x + target.x), start.y + target.y);
    curve.endPosition = target;
    auto* flight =
        engine::Spawn::create({engine::BezierTo::create(0.6f, curve), engine::ScaleTo::create(0.6f, 0.15f)});
    touchedBox_->stopAllActions();
    // Actions still running on the piece are stopped just before, so only the flight moves it. The
    // fade starts after landing and covers 0.6 s to 0.7 s.
    touchedBox_->runAction(engine::Sequence::create(
        {engine::EaseExponentialInOut::create(flight), engine::FadeOut::create(0.1f)}));
    // The sound marks the landing at 0.6 s. The next pieces wait until 0.8 s, when the 0.1 s fade
    // of the old one is over.
    runAfter(0.6f, [this] {
        playEffect(SoundEffectRecycled);
        runAfter(0.2f, [this] { showNextSequenceWaitingJewels(); });
    });
}

// ---- undo and continue -------------------------------------------------------------------

void JewelLayer::revokeAction() {
    // Holds the layer until this method returns, whatever the calls below release.
    Ref<JewelLayer> keep(this);
    finishRotation();
    jewelLayerIsLock();
    // The sprites have to leave the scene before the dictionary is emptied, since the loop finds
    // them through it.
    for (const EngineDictionary::Entry& e : jewelsSprite_->entries())
        if (auto* n = engine::objectCast<engine::Node>(e.object.get())) n->removeFromParent();
    jewelsSprite_->removeAllObjects();
    if (game_) {
        // The order matters: the current waiting jewels are saved before the wipe would lose them,
        // and revokeJewelsData runs after the wipe, so that what it puts back is not cleared
        // again. showJewels follows once the game's data is settled.
        game_->saveCurWaitingJewelsOfRevoke();
        game_->removeAllJewels();
        game_->removeAllWaitingJewels();
    }
    removeWaitingPiece();
    if (game_) game_->revokeJewelsData();
    showJewels();
    runAfter(0.1f, [this] {
        showWaitingJewels();
        if (delegate_) delegate_->jewelLayerRevokeActionDone();
    });
}

void JewelLayer::continueGame() {
    // Goes on only with exactly 25 jewel sprites in place. Otherwise the call ends before the lock
    // and the game-over flag are touched.
    if (!jewelsSprite_ || jewelsSprite_->count() != 25) return;
    const std::vector<EngineDictionary::Entry> sprites = jewelsSprite_->entries();
    const int index = orvantis::OVRandomHelper::randomIntBetween(0, static_cast<int>(sprites.size()));
    auto* chosen = engine::objectCast<JewelSprite>(sprites[static_cast<std::size_t>(index)].object.get());
    if (!chosen) return;
    const int x = chosen->getPosX();
    const int y = chosen->getPosY();
    jewelLayerIsLock();
    setIsGameOver(false);
    addEffect("BigBang", "BigBang", positionWithPos(x, y), 3, 1.1f);
    playMergeEffect(8);
    Ref<JewelEliminateParam> param(JewelEliminateParam::create());
    if (!param) return;
    param->setPosX(x);
    param->setPosY(y);
    param->setNumber(0);
    param->setValue(JewelsValueMax);
    param->setGainScore(false);
    // The parameter is captured by a counted reference, so it survives the 0.3 s until the
    // elimination starts at the chosen cell. It carries JewelsValueMax with score gain switched
    // off.
    runAfter(0.3f, [this, param] { eliminateJewelsOnMaxRange(param.get()); });
}

// ---- end-of-game bonus -------------------------------------------------------------------

bool JewelLayer::checkLastBonus() {
    // Stores the answer in isLastBonus_, which showLastBonus reads, so this has to run first.
    if (!game_ || !game_->getJewels()) return false;
    isLastBonus_ = game_->checkLastBonus();
    return isLastBonus_;
}

// Gives each JewelsValueMax sprite its own 0.2 s slot. With three of them the pulses start at 0,
// 0.2 and 0.4 s, the delegate hears of them at 0.1, 0.3 and 0.5 s, and the closing call comes at
// 0.6 + 1.2 = 1.8 s. Without a bonus the closing call comes at once, so the delegate can wait for
// it in both cases.
void JewelLayer::showLastBonus() {
    if (!isLastBonus_) {
        if (delegate_) delegate_->jewelLayerLastBonusActionDone();
        return;
    }
    float t = 0;
    for (const EngineDictionary::Entry& e : jewelsSprite_->entries()) {
        Ref<JewelSprite> sprite(engine::objectCast<JewelSprite>(e.object.get()));
        if (!sprite || sprite->getValue() != JewelsValueMax) continue;
        EliminatedAttrbute bonus{};
        bonus.score = JewelsValueMax;
        bonus.posX = sprite->getPosX();
        bonus.posY = sprite->getPosY();
        // The captured reference keeps the sprite alive until its slot comes, even if the
        // dictionary lets go of it meanwhile.
        runAfter(t, [this, sprite] { jewelLastBonusAction(sprite.get()); });
        runAfter(t + 0.1f, [this, bonus] {
            if (delegate_) delegate_->jewelLayerLastBonusOfMaxJewels(bonus);
        });
        t += 0.2f;
    }
    runAfter(t + 1.2f, [this] {
        if (delegate_) delegate_->jewelLayerLastBonusActionDone();
    });
}

void JewelLayer::jewelLastBonusAction(JewelSprite* sprite) {
    addEffect("DiamondBonusPop", "DiamondBonusPop", positionWithPos(sprite->getPosX(), sprite->getPosY()), 4,
              1.0f);
    sprite->lastBonusAction();
}

// ---- how-to-play board -------------------------------------------------------------------

void JewelLayer::updateTileState(GuideTypes type) {
    if (type != GuideTypePlayStage1 && type != GuideTypePlayStage2) return;
    for (const EngineDictionary::Entry& e : tileSprites_->entries()) {
        auto* tile = engine::objectCast<TileSprite>(e.object.get());
        if (!tile) continue;
        const int x = tile->getPosX();
        const int y = tile->getPosY();
        // Stage 1 uses cells (1, 3), (2, 3) and (3, 3), and stage 2 adds (2, 2).
        // checkFitIntoForGuide expects its jewels at (2, 3) and (2, 2), so the two methods must
        // change together.
        const bool used = (y == 3 && x >= 1 && x <= 3) || (type == GuideTypePlayStage2 && x == 2 && y == 2);
        if (!used) tile->setGuideState();
    }
}

// Accepts only the guide's one right placement: the 4 over cell (2, 3) and, for a piece of two or
// more jewels, the 5 over (2, 2). Only the first jewel of each value counts, and a piece without a
// 4 fails.
bool JewelLayer::checkFitIntoForGuide() const {
    if (!touchedBox_) return false;
    const int n = static_cast<int>(waitingJewelSprite_->count());
    bool hasFour = false, hasFive = false;
    POS four{}, five{};
    for (const EngineDictionary::Entry& e : waitingJewelSprite_->entries()) {
        auto* s = engine::objectCast<JewelSprite>(e.object.get());
        if (!s) continue;
        if (s->getValue() == JewelsValue4 && !hasFour) {
            four = cellOfPieceJewel(touchedBox_.get(), s);
            hasFour = true;
        } else if (s->getValue() == JewelsValue5 && !hasFive) {
            five = cellOfPieceJewel(touchedBox_.get(), s);
            hasFive = true;
        }
    }
    if (!hasFour) return false;
    const bool fourOk = four == POS{2, 3};
    if (n < 2) return fourOk;
    return fourOk && hasFive && five == POS{2, 2};
}
