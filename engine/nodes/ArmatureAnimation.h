#pragma once
// The animation player of an armature. Nothing moves: it keeps what it was
// asked to play and in which state, and logs every request for tests.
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

  private:
    std::vector<std::string> animations_;
    std::vector<bool> loops_;
    std::string current_;
    int frame_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool looping_ = false;
    float speedScale_ = 1;
    std::vector<std::string> log_;
};

} // namespace engine
