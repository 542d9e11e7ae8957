/*
 * Turns a cache's recorded events into text, one line per event in the order they were added.
 */
#include "engine/nodes/CacheRecord.h"

namespace engine {

const char* CacheRecord::kindName(Kind kind) {
    switch (kind) {
    case Kind::Load:
        return "load";
    case Kind::Placeholder:
        return "placeholder";
    case Kind::Unload:
        return "unload";
    case Kind::LoadSheet:
        return "sheet";
    case Kind::MissingSheet:
        return "missing-sheet";
    case Kind::UnloadSheet:
        return "unload-sheet";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "?";
}

std::vector<std::string> CacheRecord::lines() const {
    std::vector<std::string> out;
    out.reserve(events_.size());
    for (const auto& e : events_)
        out.push_back(std::string(kindName(e.kind)) + " " + e.name);
    return out;
}

} // namespace engine
