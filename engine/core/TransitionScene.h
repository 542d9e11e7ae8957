#pragma once
// Base of scene transitions: it holds the outgoing scene (the one running when
// the transition starts) and the incoming one. At the start the outgoing scene
// gets onExitTransitionDidStart and the incoming one onEnter; at the end the
// outgoing scene gets onExit (and clean-up) and the incoming one
// onEnterTransitionDidFinish, then becomes the running scene. Touches are off
// while it runs.
#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    bool initWithDuration(float duration, Scene* incoming);
    ~TransitionScene() override;

    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    double getElapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    // Ends the transition at once (the director does this when another scene
    // replaces it midway): both scenes get what they are still owed.
    void finish();
    // Drops the transition midway without showing the incoming scene: both
    // scenes exit and are cleaned up.
    void cancel();

  protected:
    friend class Director;
    // Progress 0..1 each frame.
    virtual void onProgress(float t);
    // true while the outgoing scene is the one shown.
    virtual bool showsOutScene() const;

    Ref<Scene> inScene_;
    Ref<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

} // namespace engine
