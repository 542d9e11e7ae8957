// The demo board: its board, its cut-down rules and its cycle. The kinds' scripts and prop
// pieces are in MagicJewelGuideScripts.cpp.
#include "guides/MagicJewelGuideNode.h"

#include <algorithm>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Armature.h"
#include "guides/GuideDelayedCall.h"
#include "guides/MagicJewelGuideLayout.h"
#include "kit/foundation/OVResValue.h"
#include "play/board/JewelMergePath.h"
#include "play/board/JewelMoveAction.h"
#include "play/board/TileSprite.h"

using engine::EngineDictionary;
using engine::Ref;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace demo = magicjewelguide;

MagicJewelGuideNode* MagicJewelGuideNode::create(GuideTypes kind) {
    return engine::createWith<MagicJewelGuideNode>([kind](MagicJewelGuideNode* n) { return n->init(kind); });
}

MagicJewelGuideNode::~MagicJewelGuideNode() {
    // The ring calls back through its delegate; clearing it keeps a ring that is still held
    // elsewhere from reaching a destroyed node.
    if (ring_) ring_->setDelegate(nullptr);
}

// Builds the title, the 3 by 3 board and the first set of jewels, and schedules the first cycle
// start. It fails without the game data, one of the tables or the board container; a missing title
// or tile is just left out. The game data is filled for the kind before showJewels reads it.
bool MagicJewelGuideNode::init(GuideTypes kind) {
    if (!engine::Node::init()) return false;
    kind_ = kind;
    game_ = GameData::create();
    if (game_) game_->createMagicJewelGuide(kind, false);
    spriteTable_ = EngineDictionary::create();
    mergeGroup_ = EngineDictionary::create();
    checkTable_ = EngineDictionary::create();
    if (!game_ || !spriteTable_ || !mergeGroup_ || !checkTable_) return false;

    const demo::Layout& l = demo::kLayout;
    setContentSize(resSize(l.nodeSize));
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    // Cell centres, merge paths and flight times all derive from this edge. Its share, 0.85,
    // equals the scale of the pieces, so tiles and jewels shrink together with the grid.
    tileEdge_ = GameData::getGameTileSize() * l.tileShare;

    // Titles of the two magic-jewel kinds sit lower: in a node 600 high their centre is at 600 -
    // 208 = 392, against 600 - 82 = 518 for the hammer and revoke. Any other kind gets no title.
    const bool magic = kind == GuideTypeGetMagicJewel || kind == GuideTypeUseMagicJewel;
    const char* title = kind == GuideTypeGetMagicJewel   ? kGetMagicJewelTitle
                        : kind == GuideTypeUseMagicJewel ? kUseMagicJewelTitle
                        : kind == GuideTypeHammers       ? kHammerTitle
                        : kind == GuideTypeRevoke        ? kRevokeTitle
                                                         : nullptr;
    if (title) {
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(title)) {
            picture->setAnchorPoint({0.5f, 0.5f});
            picture->setPosition(getContentSize().width / 2,
                                 getContentSize().height -
                                     resNumber(magic ? l.magicTitleBelowTop : l.propTitleBelowTop));
            addChild(picture, l.titleZ);
        }
    }

    // The board is 320 square and centred at (179, 169), so in art units it spans x 19 to 339 and
    // y 9 to 329, leaving the right side of the 590-wide node for the prop pieces.
    boardContainer_ = engine::Node::create();
    if (!boardContainer_) return false;
    boardContainer_->setContentSize(resSize(l.boardSize));
    boardContainer_->setAnchorPoint({0.5f, 0.5f});
    boardContainer_->setPosition(resPoint(l.boardPosition));
    boardContainer_->setCascadeOpacityEnabled(true);
    addChild(boardContainer_.get(), l.boardZ);
    for (int y = 0; y < demo::kCells; ++y) {
        for (int x = 0; x < demo::kCells; ++x) {
            TileSprite* tile = TileSprite::create();
            if (!tile) continue;
            tile->setPosX(x);
            tile->setPosY(y);
            tile->setPosition(cellCentre(x, y));
            tile->setScale(l.pieceScale);
            boardContainer_->addChild(tile, l.tileZ);
        }
    }

    checkShowView();
    runAfter(showJewels(), [this] { didShowJewels(); });
    return true;
}

void MagicJewelGuideNode::runAfter(float delay, std::function<void()> fn) {
    GuideDelayedCall::runAfter(this, delay, std::move(fn));
}

