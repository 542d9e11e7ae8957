// The board's merge chains and the largest jewel's explosion.
#include <algorithm>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/board/JewelLayer.h"
#include "play/board/JewelMergePath.h"
#include "play/board/JewelMoveAction.h"

using engine::EngineDictionary;
using engine::Ref;
using engine::Vec2;

namespace {
// Seconds between one member of a merging group and the next. It spaces both the particle bursts
// and the waits before flight.
constexpr float kStagger = 0.05f;
// Slightly shorter than the 0.11 + 0.16 = 0.27 s pop of a new jewel, so the next check can start
// while that pop is still ending.
constexpr float kRecheckDelay = 0.23f;
constexpr const char* kShadowFrame = "GameLayer/jewelShadow.png";
} // namespace

// Moves a jewel from the queue of cells still to be examined (fixJewelData_) into the current
// group (fillJewelSprite_). A jewel without a sprite leaves the queue too but is not counted in
// the group.
void JewelLayer::addMember(JewelData* jewel) {
    const std::string key = jewel->getKey();
    if (auto* sprite = jewelsSprite_->objectForKey(key)) fillJewelSprite_->setObject(sprite, key);
    fixJewelData_->removeObjectForKey(key);
}

// Collects the jewels connected to this one through cell sides, not diagonals. The group
// dictionary doubles as the visited set, which is what ends the recursion.
void JewelLayer::floodFill(JewelData* jewel) {
    const int x = jewel->getPosX();
    const int y = jewel->getPosY();
    const int around[4][2] = {{x, y + 1}, {x, y - 1}, {x - 1, y}, {x + 1, y}}; // up, down, left, right
    std::vector<Ref<JewelData>> joined;
    for (const auto& cell : around) {
        JewelData* next = game_->getJewel(cell[0], cell[1]);
        if (!next || !jewel->checkSame(next)) continue;
        const std::string key = next->getKey();
        if (fillJewelSprite_->containsKey(key)) continue;
        // A record without its board sprite does not join.
        if (!jewelsSprite_->objectForKey(key)) continue;
        // Every matching neighbour is entered before the recursion starts, so a branch that comes
        // round to the same cell finds it already taken.
        addMember(next);
        joined.emplace_back(next);
    }
    for (const Ref<JewelData>& next : joined)
        floodFill(next.get());
}

// Examines queued jewels until one starts a merge or the queue is empty. A merge returns at once
// and the chain resumes here by timer, once the upgraded jewel has been queued. An initially empty
// queue does nothing, so it does not end a move.
void JewelLayer::checkMerged() {
    if (!game_ || !fixJewelData_) return;
    Ref<JewelLayer> keep(this);
    bool first = true;
    for (;;) {
        const std::vector<engine::DictKey> keys = fixJewelData_->keys();
        if (keys.empty()) {
            if (first) return;
            break;
        }
        first = false;
        Ref<JewelData> pivot(fixJewelData_->objectForKeyAs<JewelData>(keys[0]));
        // Of the first two queued jewels the smaller value goes first. With 2 and 3 queued, a
        // merge of the 2s makes a 3 that can then join the waiting 3; equal values keep the first
        // key.
        if (keys.size() > 1) {
            JewelData* second = fixJewelData_->objectForKeyAs<JewelData>(keys[1]);
            if (second && (!pivot || second->getValue() < pivot->getValue())) pivot = second;
        }
        // An entry that holds no jewel record must leave the queue here, or the loop would pick it
        // again forever.
        if (!pivot) {
            fixJewelData_->removeObjectForKey(keys[0]);
            continue;
        }
        fillJewelSprite_->removeAllObjects();
        addMember(pivot.get());
        floodFill(pivot.get());
        // The magic jewel never merges: the check has no step for it.
        if (fillJewelSprite_->count() >= 3 && pivot->getValue() < JewelsValueMagic) {
            // Jewels still in the queue stay there and are examined when the chain comes back to
            // checkMerged.
            eliminateJewelsCanMerged(pivot.get());
            return;
        }
        // The members of a group that is too small have already left the queue through addMember,
        // so each pass shortens it and the loop ends.
        fillJewelSprite_->removeAllObjects();
        if (fixJewelData_->count() == 0) break;
    }

    // End of the move: no group left and nothing waiting to be examined.
    isGameOver_ = game_->checkGameOver();
    if (!isGameOver_) {
        // Still set from the first merge of this move. A move that merged nothing skips the result
        // report and goes straight to the next piece.
        if (isMerging_) {
            const EliminatedAttrbute result = result_;
            if (delegate_) delegate_->jewelLayerDidEliminateJewels(result);
            resetEliminateState();
        }
        // The next piece is set up before the move is reported done, so the host can already find
        // it during that report.
        showNextSequenceWaitingJewels();
        if (delegate_) delegate_->jewelLayerDidActionDone();
    } else {
        gameOver();
    }
}

