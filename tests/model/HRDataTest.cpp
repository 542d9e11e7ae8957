/*
 * Checks the holder of the player's name and icon in three states: freshly made, written through
 * an OVCoder and read back, and filled from missing or mistyped entries. On the way back the
 * encoder's dictionary passes through getDecodeDictionary before a second holder reads it, so the
 * nested icon record is decoded along with the plain values. Each test opens an AutoreleasePool
 * first, since its objects come from create() and none is released by hand.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineValue.h"
#include "kit/foundation/OVCoder.h"
#include "model/HRData.h"

using engine::AutoreleasePool;
using orvantis::OVCoder;

TEST(HRData, DefaultsNamesAndIcons) {
    AutoreleasePool pool;
    HRData* holder = HRData::create();
    EXPECT_EQ(holder->getUserName()->getString(), "Player");
    EXPECT_EQ(holder->getLastInputString(), nullptr);
    EXPECT_FALSE(holder->getDidDefineName());
    EXPECT_EQ(holder->getCurIconValue(), 1);
    EXPECT_EQ(holder->getIconString(), "ChooseIconLayer/HRIcon1.png");
    EXPECT_EQ(holder->getSmIconString(), "CommonResources/HRSmIcon1.png");

    holder->setUserName("Ada");
    holder->setUserName(nullptr); // ignored
    holder->setInputString("Ad");
    // Null is ignored for the input text as it is for the name: "Ad" stays the last input.
    holder->setInputString(nullptr);
    EXPECT_EQ(holder->getUserName()->getString(), "Ada");
    EXPECT_EQ(holder->getLastInputString()->getString(), "Ad");
    EXPECT_FALSE(holder->getDidDefineName()); // the name entry sets it on its own

    holder->setIconDatas(IconData::create(6));
    EXPECT_EQ(holder->getCurIconValue(), 6);
    // Unlike the two texts, the icon does take null. The holder then has no icon, which reads as
    // value 0 with empty picture names, not as the default icon 1.
    holder->setIconDatas(nullptr);
    EXPECT_EQ(holder->getCurIconValue(), 0);
    EXPECT_EQ(holder->getIconString(), "");
    EXPECT_EQ(holder->getSmIconString(), "");
}

TEST(HRData, CoderRoundTrip) {
    AutoreleasePool pool;
    HRData* holder = HRData::create();
    holder->setUserName("Zoë");
    holder->setInputString("Zo");
    holder->setDidDefineName(true);
    holder->setIconDatas(IconData::create(9));
    auto* coder = OVCoder::create();
    holder->encodeWithCoder(coder);
    // The default name is not part of the stored form.
    auto* stored = coder->getEncodeDic();
    // The name, the input text, the flag and the icon record make up the four entries.
    EXPECT_EQ(stored->count(), 4u);

    HRData* back = HRData::create();
    back->initWithCoder(OVCoder::create(OVCoder::getDecodeDictionary(stored)));
    EXPECT_EQ(back->getUserName()->getString(), "Zoë");
    EXPECT_EQ(back->getLastInputString()->getString(), "Zo");
    EXPECT_TRUE(back->getDidDefineName());
    EXPECT_EQ(back->getCurIconValue(), 9);
}

TEST(HRData, OldOrDamagedHolders) {
    AutoreleasePool pool;
    // Nothing stored: icon 1 and the default name stay.
    HRData* empty = HRData::create();
    empty->initWithCoder(OVCoder::create());
    EXPECT_EQ(empty->getCurIconValue(), 1);
    EXPECT_EQ(empty->getUserName()->getString(), "Player");

    // An icon entry that is not a record keeps icon 1; a number where a name belongs reads as none.
    auto* values = engine::EngineDictionary::create();
    values->setObject(engine::EngineInteger::create(3), "HRIconData");
    values->setObject(engine::EngineInteger::create(3), "UserDefineName");
    HRData* mistyped = HRData::create();
    mistyped->initWithCoder(OVCoder::create(values));
    EXPECT_EQ(mistyped->getCurIconValue(), 1);
    EXPECT_EQ(mistyped->getUserName()->getString(), "Player");

    // A stored icon record without its value reads icon 0.
    auto* iconless = OVCoder::create();
    iconless->encodeObjectForKey(IconData::create(5), "HRIconData");
    auto* dict = OVCoder::getDecodeDictionary(iconless->getEncodeDic());
    // The nested icon record is itself an OVCoder in the decoded dictionary, which is how its
    // single entry can be reached.
    auto* iconCoder = engine::objectCast<OVCoder>(dict->objectForKey("HRIconData"));
    ASSERT_NE(iconCoder, nullptr);
    // Only the inner value goes; the record stays under its key. That separates this case from the
    // mistyped one above, where no record is found and icon 1 is kept.
    iconCoder->getEncodeDic()->removeObjectForKey("iconValue");
    HRData* zero = HRData::create();
    zero->initWithCoder(OVCoder::create(dict));
    EXPECT_EQ(zero->getCurIconValue(), 0);
}
