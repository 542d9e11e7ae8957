#include "engine/nodes/Scale9Sprite.h"

#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using Scale9SpriteTest = NodesTest;

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileTheMiddleStretches) {
    Texture2D* t = Texture2D::createWithData({}, 30, 30, "panel.png");
    Scale9Sprite* s =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(t), Rect(10, 10, 10, 10));
    ASSERT_NE(s, nullptr);
    s->setPreferredSize({100, 50});
    render(s);
    ASSERT_EQ(rec.size(), 9u);
    // Bottom row first: bottom-left corner, bottom edge, bottom-right corner.
    EXPECT_EQ(rec.at(0).rect, Rect(0, 0, 10, 10));
    EXPECT_EQ(rec.at(0).textureRect, Rect(0, 20, 10, 10)); // texture rows run top down
    EXPECT_EQ(rec.at(1).rect, Rect(10, 0, 80, 10));
    EXPECT_EQ(rec.at(4).rect, Rect(10, 10, 80, 30)); // centre
    EXPECT_EQ(rec.at(4).textureRect, Rect(10, 10, 10, 10));
    EXPECT_EQ(rec.at(8).rect, Rect(90, 40, 10, 10));
    EXPECT_EQ(rec.at(8).textureRect, Rect(20, 0, 10, 10));

    s->setPreferredSize({10, 10}); // smaller than the corners: they shrink, the middle goes
    render(s);
    ASSERT_EQ(rec.size(), 4u);
    EXPECT_EQ(rec.at(3).rect, Rect(5, 5, 5, 5));

    Scale9Sprite* missing = Scale9Sprite::createWithSpriteFrameName("dialogBG.png", Rect(5, 5, 5, 5));
    ASSERT_NE(missing, nullptr);
    missing->setPreferredSize({200, 100});
    render(missing);
    ASSERT_EQ(rec.size(), 1u); // a placeholder stretches as one piece
    EXPECT_EQ(rec.at(0).rect, Rect(0, 0, 200, 100));
}

} // namespace
