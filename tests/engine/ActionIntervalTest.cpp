// Timing and value rules of the concrete actions, stepped through the director
// at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

namespace {

using namespace engine;

// Runs actions on bare nodes of a small scene and compares the properties, callback counts and
// firing times that result with values worked out by hand. The fixture owns the driver and the
// scene; a test adds a node, starts an action on it, steps a set number of frames and then looks
// at the node. Durations are mostly picked to be a whole number of sixtieths, so a check can name
// the exact frame on which an action must end. Callbacks report through locals captured by
// reference and through the shared frame counter, which is right only while time advances through
// the fixture's own stepping helper.
constexpr float kFrame = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so the frame count starts at 0 and no node or
// action carries over from one test to the next.
class ActionIntervalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = Scene::create();
        driver.runScene(scene);
    }

    // Returns a borrowed pointer: the scene holds the node, so a test that removes it and still
    // wants to read it needs a reference of its own.
    Node* addNode(Vec2 pos = {}) {
        Node* n = Node::create();
        n->setPosition(pos);
        scene->addChild(n);
        return n;
    }

    // Steps whole frames and counts them, so callbacks can note the frame they ran in.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the step, so a callback in the very first step reads 1, and one due
            // after 0.05 s reads 3.
            ++frame;
            driver.step(kFrame);
        }
    }

    SceneDriver driver;
    Scene* scene = nullptr;
    int frame = 0;
};

TEST_F(ActionIntervalTest, TwentyStaggersOfFiftyMillisecondsLandOnFrameBoundaries) {
    // Twenty nodes, each waiting 0.05 s longer than the one before.
    std::vector<int> firedAt(20, -1);
    // The delays run from 0 to 0.95 s, which is frame 57, so all twenty calls fall within the 60
    // frames stepped below.
    for (int i = 0; i < 20; ++i) {
        Node* n = addNode();
        // The index is captured by value because the loop has moved on by the time the call runs;
        // the vector is already at full size, so writing to its slots never moves them.
        n->runAction(Sequence::create({DelayTime::create(0.05f * static_cast<float>(i)),
                                       CallFunc::create([&, i] { firedAt[i] = frame; })}));
    }
    // One sequence of twenty 0.05 s steps: each call must fire 3 frames after the last.
    std::vector<int> chained;
    // Here the delays add up inside one action: call k is due at 0.05 * (k + 1) s, the last
    // exactly on frame 60. Rounding in the summed frame times must not push a call one frame late.
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < 20; ++i) {
        steps.push_back(DelayTime::create(0.05f));
        steps.push_back(CallFunc::create([&] { chained.push_back(frame); }));
    }
    Node* chain = addNode();
    chain->runAction(Sequence::create(steps));

    frames(60);
    // The first node has no delay, yet 3 * 0 would name a frame that does not exist: the earliest
    // step an action can run in is frame 1.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(firedAt[i], i == 0 ? 1 : 3 * i) << "stagger " << i;
    ASSERT_EQ(chained.size(), 20u);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(chained[k], 3 * (k + 1)) << "chained call " << k;
    EXPECT_EQ(chain->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, RepeatForeverCarriesSurplusAcrossCycles) {
    // 0.04 s cycles do not fit 60 fps frames: without carrying the overrun each
    // cycle would take 3 frames (20 a second); with it there are exactly 25.
    int cycles = 0;
    Node* n = addNode();
    // A cycle lasts 2.4 frames. The first ends during frame 3 and hands 0.6 of a frame to the
    // next, which is then due at 4.8 and ends in frame 5, the third at 7.2 in frame 8. The 25th is
    // due exactly at frame 60.
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.04f), CallFunc::create([&] { ++cycles; })})));
    frames(60);
    EXPECT_EQ(cycles, 25);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);

    // Repeat n times carries too, and ends after exactly n cycles.
    int counted = 0;
    Node* m = addNode();
    m->runAction(Repeat::create(
        Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++counted; })}), 3));
    // Three rounds of 0.1 s are 18 frames, with none to spare. Each round has to start from where
    // the last one stopped, giving 10, 20 and then 30.
    frames(18);
    EXPECT_EQ(counted, 3);
    EXPECT_FLOAT_EQ(m->getPositionX(), 30);
    EXPECT_EQ(m->getNumberOfRunningActions(), 0u);
}

