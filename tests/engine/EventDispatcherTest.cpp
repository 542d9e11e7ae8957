/*
 * Checks how simulated touches and keys travel through the Director's event dispatcher to
 * listeners and layers. The fixture runs an empty scene, and its helpers attach listeners that
 * append to one shared log, so the path of a whole touch can be compared as a single string.
 * Listeners are asked in priority order when a touch begins, and those that claim it hear the
 * later phases. Several tests change the tree or the listeners between or during those phases to
 * pin down who is still told.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;

namespace {

// The scene is already running when a test body starts, so a node added to it is on stage at once
// and can hear touches.
struct TouchFixture : ::testing::Test {
    TouchFixture() {
        driver.runScene(Scene::create());
        scene = driver.getRunningScene();
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener that logs "<name><phase>" (b, m, e, c) and claims when told.
    EventListenerTouchOneByOne* logging(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // name and claims are captured by value because the listener is called long after
        // logging() has returned.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log += name + "b ";
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log += name + "c "; };
        return l;
    }
    // Ties a logging listener to a new child node, so its turn follows from the node's place in
    // the tree. The node is returned so that a test can nest others under it, pause it or remove
    // it.
    Node* listenedNode(Node* parent, const std::string& name, int z, bool claims = false,
                       bool swallows = false) {
        auto* n = Node::create();
        parent->addChild(n, z);
        dispatcher()->addEventListenerWithSceneGraphPriority(logging(name, claims, swallows), n);
        return n;
    }

    SceneDriver driver;
    Scene* scene = nullptr;
    std::string log;
};

} // namespace

// The nodes are drawn in the order Low, S, Aneg, A, Achild, B, Top, and the log is exactly the
// reverse. Low comes after the scene's own listener because its negative z draws it before the
// scene itself. Nobody claims, so everyone is asked.
TEST_F(TouchFixture, BeganIsOfferedFromTheNodeDrawnLastToTheFirst) {
    Node* a = listenedNode(scene, "A", 0);
    listenedNode(scene, "B", 0);   // later sibling: drawn after A
    listenedNode(scene, "Top", 5); // higher z
    listenedNode(a, "Aneg", -1);   // drawn before A itself
    listenedNode(a, "Achild", 0);  // drawn after A
    listenedNode(scene, "Low", -3);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("S", false, false), scene);
    driver.touchDown({10, 10});
    EXPECT_EQ(log, "Topb Bb Achildb Ab Anegb Sb Lowb ");
}

// Lower numbers go first: -9 and -1 run before the scene graph, 1 and 5 after it. The order in
// which the listeners are added plays no part here.
TEST_F(TouchFixture, FixedPrioritiesSurroundTheSceneGraph) {
    listenedNode(scene, "G", 0);
    dispatcher()->addEventListenerWithFixedPriority(logging("F5", false, false), 5);
    dispatcher()->addEventListenerWithFixedPriority(logging("Fm1", false, false), -1);
    dispatcher()->addEventListenerWithFixedPriority(logging("Fm9", false, false), -9);
    dispatcher()->addEventListenerWithFixedPriority(logging("F1", false, false), 1);
    driver.touchDown({0, 0});
    EXPECT_EQ(log, "Fm9b Fm1b Gb F1b F5b ");
}

TEST_F(TouchFixture, SwallowingAndClaimingDecideWhoHearsTheRest) {
    // "F" lies in front of "B". Swallowing takes effect only together with a claim: in the third
    // row F swallows but does not claim, so B is still asked and alone hears the move and the end.
    struct Case {
        const char* what;
        bool frontClaims, frontSwallows, backClaims;
        const char* expected;
    };
    const Case cases[] = {
        {"swallowing claimer hides the touch", true, true, true, "Fb Fm Fe "},
        {"non-swallowing claimer lets the one behind see began", true, false, true, "Fb Bb Fm Bm Fe Be "},
        {"non-claimer: only the claimer behind it hears the rest", false, true, true, "Fb Bb Bm Be "},
        {"nobody claims", false, false, false, "Fb Bb "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Each row gets a layer of its own, removed at the end, so listeners from earlier rows do
        // not write to the log.
        auto* layer = Node::create();
        scene->addChild(layer);
        listenedNode(layer, "B", 0, c.backClaims, false);
        listenedNode(layer, "F", 1, c.frontClaims, c.frontSwallows);
        driver.touchDown({1, 1});
        driver.touchMove({2, 2});
        driver.touchUp({3, 3});
        EXPECT_EQ(log, c.expected);
        layer->removeFromParent();
    }
}

// The back listener would claim the touch, yet it is removed before its turn and stays silent. The
// new node has the highest z but joins too late for a touch whose began is already being
// delivered.
TEST_F(TouchFixture, ListenersRemovedOrAddedDuringDispatch) {
    Node* back = listenedNode(scene, "B", 0, true, false);
    auto* front = Node::create();
    scene->addChild(front, 1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log += "Fb ";
        // Remove the one behind and add a new one before anyone behind is asked.
        dispatcher()->removeEventListenersForTarget(back);
        listenedNode(scene, "New", 2, true, false);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, front);
    driver.touchDown({0, 0});
    EXPECT_EQ(log, "Fb ") << "removed: nothing more; added: not this touch";
    driver.touchUp({0, 0});
    log.clear();
    // If l stayed attached, the next touch would run its callback again, logging "Fb" and adding
    // another "New" node.
    dispatcher()->removeEventListener(l);
    driver.touchDown({0, 0});
    EXPECT_EQ(log, "Newb ");
}

TEST_F(TouchFixture, NodeLeavingTheStageWhileHoldingATouchGetsNothingMore) {
    Node* holder = listenedNode(scene, "H", 0, true, false);
    // Leaving the parent gives up the parent's reference, so this one keeps the node alive until
    // it is added again. The release at the end balances it.
    holder->retain();
    driver.touchDown({0, 0});
    // Without cleanup the node keeps its listener, which is why a new touch can reach it later.
    // The touch it had claimed is lost all the same.
    holder->removeFromParentAndCleanup(false);
    driver.touchMove({1, 1});
    scene->addChild(holder); // back on stage: the old touch is still not its
    driver.touchUp({1, 1});
    EXPECT_EQ(log, "Hb ");
    driver.touchDown({0, 0});
    EXPECT_EQ(log, "Hb Hb ") << "a new touch reaches it again";
    holder->release();
}

// A listener tied to a node that was never added to the scene stays silent, even though it would
// claim. A paused node is passed over in the same way until it resumes.
TEST_F(TouchFixture, OnlyRunningUnpausedNodesHear) {
    auto* offStage = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("Off", true, false), offStage);
    Node* paused = listenedNode(scene, "P", 0, true, false);
    paused->pause();
    driver.touchDown({0, 0});
    EXPECT_EQ(log, "");
    paused->resume();
    // Touch 0 is still down, so the second touch uses id 1 to count as a new one.
    driver.touchDown({0, 0}, 1);
    EXPECT_EQ(log, "Pb ");
    // Unknown ids and a listener without began are refused quietly.
    driver.touchMove({0, 0}, 42);
    dispatcher()->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), -1);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    // The two are the listeners of "Off" and "P". Being off stage does not unregister a listener,
    // whereas the one without onTouchBegan and the null one were not added.
    EXPECT_EQ(dispatcher()->listenerCount(), 2u);
}

TEST_F(TouchFixture, TouchCarriesWorldLocationsAndItsId) {
    Vec2 start, previous, now;
    int id = -1;
    auto* l = EventListenerTouchOneByOne::create();
    // The touch must be claimed here, or onTouchEnded would not be called and id would keep its
    // starting value of -1.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchEnded = [&](Touch* t, Event* e) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        now = t->getLocation();
        id = t->getId();
        EXPECT_EQ(e->getType(), Event::Type::Touch);
    };
    dispatcher()->addEventListenerWithFixedPriority(l, -1);
    driver.drag({10, 10}, {40, 70}, 3, 2);
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(previous, Vec2(40, 70)) << "ended at the last move's point";
    EXPECT_EQ(now, Vec2(40, 70));
    EXPECT_EQ(id, 2);
}

namespace {
// Counts back keys and touches, and claims each touch it is offered.
class BackLayer : public Layer {
  public:
    static BackLayer* create() { return createDefault<BackLayer>(); }
    void keyBackClicked() override { ++backs; }
    bool onTouchBegan(Touch*, Event*) override {
        ++touches;
        return true;
    }
    int backs = 0, touches = 0;
};
} // namespace

// The layer's back callback depends on setKeypadEnabled and ignores the menu key, while the
// keyboard listener receives the raw key code, which is 6 for back. The second half moves the
// layer's touch handling from scene-graph order to a fixed priority.
TEST_F(TouchFixture, BackKeyReachesKeypadLayersAndKeyboardListeners) {
    auto* layer = BackLayer::create();
    scene->addChild(layer);
    layer->setKeypadEnabled(true);
    std::string keys;
    auto* l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](int code, Event*) { keys += std::to_string(code) + " "; };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    driver.pressBack();
    EXPECT_EQ(layer->backs, 1);
    EXPECT_EQ(keys, "6 ");
    driver.pressKey(KeyCode::MENU);
    EXPECT_EQ(layer->backs, 1);
    layer->setKeypadEnabled(false);
    driver.pressBack();
    EXPECT_EQ(layer->backs, 1);

    layer->setTouchEnabled(true);
    driver.tap({5, 5});
    EXPECT_EQ(layer->touches, 1);
    layer->setTouchPriority(-10); // fixed priority from now on
    driver.tap({5, 5});
    // A count of 2 rather than 3 shows that the earlier registration did not stay active beside
    // the fixed-priority one.
    EXPECT_EQ(layer->touches, 2);
    layer->removeFromParentAndCleanup(false);
    driver.tap({5, 5});
    EXPECT_EQ(layer->touches, 2) << "a fixed-priority layer off the stage claims nothing";
}

TEST_F(TouchFixture, ItemInsideADialogIsAskedBeforeTheDialogsSwallowAllBarrier) {
    // The dialog claims and swallows every touch so nothing behind it reacts;
    // its item is drawn after it, so the item is asked first.
    listenedNode(scene, "Behind", 0, true, false);
    Node* dialog = listenedNode(scene, "Dialog", 10, true, true);
    // As a child with z 0, the item is drawn after its dialog and therefore asked before it. It
    // claims and swallows, so neither the dialog nor "Behind" appears in the log.
    Node* item = listenedNode(dialog, "Item", 0, true, true);
    driver.tap({0, 0});
    EXPECT_EQ(log, "Itemb Iteme ");
    log.clear();
    item->setVisible(false); // visibility is the handler's business, not the dispatcher's
    // With the item's listener gone, the dialog is next in line. It swallows what it claims, so
    // "Behind" still hears nothing.
    dispatcher()->removeEventListenersForTarget(item);
    driver.tap({0, 0});
    EXPECT_EQ(log, "Dialogb Dialoge ");
}
