#pragma once
// What a cache loaded and unloaded, in order, for tests to read.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CacheRecord {
  public:
    enum class Kind { Load, Placeholder, Unload, LoadSheet, MissingSheet, UnloadSheet };
    struct Event {
        Kind kind;
        std::string name;
        bool operator==(const Event&) const = default;
    };

    void add(Kind kind, std::string_view name) { events_.push_back({kind, std::string(name)}); }
    const std::vector<Event>& events() const { return events_; }
    // Each event as "<kind> <name>", e.g. "load GameLayer/bg.png".
    std::vector<std::string> lines() const;
    void clear() { events_.clear(); }

    static const char* kindName(Kind kind);

  private:
    std::vector<Event> events_;
};

} // namespace engine
