/*
 * Plays parts in order against a table of end times. updateTime gets the total time since the
 * start, finishes the parts that end by then, starts the next one and drives it to its own local
 * time. current_ tells which part is due and currentStarted_ whether it has to be stopped, so the
 * two must change together.
 */
#include "engine/actions/Sequence.h"

#include "engine/scene/Node.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createWith<Sequence>([&](Sequence* s) { return s->initWithActions(actions); });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    parts_.clear();
    ends_.clear();
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        parts_.emplace_back(a);
        total += a->getDuration();
        // Parts of 1, 0 and 2 seconds give ends of 1, 1 and 3.
        ends_.push_back(total);
    }
    if (parts_.empty()) return false;
    return ActionInterval::initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    stopped_ = false;
    current_ = 0;
    currentStarted_ = false;
    if (!target) return;
    // The first part starts with the sequence, so it captures its start values now.
    parts_[0]->startWithTarget(target);
    currentStarted_ = true;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size()) parts_[current_]->stop();
    currentStarted_ = false;
    // Set past the last part, so an updateTime still in its loop ends there.
    current_ = parts_.size();
    CompositeAction::stop();
}

void Sequence::updateTime(double seconds) {
    Ref<Sequence> keep(this);
    while (!stopped_ && current_ < parts_.size()) {
        Node* target = getTarget();
        if (!target) return;
        FiniteTimeAction* part = parts_[current_].get();
        if (!currentStarted_) {
            part->startWithTarget(target);
            currentStarted_ = true;
            if (stopped_) return;
        }
        const double end = ends_[current_];
        if (seconds + kTimeEpsilon < end) {
            // The bracket is the part's start time. With ends 1, 1 and 3, time 1.5 drives the
            // third part to 1.5 - (3 - 2) = 0.5.
            driveTo(part, seconds - (end - part->getDuration()));
            return;
        }
        // Keeps the part alive through finish(). The state moves on before that call, so if it
        // leads to stop(), this part is not stopped again.
        Ref<FiniteTimeAction> hold(part);
        currentStarted_ = false;
        ++current_;
        // The step reaches past this part's end: it completes, the rest of the time goes on.
        finish(part);
    }
}

Action* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& p : parts_)
        copies.push_back(static_cast<FiniteTimeAction*>(p->clone()));
    // create() skips nulls, so without this check a part that cannot be copied would silently drop
    // out of the clone.
    for (FiniteTimeAction* c : copies)
        if (!c) return nullptr;
    return Sequence::create(copies);
}

Action* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> copies;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        auto* r = static_cast<FiniteTimeAction*>((*it)->reverse());
        if (!r) return nullptr;
        copies.push_back(r);
    }
    return Sequence::create(copies);
}

} // namespace engine