Vec2 MagicJewelGuideNode::cellCentre(int x, int y) const {
    return JewelMergePath::cellCentre(x, y, tileEdge_);
}

// Finds a sprite by its cell key, or null when the cell is empty. A jewel leaves the table as soon
// as it starts to merge, so one still flying on screen is not found here.
JewelSprite* MagicJewelGuideNode::spriteAt(int x, int y) const {
    return spriteTable_ ? spriteTable_->objectForKeyAs<JewelSprite>(JewelData::keyFromPos(x, y)) : nullptr;
}

// Resumes a demo parked at its cycle start. If the lock is lifted while the jewels are still being
// shown or a cycle is under way, didShow_ is false and only the flag is cleared: the call already
// pending goes on by itself, and no second cycle starts beside it.
void MagicJewelGuideNode::resStartShowAction() {
    if (!isLock_) return;
    isLock_ = false;
    if (didShow_) didShowJewels();
}

// Puts all sprites on the board at once and returns how long the caller should wait before
// starting: 0.05 seconds for each sprite made, so 5 jewels give 0.25. Sprites are stored under the
// game data's own keys, which must match keyFromPos and getKey for the later lookups to work.
float MagicJewelGuideNode::showJewels() {
    if (!game_ || !game_->getJewels() || !spriteTable_ || !boardContainer_) return 0;
    float shown = 0;
    for (const EngineDictionary::Entry& e : game_->getJewels()->entries()) {
        auto* jewel = engine::objectCast<JewelData>(e.object.get());
        if (!jewel) continue;
        JewelSprite* sprite = JewelSprite::createWithData(jewel);
        if (!sprite) continue;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(cellCentre(jewel->getPosX(), jewel->getPosY()));
        sprite->setScale(demo::kLayout.pieceScale);
        // The scripts place the centre jewel themselves, except the hammer's.
        if (jewel->getPosX() == 1 && jewel->getPosY() == 1 && kind_ != GuideTypeHammers)
            sprite->setOpacity(0);
        boardContainer_->addChild(sprite, demo::kLayout.jewelZ);
        spriteTable_->setObject(sprite, e.key);
        shown += demo::kShowTimePerJewel;
    }
    return shown;
}

// The start of every cycle and the one place in this code where the lock holds a demo back. While
// locked it only notes in didShow_ that the board is ready, and resStartShowAction calls it again
// later.
void MagicJewelGuideNode::didShowJewels() {
    if (isLock_) {
        didShow_ = true;
        return;
    }
    didShow_ = false;
    switch (kind_) {
    case GuideTypeGetMagicJewel:
        if (JewelData* centre = game_ ? game_->getJewel(1, 1) : nullptr) {
            // The centre jewel is the one the merge check starts from. Without it the check table
            // stays empty and checkMerged returns at once.
            checkTable_->setObject(centre, centre->getKey());
            if (JewelSprite* sprite = spriteAt(1, 1))
                sprite->runAction(engine::FadeIn::create(demo::kPlaceFadeDuration));
        }
        runAfter(demo::kPlaceFadeDuration, [this] { checkMerged(); });
        break;
    case GuideTypeUseMagicJewel:
        startMagicJewelAction();
        break;
    case GuideTypeHammers:
        showStartHammerAction();
        break;
    case GuideTypeRevoke:
        // The sprite's fade and the script both begin after 0.2 seconds, so the script starts as
        // the jewel begins to appear, not once it is fully visible.
        if (JewelSprite* sprite = spriteAt(1, 1))
            sprite->runAction(engine::Sequence::create({engine::DelayTime::create(demo::kRevokePlaceDelay),
                                                        engine::FadeIn::create(demo::kPlaceFadeDuration)}));
        runAfter(demo::kRevokePlaceDelay, [this] { showStartRevokeAction(); });
        break;
    default:
        break;
    }
}

// Starts the next round. The merge and bomb steps in this code leave game_ as it is and work on
// the sprite table, so showJewels can lay out the jewels from it again. The sprite table should be
// empty by now, as eliminateRemainedJewels leaves it.
void MagicJewelGuideNode::nextAction() {
    checkShowView();
    runAfter(showJewels(), [this] { didShowJewels(); });
}

// ---- the rules --------------------------------------------------------------------------

