/*
 * Keeps observers in one list in registration order and calls the matching ones directly from the
 * post. Handlers may add or remove observers while a post runs, because the post walks its own
 * snapshot of shared entries and removal marks an entry as well as erasing it. The list has no
 * lock, so calls must not overlap between threads.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(const void* target, std::string_view name, Handler handler,
                                     EngineObject* sender) {
    // The handler is not compared: a second one for the same three keys is dropped and the first
    // stays.
    for (auto& o : observers_)
        if (!o->removed && o->target == target && o->name == name && o->sender == sender) return;
    observers_.push_back(
        std::make_shared<Observer>(Observer{target, std::string(name), sender, std::move(handler)}));
}

// Removes only the first match, so a target registered for several senders needs one call for
// each.
void NotificationCenter::removeObserver(const void* target, std::string_view name) {
    for (auto it = observers_.begin(); it != observers_.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->removed = true;
            observers_.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    std::erase_if(observers_, [&](const std::shared_ptr<Observer>& o) {
        if (o->target != target) return false;
        o->removed = true;
        ++n;
        return true;
    });
    return n;
}

void NotificationCenter::postNotification(std::string_view name, EngineObject* object) {
    // Observers added during the post are not in the snapshot; removed ones are skipped.
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (auto& o : observers_)
        if (o->name == name) snapshot.push_back(o);
    // Keeps the object alive until the last handler returns, even if one of them releases it.
    Ref<EngineObject> keep(object);
    for (auto& o : snapshot) {
        if (o->removed) continue;
        if (o->sender && o->sender != object) continue;
        o->handler(object);
    }
}

bool NotificationCenter::hasObserver(const void* target, std::string_view name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const auto& o) { return o->target == target && o->name == name; });
}

std::size_t NotificationCenter::observerCount() const {
    return observers_.size();
}

} // namespace engine
