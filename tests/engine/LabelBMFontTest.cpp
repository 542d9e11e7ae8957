#include "engine/nodes/LabelBMFont.h"

#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using LabelBMFontTest = NodesTest;

TEST_F(LabelBMFontTest, LettersFollowTheFontMetrics) {
    LabelBMFont* l = LabelBMFont::create("12 1", "digits.fnt");
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->isPlaceholderFont());
    EXPECT_EQ(l->getContentSize(), Size(44, 24)); // advances 12 + 14 + 6 + 12, one line of 24
    ASSERT_EQ(l->getLetters().size(), 3u);        // no letter for the space
    // A letter's centre: pen + xoffset + width / 2, top - yoffset - height / 2.
    EXPECT_EQ(l->getLetter(0)->getPosition(), Vec2(6, 12));
    EXPECT_EQ(l->getLetter(1)->getPosition(), Vec2(18, 12));
    EXPECT_EQ(l->getLetter(2)->getPosition(), Vec2(38, 12));
    EXPECT_EQ(l->getLetter(1)->getTextureRect(), Rect(10, 0, 12, 20));

    l->setString("2\n11"); // two lines, letters reused
    EXPECT_EQ(l->getContentSize(), Size(24, 48));
    ASSERT_EQ(l->getLetters().size(), 3u);
    EXPECT_EQ(l->getLetter(0)->getPosition().y, 36);
    l->setString("1");
    EXPECT_EQ(l->getChildrenCount(), 3u); // kept, hidden
    EXPECT_FALSE(l->getChildren()[2]->isVisible());
}

TEST_F(LabelBMFontTest, LettersByCharacterKeepTheTextIndex) {
    // Wrapped at the space: the space is dropped from the layout, the indices stay.
    LabelBMFont* l = LabelBMFont::create("12 1\n2", "digits.fnt", 30);
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getCharacterCount(), 6u);
    const std::vector<Sprite*> expected = {l->getLetter(0), l->getLetter(1), nullptr,
                                           l->getLetter(2), nullptr,         l->getLetter(3)};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(l->getLetterForCharacter(i), expected[i]) << i;
    EXPECT_EQ(l->getLetterForCharacter(6), nullptr);
    EXPECT_EQ(l->getLetterForCharacter(3)->getPosition().y, 36); // second line
    l->setString("");
    EXPECT_EQ(l->getCharacterCount(), 0u);
    // Characters are code points: "1", a two-byte letter, a three-byte letter.
    EXPECT_EQ(LabelBMFont::characterEnds("1\u00e9\u4e2d"), (std::vector<std::size_t>{1, 3, 6}));
    EXPECT_TRUE(LabelBMFont::characterEnds("").empty());
}

TEST_F(LabelBMFontTest, MissingFontUsesPlaceholderMetrics) {
    LabelBMFont* l =
        LabelBMFont::create("AB C", "Font/none.fnt", LabelBMFont::kAutomaticWidth, TextHAlignment::CENTER);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isPlaceholderFont());
    const float adv = BMFontConfiguration::kPlaceholderAdvance;
    EXPECT_EQ(l->getContentSize(), Size(adv * 3 + adv / 2, BMFontConfiguration::kPlaceholderLineHeight));
    EXPECT_EQ(l->getLetters().size(), 3u);
    EXPECT_EQ(l->getDebugInfo(), "\"AB C\" (placeholder font)");
}

} // namespace
