#pragma once
// A sprite-frame number that counts toward a new value frame by frame instead of jumping: fast
// while far from the target, slower near it, never slower than its speed per second. The top bar's
// score and the game-over panel's numbers are such labels.
#include <string>

#include "kit/interface/OVLabelSpriteFrame.h"
#include "play/ScoreLabelDelegate.h"

class ScoreLabel : public orvantis::OVLabelSpriteFrame {
  public:
    // The count's base rate in points per second.
    static constexpr float kDefaultAnimationSpeed = 2.0f;

    // A label showing the score ("%d") with the frames prefix + digit + ".png" of the texture;
    // null when the label cannot be made.
    static ScoreLabel* create(int score, const char* framePrefix, const char* texture);
    ~ScoreLabel() override;

    // The same set-up on an existing label: the score is shown, the target, and no count runs.
    virtual bool init(int score, const char* framePrefix, const char* texture);
    // Not retained.
    virtual ScoreLabelDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(ScoreLabelDelegate* delegate) { delegate_ = delegate; }

    // The new target: counted toward (animated), or shown at once with any count stopped.
    void setScore(int score, bool animated);
    // The shown value, truncated.
    int getDiaplayScore() const;
    // Start (unless running) or stop the per-frame count.
    void startUpdate();
    void stopUpdate();
    // The count's rate for a difference: max(s, ceil(0.6 x s x difference)).
    float displaySpeed(int difference) const;
    void setAnimationSpeed(float speed) { animationSpeed_ = speed; }
    float getAnimationSpeed() const { return animationSpeed_; }

    float getTargetScore() const { return targetScore_; }
    float getDisplayedScore() const { return displayedScore_; }
    bool isUpdating() const { return updating_; }

    // One frame of the count.
    void update(float dt) override;

    std::string getDescription() const override { return "ScoreLabel"; }

  protected:
    ScoreLabel() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void showDisplayedScore();

    float targetScore_ = 0;
    float displayedScore_ = 0;
    bool updating_ = false;
    float animationSpeed_ = kDefaultAnimationSpeed;
    ScoreLabelDelegate* delegate_ = nullptr;
};
