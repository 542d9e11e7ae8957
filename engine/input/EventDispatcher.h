#pragma once
// Delivers touches and keys to listeners. Order for each event: fixed
// priorities below 0 (ascending), then scene-graph listeners from the node
// drawn last to the node drawn first (several on one node: in order of
// registration), then fixed priorities 0 and above. Only scene-graph
// listeners of nodes in the running scene hear anything. Listeners removed
// during a dispatch get nothing more; listeners added during a dispatch wait
// for the next event.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"
#include "engine/input/EventListener.h"

namespace engine {

class Node;
class Touch;

class EventDispatcher {
  public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed. A listener can be registered once.
    // Listeners of nodes that are not running start paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    // Paused listeners hear nothing and lose the touches they held.
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    // Turns all dispatch off or on (a transition turns it off while it runs).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    std::size_t listenerCount() const;

    // Injection, in world coordinates (design units, y up).
    void dispatchTouchBegan(int id, const Vec2& world);
    void dispatchTouchMoved(int id, const Vec2& world);
    void dispatchTouchEnded(int id, const Vec2& world);
    void dispatchTouchCancelled(int id, const Vec2& world);
    // Cancels every active touch (the app went to the background).
    void cancelAllTouches();
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    // Touches down now.
    std::size_t activeTouchCount() const { return touches_.size(); }

  private:
    void addListener(EventListener* listener, Node* node, int fixedPriority);
    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatchTouch(Phase phase, int id, const Vec2& world);
    void dispatchKey(bool pressed, int keyCode);
    // Listeners of one kind in dispatch order, retained.
    void collect(EventListener::Type type, std::vector<Ref<EventListener>>& out);
    bool canHear(const EventListener* l) const;
    void sweep();

    std::vector<Ref<EventListener>> listeners_;
    std::unordered_map<int, Ref<Touch>> touches_;
    std::uint64_t dispatchStamp_ = 1;
    std::uint64_t seq_ = 0;
    int dispatching_ = 0;
    bool needsSweep_ = false;
    bool enabled_ = true;
};

} // namespace engine