void MagicJewelGuideNode::checkMerged() {
    // One step of the chain: take the waiting jewel, gather its connected equals and merge them,
    // or stop. The reference keeps the jewel alive after the table has let go of it.
    if (!checkTable_ || checkTable_->count() == 0 || !mergeGroup_) return;
    // The scripts never hold more than one jewel here at a time.
    Ref<JewelData> jewel(checkTable_->objectForKeyAs<JewelData>(checkTable_->keys().front()));
    if (!jewel) {
        checkTable_->removeObjectForKey(checkTable_->keys().front());
        return;
    }
    const std::string key = jewel->getKey();
    // A magic jewel doesn't look for equals; it goes straight to the bomb, whatever its neighbours
    // are.
    if (jewel->getValue() == JewelsValueMagic) {
        checkTable_->removeObjectForKey(key);
        mergeGroup_->removeObjectForKey(key);
        eliminateMagicJewels(jewel.get());
        return;
    }
    addSpriteToFill(jewel.get());
    checkNearSame(jewel.get());
    checkTable_->removeObjectForKey(key);
    // The group counts the pivot itself, so it needs at least two connected equals. With fewer the
    // chain is over: isMerging_ is reset, so that the next merge counts as a first one, and
    // nothing further is scheduled here.
    if (mergeGroup_->count() < 3) {
        isMerging_ = false;
        mergeGroup_->removeAllObjects();
        return;
    }
    eliminateJewelsCanMerged(jewel.get());
}

// Moves a jewel from waiting to joined. The group holds sprites, not data, and a jewel whose
// sprite has already left the board does not join, though it still leaves the check table.
void MagicJewelGuideNode::addSpriteToFill(JewelData* jewel) {
    if (!jewel) return;
    const std::string key = jewel->getKey();
    if (engine::EngineObject* sprite = spriteTable_->objectForKey(key)) mergeGroup_->setObject(sprite, key);
    checkTable_->removeObjectForKey(key);
}

// Flood fill over the four side neighbours, never diagonals. Keys already in the group are
// skipped, which ends the recursion. All direct neighbours join before any of them is followed.
void MagicJewelGuideNode::checkNearSame(JewelData* jewel) {
    if (!jewel || !game_) return;
    const int x = jewel->getPosX();
    const int y = jewel->getPosY();
    const int around[4][2] = {{x, y + 1}, {x, y - 1}, {x - 1, y}, {x + 1, y}};
    std::vector<Ref<JewelData>> qualified;
    for (const auto& cell : around) {
        JewelData* next = game_->getJewel(cell[0], cell[1]);
        if (!next || !jewel->checkSame(next) || mergeGroup_->containsKey(next->getKey())) continue;
        addSpriteToFill(next);
        qualified.emplace_back(next);
    }
    // game_ still lists jewels that an earlier merge took off the board. Those had no sprite to
    // add, so this test keeps the fill from spreading through cells that now look empty.
    for (const Ref<JewelData>& next : qualified)
        if (mergeGroup_->containsKey(next->getKey())) checkNearSame(next.get());
}

engine::PointArray* MagicJewelGuideNode::getTargetPointArray(int x, int y, int px, int py,
                                                             JewelsValue value) const {
    return JewelMergePath::targetPointArray(mergeGroup_.get(), x, y, px, py, value, tileEdge_);
}

MoveDirection MagicJewelGuideNode::getWillMoveToDirection(const engine::PointArray* path, int x,
                                                          int y) const {
    return JewelMergePath::firstStepDirection(path, x, y, tileEdge_);
}

