#include "engine/core/ActionManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        std::fprintf(stderr, "ActionManager::addAction: null action or target ignored\n");
        return;
    }
    for (const auto& [t, el] : elements_) {
        for (const Entry& e : el.actions) {
            if (!e.dead && e.action.get() == action) {
                std::fprintf(stderr, "ActionManager::addAction: action already running; ignored\n");
                return;
            }
        }
    }
    auto [it, inserted] = elements_.try_emplace(target);
    Element& el = it->second;
    if (inserted) {
        order_.push_back(target);
        el.paused = paused;
    } else if (el.orphan) {
        el.paused = paused;
    }
    el.orphan = false;
    Entry e;
    e.action = action;
    e.addedIn = updating_ ? pass_ : 0;
    el.actions.push_back(std::move(e));
    // Start after the entry is in place: a start that runs other actions on
    // the same target appends behind it.
    Ref<Action> keep(action);
    Ref<Node> keepTarget(target);
    action->startWithTarget(target);
}

void ActionManager::killEntry(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    needsCompact_ = true;
    // Stop after marking, so a stop() that removes actions cannot stop it twice.
    Ref<Action> keep(e.action);
    keep->stop();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& [t, el] : elements_) {
        for (std::size_t i = 0; i < el.actions.size(); ++i) {
            if (!el.actions[i].dead && el.actions[i].action.get() == action) {
                killEntry(el.actions[i]);
                if (!updating_) compact();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    for (std::size_t i = 0; i < it->second.actions.size(); ++i) {
        Entry& e = it->second.actions[i];
        if (!e.dead && e.action->getTag() == tag) {
            killEntry(e);
            break;
        }
    }
    if (!updating_ && needsCompact_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    for (std::size_t i = 0; i < it->second.actions.size(); ++i) {
        Entry& e = it->second.actions[i];
        if (!e.dead && e.action->getTag() == tag) killEntry(e);
    }
    if (!updating_ && needsCompact_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = elements_.find(target);
    if (it == elements_.end()) return;
    // Index loop: a stop() may add actions to this target.
    for (std::size_t i = 0; i < it->second.actions.size(); ++i)
        killEntry(it->second.actions[i]);
    it->second.orphan = true;
    needsCompact_ = true;
    if (!updating_) compact();
}

void ActionManager::removeAllActions() {
    snapshot_.assign(order_.begin(), order_.end());
    for (const Node* t : snapshot_)
        removeAllActionsFromTarget(const_cast<Node*>(t));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    auto it = elements_.find(target);
    if (it == elements_.end()) return nullptr;
    for (const Entry& e : it->second.actions)
        if (!e.dead && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = elements_.find(target);
    if (it == elements_.end()) return 0;
    std::size_t n = 0;
    for (const Entry& e : it->second.actions)
        n += e.dead ? 0 : 1;
    return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (const auto& [t, el] : elements_)
        for (const Entry& e : el.actions)
            n += e.dead ? 0 : 1;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = elements_.find(target);
    if (it != elements_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = elements_.find(target);
    if (it != elements_.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = elements_.find(target);
    return it != elements_.end() && it->second.paused;
}

void ActionManager::update(float rawDt) {
    if (updating_) {
        std::fprintf(stderr, "ActionManager::update: called from inside an action pass; ignored\n");
        return;
    }
    const float dt = rawDt > 0 ? rawDt : 0.0f; // negative and NaN -> 0
    updating_ = true;
    const std::uint64_t pass = ++pass_;
    snapshot_.assign(order_.begin(), order_.end());
    for (const Node* key : snapshot_) {
        auto it = elements_.find(key);
        // An orphan's target may be gone (its destructor removed the actions).
        if (it == elements_.end() || it->second.orphan) continue;
        Element& el = it->second;
        if (el.paused) continue;
        // Live actions keep the target alive: retain it for the steps.
        Ref<Node> target(const_cast<Node*>(key));
        for (std::size_t i = 0; i < el.actions.size(); ++i) {
            if (el.paused || el.orphan) break;
            if (el.actions[i].dead || el.actions[i].addedIn == pass) continue;
            Ref<Action> action = el.actions[i].action;
            action->step(dt);
            // The step may have stopped it, or added entries (the vector may have moved).
            Entry& e = el.actions[i];
            if (!e.dead && action->isDone()) killEntry(e);
        }
    }
    updating_ = false;
    if (needsCompact_) compact();
}

void ActionManager::compact() {
    // Releasing a dead action may destroy a node that holds actions itself (a callback that
    // kept the last reference to it); its destructor comes back here. The actions are let go
    // only after the walk, and a call from inside asks for one more round.
    if (compacting_) {
        needsCompact_ = true;
        return;
    }
    compacting_ = true;
    std::vector<Ref<Action>> released;
    do {
        needsCompact_ = false;
        for (auto it = elements_.begin(); it != elements_.end();) {
            auto& v = it->second.actions;
            for (Entry& e : v)
                if (e.dead) released.push_back(std::move(e.action));
            v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return e.dead; }), v.end());
            if (v.empty()) {
                it = elements_.erase(it);
            } else {
                ++it;
            }
        }
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [this](const Node* t) { return elements_.find(t) == elements_.end(); }),
                     order_.end());
        released.clear();
    } while (needsCompact_);
    compacting_ = false;
}

} // namespace engine