// With no duration there is no span to interpolate over, so the end value has to be set outright
// in the first step. The composite cases check that a whole chain of such parts is worked through
// in that same step.
TEST_F(ActionIntervalTest, ZeroDurationActionsFinishOnTheFirstStep) {
    struct Case {
        const char* name;
        // A factory rather than a finished action, so each action is made just before it is run on
        // its own new node.
        std::function<FiniteTimeAction*()> make;
        std::function<bool(Node*)> reached;
    };
    const Case cases[] = {
        {"MoveTo",
         [] {
             return MoveTo::create(0, {40, 50});
         },
         [](Node* n) { return n->getPosition() == Vec2(40, 50); }},
        {"MoveBy",
         [] {
             return MoveBy::create(0, {5, 0});
         },
         [](Node* n) { return n->getPositionX() == 5; }},
        {"FadeTo", [] { return FadeTo::create(0, 10); }, [](Node* n) { return n->getOpacity() == 10; }},
        {"ScaleTo", [] { return ScaleTo::create(0, 3); }, [](Node* n) { return n->getScale() == 3; }},
        {"RotateBy", [] { return RotateBy::create(0, 45); }, [](Node* n) { return n->getRotation() == 45; }},
        {"Sequence of zero parts",
         [] {
             return Sequence::create({DelayTime::create(0), Hide::create()});
         },
         [](Node* n) { return !n->isVisible(); }},
        {"Spawn of zero parts",
         [] {
             return Spawn::create({FadeOut::create(0), Place::create({7, 7})});
         },
         [](Node* n) { return n->getOpacity() == 0 && n->getPosition() == Vec2(7, 7); }},
        {"Repeat of a zero part",
         [] {
             // All four rounds must be used up within one step, each adding 1 to x; one round per
             // frame would leave x at 1.
             return Repeat::create(MoveBy::create(0, {1, 0}), 4);
         },
         [](Node* n) { return n->getPositionX() == 4; }},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->runAction(c.make());
        frames(1);
        EXPECT_TRUE(c.reached(n)) << c.name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionIntervalTest, MovesStackOnTwoAxesAndWithDrags) {
    Node* n = addNode({0, 0});
    n->runAction(MoveBy::create(1, {100, 0}));
    n->runAction(MoveTo::create(1, {0, 50}));
    // Half way, the relative move has added 50 to x and the absolute one 25 to y. The absolute
    // move also targets x = 0, but it starts there, so it has nothing to add on that axis and does
    // not pull the other move back.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 25, 1e-3);
    // A drag under running moves is kept, not undone by the next step.
    n->setPosition(n->getPosition() + Vec2(10, -5));
    // The drag left the node at (60, 20) and the second half adds (50, 25). The absolute move
    // therefore ends at y = 45 instead of its named 50: the shift outlasts it.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 110, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 45, 1e-3);
}

TEST_F(ActionIntervalTest, RotateToTakesTheShortWay) {
    struct Case {
        float start, target, expectedDiff;
    };
    // The difference is brought into the half turn either side of zero: 350 to 10 is -340, so +20;
    // -170 to 170 is 340, so -20; 10 to 730 is two full turns, so 0. An exact half turn keeps its
    // sign, hence both 180 and -180.
    const Case cases[] = {
        {0, 90, 90},      {0, 270, -90}, {350, 10, 20},   {750, 0, -30},
        {-170, 170, -20}, {0, 180, 180}, {0, -180, -180}, {10, 730, 0},
    };
    for (const Case& c : cases) {
        Node* n = addNode();
        n->setRotation(c.start);
        n->runAction(RotateTo::create(1, c.target));
        // Rotation is counted from the start angle with full turns taken off, sign kept: 750
        // becomes 30 and ends at 0, not 720. The end is not wrapped again, so 350 to 10 finishes
        // at 370.
        const float reduced = std::fmod(c.start, 360.0f);
        frames(30);
        EXPECT_NEAR(n->getRotation(), reduced + c.expectedDiff / 2, 1e-3) << c.start << " -> " << c.target;
        frames(30);
        EXPECT_NEAR(n->getRotation(), reduced + c.expectedDiff, 1e-3) << c.start << " -> " << c.target;
    }
}

TEST_F(ActionIntervalTest, StartValuesAreCapturedWhenTheActionStarts) {
    Node* n = addNode();
    n->setOpacity(100);
    n->setScale(2);
    // The create calls are not given the node, so 100 and 2 can only be read once the actions
    // start. The factor 3 applies to the starting scale: the target is 2 * 3 = 6 and the half-way
    // value 4.
    n->runAction(FadeTo::create(1, 200));
    n->runAction(ScaleBy::create(1, 3));
    frames(30);
    EXPECT_EQ(n->getOpacity(), 150);
    EXPECT_NEAR(n->getScale(), 4, 1e-4);
    frames(30);
    EXPECT_EQ(n->getOpacity(), 200);
    EXPECT_FLOAT_EQ(n->getScale(), 6);
}

TEST_F(ActionIntervalTest, StoppingNeverRunsPendingCallbacks) {
    struct Case {
        const char* how;
        std::function<void(Node*, Action*)> stop;
    };
    const Case cases[] = {
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(7); }},
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"removal with clean-up", [](Node* n, Action*) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        int calls = 0;
        Ref<Node> n = addNode(); // held: removal would free it
        // The returned pointer is used only up to the stop, as nothing here keeps the action alive
        // afterwards.
        Action* seq = n->runAction(
            Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }),
                              MoveBy::create(0.2f, {10, 0}), CallFunc::create([&] { ++calls; })}));
        // Set in every case, though only the stop by tag looks it up.
        seq->setTag(7);
        // Stops at a third of a second, before the 0.5 s delay is over. The whole sequence lasts
        // 0.7 s, or 42 frames, so the 60 frames that follow would show any part that survived.
        frames(20);
        c.stop(n, seq);
        frames(60);
        EXPECT_EQ(calls, 0) << c.how;
        EXPECT_EQ(n->getPositionX(), 0) << c.how;
    }

    // A callback that stops its own sequence: the rest of the sequence never runs.
    int later = 0;
    Node* n = addNode();
    // The remaining parts take no time and would otherwise run in the same step as the stop, so
    // the sequence has to notice it between two parts. The second frame catches anything that is
    // merely late.
    n->runAction(Sequence::create({CallFunc::create([n] { n->stopAllActions(); }),
                                   CallFunc::create([&] { ++later; }), MoveBy::create(0, {5, 0})}));
    frames(2);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(n->getPositionX(), 0);
}

