#pragma once
// Key presses and releases; every registered keyboard listener hears each key
// unless one stops the event.
#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

class Event;

class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    std::function<void(int keyCode, Event*)> onKeyPressed;
    std::function<void(int keyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
};

} // namespace engine
