// Fuzzes the property-list reader, and checks that whatever it accepts the
// writer writes so that reading and writing again gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Ref<engine::EngineDictionary> dict = engine::plist::parse(text);
    if (!dict) return 0;
    std::string first;
    if (!engine::plist::write(dict, first)) return 0; // values XML cannot hold are refused
    engine::Ref<engine::EngineDictionary> again = engine::plist::parse(first);
    if (!again) std::abort();
    std::string second;
    if (!engine::plist::write(again, second) || second != first) std::abort();
    return 0;
}
