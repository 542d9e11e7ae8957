// The sprite-frame label: layouts as a table (offsets, lines, spaces, missing
// frames), sprites reused and hidden by index, the label's opacity counted
// twice, and the digit grouping.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace {

using engine::Size;
using engine::Vec2;
using interfacetest::DialogStage;
using orvantis::OVLabelSpriteFrame;

constexpr const char* kPrefix = "num/n";
constexpr const char* kTexture = "num/numbers.pvr.ccz";

class OVLabelSpriteFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (char c = '0'; c <= '9'; ++c)
            stage_.addFrame(std::string(kPrefix) + c + ".png", 20, 30);
        stage_.addFrame(std::string(kPrefix) + ",.png", 8, 12);
        stage_.addFrame(std::string(kPrefix) + "x.png", 25, 40);
        stage_.addFrame(std::string(kPrefix) + "é.png", 22, 30);
        stage_.addFrame(std::string(kPrefix) + "€.png", 26, 30);
        // A space is never drawn, even when a frame has its name.
        stage_.addFrame(std::string(kPrefix) + " .png", 9, 9);
    }
    // Visible character sprites as "tag@x,y" in tag order.
    static std::string glyphs(const OVLabelSpriteFrame* label) {
        std::vector<std::pair<int, std::string>> found;
        for (engine::Node* n : label->getBatch()->getChildren()) {
            if (!n->isVisible()) continue;
            found.emplace_back(n->getTag(), std::to_string(n->getTag()) + "@" +
                                                interfacetest::dumpNumber(n->getPositionX()) + "," +
                                                interfacetest::dumpNumber(n->getPositionY()));
        }
        std::sort(found.begin(), found.end());
        std::string out;
        for (const auto& [tag, text] : found)
            out += (out.empty() ? "" : " ") + text;
        return out;
    }

    DialogStage stage_;
};

