#pragma once
// Runs its parts one after the other. Time left over when a part ends goes to
// the next one in the same step; a part that takes no time (a call) runs on the
// first step that reaches it. Stopping the sequence stops the running part and
// never runs the rest.
#include <initializer_list>
#include <vector>

#include "engine/actions/CompositeAction.h"

namespace engine {

class Sequence : public CompositeAction {
  public:
    // Null entries are skipped; no parts at all gives null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double seconds) override;
    Action* clone() const override;
    Action* reverse() const override;

    std::size_t getActionCount() const { return parts_.size(); }

  private:
    std::vector<Ref<FiniteTimeAction>> parts_;
    std::vector<double> ends_; // end time of each part since the sequence's start
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
