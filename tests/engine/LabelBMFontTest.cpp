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
