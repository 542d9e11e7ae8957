#pragma once
// XML property lists <-> engine containers. Neither function touches the
// autorelease pool, so both may run on any thread on objects it owns.
#include <string>
#include <string_view>

#include "engine/base/EngineDictionary.h"

namespace engine::plist {

// The root dictionary, or null for anything that is not a well-formed plist
// whose root is a dictionary.
Ref<EngineDictionary> parse(std::string_view text);

// Appends nothing and returns false when a value cannot be written faithfully
// (a string or key XML cannot hold, a non-finite real, an unknown object kind).
bool write(const EngineDictionary* dict, std::string& out);

} // namespace engine::plist
