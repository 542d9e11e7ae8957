#pragma once
// One touch at a time: began returns whether the listener claims the touch;
// moved, ended and cancelled come only for claimed touches. A swallowing
// claimer hides the touch from the listeners behind it.
#include <functional>
#include <vector>

#include "engine/input/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }

    bool hasClaimed(int touchId) const;
    std::size_t claimedCount() const { return claimed_.size(); }

  private:
    friend class EventDispatcher;
    void claim(int touchId);
    void unclaim(int touchId);
    void unclaimAll() { claimed_.clear(); }

    bool swallow_ = false;
    std::vector<int> claimed_;
};

} // namespace engine
