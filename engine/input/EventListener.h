#pragma once
// Base of event listeners. A listener is registered once, either with a node
// (scene-graph priority: the node drawn last is asked first) or with a fixed
// priority (lower first; negative before the scene graph, positive after).
#include <cstdint>

#include "engine/base/EngineObject.h"

namespace engine {

class Node;

class EventListener : public EngineObject {
  public:
    enum class Type { TouchOneByOne, Keyboard };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node for scene-graph priority, else null.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    // Callbacks are set (a touch listener needs onTouchBegan).
    virtual bool checkAvailable() const = 0;

  protected:
    explicit EventListener(Type type) : type_(type) {}

  private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t addedIn_ = 0; // dispatch stamp: not called in the dispatch that added it
    std::uint64_t seq_ = 0;
};

} // namespace engine

#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
