#pragma once
// What a counting score label tells its host. The label never retains its delegate.

class ScoreLabelDelegate {
  public:
    virtual ~ScoreLabelDelegate() = default;
    // A count has reached its target.
    virtual void ScoreLabelDelegate_DisplayScoreActionDone() = 0;
};
