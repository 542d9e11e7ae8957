/*
 * Drives actions through a scene driver, one frame at a time, and checks when they start, update,
 * stop and leave their node. ProbeInterval records the calls it gets, and Chain runs intervals in
 * sequence, passing the unused part of a frame on to the next one. The fixture puts one child node
 * into a running scene; a test starts actions on a node, steps the driver by chosen frame times
 * and then reads what was recorded. Starting happens inside runAction, while the first update
 * waits for a later step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"

using namespace engine;

namespace {

// An interval that logs its updates and stops, and can run a hook at t = 1.
class ProbeInterval : public ActionInterval {
  public:
    // The hook receives the action itself, so a test can reach the target without capturing a
    // reference that would keep the action alive from within.
    static ProbeInterval* create(float d, std::function<void(ProbeInterval*)> atEnd = nullptr) {
        return createWith<ProbeInterval>([&](ProbeInterval* a) {
            a->atEnd_ = std::move(atEnd);
            return a->initWithDuration(d);
        });
    }
    // The base call goes first so that getTarget() already answers when onStart runs; the
    // nested-start test depends on it.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        ++starts;
        if (onStart) onStart(this);
    }
    // The value is recorded before the hook runs, because the hook may remove the target and so
    // stop this action in the middle of its own update.
    void update(float t) override {
        updates.push_back(t);
        if (t >= 1 && atEnd_) atEnd_(this);
    }
    // Nothing here guards against a second call, so a repeated stop shows up as a count above one.
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }
    // Progress values as handed to update, not seconds: 1/60 s of a 0.1 s interval is logged as
    // about 0.167.
    std::vector<float> updates;
    int starts = 0, stops = 0;
    std::function<void(ProbeInterval*)> onStart;

  private:
    std::function<void(ProbeInterval*)> atEnd_;
};

// Runs intervals one after another, carrying surplus time as a sequence
// must; records the frame on which each part finished.
class Chain : public ActionInterval {
  public:
    // The durations are added up before parts is moved away, and in double so that many short
    // parts do not pile up rounding error. The frame counter is borrowed: it must outlive the
    // chain, which reads it whenever a part finishes.
    static Chain* create(std::vector<Ref<ActionInterval>> parts, const int* frame) {
        return createWith<Chain>([&](Chain* c) {
            double total = 0;
            for (auto& p : parts)
                total += p->getDuration();
            c->parts_ = std::move(parts);
            c->frame_ = frame;
            return c->initWithDuration(static_cast<float>(total));
        });
    }
    // Needs at least one part, since the first is started without a check. The others start later,
    // each when the one before it has finished.
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        index_ = 0;
        parts_[0]->startWithTarget(target);
    }
    // A negative result means the current part is still running; zero or more is the time it did
    // not need. That rest goes to the next part in the same call, so one long frame can finish
    // several: 0.12 s over parts of 0.05 s ends two and steps the third by 0.02 s.
    double stepWithCarry(double dt) override {
        double left = dt;
        while (index_ < parts_.size()) {
            const double surplus = parts_[index_]->stepWithCarry(left);
            if (surplus < 0) return -1;
            finishedOn.push_back(*frame_);
            parts_[index_]->stop();
            left = surplus;
            // The index moves on after the last part too, which ends the loop; the size check
            // keeps it from starting a part past the end.
            if (++index_ < parts_.size()) parts_[index_]->startWithTarget(getTarget());
        }
        // Reached once no part is left. The returned rest would let an enclosing chain carry on
        // within the same frame.
        done_ = true;
        return left;
    }
    // A plain step has no follower to hand time to, so the surplus is dropped.
    void step(float dt) override { stepWithCarry(dt); }
    std::vector<int> finishedOn;

  private:
    std::vector<Ref<ActionInterval>> parts_;
    std::size_t index_ = 0;
    const int* frame_ = nullptr;
};

// The node is a plain pointer because the running scene holds it as a child; a test that takes it
// off the scene needs a reference of its own.
struct ActionFixture : ::testing::Test {
    ActionFixture() {
        driver.runScene(Scene::create());
        node = Node::create();
        driver.getRunningScene()->addChild(node);
    }
    SceneDriver driver;
    Node* node = nullptr;
};

} // namespace

TEST_F(ActionFixture, IntervalRunsOnElapsedTimeAndCompletesWithUpdateOneThenStop) {
    // The Ref keeps the action readable after it has finished and left the node.
    Ref<ProbeInterval> a(ProbeInterval::create(0.1f));
    node->runAction(a);
    EXPECT_TRUE(a->updates.empty()) << "started, not stepped";
    EXPECT_EQ(a->starts, 1);
    for (int i = 0; i < 6; ++i)
        driver.step(1.0f / 60);
    ASSERT_EQ(a->updates.size(), 6u) << "0.1 s at 60 fps finishes on the sixth frame";
    EXPECT_NEAR(a->updates[0], 1.0f / 6, 1e-5);
    EXPECT_FLOAT_EQ(a->updates.back(), 1.0f);
    EXPECT_EQ(a->stops, 1);
    // Stopping clears the current target, while the original one stays available for lookups after
    // the end.
    EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(a->getOriginalTarget(), node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, ZeroDurationIntervalFinishesOnItsFirstStep) {
    Ref<ProbeInterval> a(ProbeInterval::create(0));
    node->runAction(a);
    // With no duration and no elapsed time there is no ratio to compute, so progress has to be set
    // to 1 directly.
    driver.step(0);
    ASSERT_EQ(a->updates.size(), 1u);
    EXPECT_FLOAT_EQ(a->updates[0], 1.0f);
    EXPECT_EQ(a->stops, 1);
}

// Each part lasts 0.05 s, exactly three frames at 60 fps, so part 0 must end on frame 3 and part
// 19 on frame 60. If the surplus were lost or rounding added up, later parts would slip by a frame
// or more.
TEST_F(ActionFixture, TwentyStaggersOfFiftyMillisecondsLandOnFrameBoundaries) {
    int frame = 0;
    std::vector<Ref<ActionInterval>> parts;
    for (int i = 0; i < 20; ++i)
        parts.emplace_back(ProbeInterval::create(0.05f));
    Ref<Chain> chain(Chain::create(parts, &frame));
    node->runAction(chain);
    // The loop counts with the outer variable because the chain reads it through its pointer.
    // Frame 61 is one spare step beyond the expected end.
    for (frame = 1; frame <= 61; ++frame)
        driver.step(1.0f / 60);
    ASSERT_EQ(chain->finishedOn.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(chain->finishedOn[i], 3 * (i + 1)) << "part " << i;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, StoppingNeverRunsWhatIsPendingAndCallsStopOnce) {
    struct Case {
        const char* how;
        std::function<void(Node*, Action*)> stop;
    };
    const Case cases[] = {
        {"stopAction", [](Node* n, Action* a) { n->stopAction(a); }},
        {"stopActionByTag", [](Node* n, Action*) { n->stopActionByTag(5); }},
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }},
        {"removal with cleanup", [](Node* n, Action*) { n->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The Ref keeps the node alive after the removal case, so it can still be asked to stop a
        // second time and be inspected.
        Ref<Node> n(Node::create());
        driver.getRunningScene()->addChild(n);
        int fired = 0;
        Ref<ProbeInterval> a(ProbeInterval::create(0.1f, [&fired](ProbeInterval*) { ++fired; }));
        a->setTag(5);
        n->runAction(a);
        // Half of the 0.1 s duration: the action has been stepped, but its hook is still pending.
        driver.step(0.05f);
        c.stop(n, a.get());
        c.stop(n, a.get()); // twice: still one stop
        // Far beyond the original end, so a hook that was still armed would have fired by now.
        driver.advance(0.5);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(a->stops, 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

TEST_F(ActionFixture, CallbackMayRemoveAndReleaseItsOwnNode) {
    Node* victim = Node::create();
    victim->retain();
    driver.getRunningScene()->addChild(victim);
    victim->release(); // only the scene holds it now
    auto* later = ProbeInterval::create(1);
    victim->runAction(ProbeInterval::create(0, [](ProbeInterval* a) { a->getTarget()->removeFromParent(); }));
    victim->runAction(later);
    // The cleanup lets go of this action, so the test needs its own hold to read the records
    // afterwards.
    later->retain();
    driver.step(0.1f); // runs under the sanitizers in CI: no use after free
    ASSERT_EQ(driver.getRunningScene()->getChildrenCount(), 1u);
    EXPECT_EQ(driver.getRunningScene()->getChildren()[0], node) << "only the fixture's node is left";
    EXPECT_TRUE(later->updates.empty()) << "cleanup stopped the second action before its step";
    EXPECT_EQ(later->stops, 1);
    later->release();
}

// A finished action may hold the last reference to a node that has actions of its own: the
// node goes when the finished action is released, which must not disturb the release of others.
TEST_F(ActionFixture, ReleasingAFinishedActionMayDestroyANodeWithActions) {
    Node* effect = Node::create();
    node->addChild(effect);
    effect->runAction(
        ProbeInterval::create(0.1f, [](ProbeInterval* a) { a->getTarget()->removeFromParent(); }));
    effect->runAction(ProbeInterval::create(5));
    Ref<Node> keep(effect);
    // The capture makes this action an owner of the effect node. It ends in the same step as the
    // effect's first action, as 0.05 + 0.06 passes 0.1 s, while the effect's 5 s action is still
    // unfinished.
    node->runAction(ProbeInterval::create(0.1f, [held = keep](ProbeInterval*) mutable { (void)held; }));
    // Without this the local handle would keep the node alive and the release of the action would
    // destroy nothing.
    keep = nullptr;
    driver.step(0.05f);
    driver.step(0.06f); // runs under the sanitizers in CI: no use after free
    driver.step(0.1f);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, ActionsAddedDuringThePassStartNextFrame) {
    auto* other = Node::create();
    driver.getRunningScene()->addChild(other);
    Ref<ProbeInterval> spawned;
    node->runAction(ProbeInterval::create(0, [&](ProbeInterval*) {
        spawned = ProbeInterval::create(1);
        other->runAction(spawned);
        // The same target too.
        node->runAction(ProbeInterval::create(1));
    }));
    driver.step(0.1f);
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->starts, 1) << "started (start values captured) at once";
    EXPECT_TRUE(spawned->updates.empty()) << "but not stepped in the pass that added it";
    driver.step(0.1f);
    ASSERT_EQ(spawned->updates.size(), 1u);
    // One frame of 0.1 s out of 1 s; a value of 0.2 would mean the adding pass had been counted as
    // well.
    EXPECT_NEAR(spawned->updates[0], 0.1f, 1e-6);
}

TEST_F(ActionFixture, StartingAnotherActionFromInsideStartWorks) {
    Ref<ProbeInterval> inner(ProbeInterval::create(0.2f));
    Ref<ProbeInterval> outer(ProbeInterval::create(0.2f));
    ProbeInterval* innerRaw = inner.get();
    // Runs while the outer action is still being started, so the manager's list for this node
    // grows in the middle of an add. The raw pointer is enough because the local Ref holds the
    // inner action.
    outer->onStart = [innerRaw](ProbeInterval* self) { self->getTarget()->runAction(innerRaw); };
    node->runAction(outer);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    driver.step(0.1f);
    EXPECT_EQ(outer->updates.size(), 1u);
    EXPECT_EQ(inner->updates.size(), 1u);
}

TEST_F(ActionFixture, TagsLookupAndBadInput) {
    Ref<ProbeInterval> a(ProbeInterval::create(1));
    a->setTag(3);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(3), a);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    // The invalid tag is no search key, so looking it up answers null.
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);
    node->stopActionByTag(4); // absent: nothing happens
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->runAction(a); // already running: refused
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    ActionManager* m = Director::getInstance()->getActionManager();
    // A null action or target is ignored; the steps below show that the running action is still
    // served afterwards.
    m->addAction(nullptr, node, false);
    m->addAction(a, nullptr, false);
    m->removeAction(nullptr);
    for (float bad : {-1.0f, NAN}) {
        driver.step(bad);
        EXPECT_FLOAT_EQ(a->updates.back(), 0.0f) << "bad dt counts as 0";
    }
}
