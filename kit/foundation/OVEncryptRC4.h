#pragma once
// RC4 of the archive format (the keystream from the first byte on), with the
// cipher text carried as Base64.
#include <cstddef>

#include "engine/base/EngineString.h"

namespace orvantis {

// RC4 of `length` bytes of `data` into `output` (which may be `data`);
// false for an empty key or when output cannot hold the result.
bool OVEncryptRC4RC4(const unsigned char* data, std::size_t length, const unsigned char* key,
                     std::size_t keyLength, unsigned char* output, std::size_t outputLength);

class OVEncryptRC4 {
  public:
    // Autoreleased Base64 text of RC4(key, text); null for a null argument or an empty key.
    static engine::EngineString* encrypt(const engine::EngineString* text, const engine::EngineString* key);
    // The bytes of RC4(key, Base64-decoded text); empty when the text does not
    // decode; null for a null argument or an empty key.
    static engine::EngineString* decrypt(const engine::EngineString* base64Text,
                                         const engine::EngineString* key);
};

} // namespace orvantis