// The path is worked out from the current group, so this must be called before fillJewelSprite_ is
// emptied.
engine::PointArray* JewelLayer::getTargetPointArray(int x, int y, int px, int py, JewelsValue value) const {
    return JewelMergePath::targetPointArray(fillJewelSprite_.get(), x, y, px, py, value, gameTileSize_);
}

// Starts one merge into the pivot's cell. The records and dictionary entries go at once, while the
// sprites stay on the board until their own actions remove them; scoring and the new jewel follow
// by timer.
void JewelLayer::eliminateJewelsCanMerged(JewelData* pivotData) {
    // Keeps the pivot's record alive, since the loop below removes it from the game.
    Ref<JewelData> pivot(pivotData);
    const int px = pivot->getPosX();
    const int py = pivot->getPosY();
    const JewelsValue v = pivot->getValue();
    const std::string pivotKey = pivot->getKey();
    const int n = static_cast<int>(fillJewelSprite_->count());

    if (game_->getIsGuiding() && delegate_) delegate_->jewelLayerEliminateJewelsCanMerged();
    result_.mergedCount += 1;
    // False on the first merge of a move, so three merges in a row leave comboCount at 0, 1 and 2.
    // The game's own combo counter rises once per move, at the second merge.
    if (isMerging_) {
        if (result_.comboCount == 0) game_->addOperationCombeCount(1);
        result_.comboCount += 1;
        if (delegate_) delegate_->jewelLayerSeriesOfEliminated(POS{px, py}, result_.comboCount);
    }
    isMerging_ = true;

    const float ratio = gameTileSize_ > 0 ? flightConstant_ / gameTileSize_ : 0;
    const Vec2 target = positionWithPos(px, py);
    float longest = 0;
    const std::vector<EngineDictionary::Entry> group = fillJewelSprite_->entries();
    // The pivot was found first and is handled last.
    for (int i = n - 1, k = 0; i >= 0; --i, ++k) {
        // i runs down the group while k counts up. In a group of four, the pivot (i = 0) has k = 3
        // and starts after 0.15 s.
        const EngineDictionary::Entry& e = group[static_cast<std::size_t>(i)];
        Ref<JewelSprite> sprite(engine::objectCast<JewelSprite>(e.object.get()));
        if (!sprite) continue;
        const float start = static_cast<float>(k) * kStagger;
        if (e.key.strKey() == pivotKey) {
            const float w = (v == JewelsValueMax ? 0.4f : 0.34f) * ratio;
            // Timed from now and not from the pivot's start, so the effect appears before the
            // pivot sprite goes at start + w. The captured reference keeps the sprite valid until
            // then.
            runAfter(w, [this, sprite] { showMergeParticle(sprite.get()); });
            sprite->setMoveDirection(MoveDirectionNone);
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start), engine::CallFuncN::create([](engine::Node* node) {
                     static_cast<JewelSprite*>(node)->showShadow();
                 }),
                 engine::DelayTime::create(w), engine::RemoveSelf::create()}));
        } else {
            const int x = sprite->getPosX();
            const int y = sprite->getPosY();
            engine::PointArray* path = getTargetPointArray(x, y, px, py, v);
            sprite->setMoveDirection(JewelMergePath::firstStepDirection(path, x, y, gameTileSize_));
            // k + i is n - 1 for every member, which equals the two waits in the sequence below.
            // In a group of four each flight begins after 0.15 s, though the particle bursts are
            // staggered.
            sprite->setDelayTimes(static_cast<float>(k + i) * kStagger);
            const float distance = positionWithPos(x, y).distance(target);
            // The time falls as the distance grows: a member two cells away in a straight line
            // takes half as long as a direct neighbour. The longest flight is therefore that of
            // the nearest member.
            const float duration = distance > 0 ? flightConstant_ / distance : 0;
            longest = std::max(longest, duration);
            engine::FiniteTimeAction* flight = path ? JewelMoveAction::create(duration, path) : nullptr;
            // Without a path the sprite waits out the same time in place, so it is still removed
            // on schedule.
            if (!flight) flight = engine::DelayTime::create(duration);
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start), engine::CallFuncN::create([](engine::Node* node) {
                     static_cast<JewelSprite*>(node)->showEliminateParticle();
                 }),
                 engine::DelayTime::create(static_cast<float>(i) * kStagger), flight,
                 engine::RemoveSelf::create()}));
        }
        jewelsSprite_->removeObjectForKey(e.key);
        game_->removeJewelForKey(e.key.strKey());
    }
    fillJewelSprite_->removeAllObjects();
    result_.eliminatedCount += n;
    result_.posX = px;
    result_.posY = py;

    Ref<JewelEliminateParam> param(JewelEliminateParam::create());
    if (!param) return;
    param->setValue(v);
    param->setNumber(n);
    param->setPosX(px);
    param->setPosY(py);
    // Leaves out the staggered waits, so the next step begins before the flights have ended. A
    // longest flight of 0.4 s gives 0.15 s, or 0.1 s for largest jewels; short flights are held at
    // zero.
    const float delay = std::max(longest - (v == JewelsValueMax ? 0.3f : 0.25f), 0.0f);
    runAfter(delay, [this, param] { didEliminateJewelsMerged(param.get()); });
}

