#pragma once
// Runs actions on their targets. Actions start when added (start values are
// captured then) and are stepped from the next action pass; the manager holds
// a reference to the action and to its target while it steps, so a callback
// may remove and release its own node. Stopping calls the action's stop()
// exactly once and never steps it again.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineObject.h"

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // `paused` applies when the target has no actions yet. Null action or
    // target, or an action already running, is refused (stderr line).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One action pass. dt < 0 or NaN counts as 0.
    void update(float dt);

  private:
    struct Entry {
        Ref<Action> action;
        bool dead = false;
        std::uint64_t addedIn = 0;
    };
    struct Element {
        std::vector<Entry> actions;
        bool paused = false;
        bool orphan = false; // target gone or emptied; the paused flag is stale
    };

    void killEntry(Entry& e);
    void compact();

    std::unordered_map<const Node*, Element> elements_;
    std::vector<const Node*> order_;
    std::vector<const Node*> snapshot_;
    std::uint64_t pass_ = 1;
    bool updating_ = false;
    bool needsCompact_ = false;
    bool compacting_ = false;
};

} // namespace engine
