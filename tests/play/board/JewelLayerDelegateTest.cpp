// The values that travel between the board and its host: the move result and the cell as
// plain records, the merge-step record's defaults, and a host that overrides one operation.
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>

#include "engine/base/AutoreleasePool.h"
#include "play/board/EliminatedAttrbute.h"
#include "play/board/JewelEliminateParam.h"
#include "play/board/JewelLayerDelegate.h"
#include "play/board/POS.h"

// Eight 32-bit fields in their order, and two for the cell: both pass by value as they are.
static_assert(std::is_standard_layout_v<EliminatedAttrbute> && sizeof(EliminatedAttrbute) == 32);
static_assert(offsetof(EliminatedAttrbute, comboCount) == 0 && offsetof(EliminatedAttrbute, score) == 4 &&
              offsetof(EliminatedAttrbute, mergedCount) == 8 &&
              offsetof(EliminatedAttrbute, explosionCount) == 12 &&
              offsetof(EliminatedAttrbute, eliminatedCount) == 16 &&
              offsetof(EliminatedAttrbute, posX) == 20 && offsetof(EliminatedAttrbute, posY) == 24 &&
              offsetof(EliminatedAttrbute, value) == 28);
static_assert(std::is_standard_layout_v<POS> && sizeof(POS) == 8 && offsetof(POS, y) == 4);

namespace {

// A host that only takes the move result.
class ResultOnlyHost : public JewelLayerDelegate {
  public:
    void jewelLayerDidEliminateJewels(EliminatedAttrbute attribute) override {
        ++results;
        last = attribute;
    }
    int results = 0;
    EliminatedAttrbute last;
};

} // namespace

TEST(JewelLayerDelegate, EveryOtherOperationIsANoOp) {
    ResultOnlyHost host;
    JewelLayerDelegate* board = &host;
    board->jewelLayerDidLock();
    board->jewelLayerDidUnlock();
    board->jewelLayerToucheOnMaxJewel();
    board->jewelLayerDidFixJewelsPosition();
    board->jewelLayerSeriesOfEliminated(POS{1, 2}, 1);
    board->jewelLayerDidEliminateMagicJewels();
    board->jewelLayerDidActionDone();
    board->jewelLayerGameover();
    board->jewelLayerTouchBegan({1, 2});
    board->jewelLayerMovingTouched({1, 2});
    board->jewelLayerMovingTouchedEnd({1, 2});
    board->jewelLayerLastBonusOfMaxJewels(EliminatedAttrbute{0, 7, 0, 0, 0, 2, 3, 0});
    board->jewelLayerLastBonusActionDone();
    board->jewelLayerRevokeActionDone();
    board->jewelLayerEliminateJewelsCanMerged();
    board->jewelLayerRotationDone();
    EXPECT_EQ(host.results, 0);
    // One merge of three 2s.
    board->jewelLayerDidEliminateJewels(EliminatedAttrbute{0, 6, 1, 0, 3, 2, 1, 2});
    EXPECT_EQ(host.results, 1);
    EXPECT_EQ(host.last, (EliminatedAttrbute{0, 6, 1, 0, 3, 2, 1, 2}));
    EXPECT_EQ(EliminatedAttrbute{}, (EliminatedAttrbute{0, 0, 0, 0, 0, 0, 0, 0}))
        << "the accumulator starts at zero";
}

TEST(JewelEliminateParam, DefaultsGiveAScoringStepOnCellZero) {
    engine::AutoreleasePool pool;
    JewelEliminateParam* step = JewelEliminateParam::create();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getValue(), JewelsValueEmpty);
    EXPECT_EQ(step->getNumber(), 0);
    EXPECT_EQ(step->getPosX(), 0);
    EXPECT_EQ(step->getPosY(), 0);
    EXPECT_TRUE(step->getGainScore());
    EXPECT_EQ(step->getReferenceCount(), 1u) << "owned by the pool";
}
