#include "engine/nodes/ClippingNode.h"

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using ClippingNodeTest = NodesTest;

TEST_F(ClippingNodeTest, StencilDrawsAsAMaskAroundTheChildren) {
    DrawNode* mask = DrawNode::create();
    mask->drawSolidRect({0, 0}, {50, 50}, {1, 1, 1, 1});
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(true);
    clip->setPosition(10, 0);
    clip->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 20, 20));

    render(clip);
    EXPECT_EQ(rec.describeAll(),
              (std::vector<std::string>{"stencil-begin 0.5 inverted", "polygon 4 points", "stencil-mask-end",
                                        "solid (0,0 20x20) 0,0,255,255", "stencil-end"}));
    // The stencil draws in the clipping node's space.
    EXPECT_EQ(rec.at(1).transform.tx, 10);

    clip->setStencil(nullptr); // no stencil: children draw unclipped
    render(clip);
    EXPECT_EQ(rec.describeAll(), std::vector<std::string>{"solid (0,0 20x20) 0,0,255,255"});

    // The stencil is no child, yet it follows the clipping node on and off the stage.
    clip->setStencil(mask);
    clip->onEnter();
    EXPECT_TRUE(mask->isRunning());
    clip->onExitTransitionDidStart();
    clip->onExit();
    EXPECT_FALSE(mask->isRunning());

    clip->setVisible(false);
    render(clip);
    EXPECT_EQ(rec.size(), 0u);
}

} // namespace
