/*
 * Checks one board jewel on its own: its cell key, the picture names its value leads to, its
 * comparison with other jewels and its stored form. Value and position are independent in the
 * comparisons, so the table pairs equal and unequal values with touching and distant cells. The
 * last test reads a jewel back from a full coder and from an empty one.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVCoder.h"
#include "model/JewelData.h"

using engine::AutoreleasePool;

TEST(JewelData, NewAndCopiedJewels) {
    AutoreleasePool pool;
    JewelData* empty = JewelData::create();
    EXPECT_EQ(empty->getValue(), JewelsValueEmpty);
    EXPECT_EQ(empty->getKey(), "0_0");

    JewelData* jewel = JewelData::create(JewelsValue5, 3, 0);
    // The order is visible only because the two numbers differ: x is 3 and y is 0.
    EXPECT_EQ(jewel->getKey(), "3_0"); // column first, then row
    JewelData* copy = JewelData::createWithJewel(jewel);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, jewel);
    EXPECT_EQ(copy->getValue(), JewelsValue5);
    EXPECT_EQ(copy->getKey(), "3_0");
    // A null source gives null from the factory and false from the initialiser, so a caller has to
    // check the result.
    EXPECT_EQ(JewelData::createWithJewel(nullptr), nullptr);
    EXPECT_FALSE(copy->initWithJewel(nullptr));
    // The key is plain text built from the two numbers, with no range check: a negative column is
    // written as it is.
    EXPECT_EQ(JewelData::keyFromPos(-1, 12), "-1_12");
}

TEST(JewelData, PictureNamesByValue) {
    AutoreleasePool pool;
    struct Case {
        JewelsValue value;
        const char* sprite;
        const char* action;
        const char* selected;
    } cases[] = {
        {JewelsValueEmpty, "GameLayer/jewel0.png", "", ""},
        {JewelsValue1, "GameLayer/jewel1.png", "", "GameLayer/jewel1.png"},
        {JewelsValue6, "GameLayer/jewel6.png", "", "GameLayer/jewel6.png"},
        {JewelsValueMax, "BigBang_Wait", "BigBang_Wait", "GameLayer/jewel7.png"},
        {JewelsValueMagic, "MagicJewel", "MagicJewel_full", "GameLayer/jewel8.png"},
    };
    // The two special values use animation names where plain jewels use a picture file. Only the
    // selected picture follows one numbered pattern for all of them, apart from the empty jewel,
    // which has none.
    for (const Case& c : cases) {
        JewelData* j = JewelData::create(c.value, 0, 0);
        EXPECT_EQ(j->getJewelSpriteFileName(), c.sprite) << c.value;
        EXPECT_EQ(j->getArmatureActionName(), c.action) << c.value;
        EXPECT_EQ(j->getSelectedJewelSpriteFileName(), c.selected) << c.value;
        EXPECT_EQ(JewelData::getJewelFileName(c.value), c.selected) << c.value;
    }
}

TEST(JewelData, SameAndNear) {
    AutoreleasePool pool;
    struct Case {
        int value, x, y, otherValue, otherX, otherY;
        bool same, near;
    } cases[] = {
        {3, 2, 2, 3, 2, 3, true, true},  // above
        {3, 2, 2, 3, 1, 2, true, true},  // left
        {3, 2, 2, 3, 3, 3, true, false}, // diagonal
        {3, 2, 2, 3, 4, 2, true, false}, // two columns apart
        {3, 2, 2, 4, 2, 1, false, true}, // below, other value
        {0, 2, 2, 0, 2, 1, false, true}, // empty jewels are never the same
        {7, 0, 0, 7, 0, 0, true, false}, // one cell is no neighbour of itself
    };
    // Near means exactly one step along one axis. From (2,2), the cell (2,3) is near, while (3,3)
    // differs on both axes and (4,2) is two steps away.
    for (const Case& c : cases) {
        JewelData* a = JewelData::create(JewelsValue(c.value), c.x, c.y);
        JewelData* b = JewelData::create(JewelsValue(c.otherValue), c.otherX, c.otherY);
        EXPECT_EQ(a->checkSame(b), c.same) << c.value << "@" << c.x << "," << c.y;
        EXPECT_EQ(a->checkNear(b), c.near) << c.x << "," << c.y << " vs " << c.otherX << "," << c.otherY;
        // The combined check must agree with the two single ones: the diagonal pair has equal
        // values but fails on position, and the pair with values 3 and 4 fails on value.
        EXPECT_EQ(a->checkNearSame(b), c.same && c.near);
    }
    JewelData* a = JewelData::create(JewelsValue3, 0, 0);
    EXPECT_FALSE(a->checkSame(nullptr));
    EXPECT_FALSE(a->checkNear(nullptr));
    EXPECT_FALSE(a->checkNearSame(nullptr));
}

TEST(JewelData, CoderRoundTripAndMissingKeys) {
    AutoreleasePool pool;
    auto* coder = orvantis::OVCoder::create();
    JewelData::create(JewelsValue6, 4, 1)->encodeWithCoder(coder);
    JewelData* back = JewelData::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->getValue(), JewelsValue6);
    EXPECT_EQ(back->getPosX(), 4);
    EXPECT_EQ(back->getPosY(), 1);

    // Without stored keys the jewel reads as empty at 0,0, the same as a new one.
    JewelData* fromEmpty = JewelData::create();
    fromEmpty->initWithCoder(orvantis::OVCoder::create());
    EXPECT_EQ(fromEmpty->getValue(), JewelsValueEmpty);
    EXPECT_EQ(fromEmpty->getKey(), "0_0");
}
