/*
 * Checks the icon record's unlock level, price and picture names by value, then its stored form.
 * The table mixes icons that must be unlocked with free ones and with values such as 0 and -4,
 * which cost nothing and need no level.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVCoder.h"
#include "model/IconData.h"

using engine::AutoreleasePool;

TEST(IconData, NamesAndTheOldUnlockTable) {
    AutoreleasePool pool;
    struct Case {
        IconValue value;
        int unlockLevel, price;
    } cases[] = {{1, 0, 0},    {2, 0, 0},  {3, 9, 400}, {5, 25, 600},
                 {9, 70, 800}, {10, 0, 0}, {0, 0, 0},   {-4, 0, 0}};
    for (const Case& c : cases) {
        IconData* icon = IconData::create(c.value);
        EXPECT_EQ(icon->unlockStandardOnLevel(), c.unlockLevel) << c.value;
        EXPECT_EQ(icon->getPriceForUnlock(), c.price) << c.value;
        // The unlock level itself is enough: icon 3 is open at level 9 and still closed at level
        // 8.
        EXPECT_TRUE(icon->isUnlock(c.unlockLevel)) << c.value;
        // Icons with unlock level 0 have no closed side to check, so the lower bound is tried only
        // above 0.
        if (c.unlockLevel > 0) {
            EXPECT_FALSE(icon->isUnlock(c.unlockLevel - 1)) << c.value;
        }
    }
    IconData* icon = IconData::create(7);
    EXPECT_EQ(icon->getKey(), "IconData7");
    EXPECT_EQ(icon->getIconName(), "ChooseIconLayer/HRIcon7.png");
    EXPECT_EQ(icon->getSmallIconName(), "CommonResources/HRSmIcon7.png");
    EXPECT_EQ(IconData::create()->getValue(), 0);
}

TEST(IconData, StoredValueAndMissingKey) {
    AutoreleasePool pool;
    auto* coder = orvantis::OVCoder::create();
    IconData::create(4)->encodeWithCoder(coder);
    IconData* back = IconData::create();
    back->initWithCoder(coder);
    EXPECT_EQ(back->getValue(), 4);

    // A stored icon without its value reads icon 0, as the record was made.
    IconData* missing = IconData::create();
    missing->initWithCoder(orvantis::OVCoder::create());
    EXPECT_EQ(missing->getValue(), 0);
}
