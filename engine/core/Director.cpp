/*
 * Drives the scene life cycle and the frame. Requests to replace, push or pop record nextScene_
 * and two flags, and mainLoop hands them to switchScene before the scheduler runs, so a later
 * request in the same frame overrides an earlier one. The first scene is the exception and enters
 * at once. Ending is deferred the same way: end() sets a flag that mainLoop turns into purge(),
 * while reset() purges immediately. A transition runs as a scene of its own and gives up its place
 * through finishTransition.
 */
#include "engine/core/Director.h"

#include <cmath>
#include <cstdio>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/core/GLView.h"
#include "engine/core/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr Size kDefaultWinSize{540, 960};
}

Director* Director::getInstance() {
    // Never destroyed: nodes still held at exit call into it from their destructors.
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    scheduler_.scheduleUpdate(&actionManager_, Scheduler::PRIORITY_SYSTEM, false,
                              [this](float dt) { actionManager_.update(dt); });
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        std::fprintf(stderr, "Director::runWithScene: null scene ignored\n");
        return;
    }
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    nextIsPush_ = nextIsPop_ = false;
    switchScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        std::fprintf(stderr, "Director::replaceScene: null scene ignored\n");
        return;
    }
    // With a scene running or already waiting, the request only fills the slot for the next frame;
    // with neither there is nothing to exit, so the scene starts now.
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    nextScene_ = scene;
    nextIsPush_ = nextIsPop_ = false;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        std::fprintf(stderr, "Director::pushScene: null scene ignored\n");
        return;
    }
    if (!runningScene_) {
        runWithScene(scene);
        return;
    }
    nextScene_ = scene;
    nextIsPush_ = true;
    nextIsPop_ = false;
}

void Director::popScene() {
    if (stack_.empty()) {
        end();
        return;
    }
    // The entry stays on the stack until switchScene removes it, so the stack is unchanged if
    // another request replaces this one before the next frame.
    nextScene_ = stack_.back();
    nextIsPop_ = true;
    nextIsPush_ = false;
}

void Director::end() {
    purgePending_ = true;
}

void Director::switchScene() {
    // The request is taken out of the members before any scene callback runs, so a callback that
    // asks for another scene records a new request instead of having it wiped here.
    Ref<Scene> next = std::move(nextScene_);
    nextScene_.reset();
    const bool push = std::exchange(nextIsPush_, false);
    const bool pop = std::exchange(nextIsPop_, false);
    if (!next || next == runningScene_) return;

    Ref<Scene> old = runningScene_;
    if (auto* t = dynamic_cast<TransitionScene*>(old.get()); t && !t->isFinished()) {
        if (next.get() == t->getInScene()) {
            t->finish(); // makes the incoming scene the running one
            return;
        }
        // Replaced midway: both of its scenes leave, then the new scene enters as usual.
        t->cancel();
        // With runningScene_ empty, a finishTransition call made during the exit below fails its
        // check and does nothing. Clearing old afterwards makes the exit and push steps further
        // down skip the cancelled transition.
        runningScene_.reset();
        t->onExit();
        t->cleanup();
        old.reset();
    }
    auto* newTransition = dynamic_cast<TransitionScene*>(next.get());
    // Under a transition the outgoing scene keeps running; the transition exits it at its end.
    if (old && !newTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        // A pushed-over scene is exited but not cleaned up, because a later pop enters it again.
        if (!push) old->cleanup();
    }
    if (push && old) stack_.push_back(old);
    // The top of the stack is the scene popScene chose as next. It leaves the stack here because
    // runningScene_ is about to hold it.
    if (pop && !stack_.empty()) stack_.pop_back();

    runningScene_ = next;
    // The outgoing scene has to be handed over before onEnter, so that the transition already has
    // it when it starts.
    if (newTransition) newTransition->outScene_ = old;
    next->onEnter();
    if (!newTransition) next->onEnterTransitionDidFinish();
}

