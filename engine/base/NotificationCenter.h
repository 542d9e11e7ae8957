#pragma once
// Named notifications, delivered synchronously in registration order.
// Targets are not retained: remove them before they go (exit or destructor).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/EngineObject.h"

namespace engine {

class NotificationCenter {
  public:
    using Handler = std::function<void(EngineObject* object)>;

    static NotificationCenter* getInstance();

    // Adding the same (target, name, sender) again does nothing. A null sender means any sender.
    void addObserver(const void* target, std::string_view name, Handler handler,
                     EngineObject* sender = nullptr);
    template <class T>
    void addObserver(T* target, void (T::*handler)(EngineObject*), std::string_view name,
                     EngineObject* sender = nullptr) {
        addObserver(
            static_cast<const void*>(target), name,
            [target, handler](EngineObject* o) { (target->*handler)(o); }, sender);
    }
    void removeObserver(const void* target, std::string_view name);
    int removeAllObservers(const void* target);
    // Delivers to the observers of `name` whose sender is null or equals `object`.
    void postNotification(std::string_view name, EngineObject* object = nullptr);
    bool hasObserver(const void* target, std::string_view name) const;
    std::size_t observerCount() const;

  private:
    struct Observer {
        const void* target;
        std::string name;
        EngineObject* sender;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

} // namespace engine