// Sends the whole group to the pivot's cell and schedules the jewel that replaces it. The merged
// sprites leave the sprite table at once but stay children of the board until their own sequences
// remove them.
void MagicJewelGuideNode::eliminateJewelsCanMerged(JewelData* pivotData) {
    if (!pivotData || !mergeGroup_) return;
    Ref<JewelData> pivot(pivotData);
    const int px = pivot->getPosX();
    const int py = pivot->getPosY();
    const JewelsValue v = pivot->getValue();
    const std::string pivotKey = pivot->getKey();
    const Vec2 target = cellCentre(px, py);

    // A merge while the chain runs is a chain step: it sends progress to the ring.
    if (isMerging_) showGetMagicJewelFlyParticle(target);
    isMerging_ = true;

    const float s = resNumber(demo::kMoveConstant);
    // The time the pivot stays after its shadow starts, shorter for larger cells: with a constant
    // of 84 and an edge of 100 it is 0.34 * 84 / 100, about 0.29 seconds. A zero edge gives no
    // wait and avoids the division.
    const float pivotWait = tileEdge_ > 0 ? demo::kPivotWaitShare * s / tileEdge_ : 0;
    const std::vector<EngineDictionary::Entry> group = mergeGroup_->entries();
    const int n = static_cast<int>(group.size());
    float longest = 0;
    // The pivot joined first and is handled last.
    for (int i = n - 1, k = 0; i >= 0; --i, ++k) {
        const EngineDictionary::Entry& e = group[static_cast<std::size_t>(i)];
        Ref<JewelSprite> sprite(engine::objectCast<JewelSprite>(e.object.get()));
        if (!sprite) continue;
        // The last to join reacts first. In a group of 3 the starts are 0, 0.05 and, for the
        // pivot, 0.10 seconds.
        const float start = static_cast<float>(k) * demo::kStagger;
        if (e.key.strKey() == pivotKey) {
            Ref<JewelEliminateParam> record(JewelEliminateParam::create());
            if (record) {
                record->setPosX(px);
                record->setPosY(py);
                record->setValue(v);
            }
            sprite->setMoveDirection(MoveDirectionNone);
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start), engine::CallFuncN::create([](engine::Node* node) {
                     static_cast<JewelSprite*>(node)->showShadowFuntion();
                 }),
                 engine::DelayTime::create(pivotWait), engine::RemoveSelf::create()}));
            // The lambda holds the record by reference count, so it lives until the delayed call
            // has run.
            runAfter(pivotWait, [this, record] { showMergeParticle(record.get()); });
        } else {
            const int x = sprite->getPosX();
            const int y = sprite->getPosY();
            engine::PointArray* path = getTargetPointArray(x, y, px, py, v);
            sprite->setMoveDirection(getWillMoveToDirection(path, x, y));
            // k + i is n - 1 for every mover, so the effects are staggered but the flights begin
            // together: with 3 jewels one waits 0 + 0.10 and the other 0.05 + 0.05 seconds.
            sprite->setDelayTimes(static_cast<float>(k + i) * demo::kStagger);
            // Farther jewels fly faster: the time is the constant over the straight distance.
            const float distance = cellCentre(x, y).distance(target);
            const float duration = distance > 0 ? s / distance : 0;
            longest = std::max(longest, duration);
            engine::FiniteTimeAction* flight = path ? JewelMoveAction::create(duration, path) : nullptr;
            // Without a path the sprite waits in place for the same time and is then removed, so
            // the schedule of the merge doesn't change.
            if (!flight) flight = engine::DelayTime::create(duration);
            sprite->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start), engine::CallFuncN::create([](engine::Node* node) {
                     static_cast<JewelSprite*>(node)->showEliminateParticle();
                 }),
                 engine::DelayTime::create(static_cast<float>(i) * demo::kStagger), flight,
                 engine::RemoveSelf::create()}));
        }
        spriteTable_->removeObjectForKey(e.key);
    }
    // Cleared only after the loop, because the path of each mover is worked out from the cells in
    // this group.
    mergeGroup_->removeAllObjects();

    Ref<JewelEliminateParam> step(JewelEliminateParam::create());
    if (!step) return;
    step->setNumber(n);
    step->setPosX(px);
    step->setPosY(py);
    step->setValue(v);
    // A flight of 0.84 seconds gives a delay of 0.59, counted from now; a flight shorter than 0.25
    // gives 0 instead of a negative delay.
    runAfter(std::max(longest - demo::kLandingLead, 0.0f),
             [this, step] { didEliminateJewelsMerged(step.get()); });
}

// Puts a jewel of the next value in the pivot's cell and queues it for another check, which is
// what makes merges chain. The new jewel lives in the sprite and check tables and is not written
// to game_.
void MagicJewelGuideNode::didEliminateJewelsMerged(JewelEliminateParam* param) {
    if (!param || !spriteTable_ || !boardContainer_) return;
    const int px = param->getPosX();
    const int py = param->getPosY();
    const std::string key = JewelData::keyFromPos(px, py);
    spriteTable_->removeObjectForKey(key);
    JewelData* made = JewelData::create(static_cast<JewelsValue>(param->getValue() + 1), px, py);
    if (!made) return;
    if (JewelSprite* sprite = JewelSprite::createWithData(made)) {
        const demo::Layout& l = demo::kLayout;
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(cellCentre(px, py));
        // It grows from 0.17 to 1.02 and settles at 0.85, the scale of the other pieces. Its z of
        // 3 keeps it above jewels at 1 that are still flying in.
        sprite->setScale(l.popStartScale);
        boardContainer_->addChild(sprite, l.madeJewelZ);
        spriteTable_->setObject(sprite, key);
        sprite->runAction(
            engine::Sequence::create({engine::ScaleTo::create(l.popUpDuration, l.popUpScale),
                                      engine::ScaleTo::create(l.popDownDuration, l.pieceScale)}));
    }
    checkTable_->setObject(made, key);
    // The check comes after 0.23 seconds, just before the pop of 0.11 + 0.16 = 0.27 ends, so a
    // chain runs on without a pause.
    runAfter(demo::kRecheckDelay, [this] { checkMerged(); });
}

