/*
 * Keeps the registered listeners and the touches now down, and turns each injected touch or key
 * into listener calls in priority order. Touches go through dispatchTouch and keys through
 * dispatchKey; both take a fresh stamp, raise a nesting count, let collect build a retained
 * snapshot and ask canHear before each call. Callbacks may therefore add, pause or remove
 * listeners: during a dispatch a removal only clears flags, and sweep drops the entries once the
 * outermost dispatch ends. Listeners that claim a touch at began are the ones considered for its
 * later phases.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Nodes in draw order: children with z < 0, the node, then the others.
void drawOrder(Node* node, std::vector<Node*>& out) {
    const auto& children = node->getChildren();
    // The split relies on the children being sorted by local z: the first loop stops at the first
    // z of 0 or more, and i carries on from there. Children with z -1, 0 and 2 give: child -1, the
    // node, child 0, child 2.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        drawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        drawOrder(children[i], out);
}

// Walks up the parent links, starting at the node itself, so a node counts as its own descendant.
bool isDescendant(const Node* node, const Node* ancestor) {
    for (const Node* p = node; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

} // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        std::fprintf(stderr, "EventDispatcher: null node ignored\n");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    addListener(listener, nullptr, fixedPriority);
}

// Both public add methods end here; a null node marks a fixed-priority listener. A refused
// listener is left exactly as it was, because the checks come before the first write.
void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        std::fprintf(stderr, "EventDispatcher: null listener ignored\n");
        return;
    }
    // node_, fixedPriority_ and the other fields live in the listener and can describe one
    // registration only.
    if (listener->registered_) {
        std::fprintf(stderr, "EventDispatcher: listener already registered; ignored\n");
        return;
    }
    if (!listener->checkAvailable()) {
        std::fprintf(stderr, "EventDispatcher: listener without callbacks ignored\n");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listener->registered_ = true;
    listener->paused_ = node && !node->isRunning();
    // A listener added while an event is being dispatched does not see that event.
    listener->addedIn_ = dispatching_ ? dispatchStamp_ : 0;
    // Grows with each registration and settles the order of equal fixed priorities.
    listener->seq_ = ++seq_;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const Ref<EventListener>& l) { return l.get() == listener; });
    // A listener registered with another dispatcher is not found here, and its flags stay
    // untouched.
    if (it == listeners_.end()) return;
    // The flags and claims are reset before the erase, which may drop the last reference and
    // destroy the listener.
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->type_ == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->unclaimAll();
    // While a dispatch runs the entry stays in the vector; the cleared flag alone makes canHear
    // refuse it.
    if (dispatching_) {
        needsSweep_ = true;
    } else {
        listeners_.erase(it);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    bool any = false;
    for (auto& l : listeners_) {
        // Fixed-priority listeners have no node, so removing by target passes them over.
        if (!l->registered_ || !l->node_) continue;
        if (l->node_ == node || (recursive && isDescendant(l->node_, node))) {
            // Only marked here: erasing inside the range loop would invalidate its iterator. The
            // sweep below does the erasing.
            l->registered_ = false;
            l->node_ = nullptr;
            if (l->type_ == EventListener::Type::TouchOneByOne)
                static_cast<EventListenerTouchOneByOne*>(l.get())->unclaimAll();
            any = true;
        }
    }
    if (!any) return;
    needsSweep_ = true;
    if (!dispatching_) sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
        if (l->type_ == EventListener::Type::TouchOneByOne)
            static_cast<EventListenerTouchOneByOne*>(l.get())->unclaimAll();
    }
    needsSweep_ = true;
    if (!dispatching_) sweep();
}

void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto& l : listeners_) {
        if (!l->registered_ || !l->node_) continue;
        if (l->node_ == node || (recursive && isDescendant(l->node_, node))) {
            l->paused_ = true;
            // A paused listener loses the touches it held: nothing more reaches it.
            if (l->type_ == EventListener::Type::TouchOneByOne)
                static_cast<EventListenerTouchOneByOne*>(l.get())->unclaimAll();
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    for (auto& l : listeners_) {
        if (!l->registered_ || !l->node_) continue;
        // Claims dropped by the pause do not come back, so a touch already down stays lost to this
        // listener until a new began is claimed.
        if (l->node_ == node || (recursive && isDescendant(l->node_, node))) l->paused_ = false;
    }
}

std::size_t EventDispatcher::listenerCount() const {
    std::size_t n = 0;
    // Entries removed during a dispatch linger until the sweep, so the vector's size could be too
    // high.
    for (const auto& l : listeners_)
        n += l->registered_ ? 1 : 0;
    return n;
}

// Called only when no dispatch is running. Erasing an entry gives up the dispatcher's reference to
// that listener.
void EventDispatcher::sweep() {
    needsSweep_ = false;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Ref<EventListener>& l) { return !l->registered_; }),
                     listeners_.end());
}

// Asked again right before each callback, because an earlier callback in the same dispatch may
// have removed, disabled or paused the listener, or taken its node off the stage.
bool EventDispatcher::canHear(const EventListener* l) const {
    return l->registered_ && l->enabled_ && !l->paused_ && (!l->node_ || l->node_->isRunning());
}

// Sorts the listeners into three groups and joins them. With fixed priorities 3, -1, 0 and -5 the
// result is -5, -1, the scene-graph listeners, 0, 3. The output holds references, so a listener
// removed by a callback stays alive until the dispatch is done with the list.
void EventDispatcher::collect(EventListener::Type type, std::vector<Ref<EventListener>>& out) {
    out.clear();
    std::vector<EventListener*> before, after;
    std::unordered_map<Node*, std::vector<EventListener*>> byNode;
    for (const auto& l : listeners_) {
        if (l->type_ != type || !l->registered_) continue;
        if (l->node_) {
            byNode[l->node_].push_back(l.get());
        } else if (l->fixedPriority_ < 0) {
            before.push_back(l.get());
        } else {
            after.push_back(l.get());
        }
    }
    // std::sort does not keep equal elements in order, so the registration number breaks ties.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->fixedPriority_ != b->fixedPriority_ ? a->fixedPriority_ < b->fixedPriority_
                                                      : a->seq_ < b->seq_;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    for (EventListener* l : before)
        out.emplace_back(l);
    // The walk over the whole scene is skipped when no listener of this type has a node.
    if (!byNode.empty()) {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene) {
            std::vector<Node*> order;
            drawOrder(scene, order);
            // The node drawn last is asked first.
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                // Only nodes reached from the running scene are looked up; listeners of other
                // nodes stay in byNode and are left out.
                auto found = byNode.find(*it);
                if (found == byNode.end()) continue;
                for (EventListener* l : found->second)
                    out.emplace_back(l); // registration order
            }
        }
    }
    for (EventListener* l : after)
        out.emplace_back(l);
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& world) {
    dispatchTouch(Phase::Began, id, world);
}
void EventDispatcher::dispatchTouchMoved(int id, const Vec2& world) {
    dispatchTouch(Phase::Moved, id, world);
}
void EventDispatcher::dispatchTouchEnded(int id, const Vec2& world) {
    dispatchTouch(Phase::Ended, id, world);
}
void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& world) {
    dispatchTouch(Phase::Cancelled, id, world);
}

void EventDispatcher::cancelAllTouches() {
    // Works on a copy, since each cancel erases from touches_ and would break a loop over the map.
    // Sorting by id gives a fixed order, which the unordered map does not.
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, t] : touches_)
        active.emplace_back(id, t->getLocation());
    std::sort(active.begin(), active.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [id, at] : active)
        dispatchTouch(Phase::Cancelled, id, at);
}

void EventDispatcher::dispatchTouch(Phase phase, int id, const Vec2& world) {
    Ref<Touch> touch;
    auto found = touches_.find(id);
    if (phase == Phase::Began) {
        // A second "began" for a live id: the old touch is cancelled first.
        if (found != touches_.end()) dispatchTouch(Phase::Cancelled, id, found->second->getLocation());
        touch = Touch::create(id, world);
        touches_[id] = touch;
    } else {
        if (found == touches_.end()) {
            std::fprintf(stderr, "EventDispatcher: touch %d is not down; ignored\n", id);
            return;
        }
        touch = found->second;
        touch->moveTo(world);
        // The touch leaves the map before the callbacks run, so activeTouchCount no longer
        // includes it there; the local reference keeps the object alive.
        if (phase != Phase::Moved) touches_.erase(found);
    }
    // Tested after the map is updated, so touches that go down or up while dispatch is off are
    // still tracked.
    if (!enabled_) return;

    // Kept in a local because a callback may start another dispatch, which advances
    // dispatchStamp_.
    const std::uint64_t stamp = ++dispatchStamp_;
    // A depth rather than a flag: a nested dispatch must not look like the end of the outer one.
    ++dispatching_;
    std::vector<Ref<EventListener>> list;
    collect(EventListener::Type::TouchOneByOne, list);
    Event event(Event::Type::Touch);
    for (auto& ref : list) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        // The snapshot already lacks new listeners, but one that a callback removes and registers
        // again is still in it and looks registered. Its addedIn_ is then at least this stamp, so
        // it waits for the next event.
        if (l->addedIn_ >= stamp || !canHear(l)) continue;
        // The callback may detach the node from its parent; this reference keeps the event's
        // target valid meanwhile.
        Ref<Node> keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        if (phase == Phase::Began) {
            if (!l->onTouchBegan) continue;
            const bool claimed = l->onTouchBegan(touch.get(), &event);
            // A listener that removed, paused or disabled itself in its callback gets no claim
            // even if it returned true, and it does not swallow: the touch goes on to the next
            // one.
            if (claimed && canHear(l)) {
                l->claim(id);
                // Listeners behind this one get no began, so they cannot claim the touch now.
                if (l->swallow_) break;
            }
        } else {
            if (!l->hasClaimed(id)) continue;
            if (phase == Phase::Moved) {
                if (l->onTouchMoved) l->onTouchMoved(touch.get(), &event);
            } else {
                // Released before the callback, so a new began for the same id dispatched from
                // inside it can claim afresh without that claim being wiped afterwards.
                l->unclaim(id);
                auto& fn = phase == Phase::Ended ? l->onTouchEnded : l->onTouchCancelled;
                if (fn) fn(touch.get(), &event);
            }
        }
        if (event.isStopped()) break;
    }
    --dispatching_;
    // Only the outermost dispatch sweeps, when the depth is back at 0.
    if (!dispatching_ && needsSweep_) sweep();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    dispatchKey(true, keyCode);
}
void EventDispatcher::dispatchKeyReleased(int keyCode) {
    dispatchKey(false, keyCode);
}

// Follows the same stamp, snapshot and sweep scheme as dispatchTouch, but keys have no claims: a
// press and its release are delivered independently. With dispatch off the key is dropped.
void EventDispatcher::dispatchKey(bool pressed, int keyCode) {
    if (!enabled_) return;
    const std::uint64_t stamp = ++dispatchStamp_;
    ++dispatching_;
    std::vector<Ref<EventListener>> list;
    collect(EventListener::Type::Keyboard, list);
    Event event(Event::Type::Keyboard);
    for (auto& ref : list) {
        auto* l = static_cast<EventListenerKeyboard*>(ref.get());
        if (l->addedIn_ >= stamp || !canHear(l)) continue;
        Ref<Node> keepNode(l->node_);
        event.setCurrentTarget(l->node_);
        // A listener may have set just one of the two callbacks, so the chosen one can be empty.
        auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (fn) fn(keyCode, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    if (!dispatching_ && needsSweep_) sweep();
}

} // namespace engine