// Second half of a merge. Scores add up over the chain, while the value is overwritten and ends as
// that of the last merge.
void JewelLayer::didEliminateJewelsMerged(JewelEliminateParam* param) {
    if (!param || !game_) return;
    Ref<JewelLayer> keep(this);
    result_.score += GameData::getScoreForJewels(param->getValue(), param->getNumber());
    result_.value = param->getValue();
    if (param->getValue() == JewelsValueMax)
        eliminateJewelsOnMaxRange(param);
    else
        produceNextLevelJewels(param);
}

// Puts one jewel of the next value in the pivot's cell and queues it, which is what lets a chain
// go on. isMerging_ stays set, so a further merge counts as a combo.
void JewelLayer::produceNextLevelJewels(JewelEliminateParam* param) {
    const int px = param->getPosX();
    const int py = param->getPosY();
    const JewelsValue next = static_cast<JewelsValue>(param->getValue() + 1);
    const std::string key = JewelData::keyFromPos(px, py);
    game_->removeJewelForKey(key);
    game_->setEnableMaxValueType(next);
    jewelsSprite_->removeObjectForKey(key);
    game_->produceNextLevelJewel(next, px, py);
    JewelData* data = game_->getJewel(px, py);
    if (!data) return;
    if (JewelSprite* sprite = JewelSprite::createWithData(data)) {
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(positionWithPos(px, py));
        sprite->setScale(0.2f);
        jewelsSprite_->setObject(sprite, key);
        board_->addChild(sprite, 3);
        sprite->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.11f, 1.2f), engine::ScaleTo::create(0.16f, 1.0f)}));
    }
    fixJewelData_->setObject(data, key);
    runAfter(kRecheckDelay, [this] { checkMerged(); });
}

