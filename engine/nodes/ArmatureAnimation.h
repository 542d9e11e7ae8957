#pragma once
// The animation player of an armature: it keeps what it was asked to play and
// in which state, and logs every request for tests. When the armature's file
// gives its movements' frames, the player also runs them on the time its
// armature hands it (frame rate times speed scale): a looping movement wraps,
// a movement played once stops on its last frame.
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"

namespace engine {

struct ArmatureInfo;

class ArmatureAnimation : public EngineObject {
  public:
    static ArmatureAnimation* create(const ArmatureInfo* info); // info may be null

    // loop: -1 takes the animation's own setting, 0 plays once, 1 loops.
    // An unknown name is logged and ignored when the armature's animations are known.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1); // out of range: ignored
    void gotoAndPause(int frame);
    void gotoAndPlay(int frame);
    void pause();
    void resume();
    void stop();
    void setSpeedScale(float s) { speedScale_ = s; }
    float getSpeedScale() const { return speedScale_; }

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isLooping() const { return looping_; }
    const std::string& getCurrentMovementID() const { return current_; }
    int getCurrentFrameIndex() const { return frame_; }
    std::size_t getMovementCount() const;

    // "play NAME once|loop", "gotoAndPause N", "pause", "resume", "stop", ...
    const std::vector<std::string>& getLog() const { return log_; }

    // Runs the current movement on by dt seconds (nothing while paused or stopped).
    void update(float dt);
    // The sprite-frame name of the frame to show; null when there is nothing to draw.
    const std::string* getCurrentFrameName() const;
    // The frames of the current movement (0 when its file gives none).
    std::size_t getCurrentFrameCount() const;

  private:
    int currentIndex() const; // of current_ in animations_, -1 when unknown

    std::string armature_;
    std::vector<std::string> animations_;
    std::vector<bool> loops_;
    std::vector<std::vector<std::string>> frames_;
    float frameRate_ = 24;
    float time_ = 0; // seconds into the current movement
    std::string current_;
    int frame_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    float speedScale_ = 1;
    std::vector<std::string> log_;
};

} // namespace engine
