/*
 * Keeps the playing state of one armature and turns elapsed time into a frame index. play picks a
 * movement and rewinds it, update advances the time and derives the frame from it, and
 * getCurrentFrameName maps that frame to a sprite-frame name for drawing. The lists of names, loop
 * settings and frames share one index per movement, found by looking up the current name.
 */
#include "engine/nodes/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/EngineString.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/AssetInventory.h"

namespace engine {

ArmatureAnimation* ArmatureAnimation::create(const ArmatureInfo* info) {
    return createWith<ArmatureAnimation>([&](ArmatureAnimation* a) {
        // The data is copied, so the player keeps working after the manager drops the file it came
        // from. With null info the lists stay empty.
        if (info) {
            a->armature_ = info->name;
            a->animations_ = info->animations;
            a->loops_ = info->loops;
            a->frames_ = info->frames;
            a->frameRate_ = info->frameRate;
        }
        return true;
    });
}

std::size_t ArmatureAnimation::getMovementCount() const {
    return animations_.size();
}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    (void)durationTo; // blending between animations has nothing to show here
    auto it = std::find(animations_.begin(), animations_.end(), name);
    if (!armature_.empty())
        AssetInventory::note(AssetInventory::Kind::Movement, armature_ + "/" + name, it != animations_.end());
    // With no movement list there is nothing to check the name against, so any name is accepted
    // and recorded as playing.
    if (!animations_.empty() && it == animations_.end()) {
        std::fprintf(stderr, "ArmatureAnimation: no animation %s\n", name.c_str());
        log_.push_back("missing " + name);
        return;
    }
    bool ownLoop = true;
    if (it != animations_.end()) {
        auto i = static_cast<std::size_t>(it - animations_.begin());
        if (i < loops_.size()) ownLoop = loops_[i];
    }
    current_ = name;
    // For a movement whose own setting is not to loop, loop -1 gives once, 0 gives once and 1
    // gives loop.
    looping_ = loop < 0 ? ownLoop : loop > 0;
    frame_ = 0;
    time_ = 0;
    playing_ = true;
    paused_ = false;
    log_.push_back("play " + name + (looping_ ? " loop" : " once"));
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (index < 0 || static_cast<std::size_t>(index) >= animations_.size()) {
        log_.push_back(formatString("missing index %d", index));
        return;
    }
    play(animations_[static_cast<std::size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::gotoAndPause(int frame) {
    frame_ = std::max(0, frame);
    // Time is set along with the frame because update works the frame out from time; at 24 frames
    // per second, frame 12 becomes 0.5 s.
    time_ = static_cast<float>(frame_) / frameRate_;
    paused_ = true;
    log_.push_back(formatString("gotoAndPause %d", frame_));
}

void ArmatureAnimation::gotoAndPlay(int frame) {
    frame_ = std::max(0, frame);
    time_ = static_cast<float>(frame_) / frameRate_;
    paused_ = false;
    // stop keeps the current movement, so this can start it again; before any play there is none
    // and the player stays idle.
    playing_ = !current_.empty();
    log_.push_back(formatString("gotoAndPlay %d", frame_));
}

void ArmatureAnimation::pause() {
    paused_ = true;
    log_.push_back("pause");
}

void ArmatureAnimation::resume() {
    // The playing flag is left alone, so resuming after stop does not restart anything.
    paused_ = false;
    log_.push_back("resume");
}

void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
    log_.push_back("stop");
}

int ArmatureAnimation::currentIndex() const {
    auto it = std::find(animations_.begin(), animations_.end(), current_);
    return it == animations_.end() ? -1 : static_cast<int>(it - animations_.begin());
}

std::size_t ArmatureAnimation::getCurrentFrameCount() const {
    const int i = currentIndex();
    return i < 0 || static_cast<std::size_t>(i) >= frames_.size()
               ? 0
               : frames_[static_cast<std::size_t>(i)].size();
}

void ArmatureAnimation::update(float dt) {
    // Written as a negated test so that a NaN dt is turned away as well as zero and negative ones.
    if (!playing_ || paused_ || !(dt > 0)) return;
    const std::size_t count = getCurrentFrameCount();
    if (count == 0) return;
    time_ += dt * std::max(0.0f, speedScale_);
    const float length = static_cast<float>(count) / frameRate_;
    // With 12 frames at 24 per second the length is 0.5 s. Reaching 0.55 s, a loop wraps to 0.05 s
    // and shows frame 1, while a single play stays at 0.5 s on frame 11.
    if (time_ >= length) {
        if (looping_) {
            time_ = std::fmod(time_, length);
        } else {
            // A movement played once rests on its last frame; what the player
            // reports (playing, the movement) stays as it was asked.
            time_ = length;
            frame_ = static_cast<int>(count) - 1;
            return;
        }
    }
    // The upper bound covers rounding when time is just short of the length.
    frame_ = std::min(static_cast<int>(time_ * frameRate_), static_cast<int>(count) - 1);
}

const std::string* ArmatureAnimation::getCurrentFrameName() const {
    const int i = currentIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= frames_.size()) return nullptr;
    const auto& frames = frames_[static_cast<std::size_t>(i)];
    if (frames.empty()) return nullptr;
    // gotoAndPause and gotoAndPlay limit the frame only from below, so an index past the end is
    // brought back to the last frame here.
    return &frames[static_cast<std::size_t>(std::clamp(frame_, 0, static_cast<int>(frames.size()) - 1))];
}

} // namespace engine