// The effect removes itself after 0.8 seconds, so no table has to track it.
void MagicJewelGuideNode::showMergeParticle(JewelEliminateParam* param) {
    if (!param || !boardContainer_) return;
    engine::Armature* effect = engine::Armature::create(demo::kJewelMakerArmature);
    if (!effect) return;
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition(cellCentre(param->getPosX(), param->getPosY()));
    effect->setScale(demo::kLayout.pieceScale);
    boardContainer_->addChild(effect, demo::kLayout.effectZ);
    if (effect->getAnimation()) effect->getAnimation()->play(demo::kJewelMakerArmature, -1, 0);
    effect->runAction(engine::Sequence::create(
        {engine::DelayTime::create(demo::kMergeEffectLife), engine::RemoveSelf::create()}));
}

void MagicJewelGuideNode::eliminateMagicJewels(JewelData* jewel) {
    if (!jewel || !boardContainer_) return;
    const int x = jewel->getPosX();
    const int y = jewel->getPosY();
    Ref<engine::Armature> bomb(engine::Armature::create(demo::kMagicJewelArmature));
    if (bomb) {
        bomb->setAnchorPoint({0.5f, 0.5f});
        bomb->setPosition(cellCentre(x, y));
        bomb->setScale(demo::kLayout.bombScale);
        boardContainer_->addChild(bomb.get(), demo::kLayout.effectZ);
        if (bomb->getAnimation()) bomb->getAnimation()->play(demo::kMagicJewelBomb, -1, 0);
    }
    Ref<JewelEliminateParam> record(JewelEliminateParam::create());
    if (!record) return;
    record->setPosX(x);
    record->setPosY(y);
    runAfter(demo::kBombShadowDelay, [this, record, bomb] {
        jewelsOnMagicRangeShadow(record.get());
        // Scheduled from inside the first call, so its 0.5 seconds count from the clearing of the
        // plus and the order can't be swapped.
        runAfter(demo::kBombEndDelay, [this, bomb] {
            didEliminateMagicJewels();
            if (bomb) bomb->removeFromParent();
        });
    });
}

// Clears the jewel's own cell and its four side neighbours. From the centre (1, 1) that leaves the
// four corners for eliminateRemainedJewels. Cells that are empty or off the board have no sprite
// in the table and are skipped.
void MagicJewelGuideNode::jewelsOnMagicRangeShadow(JewelEliminateParam* param) {
    if (!param || !spriteTable_) return;
    const int x = param->getPosX();
    const int y = param->getPosY();
    const int plus[5][2] = {{x, y}, {x, y + 1}, {x, y - 1}, {x - 1, y}, {x + 1, y}};
    for (const auto& cell : plus) {
        const std::string key = JewelData::keyFromPos(cell[0], cell[1]);
        // Held here because the sprite is first told to remove itself and then dropped from the
        // table, which could otherwise release it midway.
        Ref<JewelSprite> sprite(spriteTable_->objectForKeyAs<JewelSprite>(key));
        if (!sprite) continue;
        sprite->removeSelf();
        spriteTable_->removeObjectForKey(key);
    }
}

void MagicJewelGuideNode::didEliminateMagicJewels() {
    runAfter(demo::kRemainedDelay, [this] { eliminateRemainedJewels(); });
}

// Empties the board for the next round. The table is cleared right away so that no old sprite is
// found under a key the new jewels will use, and the 1.2 seconds before the rebuild leave the
// board empty for a moment.
void MagicJewelGuideNode::eliminateRemainedJewels() {
    if (!spriteTable_) return;
    for (const EngineDictionary::Entry& e : spriteTable_->entries())
        if (auto* sprite = engine::objectCast<JewelSprite>(e.object.get())) sprite->removeSelf();
    spriteTable_->removeAllObjects();
    runAfter(demo::kRebuildDelay, [this] { nextAction(); });
}