// Reports its destruction through a flag kept outside the object, so a test can ask whether the
// node is gone without touching freed memory. The flag must outlive the node.
class Tracked : public Node {
  public:
    static Tracked* create(bool* destroyed) {
        return createWith<Tracked>([&](Tracked* t) {
            t->destroyed_ = destroyed;
            return t->init();
        });
    }
    ~Tracked() override {
        if (destroyed_) *destroyed_ = true;
    }

  private:
    bool* destroyed_ = nullptr;
};

TEST_F(ActionIntervalTest, CallbackMayRemoveAndReleaseItsOwnNode) {
    bool destroyed = false;
    int after = 0;
    Tracked* n = Tracked::create(&destroyed);
    n->retain(); // the only owner besides the scene
    scene->addChild(n);
    // Empties the pool of the reference left by creation. Otherwise the pool could keep the node
    // alive through the callback, and the check inside it would prove nothing.
    AutoreleasePool::drainCurrent();
    // Removal gives up the scene's reference and the release gives up the test's, so during the
    // rest of the call only the running action can be keeping the node alive.
    n->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                       self->removeFromParent();
                                       self->release();
                                       // Still alive while the call runs.
                                       EXPECT_FALSE(destroyed);
                                       EXPECT_EQ(self->getParent(), nullptr);
                                   }),
                                   CallFunc::create([&] { ++after; })}));
    // The call comes at frame 6; the other four frames leave room for the node to be freed and for
    // the second callback to show itself if it were still run. The node pointer is not used after
    // this.
    frames(10);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after, 0);
}

TEST_F(ActionIntervalTest, SpawnLastsAsLongAsItsLongestPart) {
    int doneAt = -1;
    Node* n = addNode();
    n->runAction(Sequence::create({Spawn::create({MoveBy::create(0.5f, {30, 0}), FadeTo::create(1, 0)}),
                                   CallFunc::create([&] { doneAt = frame; })}));
    // At frame 30 the 0.5 s move is done and the 1 s fade is half way. The call behind them waits
    // for the longer part and so lands on frame 60.
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 30); // the short part is complete...
    EXPECT_GT(n->getOpacity(), 0);          // ...the long one still runs
    frames(30);
    EXPECT_EQ(doneAt, 60);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionIntervalTest, EasedActionsLandExactlyOnTheirTarget) {
    using Make = std::function<ActionInterval*(ActionInterval*)>;
    // The table pairs each name with a factory because every ease needs a new inner move to wrap.
    const std::vector<std::pair<const char*, Make>> eases = {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
    };
    for (const auto& [name, make] : eases) {
        Node* n = addNode({10, 10});
        n->runAction(make(MoveTo::create(0.45f, {333, -7})));
        // 0.45 s is exactly 27 frames, so the target must be reached on the last of them, with no
        // further step to correct it.
        frames(27);
        // Compared exactly on purpose. The usual exponential ease-out, 1 - 2^(-10t), gives only
        // about 0.999 at t = 1, which would leave this 323-point move some 0.3 short unless the
        // end value is pinned.
        EXPECT_EQ(n->getPosition(), Vec2(333, -7)) << name;
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << name;
    }
    // Back ease-out overshoots on the way.
    Node* n = addNode();
    n->setScale(0.01f);
    n->runAction(EaseBackOut::create(ScaleTo::create(1, 1.0f)));
    float peak = 0;
    // Stepped one frame at a time because the overshoot is over before the action ends; the final
    // scale alone would not show it.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        peak = std::max(peak, n->getScale());
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
}

