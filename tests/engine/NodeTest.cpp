/*
 * Checks how the scene tree behaves: hook order, drawing order, coordinate conversion, refused
 * tree edits, cascading colour, and when actions and schedules run. Tests that need running nodes
 * build a SceneDriver, run an empty scene and move time on by hand; the others need only an
 * AutoreleasePool and nodes that never enter a stage. LogNode turns hooks and draws into text in a
 * vector owned by the test, so that an order can be compared as one string, and CountingInterval
 * shows whether an action was stepped or stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;

namespace {

// Logs its lifecycle hooks and draws into a shared list.
class LogNode : public Node {
  public:
    // Label and log are set before init(), so both are in place during it. The log pointer is
    // borrowed: the vector must outlive the node, as the hooks and draw() write through it without
    // a null check.
    static LogNode* create(std::string name, std::vector<std::string>* log) {
        return createWith<LogNode>([&](LogNode* n) {
            n->label = std::move(name);
            n->log = log;
            return n->init();
        });
    }
    // Logs before calling the base, so a node's own entry is written ahead of whatever the base
    // call sets off further down. The other hooks keep the same order.
    void onEnter() override {
        log->push_back(label + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log->push_back(label + ":entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log->push_back(label + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        log->push_back(label + ":exit");
        Node::onExit();
    }
    // Logs the bare label and ignores the renderer, which the visit test passes as null.
    void draw(Renderer*, const AffineTransform&) override { log->push_back(label); }

    std::string label;
    std::vector<std::string>* log = nullptr;
};

// A space goes in only once there is text, so {"a", "b"} gives "a b" and an empty vector gives "".
std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v)
        out += (out.empty() ? "" : " ") + s;
    return out;
}

// The cast is unchecked, so every child of parent must be a LogNode. Labels are run together
// without a separator, which stays readable only with one-letter names.
std::string childOrder(const Node* parent) {
    std::string out;
    for (const Node* c : parent->getChildren())
        out += static_cast<const LogNode*>(c)->label;
    return out;
}

// Finishes after `duration`, counting its stops.
class CountingInterval : public ActionInterval {
  public:
    static CountingInterval* create(float d) {
        return createWith<CountingInterval>([d](CountingInterval* a) { return a->initWithDuration(d); });
    }
    void update(float t) override { last = t; }
    // A count rather than a flag, so stopping the same action twice would show up as 2.
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    // Stays -1 until the first update(), so a test can tell an action that was never stepped from
    // one stepped to 0.
    float last = -1;
    int stops = 0;
};

} // namespace

TEST(Node, LifecycleOrderOnAddAndRemoveFromRunningParent) {
    std::vector<std::string> log; // outlives the driver: its teardown still logs
    SceneDriver driver;
    driver.runScene(Scene::create());
    Scene* scene = driver.getRunningScene();

    auto* parent = LogNode::create("P", &log);
    // P gets its child before it joins the scene, so the single addChild() on the scene has to
    // bring both nodes in.
    parent->addChild(LogNode::create("C", &log));
    EXPECT_TRUE(log.empty()) << "a parent that is not running calls no hooks";
    // Tag 7 is what the removal below looks up. Each phase covers the whole subtree before the
    // next one starts: both nodes enter, then both hear that the transition is over.
    scene->addChild(parent, 0, 7);
    EXPECT_EQ(joined(log), "P:enter C:enter P:entered C:entered");
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    // exitStart reaches both nodes before either gets exit. The checks after this ask the scene
    // and not parent, because nothing here holds a reference to the removed node.
    scene->removeChildByTag(7);
    EXPECT_EQ(joined(log), "P:exitStart C:exitStart P:exit C:exit");
    EXPECT_EQ(scene->getChildByTag(7), nullptr) << "removal is synchronous";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(Node, EqualZKeepsArrivalOrderAndReorderGoesBehindEquals) {
    AutoreleasePool pool;
    // Needed only to satisfy LogNode::create(); no node here enters or draws, so it stays empty.
    std::vector<std::string> log;
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        std::string expected;
    };
    // In the second case ties keep their arrival order within each z: b and e at -1, c at 0, then
    // a and d at 1, which gives "becad".
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
        {{{"a", 1}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}},
         "beca"
         "d"},
        {{{"a", 2}, {"b", 2}, {"c", 1}}, "cab"},
    };
    for (const Case& c : cases) {
        auto* parent = Node::create();
        for (const auto& [name, z] : c.adds)
            parent->addChild(LogNode::create(name, &log), z);
        EXPECT_EQ(childOrder(parent), c.expected);
    }

    auto* parent = Node::create();
    auto* a = LogNode::create("a", &log);
    auto* b = LogNode::create("b", &log);
    auto* c = LogNode::create("c", &log);
    // b starts alone in front at 0, so raising it to 1 later has to carry it past both a and c.
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    EXPECT_EQ(childOrder(parent), "bac");
    b->setLocalZOrder(1); // now equal to a and c: it arrived last
    EXPECT_EQ(childOrder(parent), "acb");
    a->setLocalZOrder(1); // unchanged z keeps its place
    EXPECT_EQ(childOrder(parent), "acb");
}

TEST(Node, VisitDrawsNegativeChildrenThenSelfThenTheRest) {
    AutoreleasePool pool;
    std::vector<std::string> log;
    auto* root = LogNode::create("root", &log);
    // Children are added out of z order, so drawing them simply as they arrived would put "pos"
    // first and fail.
    root->addChild(LogNode::create("pos", &log), 1);
    root->addChild(LogNode::create("neg", &log), -1);
    root->addChild(LogNode::create("zero", &log), 0);
    // Shares z 0 with "zero", so only its visibility can keep it out of the result. Its child is
    // itself visible and must vanish with it.
    auto* hidden = LogNode::create("hidden", &log);
    hidden->addChild(LogNode::create("hiddenChild", &log));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    root->visit(nullptr, AffineTransform::identity(), false);
    EXPECT_EQ(joined(log), "neg root zero pos");
}

TEST(Node, ConvertsBetweenNodeAndWorldSpace) {
    AutoreleasePool pool;
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Vec2 nodePoint, worldPoint;
    };
    // For "scale about the anchor", the anchor lies at (0.5 * 40, 0.5 * 20) = (20, 10) in the
    // node, so the corner is (-20, -10) from it. Scaled by 2 and 3 that becomes (-40, -30), and
    // adding the position (100, 100) gives (60, 70).
    const Case cases[] = {
        {"plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {5, 5}, {15, 25}},
        {"anchor subtracted", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, false, {0, 0}, {80, 90}},
        {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, false, {0, 0}, {60, 70}},
        // (-40, -20) from the anchor, turned 90 degrees clockwise -> (-20, 40).
        {"rotation is clockwise", {100, 200}, {0.5f, 0.5f}, {40, 20}, 2, 2, 90, false, {0, 0}, {80, 240}},
        {"right of the anchor goes down", {0, 0}, {0, 0}, {10, 10}, 1, 1, 90, false, {10, 0}, {0, -10}},
        {"ignored anchor: position is the corner",
         {100, 100},
         {0.5f, 0.5f},
         {40, 20},
         1,
         1,
         0,
         true,
         {0, 0},
         {100, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        // Each row is checked in both directions from the same pair of points. The tolerance
        // covers the rounding that float trigonometry leaves in the rotated rows.
        EXPECT_TRUE(n->convertToWorldSpace(c.nodePoint).equals(c.worldPoint, 1e-3f));
        EXPECT_TRUE(n->convertToNodeSpace(c.worldPoint).equals(c.nodePoint, 1e-3f));
    }

    // Through a scaled parent; AR variants are relative to the anchor.
    auto* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setScale(2);
    auto* child = Node::create();
    child->setContentSize({10, 10});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    parent->addChild(child);
    // The child's anchor sits at its position (10, 0); the parent doubles that and adds (50, 50),
    // giving (70, 50). The corner is 5 left of and below the anchor, so (5, -5) doubles to (10,
    // -10) and lands on (60, 40).
    EXPECT_TRUE(child->convertToWorldSpaceAR({0, 0}).equals({70, 50}));
    EXPECT_TRUE(child->convertToWorldSpace({0, 0}).equals({60, 40}));
    // (72, 50) is 2 world units right of the anchor, and the parent's scale of 2 makes that 1 unit
    // for the child.
    EXPECT_TRUE(child->convertToNodeSpaceAR({72, 50}).equals({1, 0}));

    // The bounding box of a turned node, in parent space.
    auto* box = Node::create();
    box->setContentSize({40, 20});
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(100, 100);
    box->setRotation(90);
    // A quarter turn swaps the sides, so 40 by 20 becomes 20 by 40 around (100, 100). The corner
    // is then (100 - 10, 100 - 20) = (90, 80).
    const Rect bb = box->getBoundingBox();
    EXPECT_NEAR(bb.origin.x, 90, 1e-3);
    EXPECT_NEAR(bb.origin.y, 80, 1e-3);
    EXPECT_NEAR(bb.size.width, 20, 1e-3);
    EXPECT_NEAR(bb.size.height, 40, 1e-3);
}

TEST(Node, BadChildOperationsAreRefusedWithoutHarm) {
    AutoreleasePool pool;
    auto* root = Node::create();
    auto* a = Node::create();
    auto* b = Node::create();
    root->addChild(a);
    a->addChild(b);

    // The chain root, a, b must come through all of these calls unchanged. Accepting a under
    // itself or root under b would close a loop that a walk through the children never leaves.
    root->addChild(nullptr);
    root->addChild(b);    // already has a parent
    a->addChild(a);       // itself
    b->addChild(root);    // an ancestor
    root->removeChild(b); // a grandchild, not a child
    root->removeChild(nullptr);
    root->removeChildByTag(1234);
    root->stopActionByTag(99);
    root->runAction(nullptr);

    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST(Node, DisplayedOpacityAndColourFollowCascadingParents) {
    AutoreleasePool pool;
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    child->setColor({255, 100, 0});
    // Set while the cascade is still off, so the first two checks prove that these values are held
    // back from the child.
    parent->setOpacity(128);
    parent->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade: own value";
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 100, 0}));

    // Switching the cascade on has to reach the existing child at once, as no visit or step
    // happens before the checks.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Integer division: 16384 / 255 = 64. For the colour, red is 255 * 128 / 255 = 128, while
    // green and blue meet 255 in the parent and stay as they are.
    EXPECT_EQ(child->getDisplayedOpacity(), 128 * 128 / 255);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 100, 0}));
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    // The node's own opacity is kept apart from the displayed one, so a parent faded to 0 does not
    // destroy it.
    EXPECT_EQ(child->getOpacity(), 128);

    auto* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0) << "a child added later picks the cascade up";
}

TEST(Node, RemovalWithCleanupDropsActionsAndPendingCallsWithoutCleanupKeepsThem) {
    SceneDriver driver;
    driver.runScene(Scene::create());
    Scene* scene = driver.getRunningScene();
    struct Case {
        bool cleanup;
        int expectedCalls;
        std::size_t expectedActions;
    };
    // With cleanup the call and the action are gone for good, hence 0 and 0. Without it both
    // survive the time off stage and carry on after the node is added again, hence 1 and 1.
    for (const Case c : {Case{true, 0, 0}, Case{false, 1, 1}}) {
        SCOPED_TRACE(c.cleanup ? "with cleanup" : "without cleanup");
        // The Ref keeps the node alive between its removal and the second addChild(), when the
        // scene no longer holds it.
        Ref<Node> n(Node::create());
        scene->addChild(n);
        int calls = 0;
        // The delay of 0.1 s is shorter than one advance of 0.2 s, so a single advance on the
        // stage is enough to fire it.
        n->scheduleOnce([&calls](float) { ++calls; }, 0.1f, "later");
        // Ten seconds outlast the advances, so the action cannot end by itself and blur the
        // counts. The Ref keeps stops readable after the node has let the action go.
        Ref<CountingInterval> action(CountingInterval::create(10));
        n->runAction(action);
        n->removeFromParentAndCleanup(c.cleanup);
        driver.advance(0.2);
        EXPECT_EQ(calls, 0) << "a node off the stage runs nothing";
        scene->addChild(n);
        driver.advance(0.2);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_EQ(n->getNumberOfRunningActions(), c.expectedActions);
        EXPECT_EQ(action->stops, c.cleanup ? 1 : 0);
        n->removeFromParent();
    }
}

TEST(Node, ActionsAndSchedulesOnANodeNotRunningWaitUntilItEnters) {
    SceneDriver driver;
    driver.runScene(Scene::create());
    // No parent holds the node while time advances below, so the test keeps its own reference.
    Ref<Node> n(Node::create());
    int ticks = 0;
    n->schedule([&ticks](float) { ++ticks; }, "tick");
    Ref<CountingInterval> action(CountingInterval::create(1));
    n->runAction(action);
    driver.advance(0.5);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(action->last, -1) << "not stepped before entering";
    // The half second spent off the stage is not made up: one step of 0.25 s into a 1 s action
    // gives 0.25, not 0.75, and one tick.
    driver.getRunningScene()->addChild(n);
    driver.step(0.25f);
    EXPECT_EQ(ticks, 1);
    EXPECT_FLOAT_EQ(action->last, 0.25f);
}

TEST(Node, PauseStopsOnlyTheNodesOwnActionsAndSchedules) {
    SceneDriver driver;
    driver.runScene(Scene::create());
    auto* parent = Node::create();
    auto* child = Node::create();
    parent->addChild(child);
    driver.getRunningScene()->addChild(parent);
    int parentTicks = 0, childTicks = 0;
    // Both nodes use the key "t", so this also shows that schedules are told apart by node and not
    // by key alone.
    parent->schedule([&](float) { ++parentTicks; }, "t");
    child->schedule([&](float) { ++childTicks; }, "t");
    parent->pause();
    driver.step(0.1f);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(childTicks, 1);
    // The step missed during the pause is not made up either: after two steps parentTicks is 1.
    parent->resume();
    driver.step(0.1f);
    EXPECT_EQ(parentTicks, 1);
}
