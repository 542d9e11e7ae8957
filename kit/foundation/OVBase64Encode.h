#pragma once
// Base64 of the archive format: the standard alphabet, "=" padding, no line
// breaks when encoding; decoding skips characters outside the alphabet and
// stops at the first "=".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvantis {

class OVBase64Encode {
  public:
    // The Base64 text ("" for length 0).
    static std::string encode(const unsigned char* bytes, std::size_t length);
    // Decodes into `bytes` (replaced); false, with `bytes` emptied, on failure.
    static bool decode(std::string_view text, std::vector<unsigned char>& bytes);
    // Decodes `length` characters of `text` into `output`, which must hold
    // length * 3 / 4 + 1 bytes; 0 on success with *outputLength set, 1 on failure.
    static int decodeBase64(const char* text, std::size_t length, unsigned char* output,
                            unsigned* outputLength);
    // Room that decodeBase64 needs for `length` characters.
    static std::size_t decodedCapacity(std::size_t length) { return length * 3 / 4 + 1; }
};

} // namespace orvantis