TEST_F(ActionIntervalTest, PathsAndOtherKindsEndWhereTheyShould) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<bool(Node*)> check;
    };
    // Every node starts at (10, 10), which tells the two families apart: the relative kinds end at
    // that point plus their offset, the absolute ones at the point they name.
    const Case cases[] = {
        {"BezierBy",
         [] {
             // The end point comes first in the list and the two control points after it, so the
             // node ends 100 to the right and not at (75, 80).
             return BezierBy::create(0.5f, {{100, 0}, {25, 80}, {75, 80}});
         },
         [](Node* n) {
             return n->getPosition().equals({110, 10});
         }},
        {"BezierTo",
         [] {
             return BezierTo::create(0.5f, {{100, 0}, {25, 80}, {75, 80}});
         },
         [](Node* n) {
             return n->getPosition().equals({100, 0});
         }},
        {"JumpBy",
         [] {
             // Two hops of height 30 on the way; each returns to the base line, so the height
             // leaves no trace in the end position.
             return JumpBy::create(0.5f, {50, 0}, 30, 2);
         },
         [](Node* n) {
             return n->getPosition().equals({60, 10});
         }},
        {"JumpTo",
         [] {
             return JumpTo::create(0.5f, {50, 0}, 30, 2);
         },
         [](Node* n) {
             return n->getPosition().equals({50, 0});
         }},
        {"CatmullRomTo",
         [] {
             return CatmullRomTo::create(0.5f, PointArray::create({{10, 10}, {40, 60}, {90, 20}}));
         },
         [](Node* n) {
             return n->getPosition().equals({90, 20});
         }},
        {"CardinalSplineBy",
         [] {
             // Only the last point decides where the relative spline ends: (90, 20) added to the
             // start gives (100, 30).
             return CardinalSplineBy::create(0.5f, PointArray::create({{0, 0}, {40, 60}, {90, 20}}), 0.2f);
         },
         [](Node* n) {
             return n->getPosition().equals({100, 30});
         }},
        {"Sequence and its reverse",
         [] {
             // The same move serves as the first part and as the source of the reversed one, which
             // must be a separate action. Together they take 24 frames.
             auto* m = MoveBy::create(0.2f, {30, 40});
             return Sequence::create({m, static_cast<FiniteTimeAction*>(m->reverse())});
         },
         [](Node* n) {
             return n->getPosition().equals({10, 10});
         }},
        {"Blink restores visibility", [] { return Blink::create(0.5f, 3); },
         [](Node* n) { return n->isVisible(); }},
        {"TintTo", [] { return TintTo::create(0.5f, 10, 20, 30); },
         [](Node* n) {
             return n->getColor() == Color3B{10, 20, 30};
         }},
        {"TintBy", [] { return TintBy::create(0.5f, -55, 0, -255); },
         [](Node* n) {
             // Counted down from white: 255 - 55 = 200, 255 unchanged, and 255 - 255 = 0.
             return n->getColor() == Color3B{200, 255, 0};
         }},
        {"FlipX3D mirrors", [] { return FlipX3D::create(0.5f); },
         [](Node* n) { return std::fabs(n->getScaleX() + 1) < 1e-5f && n->getScaleY() == 1; }},
        {"Speed doubles",
         [] {
             return Speed::create(MoveBy::create(1, {60, 0}), 2);
         },
         [](Node* n) {
             return n->getPosition().equals({70, 10});
         }},
    };
    for (const Case& c : cases) {
        Node* n = addNode({10, 10});
        n->runAction(c.make());
        // No case lasts longer than 0.5 s, so 30 frames finish them all; the doubled 1 s move
        // needs every one of them.
        frames(30);
        EXPECT_TRUE(c.check(n)) << c.name << " at (" << n->getPositionX() << ", " << n->getPositionY() << ")";
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(ActionIntervalTest, OrbitTurnHidesTheCardEdgeOnAndTurnsItBack) {
    Node* back = addNode();
    // The width follows the cosine of the turn: the back goes from 0 to 90 degrees, so from full
    // width to none, and is then hidden. The front starts at 270 and opens to 360, back to full
    // width.
    back->runAction(Sequence::create({OrbitCamera::create(0.15f, 1, 0, 0, 90, 0, 0), Hide::create()}));
    Node* front = addNode();
    front->runAction(OrbitCamera::create(0.15f, 1, 0, 270, 90, 0, 0));
    // One of nine frames turns the front by 10 degrees to 280, where the cosine is about 0.17,
    // just under the limit checked.
    frames(1);
    EXPECT_LT(front->getScaleX(), 0.2f); // starts edge-on
    // Completes the nine frames of 0.15 s. The hiding has to happen in the same frame in which the
    // back reaches its edge.
    frames(8);
    EXPECT_NEAR(back->getScaleX(), 0, 1e-5);
    EXPECT_FALSE(back->isVisible());
    EXPECT_FLOAT_EQ(front->getScaleX(), 1);
}

// Keeps every value the tween reports together with its key, in order of arrival, so a test can
// look up a value by frame as well as the last one.
class TweenTarget : public Node, public ActionTweenDelegate {
  public:
    static TweenTarget* create() { return createDefault<TweenTarget>(); }
    void updateTweenAction(float value, const std::string& key) override { seen.emplace_back(key, value); }
    std::vector<std::pair<std::string, float>> seen;
};

TEST_F(ActionIntervalTest, TweenAndProgressDriveTheirProperties) {
    TweenTarget* t = TweenTarget::create();
    scene->addChild(t);
    t->runAction(ActionTween::create(0.5f, "volume", 1, 0));
    ProgressTimer* bar = ProgressTimer::create(Sprite::create());
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    bar->setPercentage(20);
    // Starts from the 20 set above, so half way it stands at 50, the middle between 20 and 80.
    bar->runAction(ProgressTo::create(0.5f, 80));
    frames(15);
    EXPECT_NEAR(bar->getPercentage(), 50, 1e-3);
    frames(15);
    ASSERT_FALSE(t->seen.empty());
    EXPECT_EQ(t->seen.back(), std::make_pair(std::string("volume"), 0.0f));
    // Index 14 is the fifteenth of thirty updates, so half way from 1 to 0. This also needs
    // exactly one report per step, with none sent when the action starts.
    EXPECT_NEAR(t->seen[14].second, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
}

} // namespace

namespace {

TEST_F(ActionIntervalTest, BadArgumentsGiveNullInsteadOfABrokenAction) {
    struct Case {
        const char* name;
        Action* made;
    };
    // Each factory is called while the table is filled. A list holding nothing but nulls counts as
    // empty, and a wrapper with nothing to wrap is refused in the same way.
    const Case cases[] = {
        {"Sequence of nulls", Sequence::create({nullptr, nullptr})},
        {"empty Spawn", Spawn::create(std::vector<FiniteTimeAction*>{})},
        {"Repeat of null", Repeat::create(nullptr, 3)},
        {"RepeatForever of null", RepeatForever::create(nullptr)},
        {"Speed of null", Speed::create(nullptr, 2)},
        {"ease of null", EaseBackOut::create(nullptr)},
        {"spline without points", CatmullRomTo::create(1, PointArray::create())},
        {"spline of null", CardinalSplineBy::create(1, nullptr, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.made, nullptr) << c.name;

    // Nulls inside a list are skipped; a negative or NaN duration means "at once".
    int calls = 0;
    Node* n = addNode();
    // NaN compares false with every number, so a plain test for a duration below zero would let it
    // through. Both moves have to land in the single step, 3 + 4 = 7, and the call behind them
    // must still be reached.
    n->runAction(
        Sequence::create({nullptr, MoveBy::create(-1, {3, 0}), nullptr, MoveBy::create(std::nanf(""), {4, 0}),
                          CallFunc::create([&] { ++calls; })}));
    frames(1);
    EXPECT_EQ(n->getPositionX(), 7);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionIntervalTest, ClonesRunOnTheirOwn) {
    int calls = 0;
    auto* original = Sequence::create({MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++calls; })});
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(original);
    // Cloned after the original was started, so the copy must not take over its node or its
    // elapsed time.
    second->runAction(original->clone());
    frames(3);
    // Three of six frames have moved the second node by 5. Stopping it there must leave the
    // original running on to 10.
    second->stopAllActions();
    frames(6);
    EXPECT_FLOAT_EQ(first->getPositionX(), 10);
    EXPECT_NEAR(second->getPositionX(), 5, 1e-4);
    // Both callbacks add to the same counter, since the copy keeps the captured reference; a clone
    // that had not really stopped would make it 2.
    EXPECT_EQ(calls, 1);
}

} // namespace
