#include "engine/nodes/ArmatureAnimation.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/EngineString.h"
#include "engine/nodes/ArmatureDataManager.h"

namespace engine {

ArmatureAnimation* ArmatureAnimation::create(const ArmatureInfo* info) {
    return createWith<ArmatureAnimation>([&](ArmatureAnimation* a) {
        if (info) {
            a->animations_ = info->animations;
            a->loops_ = info->loops;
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
    looping_ = loop < 0 ? ownLoop : loop > 0;
    frame_ = 0;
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
    paused_ = true;
    log_.push_back(formatString("gotoAndPause %d", frame_));
}

void ArmatureAnimation::gotoAndPlay(int frame) {
    frame_ = std::max(0, frame);
    paused_ = false;
    playing_ = !current_.empty();
    log_.push_back(formatString("gotoAndPlay %d", frame_));
}

void ArmatureAnimation::pause() {
    paused_ = true;
    log_.push_back("pause");
}

void ArmatureAnimation::resume() {
    paused_ = false;
    log_.push_back("resume");
}

void ArmatureAnimation::stop() {
    playing_ = false;
    paused_ = false;
    log_.push_back("stop");
}

} // namespace engine
