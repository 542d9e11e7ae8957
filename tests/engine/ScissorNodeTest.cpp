#include "engine/nodes/ScissorNode.h"

#include "engine/nodes/LayerColor.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using ScissorNodeTest = NodesTest;

// A parent scaled by 2 holding an outer clipper and, inside it, an inner one.
TEST_F(ScissorNodeTest, NestedClipsNarrowThenRestoreThenSwitchOff) {
    Node* root = Node::create();
    root->setScale(2);
    ScissorNode* outer = ScissorNode::create({100, 50});
    outer->setPosition(10, 20);
    root->addChild(outer);
    ScissorNode* inner = ScissorNode::create({100, 100});
    inner->setPosition(50, 25);
    outer->addChild(inner);
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));

    rec.setWorldToPixels({1.5f, 1.5f}, {0, 8}); // window pixels: letterboxed, 1.5 pixels a point
    render(root);
    EXPECT_EQ(rec.describeAll(), (std::vector<std::string>{
                                     "scissor on (30,68 300x150)",  // outer: (20,40 200x100) in points
                                     "scissor on (180,143 150x75)", // inner (120,90 200x200) cut by outer
                                     "solid (0,0 10x10) 255,0,0,255",
                                     "scissor on (30,68 300x150)", // outer's box back
                                     "scissor off",
                                 }));
    EXPECT_FALSE(rec.getScissorState().enabled);
}

TEST_F(ScissorNodeTest, DisjointInnerLeavesTheBoxAndMirroredScaleFlipsTheOrigin) {
    Node* root = Node::create();
    ScissorNode* outer = ScissorNode::create({100, 100});
    root->addChild(outer);
    ScissorNode* far = ScissorNode::create({10, 10});
    far->setPosition(500, 500);
    outer->addChild(far);
    render(root);
    // The inner begin changes nothing; its end sets the remembered box again.
    EXPECT_EQ(rec.describeAll(), (std::vector<std::string>{"scissor on (0,0 100x100)",
                                                           "scissor on (0,0 100x100)", "scissor off"}));

    ScissorNode* flipped = ScissorNode::create({100, 40});
    flipped->setScaleX(-1);
    flipped->setPosition(300, 0);
    EXPECT_EQ(ScissorClip::viewRectInPoints(flipped), Rect(200, 0, 100, 40));

    outer->setClippingEnabled(false);
    render(root);
    EXPECT_EQ(rec.describeAll(), (std::vector<std::string>{"scissor on (500,500 10x10)", "scissor off"}));
}

} // namespace
