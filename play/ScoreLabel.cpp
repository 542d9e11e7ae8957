#include "play/ScoreLabel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/base/EngineString.h"

namespace {
// The share of the remaining difference counted per second, before the floor of the speed.
constexpr double kDifferenceRate = 0.6;

// Truncation toward zero that stays inside int: the largest int held in a float reads one above it.
int truncated(double v) {
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
} // namespace

ScoreLabel* ScoreLabel::create(int score, const char* framePrefix, const char* texture) {
    return engine::createWith<ScoreLabel>(
        [&](ScoreLabel* label) { return label->init(score, framePrefix, texture); });
}

ScoreLabel::~ScoreLabel() {
    delegate_ = nullptr;
}

bool ScoreLabel::init(int score, const char* framePrefix, const char* texture) {
    if (!initWithString(engine::formatString("%d", score).c_str(), framePrefix, texture, nullptr))
        return false;
    targetScore_ = static_cast<float>(score);
    displayedScore_ = targetScore_;
    return true;
}

void ScoreLabel::setScore(int score, bool animated) {
    targetScore_ = static_cast<float>(score);
    if (animated) {
        startUpdate();
        return;
    }
    displayedScore_ = targetScore_;
    showDisplayedScore();
    stopUpdate();
}

int ScoreLabel::getDiaplayScore() const {
    return truncated(displayedScore_);
}

void ScoreLabel::startUpdate() {
    if (updating_) return;
    updating_ = true;
    scheduleUpdate();
}

void ScoreLabel::stopUpdate() {
    updating_ = false;
    unscheduleUpdate();
}

float ScoreLabel::displaySpeed(int difference) const {
    // In double, so that 0.6 x 2 x 100 is exactly 120 and not a hair above it.
    const double rate = std::ceil(kDifferenceRate * animationSpeed_ * difference);
    return std::max(animationSpeed_, static_cast<float>(rate));
}

void ScoreLabel::update(float dt) {
    if (truncated(targetScore_) == truncated(displayedScore_)) {
        stopUpdate();
        if (delegate_) delegate_->ScoreLabelDelegate_DisplayScoreActionDone();
        return;
    }
    const double difference = static_cast<double>(targetScore_) - static_cast<double>(displayedScore_);
    const float step = displaySpeed(truncated(std::fabs(difference))) * dt;
    if (difference > 0) {
        displayedScore_ = std::min(displayedScore_ + step, targetScore_);
    } else {
        displayedScore_ = std::max(displayedScore_ - step, targetScore_);
    }
    showDisplayedScore();
}

void ScoreLabel::showDisplayedScore() {
    setString(engine::formatString("%d", truncated(displayedScore_)));
}
