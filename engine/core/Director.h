#pragma once
// The director: the running scene, the managers and the frame loop.
// One frame (mainLoop): pending scene switch, scheduler (actions first),
// engine-thread queue, visit and draw when a renderer is set, autorelease
// drain. Input is dispatched by whoever feeds it, before mainLoop.
#include <cstdint>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

class GLView;
class Renderer;
class Scene;

class Director {
  public:
    static Director* getInstance();

    // Shows the first scene at once (onEnter and onEnterTransitionDidFinish
    // before returning). With a scene already running this is replaceScene.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame. A transition scene (such as
    // TransitionFade) is passed here like any other.
    void replaceScene(Scene* scene);
    // The running scene stays alive (exited) under the new one.
    void pushScene(Scene* scene);
    // Back to the scene under the running one, next frame; with none, end().
    void popScene();
    Scene* getRunningScene() const { return runningScene_.get(); }
    Scene* getNextScene() const { return nextScene_.get(); }
    std::size_t getSceneStackSize() const { return stack_.size(); }
    // Stops and removes everything at the start of the next frame.
    void end();
    // Tears everything down now: scenes exited and released, managers
    // emptied, view and renderer dropped, settings back to their defaults.
    void reset();

    // One frame of dt seconds; dt < 0 or NaN counts as 0.
    void mainLoop(float dt);

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }

    // Not owned; the caller keeps it alive while it is set.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    void setOpenGLView(GLView* view); // retained
    GLView* getOpenGLView() const { return view_.get(); }
    // Design units (the view's design size; 540 x 960 without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // Non-positive or NaN is refused.
    void setContentScaleFactor(float scale);

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // Stopped: frames do not advance time (no scheduler, no queue).
    void stopAnimation();
    // The first frame after a restart runs with dt 0, so time does not jump.
    void startAnimation();
    bool isAnimationRunning() const { return animationRunning_; }
    // The frame statistics display (frame rate and draw calls in a corner); off by
    // default. Nothing draws it here: the switch is kept for the game's start-up.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // The dt of the last frame, after clean-up.
    float getDeltaTime() const { return deltaTime_; }
    // Set while a frame is in progress.
    bool isInMainLoop() const { return inMainLoop_; }

    // Called by transition scenes when they are done: `incoming` becomes the
    // running scene without entering again.
    void finishTransition(Scene* transition, Scene* incoming);

  private:
    Director();
    void switchScene();
    void purge();

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    Ref<Scene> runningScene_;
    Ref<Scene> nextScene_;
    std::vector<Ref<Scene>> stack_; // under the running scene
    bool nextIsPush_ = false;
    bool nextIsPop_ = false;
    bool purgePending_ = false;
    Renderer* renderer_ = nullptr;
    Ref<GLView> view_;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool animationRunning_ = true;
    bool displayStats_ = false;
    bool skipNextDelta_ = false;
    bool inMainLoop_ = false;
    std::uint64_t totalFrames_ = 0;
    float deltaTime_ = 0;
    bool warnedBadDt_ = false;
};

} // namespace engine
