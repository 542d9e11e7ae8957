/*
 * Checks the colours a gradient layer sends to the renderer, and how a multiplex keeps just one of
 * its layers as a child.
 */
#include "engine/nodes/LayerGradient.h"

#include "engine/nodes/LayerMultiplex.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using LayerGradientTest = NodesTest;

TEST_F(LayerGradientTest, StartColourAtTheTopAndOpacityScalesBothEnds) {
    LayerGradient* g = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 100));
    ASSERT_NE(g, nullptr);
    g->setContentSize({10, 20});
    render(g);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec.describe(0), "gradient (0,0 10x20) 255,0,0,255 -> 0,0,255,100");
    EXPECT_EQ(rec.at(0).p1, Vec2(0, -1)); // start at the top edge

    g->setOpacity(51); // a fifth
    render(g);
    // Opacity multiplies each end's own alpha: 255 * 51 / 255 = 51 and 100 * 51 / 255 = 20. The
    // colours stay as they were.
    EXPECT_EQ(rec.describe(0), "gradient (0,0 10x20) 255,0,0,51 -> 0,0,255,20");
}

TEST_F(LayerGradientTest, MultiplexShowsOneLayerAtATime) {
    LayerGradient* a = LayerGradient::create(Color4B(1, 1, 1, 255), Color4B(2, 2, 2, 255));
    LayerGradient* b = LayerGradient::create(Color4B(3, 3, 3, 255), Color4B(4, 4, 4, 255));
    // The null entry is skipped and takes no index, so b becomes layer 1.
    LayerMultiplex* m = LayerMultiplex::createWithArray({a, nullptr, b});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getLayerCount(), 2u);
    EXPECT_EQ(m->getChildren(), std::vector<Node*>{a});
    m->switchTo(1);
    EXPECT_EQ(m->getChildren(), std::vector<Node*>{b});
    // The hidden layer is detached from the tree, yet the multiplex keeps it and can show it again
    // below.
    EXPECT_EQ(a->getParent(), nullptr);
    m->switchTo(7); // out of range: nothing changes
    EXPECT_EQ(m->getEnabledLayer(), 1u);
    // The layer given up is the one showing at the time of the call, index 1, and not the target.
    m->switchToAndReleaseMe(0);
    EXPECT_EQ(m->getChildren(), std::vector<Node*>{a});
    EXPECT_EQ(m->getLayer(1), nullptr); // released
}

} // namespace