void JewelLayer::jewelsOnMaxRangeShadow(int px, int py) {
    for (int y = py + 1; y >= py - 1; --y) {
        for (int x = px - 1; x <= px + 1; ++x) {
            // Cells off the board have no tile and are skipped: a corner gets four shadows, an
            // inner cell nine.
            if (!tileSprites_->containsKey(TileSprite::keyFromPos(x, y))) continue;
            engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(kShadowFrame);
            if (!shadow) continue;
            shadow->setAnchorPoint({0.5f, 0.5f});
            shadow->setPosition(positionWithPos(x, y));
            shadow->setScale(maxShadowScale_);
            shadow->setOpacity(150);
            board_->addChild(shadow, 4);
            shadow->runAction(
                engine::Sequence::create({engine::FadeTo::create(0.4f, 0), engine::RemoveSelf::create()}));
        }
    }
}

// Clears the 3 x 3 block around the merge and ends the chain without going back to checkMerged.
// The pivot's own cell is already empty, so the sum covers just the jewels caught around it.
void JewelLayer::eliminateJewelsOnMaxRange(JewelEliminateParam* param) {
    Ref<JewelLayer> keep(this);
    Ref<JewelEliminateParam> hold(param);
    const int px = param->getPosX();
    const int py = param->getPosY();
    jewelsOnMaxRangeShadow(px, py);
    int sum = 0;
    for (int y = py + 1; y >= py - 1; --y) {
        for (int x = px - 1; x <= px + 1; ++x) {
            const std::string key = JewelData::keyFromPos(x, y);
            // Looks up a tile with a jewel key, so both key formats must stay identical.
            if (!tileSprites_->containsKey(key)) continue;
            Ref<JewelSprite> sprite(jewelsSprite_->objectForKeyAs<JewelSprite>(key));
            if (!sprite) continue;
            sum += sprite->getValue();
            sprite->removeSelf();
            jewelsSprite_->removeObjectForKey(key);
            game_->removeJewelForKey(key);
        }
    }
    if (param->getGainScore()) {
        // The summed values are passed as the number of jewels of JewelsValue1: caught jewels of
        // 2, 3 and 5 count as ten of them.
        result_.score += GameData::getScoreForJewels(JewelsValue1, sum);
        result_.posX = px;
        result_.value = JewelsValueMax;
        result_.explosionCount += 1;
        result_.posY = py;
        const EliminatedAttrbute result = result_;
        if (delegate_) delegate_->jewelLayerDidEliminateJewels(result);
        // Cleared now and not with the delayed next piece, so the next move starts with no combo
        // or score carried over.
        resetEliminateState();
        if (DataSource* source = DataSource::sharedDataSource())
            if (GameUser* user = source->getGameUser()) user->setIsFirstPalyGame(false);
        if (game_) game_->setIsFirstPlay(false);
        runAfter(1.3f, [this] { showNextSequenceWaitingJewels(); });
    } else {
        resetEliminateState();
        runAfter(0.8f, [this] { showNextSequenceWaitingJewels(); });
    }
}

// Replaces the waiting piece and closes the move in the record. The old piece goes first, even
// when there is no game.
void JewelLayer::showNextSequenceWaitingJewels() {
    Ref<JewelLayer> keep(this);
    removeWaitingPiece();
    if (!game_) return;
    game_->removeAllWaitingJewels();
    // This guide stage gets no new piece here; the move is closed and the waiting area stays
    // empty.
    if (game_->getIsGuiding() && game_->getGuideType() == GuideTypePlayStage2) {
        game_->endMove();
        return;
    }
    if (game_->getUsingRevokeTools()) {
        game_->showCurWaitingJewelsOfRevoke();
        // Cleared after one use, so the following move creates a fresh piece again.
        game_->setUsingRevokeTools(false);
    } else {
        game_->createJewels();
    }
    // The board has settled with its next piece: saves write the live record again.
    game_->endMove();
    // The new piece starts unturned; the angle left by the previous one must be gone before the
    // piece is built.
    curAngle_ = 0;
    showWaitingJewels();
}

