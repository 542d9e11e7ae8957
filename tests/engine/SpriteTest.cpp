/*
 * Checks what a sprite shows and how large it is when made from a sheet frame, from a picture that
 * is not there, or with no picture until later. The inherited render() draws a node tree into rec,
 * and each call starts a new record, so indexes count from the latest drawing. The last test puts
 * a sprite under a colour layer to check how opacity and colour pass from parent to child.
 */
#include "engine/nodes/Sprite.h"

#include "engine/nodes/LayerColor.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using SpriteTest = NodesTest;
using K = RecordingRenderer::Kind;

TEST_F(SpriteTest, FromFrameNameLaysTheTrimmedRegionAroundItsOffset) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    Sprite* s = Sprite::createWithSpriteFrameName("star.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(26, 34)); // the untrimmed size
    // 20x30 region, centred in 26x34, moved by the offset (2, -1).
    EXPECT_EQ(s->getQuadRect(), Rect(5, 1, 20, 30));
    EXPECT_EQ(s->getDebugInfo(), "star.png (placeholder)"); // the sheet's texture is missing

    // The spare space is (26 - 20) / 2 = 3 across and (34 - 30) / 2 = 2 up. Unflipped, the region
    // starts at 3 + 2 = 5 and 2 - 1 = 1; flipping negates the x offset alone, so it starts at 3 -
    // 2 = 1.
    s->setFlipX(true); // flipping mirrors the offset
    EXPECT_EQ(s->getQuadRect(), Rect(1, 1, 20, 30));

    render(s);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec.at(0).kind, K::Quad);
    // The flip leaves the texture region as it was, and the rotation is handed on to the renderer
    // as a flag.
    EXPECT_EQ(rec.at(0).textureRect, Rect(40, 0, 20, 30));
    EXPECT_TRUE(rec.at(0).rotated);
}

TEST_F(SpriteTest, MissingPicturesGivePlaceholdersNotNull) {
    // The return value is the number of entries read, so 1 confirms that the line was parsed.
    ASSERT_EQ(Placeholder::loadSizeTable("GameLayer/jewel12.png 90 90\n"), 1);
    struct Case {
        const char* name;
        bool byFrameName;
        Size size;
        const char* caption;
    };
    // Both ways of creating a sprite must give the same placeholder. A name in the size table gets
    // its listed size and any other gets the default. The caption comes from the file name without
    // folder or extension: the digits of jewel12, but the first six letters of closeButton.
    const Case cases[] = {
        {"GameLayer/jewel12.png", false, {90, 90}, "12"},
        {"GameLayer/jewel12.png", true, {90, 90}, "12"},
        {"Common/closeButton.png", true, Placeholder::kDefaultSize, "closeB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = c.byFrameName ? Sprite::createWithSpriteFrameName(c.name) : Sprite::create(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.size);
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_TRUE(s->getTexture()->isPlaceholder());
        EXPECT_EQ(s->getTexture()->getPlaceholderCaption(), c.caption);
        EXPECT_EQ(s->getDebugInfo(), std::string(c.name) + " (placeholder)");
    }
    EXPECT_EQ(Sprite::create(""), nullptr);
    // A null frame gives null and not a placeholder, so callers of this factory have to check the
    // result.
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

TEST_F(SpriteTest, SetSpriteFrameLaterChangesPictureAndSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("other.plist"));
    // A sprite without a picture is valid: it has zero size and records no draw command.
    Sprite* s = Sprite::create();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    render(s);
    EXPECT_EQ(rec.size(), 0u); // nothing to draw yet

    // The frame can be given by name or by pointer, and either way the content size follows it.
    s->setSpriteFrame("bar.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 4));
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("bar.png")));
    s->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName("jewel1.png"));
    EXPECT_EQ(s->getContentSize(), Size(50, 50));
    render(s);
    ASSERT_EQ(rec.size(), 1u);
    // Both frames lie on the same texture, so the region, not the texture name, proves that the
    // picture changed.
    EXPECT_EQ(rec.at(0).textureRect, Rect(0, 0, 50, 50));
    EXPECT_EQ(rec.at(0).name, "other.png");
}

TEST_F(SpriteTest, DisplayedOpacityAndColourCascadeThroughAColourLayer) {
    LayerColor* layer = LayerColor::create(Color4B(200, 100, 50, 128), 100, 100);
    ASSERT_NE(layer, nullptr);
    Sprite* s = Sprite::create("pic.png");
    s->setOpacity(200);
    s->setColor({255, 128, 0});
    layer->addChild(s);

    struct Case {
        bool cascadeOpacity, cascadeColor;
        Color4B expected;
    };
    // Cascading multiplies each channel by the parent's and divides by 255 in whole numbers:
    // opacity 200 * 128 / 255 = 100 and green 128 * 100 / 255 = 50. Red is 255 * 200 / 255 = 200,
    // and blue stays 0. Without cascading the sprite keeps its own values.
    const Case cases[] = {
        {false, false, {255, 128, 0, 200}},
        {true, false, {255, 128, 0, 200 * 128 / 255}},
        {true, true, {200, 128 * 100 / 255, 0, 200 * 128 / 255}},
    };
    for (const auto& c : cases) {
        // The same tree is reused for each row, so switching a flag must also update a child that
        // was attached earlier.
        layer->setCascadeOpacityEnabled(c.cascadeOpacity);
        layer->setCascadeColorEnabled(c.cascadeColor);
        render(layer);
        ASSERT_EQ(rec.size(), 2u);
        // The layer draws before its child, and its own colour does not depend on either flag.
        EXPECT_EQ(rec.describe(0), "solid (0,0 100x100) 200,100,50,128");
        EXPECT_EQ(rec.at(1).color, c.expected) << rec.describe(1);
    }
}

} // namespace
