/*
 * Drives the change from one scene to another as a scene of its own. onEnter() starts the incoming
 * scene and the per-frame update, update() turns elapsed time into progress for the subclass, and
 * finish() or cancel() ends it. Whichever of these two comes first sets finished_, which makes
 * later calls do nothing.
 */
#include "engine/core/TransitionScene.h"

#include <cstdio>

#include "engine/core/Director.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        std::fprintf(stderr, "TransitionScene: null incoming scene\n");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration > 0 ? duration : 0;
    inScene_ = incoming;
    // The director names the real outgoing scene when the transition starts.
    outScene_ = Director::getInstance()->getRunningScene();
    // With one scene on both sides, finish() would exit and clean up the scene it is bringing in.
    if (outScene_.get() == incoming) outScene_.reset();
    return true;
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Entering again must not repeat the scenes' callbacks or reset the progress.
    if (started_) return;
    started_ = true;
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    if (!inScene_->isRunning()) inScene_->onEnter();
    onProgress(0);
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    elapsed_ += dt > 0 ? dt : 0;
    // A zero duration counts as complete, so the transition ends on its first update.
    const double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    if (t + 1e-6 >= 1.0) {
        onProgress(1);
        finish();
        return;
    }
    onProgress(static_cast<float>(t));
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    // Keeps this object alive through the calls below, since outScene_ is still touched after
    // them.
    Ref<TransitionScene> keep(this);
    unscheduleUpdate();
    // The running check avoids a second exit for a scene that has already left.
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    inScene_->onEnterTransitionDidFinish();
    Director* d = Director::getInstance();
    d->getEventDispatcher()->setEnabled(true);
    d->finishTransition(this, inScene_.get());
    outScene_.reset();
}

// Unlike finish(), it does not call finishTransition(), so choosing the next running scene is left
// to the caller.
void TransitionScene::cancel() {
    if (finished_) return;
    finished_ = true;
    Ref<TransitionScene> keep(this);
    unscheduleUpdate();
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    if (inScene_->isRunning()) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
    inScene_->cleanup();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    outScene_.reset();
}

void TransitionScene::onProgress(float) {}

bool TransitionScene::showsOutScene() const {
    return false;
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    // Without an outgoing scene the incoming one is shown from the start.
    Scene* shown = showsOutScene() && outScene_ ? outScene_.get() : inScene_.get();
    if (shown) shown->visit(renderer, parentToWorld, parentDirty);
    Scene::visit(renderer, parentToWorld, parentDirty);
}

} // namespace engine