TEST_F(OVLabelSpriteFrameTest, LayoutsByText) {
    struct Case {
        const char* text;
        Vec2 offset;
        Size size;
        float batchY;       // where the batch stands: the total height less the first line's
        const char* glyphs; // visible sprites, tag@x,y (y within the batch)
    };
    const Case cases[] = {
        {"123", {0, 1}, {60, 30}, 0, "0@0,0 1@20,0 2@40,0"},
        {"123", {-2, 1}, {56, 30}, 0, "0@0,0 1@18,0 2@36,0"},
        {"1 2", {0, 1}, {60, 30}, 0, "0@0,0 2@40,0"},
        {"1 2", {3, 1}, {66, 30}, 0, "0@0,0 2@43,0"},
        // A space at the start of a line moves the pen by nothing but still widens the line.
        {" 1", {2, 1}, {22, 30}, 0, "1@0,0"},
        {"12\n3", {0, 1}, {40, 61}, 31, "0@0,0 1@20,0 3@0,-31"},
        {"1\n\n2", {0, 4}, {20, 68}, 38, "0@0,0 3@0,-38"},
        {"12\n3", {0, 5}, {40, 65}, 35, "0@0,0 1@20,0 3@0,-35"},
        {"12\n34", {3, 1}, {43, 61}, 31, "0@0,0 1@23,0 3@0,-31 4@23,-31"},
        // A frame that is missing leaves a gap as wide as the widest character so far.
        {"1?2", {0, 1}, {60, 30}, 0, "0@0,0 2@40,0"},
        {"x1", {0, 1}, {45, 40}, 0, "0@0,0 1@25,0"},
        {"1,000", {0, 1}, {88, 30}, 0, "0@0,0 1@20,0 2@28,0 3@48,0 4@68,0"},
        {"é1", {0, 1}, {42, 30}, 0, "0@0,0 1@22,0"},
        {"€1", {0, 1}, {46, 30}, 0, "0@0,0 1@26,0"},
        // Outside the basic plane: two code units, neither with a frame.
        {"\xF0\x9F\x98\x80"
         "1",
         {0, 1},
         {20, 30},
         0,
         "2@0,0"},
        {"", {0, 1}, {0, 0}, 0, ""},
        {"??", {0, 1}, {0, 0}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        OVLabelSpriteFrame* label = OVLabelSpriteFrame::create(c.text, kPrefix, kTexture);
        ASSERT_NE(label, nullptr);
        label->setCharacterOffset(c.offset);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_FLOAT_EQ(label->getBatch()->getPositionY(), c.batchY);
        EXPECT_EQ(glyphs(label), c.glyphs);
        EXPECT_EQ(label->getString(), c.text);
    }
}

TEST_F(OVLabelSpriteFrameTest, SetUpCentresTheLabelOnOneBatchOfTheTexture) {
    OVLabelSpriteFrame* label = OVLabelSpriteFrame::create("42", kPrefix, kTexture);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getCharacterOffset(), Vec2(0, 1));
    ASSERT_EQ(label->getChildrenCount(), 1u);
    engine::SpriteBatchNode* batch = label->getBatch();
    EXPECT_EQ(batch->getCapacity(), 29u);
    EXPECT_EQ(batch->getTexture()->getKey(), kTexture);
    EXPECT_EQ(batch->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(batch->isCascadeOpacityEnabled());
    EXPECT_TRUE(label->isCascadeColorEnabled());
    // An infix sits between the prefix and the character.
    stage_.addFrame("num/n-big-7.png", 50, 70);
    OVLabelSpriteFrame* big = OVLabelSpriteFrame::create("7", "num/n", kTexture, "-big-");
    EXPECT_EQ(big->getContentSize(), Size(50, 70));
    // Blend and opacity-modifies-colour go to the batch.
    label->setBlendFunc({engine::BlendFunc::kSrcAlpha, engine::BlendFunc::kOneMinusSrcAlpha});
    EXPECT_EQ(batch->getBlendFunc().src, engine::BlendFunc::kSrcAlpha);
    label->setOpacityModifyRGB(true);
    EXPECT_TRUE(label->isOpacityModifyRGB());
    EXPECT_TRUE(batch->isOpacityModifyRGB());
}

TEST_F(OVLabelSpriteFrameTest, SpritesAreReusedByIndexAndHiddenWhenTheTextShrinks) {
    OVLabelSpriteFrame* label = OVLabelSpriteFrame::create("12345", kPrefix, kTexture);
    std::vector<engine::Node*> first(label->getBatch()->getChildren().begin(),
                                     label->getBatch()->getChildren().end());
    ASSERT_EQ(first.size(), 5u);
    label->setString("100");
    EXPECT_EQ(label->getBatch()->getChildrenCount(), 5u);
    EXPECT_EQ(glyphs(label), "0@0,0 1@20,0 2@40,0");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(label->getBatch()->getChildByTag(i), first[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(label->getBatch()->getChildByTag(3)->isVisible());
    EXPECT_EQ(label->getContentSize(), Size(60, 30));
    // Counting up to a longer number adds only the new indexes.
    label->setString("123456");
    EXPECT_EQ(label->getBatch()->getChildrenCount(), 6u);
    EXPECT_EQ(label->getBatch()->getChildByTag(4), first[4]);
    // An equal text, or an unchanged offset, does no work.
    label->getBatch()->getChildByTag(0)->setVisible(false);
    label->setString("123456");
    label->setCharacterOffset({0, 1});
    EXPECT_FALSE(label->getBatch()->getChildByTag(0)->isVisible());
    label->setString(nullptr);
    EXPECT_EQ(label->getString(), "");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(glyphs(label), "");
}

TEST_F(OVLabelSpriteFrameTest, TheLabelsOpacityCountsTwiceUntilTheNextText) {
    OVLabelSpriteFrame* label = OVLabelSpriteFrame::create("7", kPrefix, kTexture);
    stage_.host()->addChild(label);
    label->setOpacity(100);
    label->setString("8");
    engine::Node* glyph = label->getBatch()->getChildByTag(0);
    EXPECT_EQ(glyph->getOpacity(), 100);
    EXPECT_EQ(glyph->getDisplayedOpacity(), 100 * 100 / 255);
    // Back to opaque: the glyph keeps its own dimming until the text changes.
    label->setOpacity(255);
    EXPECT_EQ(glyph->getDisplayedOpacity(), 100);
    label->setString("9");
    EXPECT_EQ(glyph->getOpacity(), 255);
    EXPECT_EQ(glyph->getDisplayedOpacity(), 255);
    // The colour goes to each glyph too.
    label->setColor({200, 10, 10});
    label->setString("0");
    EXPECT_EQ(glyph->getColor(), (engine::Color3B{200, 10, 10}));
}

TEST_F(OVLabelSpriteFrameTest, BrokenTextIsLaidOutWithoutHarm) {
    // Stray bytes of bad UTF-8 become gaps; nothing reads past the text.
    const std::string bad = std::string("1") + char(0xC3) + "2" + char(0xFF) + char(0xE2) + char(0x82) + "3";
    OVLabelSpriteFrame* label = OVLabelSpriteFrame::create(bad.c_str(), kPrefix, kTexture);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(glyphs(label), "0@0,0 2@40,0 6@120,0");
    EXPECT_EQ(OVLabelSpriteFrame::create("1", nullptr, kTexture)->getContentSize(), Size(0, 0));
    EXPECT_EQ(OVLabelSpriteFrame::create(nullptr, kPrefix, kTexture)->getString(), "");
}

TEST(OVLabelSpriteFrameDigits, GroupsOfThreeFromTheRight) {
    engine::AutoreleasePool pool;
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {INT_MAX, "2,147,483,647"},
        // The sign stays in front of the groups.
        {-1, "-1"},
        {-123, "-123"},
        {-1234, "-1,234"},
        {-123456, "-123,456"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (auto [value, text] : cases)
        EXPECT_STREQ(OVLabelSpriteFrame::countNumberDigits(value), text) << value;
}

} // namespace
