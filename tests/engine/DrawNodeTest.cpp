/*
 * Renders a small node tree through the test fixture and checks the order, radii and alpha of the
 * recorded draw calls.
 */
#include "engine/nodes/DrawNode.h"

#include "engine/nodes/CustomDrawNode.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using DrawNodeTest = NodesTest;

TEST_F(DrawNodeTest, ShapesFadeWithTheNodeAndHooksRunInDrawOrder) {
    Node* root = Node::create();
    DrawNode* d = DrawNode::create();
    d->drawLine({0, 0}, {10, 0}, {1, 0, 0, 1});
    d->drawDot({5, 5}, 2, {0, 1, 0, 0.5f});
    d->drawPolygon(std::vector<Vec2>{{0, 0}}, {1, 1, 1, 1}, 1, {0, 0, 0, 1}); // too few points: dropped
    // Opacity 51 of 255 is 0.2, which multiplies each shape's own alpha: the line's 1 becomes 0.2
    // and the dot's 0.5 becomes 0.1.
    d->setOpacity(51);
    root->addChild(d, 1);
    int calls = 0;
    CustomDrawNode* hook = CustomDrawNode::create([&](Renderer* r, const AffineTransform& t) {
        ++calls;
        r->drawSegment(t, {0, 0}, {1, 1}, 3, {1, 1, 1, 1});
    });
    hook->setName("dashes");
    // The negative z puts the hook before d although it is added later, so its two entries take
    // indices 0 and 1.
    root->addChild(hook, -1);

    render(root);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rec.describeAll(), (std::vector<std::string>{"custom dashes", "segment (0,0)-(1,1) r3",
                                                           "segment (0,0)-(10,0) r0.5", "dot (5,5) r2"}));
    EXPECT_FLOAT_EQ(rec.at(2).colorF.a, 0.2f);
    EXPECT_FLOAT_EQ(rec.at(3).colorF.a, 0.1f);
    d->clear();
    render(d);
    EXPECT_EQ(rec.size(), 0u);
}

} // namespace
