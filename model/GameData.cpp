/*
 * Runs the rules and state of one merge game: jewels in dictionaries keyed by cell, the draw of
 * the next piece, counters, prices, rewards, one step of undo, and saving and loading.
 * createJewels is the centre of the draw: it reads the highest value reached, the free cells of
 * the board and the values countUsedRecycleData noted, then fills the waiting piece. Saving goes
 * through encodeFields, except between beginMove and endMove, when the record taken at the start
 * is written instead. For undo, saveLastJewelsData runs before a placement, and revokeJewelsData
 * later swaps the saved board and piece back in.
 */
#include "model/GameData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/StoredRecord.h"

using engine::DictKey;
using engine::EngineDictionary;
using engine::EngineObject;
using orvantis::OVCoder;
using orvantis::OVRandomHelper;

namespace {
// 5 x 5 gives 25, the count checkGameOver compares with.
constexpr int kBoardCells = JewelData::kBoardSize * JewelData::kBoardSize;
// The highest value a game can reach: merges stop at the largest jewel.
constexpr int kLowestMaxValue = JewelsValue2;
constexpr int kHighestMaxValue = JewelsValueMax;
// The tests "> 2" and the division by 3.0f in the magic jewel methods express this same limit, so
// a change here has to be made there too.
constexpr int kMagicCounterFull = 3;

int saturateToInt(double v) {
    if (!(v < 2147483648.0)) return std::numeric_limits<int>::max(); // NaN included
    if (v <= -2147483649.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Counters and the score add without wrapping round.
int addSaturated(int a, long long b) {
    // The sum is formed in long long, so 2147483647 + 1 is held exactly and then clamped back to
    // 2147483647.
    return static_cast<int>(
        std::clamp<long long>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Lets a negative b take uses back without passing zero: 1 and -3 give 0, not -2.
int addNotBelowZero(int a, int b) {
    return std::max(0, addSaturated(a, b));
}

// No uses cost 100, three cost 800 and 24 cost 1677721600. At 25 the product is 3355443200, which
// no longer fits, so the price stays at the largest int from there on.
int propPrice(int uses) {
    return saturateToInt(100.0 * std::pow(2.0, uses));
}

// The magic jewel has to pass as well, because readJewels also loads the waiting magic jewel
// through this test.
bool isPlaceableValue(int v) {
    return v >= JewelsValue1 && v <= JewelsValueMagic;
}

// A stored dictionary of jewels: every jewel goes under the key of its own cell.
// A jewel off the board or with a value no jewel has is dropped, so a damaged
// file can neither fill the board with cells that are not on it nor place
// jewels the board cannot show.
void readJewels(OVCoder* coder, const char* key, engine::Ref<EngineDictionary>& target) {
    // Without a stored dictionary the target keeps what it had, for example the piece init drew. A
    // dictionary that is there replaces the target as a whole, even if every jewel in it is
    // dropped.
    EngineDictionary* stored = coder->decodeDictionaryForKey(key);
    if (!stored) return;
    EngineDictionary* jewels = EngineDictionary::create();
    stored->forEachUnsafe([jewels](const DictKey&, EngineObject* value) {
        JewelData* jewel = StoredRecord::decode<JewelData>(value);
        if (!jewel) return;
        if (!JewelData::isOnBoard(jewel->getPosX(), jewel->getPosY()) || !isPlaceableValue(jewel->getValue()))
            return;
        // The key is worked out from the jewel's position and the stored key is ignored, so
        // lookups by cell agree with the jewel itself.
        jewels->setObject(jewel, jewel->getKey());
    });
    target = jewels;
}

// Entries keep the key they have in the source, and entries already in the target under other keys
// stay. Callers that want an exact copy start from an empty target.
void addJewelsTo(EngineDictionary* target, const EngineDictionary* source) {
    source->forEachUnsafe(
        [target](const DictKey& key, EngineObject* jewel) { target->setObject(jewel, key); });
}

// A new dictionary holding each jewel under the key of its current cell.
EngineDictionary* rekeyedByPosition(const EngineDictionary* source) {
    EngineDictionary* out = EngineDictionary::create();
    // The result goes into a separate dictionary because changing the source's keys during its own
    // walk would disturb the walk. An object that is not a jewel has no cell and keeps its old
    // key.
    source->forEachUnsafe([out](const DictKey& key, EngineObject* value) {
        if (auto* jewel = engine::objectCast<JewelData>(value))
            out->setObject(jewel, jewel->getKey());
        else
            out->setObject(value, key);
    });
    return out;
}

struct GuideCell {
    int x, y;
    JewelsValue value;
};
} // namespace

GameData* GameData::create() {
    return engine::createDefault<GameData>();
}

GameData::~GameData() = default;

bool GameData::init() {
    jewels_ = EngineDictionary::create();
    waitingJewels_ = EngineDictionary::create();
    waitingMagicJewels_ = EngineDictionary::create();
    lastJewels_ = EngineDictionary::create();
    lastWaitingJewels_ = EngineDictionary::create();
    tempWaitingJewels_ = EngineDictionary::create();
    hrDatas_ = HRData::create();
    if (!jewels_ || !waitingJewels_ || !waitingMagicJewels_ || !lastJewels_ || !lastWaitingJewels_ ||
        !tempWaitingJewels_ || !hrDatas_)
        return false;
    // Has to come after the dictionaries exist, since the draw writes into waitingJewels_ and
    // counts jewels_. The board is empty here, so a pair is allowed.
    createJewels();
    return true;
}

// ---- coding ----

void GameData::encodeWithCoder(OVCoder* coder) {
    if (!coder) return;
    // The kept record is already in coded form, so its entries go straight into the coder under
    // the same keys and the live fields are not read.
    if (moveSnapshot_) {
        for (const EngineDictionary::Entry& e : moveSnapshot_->entries())
            coder->getEncodeDic()->setObject(e.object.get(), e.key);
        return;
    }
    encodeFields(coder);
}

// Codes the live fields through a temporary coder and keeps only its dictionary. Call it before
// the first change of the move, because whatever has changed by then becomes part of the record
// that saves write.
void GameData::beginMove() {
    if (moveSnapshot_) return; // the move that is running keeps its start
    engine::Ref<OVCoder> coder(OVCoder::create());
    encodeFields(coder.get());
    moveSnapshot_ = coder->getEncodeDic();
}

// From here on saves write the live fields again and the next beginMove can take a new record.
// Call it only when board and waiting piece agree.
void GameData::endMove() {
    moveSnapshot_ = nullptr;
}

// The keys must match those in initWithCoder letter for letter, or the field falls back to its
// default on loading. First play, new record, double rewards, the guide state, the previous value
// and the recycle memory are not written, so they do not survive a save and load.
void GameData::encodeFields(OVCoder* coder) {
    coder->encodeDictionaryForKey(jewels_.get(), "m_pJewelsDic");
    coder->encodeDictionaryForKey(waitingJewels_.get(), "m_pWaitingJewelsDic");
    coder->encodeDictionaryForKey(waitingMagicJewels_.get(), "WaitingMagicJewels");
    coder->encodeObjectForKey(hrDatas_.get(), "HistoryRecordData");
    coder->encodeDictionaryForKey(lastJewels_.get(), "LastJewels");
    coder->encodeDictionaryForKey(lastWaitingJewels_.get(), "LastWaitingJewels");
    coder->encodeDictionaryForKey(tempWaitingJewels_.get(), "TempWaitingJewels");
    coder->encodeIntForKey(score_, "Score");
    coder->encodeFloatForKey(curTotalAngle_, "CurTotalAngle");
    coder->encodeIntForKey(enableMaxValueType_, "EnableMaxValueType");
    coder->encodeIntForKey(usedRecycleCount_, "UsedRecycleCount");
    coder->encodeIntForKey(usedHammersCount_, "UsedHammersCount");
    coder->encodeIntForKey(usedRevokeCount_, "UsedRevokeCount");
    coder->encodeBoolForKey(usingRevokeTools_, "UsingRevokeTools");
    coder->encodeBoolForKey(playOnOfVideo_, "PlayOnOfVideo");
    coder->encodeBoolForKey(playOnOfGold_, "PlayOnOfGold");
    coder->encodeBoolForKey(playOnOfVIP_, "PlayOnOfVIP");
    coder->encodeBoolForKey(didRecycledVideo_, "DidRecycledVideo");
    coder->encodeBoolForKey(didHammersVideo_, "DidHammersVideo");
    coder->encodeBoolForKey(didRevokeVideo_, "DidRevokeVideo");
    coder->encodeBoolForKey(isNewGame_, "isNewGames");
    coder->encodeBoolForKey(isGameOver_, "IsGameOver");
    coder->encodeIntForKey(placedCount_, "PlacedCount");
    coder->encodeIntForKey(levelUpCount_, "LevelUpCount");
    coder->encodeIntForKey(mergedNum_, "MergedNum");
    coder->encodeIntForKey(comboNum_, "ComboNum");
    coder->encodeIntForKey(explosionNum_, "ExplosionNum");
    coder->encodeIntForKey(magicJewelComboCount_, "MagicJewelComboCount");
    coder->encodeIntForKey(magicJewelPlacedCount_, "MagicJewelPlacedCount");
    coder->encodeIntForKey(operationComboCount_, "OperationComboCount");
}

void GameData::initWithCoder(OVCoder* coder) {
    if (!coder) return;
    // Most fields pass their present value as the default, so a record that lacks a key leaves
    // that field as it was.
    score_ = coder->decodeIntForKey("Score", score_);
    curTotalAngle_ = coder->decodeFloatForKey("CurTotalAngle", curTotalAngle_);
    // A value outside what play produces would stall or break the draw.
    enableMaxValueType_ =
        static_cast<JewelsValue>(std::clamp(coder->decodeIntForKey("EnableMaxValueType", enableMaxValueType_),
                                            kLowestMaxValue, kHighestMaxValue));
    // Uses never go below 0 in play; a negative one would make a prop cheap.
    usedRecycleCount_ = std::max(0, coder->decodeIntForKey("UsedRecycleCount", usedRecycleCount_));
    usedHammersCount_ = std::max(0, coder->decodeIntForKey("UsedHammersCount", usedHammersCount_));
    usedRevokeCount_ = std::max(0, coder->decodeIntForKey("UsedRevokeCount", usedRevokeCount_));
    usingRevokeTools_ = coder->decodeBoolForKey("UsingRevokeTools", usingRevokeTools_);
    playOnOfVideo_ = coder->decodeBoolForKey("PlayOnOfVideo", playOnOfVideo_);
    playOnOfGold_ = coder->decodeBoolForKey("PlayOnOfGold", playOnOfGold_);
    playOnOfVIP_ = coder->decodeBoolForKey("PlayOnOfVIP", playOnOfVIP_);
    didRecycledVideo_ = coder->decodeBoolForKey("DidRecycledVideo", didRecycledVideo_);
    didHammersVideo_ = coder->decodeBoolForKey("DidHammersVideo", didHammersVideo_);
    didRevokeVideo_ = coder->decodeBoolForKey("DidRevokeVideo", didRevokeVideo_);
    // A stored game without the flag has been shown already.
    isNewGame_ = coder->decodeBoolForKey("isNewGames", false);
    isGameOver_ = coder->decodeBoolForKey("IsGameOver", isGameOver_);
    placedCount_ = coder->decodeIntForKey("PlacedCount", placedCount_);
    levelUpCount_ = coder->decodeIntForKey("LevelUpCount", levelUpCount_);
    mergedNum_ = coder->decodeIntForKey("MergedNum", mergedNum_);
    comboNum_ = coder->decodeIntForKey("ComboNum", comboNum_);
    explosionNum_ = coder->decodeIntForKey("ExplosionNum", explosionNum_);
    // The range 0 to 3 keeps getMagicJewelPercentage between 0 and 100.
    magicJewelComboCount_ = std::clamp(coder->decodeIntForKey("MagicJewelComboCount", magicJewelComboCount_),
                                       0, kMagicCounterFull);
    magicJewelPlacedCount_ = coder->decodeIntForKey("MagicJewelPlacedCount", magicJewelPlacedCount_);
    operationComboCount_ = coder->decodeIntForKey("OperationComboCount", operationComboCount_);

    readJewels(coder, "m_pJewelsDic", jewels_);
    readJewels(coder, "m_pWaitingJewelsDic", waitingJewels_);
    readJewels(coder, "WaitingMagicJewels", waitingMagicJewels_);
    readJewels(coder, "LastJewels", lastJewels_);
    readJewels(coder, "LastWaitingJewels", lastWaitingJewels_);
    readJewels(coder, "TempWaitingJewels", tempWaitingJewels_);
    // The present holder stays if no record holder can be decoded, so hrDatas_ is not replaced by
    // null.
    if (HRData* holder = StoredRecord::decodeForKey<HRData>(coder, "HistoryRecordData")) hrDatas_ = holder;
}

// ---- board ----

void GameData::addJewel(JewelData* jewel) {
    if (jewel && jewels_) jewels_->setObject(jewel, jewel->getKey());
}

// The value is stored as given; working out the next level is up to the caller.
void GameData::produceNextLevelJewel(JewelsValue value, int x, int y) {
    if (jewels_) addJewel(JewelData::create(value, x, y));
}

// Finds a jewel only under the key of the cell asked for, so a jewel whose position changes must
// be stored again under its new key. An empty cell gives null, which isAllowDoubles reads as free.
JewelData* GameData::getJewel(int x, int y) const {
    return jewels_ ? jewels_->objectForKeyAs<JewelData>(JewelData::keyFromPos(x, y)) : nullptr;
}

JewelData* GameData::getJewelForKey(const char* key) const {
    return (key && jewels_) ? jewels_->objectForKeyAs<JewelData>(key) : nullptr;
}

// Removes whatever lies under the key of the jewel's present position; it does not search for the
// object. Remove a jewel before moving it, or use removeJewelForKey with the old key.
void GameData::removeJewel(JewelData* jewel) {
    if (jewel && jewels_) jewels_->removeObjectForKey(jewel->getKey());
}

void GameData::removeJewelForKey(const char* key) {
    if (key && jewels_) jewels_->removeObjectForKey(key);
}

void GameData::removeAllJewels() {
    if (jewels_) jewels_->removeAllObjects();
}

// The count equals the number of filled cells only while each key is a cell of the board. addJewel
// does not test the position, so its callers have to keep to that.
bool GameData::checkGameOver() const {
    return jewels_ && jewels_->count() == kBoardCells;
}

bool GameData::checkJumpAction() const {
    if (!jewels_) return false;
    const auto n = jewels_->count();
    return n >= 22 && n <= 24;
}

bool GameData::checkLastBonus() const {
    if (!jewels_) return false;
    bool found = false;
    jewels_->forEachUnsafe([&found](const DictKey&, EngineObject* value) {
        auto* jewel = engine::objectCast<JewelData>(value);
        if (jewel && jewel->getValue() == JewelsValueMax) found = true;
    });
    return found;
}

// ---- waiting piece ----

JewelsValue GameData::drawValue() const {
    // The largest jewel may come only once a 6 exists, and then rarely.
    auto limit = [] { return OVRandomHelper::random0_1() * 10.0f < 1.0f ? 8 : 7; };
    const int m = enableMaxValueType_;
    const int first = limit();
    // With m = 5 the bound is 6, whatever limit() returned. With m = 6 a first result of 8 gives
    // 7, while a first result of 7 leads to a second call, and only that one can give 8. With m =
    // 7 the second call decides.
    const int bound = (m + 1 < first) ? m + 1 : limit();
    return static_cast<JewelsValue>(OVRandomHelper::randomIntBetween(1, bound));
}

// The loop ends because enableMaxValueType_ is at least 2, which makes the bound at least 3, so
// both 1 and 2 can be drawn and one of them differs from the previous value. A lower highest value
// could leave only the excluded one and hang the game.
JewelsValue GameData::redrawUntilNew() const {
    JewelsValue v;
    do {
        v = drawValue();
    } while (v == JewelsValueEmpty || v == prevJewelValue_);
    return v;
}

JewelsValue GameData::fitValue() const {
    return redrawUntilNew();
}

void GameData::createJewels() {
    if (!waitingJewels_) waitingJewels_ = EngineDictionary::create();
    waitingJewels_->removeAllObjects();
    // The angle belongs to the piece that was just removed, so the new one starts unrotated.
    curTotalAngle_ = 0;

    int size = OVRandomHelper::randomIntBetween(1, 3);
    if (size == 2) {
        // After a recycle at a highest value of 3 or less, a pair is cut to a single jewel.
        // Setting recycledCount_ to 1 makes the test below compare with recycledValue1_ alone,
        // which leaves more values open when there are few to choose from.
        if (didUsedRecycle_ && enableMaxValueType_ <= JewelsValue3) {
            size = 1;
            recycledCount_ = 1;
        } else if (!isAllowDoubles()) {
            size = 1;
        }
    }

    // Zero means no jewel of this piece has been drawn yet. The value left from the last piece
    // must not count, since only jewels within one piece have to differ.
    prevJewelValue_ = 0;
    for (int i = 0; i < size; ++i) {
        JewelsValue v =
            (enableMaxValueType_ == JewelsValueMax && isFirstPlay_) ? JewelsValueMax : drawValue();
        // Keeps the two jewels of a pair different. This also covers the forced largest value
        // above: the first jewel keeps it, and the second, being equal, is drawn again.
        if (prevJewelValue_ != 0 && v == prevJewelValue_) v = redrawUntilNew();
        if (didUsedRecycle_ && recycledCount_ != 0) {
            const bool again =
                recycledCount_ == 1 ? v == recycledValue1_ : (v == recycledValue1_ || v == recycledValue2_);
            // Only one redraw is made, and it checks against prevJewelValue_ and not against the
            // recycled values. If a 3 was recycled and the first jewel comes up as 3, the redraw
            // may give 3 again.
            if (again) v = redrawUntilNew(); // taken as it comes
        }
        // The piece lies in row 0, with the first jewel at (0, 0) and the second at (1, 0), so key
        // and position agree.
        waitingJewels_->setObject(JewelData::create(v, i, 0), JewelData::keyFromPos(i, 0));
        prevJewelValue_ = v;
    }

    // The recycle memory holds for one draw. countUsedRecycleData relies on the zeros set here to
    // tell which value it fills first.
    if (didUsedRecycle_) {
        recycledValue1_ = 0;
        recycledValue2_ = 0;
        recycledCount_ = 0;
        didUsedRecycle_ = false;
    }
}

bool GameData::isAllowDoubles() const {
    // Keeping all free cells apart on a 5 x 5 board takes at least 12 jewels, laid out like one
    // colour of a chessboard. With 10 or fewer a free pair must exist, so the search can be
    // skipped.
    if (!jewels_ || jewels_->count() <= 10) return true;
    // The board test comes first so that a neighbour beyond the edge, such as x = -1, counts as
    // not free instead of as an empty cell.
    auto isFree = [this](int x, int y) { return JewelData::isOnBoard(x, y) && !getJewel(x, y); };
    for (int x = 0; x < JewelData::kBoardSize; ++x)
        for (int y = 0; y < JewelData::kBoardSize; ++y)
            if (isFree(x, y) &&
                (isFree(x, y + 1) || isFree(x, y - 1) || isFree(x - 1, y) || isFree(x + 1, y)))
                return true;
    return false;
}

bool GameData::checkRotation() const {
    return waitingJewels_ && waitingJewels_->count() > 1;
}

// Uses the key of the jewel's present position. A waiting jewel that has already been given a
// board cell is no longer found this way; removeWaitingJewelForKey with its old key is.
void GameData::removeWaitingJewel(JewelData* jewel) {
    if (jewel && waitingJewels_) waitingJewels_->removeObjectForKey(jewel->getKey());
}

void GameData::removeWaitingJewelForKey(const char* key) {
    if (key && waitingJewels_) waitingJewels_->removeObjectForKey(key);
}

void GameData::removeAllWaitingJewels() {
    if (waitingJewels_) waitingJewels_->removeAllObjects();
}

void GameData::removeAllWaitingMagicJewels() {
    if (waitingMagicJewels_) waitingMagicJewels_->removeAllObjects();
}

void GameData::countUsedRecycleData() {
    // Call this before the waiting piece is removed. With an empty piece nothing is noted, and the
    // next draw is an ordinary one.
    if (!waitingJewels_ || waitingJewels_->count() == 0) return;
    didUsedRecycle_ = true;
    recycledCount_ = static_cast<int>(waitingJewels_->count());
    waitingJewels_->forEachUnsafe([this](const DictKey&, EngineObject* value) {
        auto* jewel = engine::objectCast<JewelData>(value);
        const int v = jewel ? jewel->getValue() : 0;
        // The order of the walk does not matter, because createJewels compares a new value with
        // both when two were recycled. For a single jewel recycledValue2_ stays 0.
        if (recycledValue1_ == 0)
            recycledValue1_ = v;
        else
            recycledValue2_ = v;
    });
}

// ---- score, values and counters ----

int GameData::getScoreForJewels(JewelsValue value, int count) {
    // Multiplying as doubles keeps a large count from overflowing int before the result is
    // limited.
    return saturateToInt(static_cast<double>(value) * count);
}

void GameData::addScore(int score) {
    score_ = addSaturated(score_, score);
}

void GameData::setEnableMaxValueType(JewelsValue value) {
    if (value > enableMaxValueType_) enableMaxValueType_ = value;
}

// An unsigned n widens to long long without changing its value, so even a count above the int
// range adds as a positive number and stops at the largest int.
void GameData::addPlacedCount(unsigned n) {
    placedCount_ = addSaturated(placedCount_, n);
}
void GameData::addLevelUpCount(unsigned n) {
    levelUpCount_ = addSaturated(levelUpCount_, n);
}
void GameData::addMergedCount(unsigned n) {
    mergedNum_ = addSaturated(mergedNum_, n);
}
void GameData::addComboCount(unsigned n) {
    comboNum_ = addSaturated(comboNum_, n);
}
void GameData::addExplosionCount(unsigned n) {
    explosionNum_ = addSaturated(explosionNum_, n);
}
void GameData::addOperationCombeCount(int n) {
    operationComboCount_ = addSaturated(operationComboCount_, n);
}
void GameData::addMagicJewelPlacedCount(int n) {
    magicJewelPlacedCount_ = addSaturated(magicJewelPlacedCount_, n);
}

bool GameData::isEqualToGameData(const GameData* other) const {
    return other && score_ == other->score_ && comboNum_ == other->comboNum_ &&
           mergedNum_ == other->mergedNum_ && explosionNum_ == other->explosionNum_;
}

IconValue GameData::getIconValue() const {
    return hrDatas_ ? hrDatas_->getCurIconValue() : 0;
}

void GameData::setIconData(IconData* icon) {
    if (icon && hrDatas_) hrDatas_->setIconDatas(icon);
}

// ---- props ----

int GameData::getRecyclePrice() const {
    return propPrice(usedRecycleCount_);
}
int GameData::getHammersPrice() const {
    return propPrice(usedHammersCount_);
}
int GameData::getRevokePrice() const {
    return propPrice(usedRevokeCount_);
}

// A negative n gives uses back and so lowers the price: from 2 uses, -1 brings it from 400 to 200.
void GameData::addUsedRecycleCount(int n) {
    usedRecycleCount_ = addNotBelowZero(usedRecycleCount_, n);
}
void GameData::addUserdHammersCount(int n) {
    usedHammersCount_ = addNotBelowZero(usedHammersCount_, n);
}
void GameData::addUsedRevokeCount(int n) {
    usedRevokeCount_ = addNotBelowZero(usedRevokeCount_, n);
}

// ---- levels and rewards ----

int GameData::getPlacedStand(int level) {
    // The formula changes with the level: level 1 needs 100, level 2 needs 2 x 10 + 200 = 220,
    // level 5 needs 360, level 6 needs 15 x 36 = 540 and level 8 needs 20 x 72 = 1440. Working in
    // double keeps the squares of high levels from overflowing.
    const double l = level;
    if (level == 1) return 100;
    if (level >= 2 && level <= 5) return saturateToInt(std::pow(2.0, l - 1) * 10 + 200);
    if (level == 6 || level == 7) return saturateToInt(15 * l * l);
    return saturateToInt(20 * (l * l + l));
}

int GameData::getLevelUpRewards(unsigned level) {
    // Level 1 pays 80 and each level adds 20, until level 27 reaches the limit of 600. The
    // unsigned 64-bit product cannot wrap for any level passed in.
    return static_cast<int>(std::min<unsigned long long>(20ull * level + 60, 600));
}

int GameData::getRewardGoldNum() const {
    // Single precision, summed left to right: the table of payouts depends on it.
    const float x = static_cast<float>(score_) * 0.1f;
    const float linear = 0.4f * x;
    const float small = 0.0001f * x;
    float sum = linear + small * small;
    sum = sum + 20.0f;
    // Rounds up before the limit is applied. A score of 0 pays 20; a score of 1000 sums to just
    // over 60 and pays 61; a score of 4000 would come to more than 180 and pays 150.
    return static_cast<int>(std::min(std::ceil(sum), 150.0f));
}

float GameData::getGameTileSize() {
    // Written in the units of the 768-wide art.
    return orvantis::resNumber(124.3f);
}

int GameData::getComboRewards() const {
    return std::min(comboNum_, 50);
}

int GameData::getExplosionRewards() const {
    // 24 explosions pay 96, and from 25 on the reward stays at 100.
    return explosionNum_ < 25 ? 4 * explosionNum_ : 100;
}

// ---- undo ----

void GameData::saveLastJewelsData() {
    // Fills new dictionaries, so later additions and removals on the board leave the saved entries
    // alone. Each call replaces the previous save, which makes undo one step deep.
    if (jewels_) {
        lastJewels_ = EngineDictionary::create();
        addJewelsTo(lastJewels_.get(), jewels_.get());
    }
    if (waitingJewels_) {
        lastWaitingJewels_ = EngineDictionary::create();
        addJewelsTo(lastWaitingJewels_.get(), waitingJewels_.get());
    }
}

// Tests the piece and not the board, because before the first placement the saved board is rightly
// empty.
bool GameData::checkRevokeIsEnable() const {
    return lastWaitingJewels_ && lastWaitingJewels_->count() > 0;
}

// Call this before revokeJewelsData, which replaces the waiting piece.
// showCurWaitingJewelsOfRevoke empties the store again, so the next piece set aside does not mix
// with an old one.
void GameData::saveCurWaitingJewelsOfRevoke() {
    if (waitingJewels_ && tempWaitingJewels_) addJewelsTo(tempWaitingJewels_.get(), waitingJewels_.get());
}

void GameData::revokeJewelsData() {
    // Check checkRevokeIsEnable first: with nothing saved, this would put an empty board and an
    // empty piece in place. The score and the counters are not turned back here.
    if (lastJewels_) {
        // Keys are made anew from the positions, so a jewel whose position has changed since the
        // save is found under the cell it now names.
        jewels_ = rekeyedByPosition(lastJewels_.get());
        // Emptying the saved state makes checkRevokeIsEnable false until the next placement is
        // saved, so the same step cannot be undone twice.
        lastJewels_->removeAllObjects();
    }
    if (lastWaitingJewels_) {
        waitingJewels_ = rekeyedByPosition(lastWaitingJewels_.get());
        lastWaitingJewels_->removeAllObjects();
    }
}

void GameData::showCurWaitingJewelsOfRevoke() {
    if (!waitingJewels_ || !tempWaitingJewels_) return;
    // The present piece is discarded first, so this needs a piece set aside by
    // saveCurWaitingJewelsOfRevoke; without one the waiting piece ends up empty.
    waitingJewels_->removeAllObjects();
    addJewelsTo(waitingJewels_.get(), tempWaitingJewels_.get());
    tempWaitingJewels_->removeAllObjects();
    // The board has changed since the pair was set aside: a pair with no two neighbouring
    // free cells could never be placed, and the full board would never be reached.
    if (waitingJewels_->count() > 1 && !isAllowDoubles()) createJewels();
}

void GameData::removeAllLastJewelsData() {
    if (lastJewels_) lastJewels_->removeAllObjects();
    if (lastWaitingJewels_) lastWaitingJewels_->removeAllObjects();
}

// ---- magic jewel ----

void GameData::addMagicJewelComboCount(int n) {
    // Extra points beyond a full counter are lost: 2 + 5 gives 3.
    magicJewelComboCount_ = std::min(addSaturated(magicJewelComboCount_, n), kMagicCounterFull);
}

bool GameData::checkMagicJewelIsEnable() const {
    return magicJewelComboCount_ > 2;
}

float GameData::getMagicJewelPercentage() const {
    return static_cast<float>(magicJewelComboCount_) / 3.0f * 100.0f;
}

void GameData::checkCanCrateMagicJewel() {
    // Does nothing while a magic jewel is still waiting, so there is at most one from here. The
    // counter is left as it is, and lowering it after use is up to the caller.
    if (magicJewelComboCount_ <= 2 || !waitingMagicJewels_ || waitingMagicJewels_->count() != 0) return;
    waitingMagicJewels_->setObject(JewelData::create(JewelsValueMagic, 0, 0), JewelData::keyFromPos(0, 0));
}

// ---- guide boards ----

void GameData::createForGuide(GuideTypes type) {
    // Replaces the board and the piece that init drew, so call this after create().
    jewels_ = EngineDictionary::create();
    waitingJewels_ = EngineDictionary::create();
    guideType_ = type;
    isGuiding_ = true;
    // The two 4s leave (2, 3) free between them; the waiting 4 dropped there makes a row of three.
    addJewel(JewelData::create(JewelsValue4, 1, 3));
    addJewel(JewelData::create(JewelsValue4, 3, 3));
    waitingJewels_->setObject(JewelData::create(JewelsValue4, 0, 0), JewelData::keyFromPos(0, 0));
    if (type == GuideTypePlayStage2)
        waitingJewels_->setObject(JewelData::create(JewelsValue5, 1, 0), JewelData::keyFromPos(1, 0));
}

void GameData::createMagicJewelGuide(GuideTypes type, bool variant) {
    // The scripted 3 x 3 demo boards, cells as (x, y) = value.
    static constexpr std::array<GuideCell, 5> kGetMagic{{{0, 1, JewelsValue3},
                                                         {0, 2, JewelsValue3},
                                                         {1, 1, JewelsValue3},
                                                         {2, 0, JewelsValue4},
                                                         {2, 1, JewelsValue4}}};
    // Only the centre (1, 1) is free. It touches both 4s, at (1, 2) and (2, 1), as well as a 3 and
    // a 5.
    static constexpr std::array<GuideCell, 8> kUseMagic{{{0, 0, JewelsValue6},
                                                         {0, 1, JewelsValue3},
                                                         {0, 2, JewelsValue6},
                                                         {1, 0, JewelsValue5},
                                                         {1, 2, JewelsValue4},
                                                         {2, 0, JewelsValue5},
                                                         {2, 1, JewelsValue4},
                                                         {2, 2, JewelsValue5}}};
    // The 5 in the centre separates the 6s at (0, 1) and (2, 1); taking it away frees the cell
    // that joins both groups.
    static constexpr std::array<GuideCell, 5> kHammers{{{0, 1, JewelsValue6},
                                                        {0, 2, JewelsValue6},
                                                        {1, 1, JewelsValue5},
                                                        {2, 0, JewelsValue6},
                                                        {2, 1, JewelsValue6}}};
    static constexpr std::array<GuideCell, 3> kHammersVariant{
        {{0, 1, JewelsValue6}, {1, 1, JewelsValue5}, {2, 1, JewelsValue6}}};
    // Here a 4 in the centre parts the 6s at (1, 0) and (1, 2).
    static constexpr std::array<GuideCell, 5> kRevoke{{{0, 0, JewelsValue6},
                                                       {1, 0, JewelsValue6},
                                                       {1, 1, JewelsValue4},
                                                       {1, 2, JewelsValue6},
                                                       {2, 2, JewelsValue6}}};
    static constexpr std::array<GuideCell, 3> kRevokeVariant{
        {{0, 1, JewelsValue6}, {1, 1, JewelsValue4}, {2, 1, JewelsValue6}}};

    // Only the board is replaced; the waiting piece, guideType_ and isGuiding_ stay as they were,
    // unlike in createForGuide. A type without a case below leaves the board empty.
    jewels_ = EngineDictionary::create();
    // The parameter is generic because the boards are arrays of different lengths and so of
    // different types.
    auto place = [this](const auto& cells) {
        for (const GuideCell& c : cells)
            addJewel(JewelData::create(c.value, c.x, c.y));
    };
    switch (type) {
    case GuideTypeGetMagicJewel:
        place(kGetMagic);
        break;
    case GuideTypeUseMagicJewel:
        place(kUseMagic);
        break;
    case GuideTypeHammers:
        // The variant flag matters only for the hammer and revoke boards; the two magic jewel
        // boards ignore it.
        variant ? place(kHammersVariant) : place(kHammers);
        break;
    case GuideTypeRevoke:
        variant ? place(kRevokeVariant) : place(kRevoke);
        break;
    default:
        break;
    }
}
