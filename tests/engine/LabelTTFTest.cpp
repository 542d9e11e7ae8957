/*
 * Checks how a text label breaks, aligns and measures its lines without a real font, and what it
 * hands to the renderer. The first test compares size, lines and line boxes for a table of texts;
 * the second draws a label and then swaps the measuring function. That function is shared by all
 * labels, so it has to be put back before the test ends.
 */
#include "engine/nodes/LabelTTF.h"

#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using LabelTTFTest = NodesTest;

TEST_F(LabelTTFTest, HeadlessMetricsWrappingAndAlignment) {
    // Headless: a character is half the font size wide, a line the font size high.
    struct Case {
        const char* text;
        // A zero width or height sets no limit on that axis, and the label takes the size its text
        // needs.
        Size dimensions;
        TextHAlignment h;
        TextVAlignment v;
        Size size;
        std::vector<std::string> lines;
        // Measured from the label's lower left corner, so the first line has the largest y.
        std::vector<Rect> boxes;
    };
    // At font size 20 a character is 10 wide. "one two" is 7 * 10 = 70 and just fits a width of
    // 70, so "three" wraps. "Hi" is 20x20, so centred in 100x60 it starts at (100 - 20) / 2 = 40
    // and (60 - 20) / 2 = 20.
    const Case cases[] = {
        {"Play", {}, TextHAlignment::CENTER, TextVAlignment::TOP, {40, 20}, {"Play"}, {{0, 0, 40, 20}}},
        {"\xC3\xA9t\xC3\xA9",
         {},
         TextHAlignment::LEFT,
         TextVAlignment::TOP,
         {30, 20},
         {"\xC3\xA9t\xC3\xA9"},
         {{0, 0, 30, 20}}}, // code points, not bytes
        {"ab\nabcd",
         {},
         TextHAlignment::RIGHT,
         TextVAlignment::TOP,
         {40, 40},
         {"ab", "abcd"},
         {{20, 20, 20, 20}, {0, 0, 40, 20}}},
        {"one two three",
         {70, 0},
         TextHAlignment::LEFT,
         TextVAlignment::TOP,
         {70, 40},
         {"one two", "three"},
         {{0, 20, 70, 20}, {0, 0, 50, 20}}},
        {"abcdefghij",
         {40, 0},
         TextHAlignment::LEFT,
         TextVAlignment::TOP,
         {40, 60},
         {"abcd", "efgh", "ij"},
         {{0, 40, 40, 20}, {0, 20, 40, 20}, {0, 0, 20, 20}}}, // a word wider than the box breaks
        {"Hi",
         {100, 60},
         TextHAlignment::CENTER,
         TextVAlignment::CENTER,
         {100, 60},
         {"Hi"},
         {{40, 20, 20, 20}}},
        {"Hi",
         {100, 60},
         TextHAlignment::RIGHT,
         TextVAlignment::BOTTOM,
         {100, 60},
         {"Hi"},
         {{80, 0, 20, 20}}},
        {"", {}, TextHAlignment::CENTER, TextVAlignment::TOP, {0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LabelTTF* l = LabelTTF::create(c.text, "Arial", 20, c.dimensions, c.h, c.v);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getContentSize(), c.size);
        EXPECT_EQ(l->getLines(), c.lines);
        EXPECT_EQ(l->getLineBoxes(), c.boxes);
    }
}

TEST_F(LabelTTFTest, DrawsItsLinesAndRemeasuresThroughTheHook) {
    LabelTTF* l = LabelTTF::create("Score", "Arial", 10);
    l->setColor({10, 20, 30});
    l->setOpacity(100);
    render(l);
    ASSERT_EQ(rec.size(), 1u);
    // Five characters at half of size 10 give 25, and the label's opacity becomes the alpha of the
    // text.
    EXPECT_EQ(rec.describe(0), "text \"Score\" (0,0 25x10) 10,20,30,100");
    EXPECT_EQ(rec.at(0).name, "Arial");
    EXPECT_EQ(rec.at(0).lineTexts, std::vector<std::string>{"Score"});
    EXPECT_EQ(l->getDebugInfo(), "\"Score\"");

    // A real font measures differently; the label lays out again when its text changes.
    LabelTTF::installMeasureHook([](std::string_view line, const std::string&, float size) {
        // For "Gold" at size 10 this gives 4 * 10 = 40 by 10 + 2 = 12.
        return Size(static_cast<float>(line.size()) * size, size + 2);
    });
    l->setString("Gold");
    EXPECT_EQ(l->getContentSize(), Size(40, 12));
    // An empty hook brings the headless metrics back, so "Go" is 2 * 5 = 10 wide again.
    LabelTTF::installMeasureHook({});
    l->setString("Go");
    EXPECT_EQ(l->getContentSize(), Size(10, 10));
}

} // namespace