void JewelLayer::showMergeParticle(JewelSprite* pivot) {
    if (!pivot) return;
    const JewelsValue v = pivot->getValue();
    const Vec2 at = positionWithPos(pivot->getPosX(), pivot->getPosY());
    if (v < JewelsValueMax)
        addEffect("Jewel maker", "Jewel maker", at, 4, 0.8f);
    else
        addEffect("BigBang", "BigBang", at, 4, 1.1f);
    // The sound number is one above the value, with a floor of 2: a v of 1 gives 2 and a v of 4
    // gives 5. Values above JewelsValue6 share number 8.
    playMergeEffect(v > JewelsValue6 ? 8 : std::max(2, static_cast<int>(v) + 1));
}

void JewelLayer::stopMergeParticle(engine::Node* node) {
    if (node) node->removeFromParent();
}

void JewelLayer::showEliminateShadow(engine::Node* node) {
    if (auto* sprite = engine::objectCast<JewelSprite>(node)) sprite->showShadow();
}

void JewelLayer::showEliminateParticle(engine::Node* node) {
    if (auto* sprite = engine::objectCast<JewelSprite>(node)) sprite->showEliminateParticle();
}

// Runs in two timed steps: the cells are cleared after 1 s, and at 1.5 s the combo count is reset
// and the board unlocked. The position is copied first, so neither step needs the jewel's record.
void JewelLayer::eliminateMagicJewels(JewelData* jewel) {
    if (!jewel || !game_) return;
    const int x = jewel->getPosX();
    const int y = jewel->getPosY();
    Ref<engine::Node> blast(addEffect("MagicJewel", "MagicJewel_Bomb", positionWithPos(x, y), 4, 1.5f));
    runAfter(1.0f, [this, x, y] {
        // The cell, then up, down, left and right; no score and no flash.
        const int cells[5][2] = {{x, y}, {x, y + 1}, {x, y - 1}, {x - 1, y}, {x + 1, y}};
        for (const auto& cell : cells) {
            const std::string key = JewelData::keyFromPos(cell[0], cell[1]);
            Ref<JewelSprite> sprite(jewelsSprite_->objectForKeyAs<JewelSprite>(key));
            // Empty cells and cells beyond the edge have no sprite and are passed over.
            if (!sprite) continue;
            sprite->removeSelf();
            jewelsSprite_->removeObjectForKey(key);
            game_->removeJewelForKey(key);
        }
    });
    runAfter(1.5f, [this, blast] {
        Ref<JewelLayer> keep(this);
        game_->setMagicJewelComboCount(0);
        checkShowWaitingMagicJewels();
        jewelLayerIsUnlock();
        showRotationCircle();
        if (delegate_) delegate_->jewelLayerDidEliminateMagicJewels();
        stopMergeParticle(blast.get());
    });
}

// Also stores the answer in isGameOver_; without a game it is false.
bool JewelLayer::checkGameOver() {
    isGameOver_ = game_ && game_->checkGameOver();
    return isGameOver_;
}

// The board is locked before the host hears of the end, and the move is still reported done
// afterwards, as for a move that plays on.
void JewelLayer::gameOver() {
    if (game_) game_->endMove();
    jewelLayerIsLock();
    if (delegate_) delegate_->jewelLayerGameover();
    // The pointer is tested again because the host may have detached itself during the report
    // before.
    if (delegate_) delegate_->jewelLayerDidActionDone();
}

// Must follow each reported result; a leftover isMerging_ would make the first merge of the next
// move count as a combo.
void JewelLayer::resetEliminateState() {
    isMerging_ = false;
    result_ = EliminatedAttrbute{};
}

void JewelLayer::didEliminateJewelsOnMax() {
    const EliminatedAttrbute result = result_;
    if (delegate_) delegate_->jewelLayerDidEliminateJewels(result);
    resetEliminateState();
}

// The direction comes from target minus start: from (1, 2) to (3, 2) the delta is (2, 0).
MoveDirection JewelLayer::getWillMoveToDirection(int x, int y, int px, int py) {
    return moveDirectionForDelta(px - x, py - y);
}

void JewelLayer::playMergeEffect(int number) {
    GameSound::sharedGameSound()->playMergeEffect(number);
}