void Director::finishTransition(Scene* transition, Scene* incoming) {
    // A transition that is no longer the running scene has been replaced or purged, and its late
    // call must not displace the current scene.
    if (!transition || transition != runningScene_.get()) return;
    // The incoming scene is already running: it only takes the transition's place.
    Ref<Scene> keep(transition);
    // This assignment may drop the last other reference to the transition; keep holds it through
    // onExit and cleanup.
    runningScene_ = incoming;
    transition->onExit();
    transition->cleanup();
}

void Director::purge() {
    purgePending_ = false;
    nextScene_.reset();
    nextIsPush_ = nextIsPop_ = false;
    if (runningScene_) {
        Ref<Scene> old = std::move(runningScene_);
        runningScene_.reset();
        if (auto* t = dynamic_cast<TransitionScene*>(old.get()); t && !t->isFinished()) t->cancel();
        // A scene that is no longer running skips the exit callbacks and gets only the cleanup.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->cleanup();
    }
    for (auto& s : stack_)
        s->cleanup();
    stack_.clear();
    eventDispatcher_.cancelAllTouches();
    eventDispatcher_.removeAllEventListeners();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    // Puts back the action pass that the constructor registered, so actions are stepped again for
    // scenes run after the purge.
    scheduler_.scheduleUpdate(&actionManager_, Scheduler::PRIORITY_SYSTEM, false,
                              [this](float dt) { actionManager_.update(dt); });
}

void Director::reset() {
    // Purging first lets exit callbacks still reach the view and renderer, and whatever they post
    // to the queue is dropped by the clear that follows.
    purge();
    EngineThreadQueue::getInstance()->clear();
    renderer_ = nullptr;
    view_.reset();
    contentScaleFactor_ = 1;
    animationInterval_ = 1.0 / 60;
    animationRunning_ = true;
    displayStats_ = false;
    skipNextDelta_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0;
    scheduler_.setTimeScale(1);
    eventDispatcher_.setEnabled(true);
}

void Director::mainLoop(float rawDt) {
    if (inMainLoop_) {
        std::fprintf(stderr, "Director::mainLoop: called from inside a frame; ignored\n");
        return;
    }
    inMainLoop_ = true;
    float dt = rawDt;
    // Written as a negation so that NaN, which fails every ordered comparison, is caught along
    // with negative values.
    if (!(dt >= 0)) {
        if (!warnedBadDt_)
            std::fprintf(stderr, "Director::mainLoop: bad frame time %g counted as 0\n", rawDt);
        warnedBadDt_ = true;
        dt = 0;
    }
    if (skipNextDelta_) {
        skipNextDelta_ = false;
        dt = 0;
    }
    if (purgePending_) {
        purge();
    } else {
        // Scene switches and the visit below happen even while animation is stopped; only time and
        // the queue stand still.
        if (nextScene_) switchScene();
        if (animationRunning_) {
            deltaTime_ = dt;
            scheduler_.update(dt);
            // Running after the scheduler means that functions posted by this frame's scheduled
            // callbacks run in the same frame.
            EngineThreadQueue::getInstance()->runPending();
        } else {
            deltaTime_ = 0;
        }
        if (renderer_ && runningScene_) runningScene_->visit(renderer_, AffineTransform::identity(), false);
    }
    ++totalFrames_;
    inMainLoop_ = false;
    AutoreleasePool::drainCurrent();
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : kDefaultWinSize;
}

Size Director::getWinSizeInPixels() const {
    // With the default 540 x 960 and a factor of 2 this gives 1080 x 1920.
    return getWinSize() * contentScaleFactor_;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2{};
}

void Director::setContentScaleFactor(float scale) {
    if (!(scale > 0)) {
        std::fprintf(stderr, "Director::setContentScaleFactor: %g refused\n", scale);
        return;
    }
    contentScaleFactor_ = scale;
}

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        std::fprintf(stderr, "Director::setAnimationInterval: %g refused\n", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::stopAnimation() {
    animationRunning_ = false;
}

void Director::startAnimation() {
    // Without this return, a redundant call would set skipNextDelta_ and cost a running game one
    // frame of time.
    if (animationRunning_) return;
    animationRunning_ = true;
    skipNextDelta_ = true;
}

} // namespace engine
