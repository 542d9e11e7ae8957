/*
 * Applies the RC4 stream cipher to bytes and wraps it for text, with Base64 as the written form of
 * the encrypted bytes. The cipher XORs data with a keystream that depends only on the key, so the
 * same function encrypts and decrypts. encrypt runs the cipher and then encodes; decrypt decodes
 * and then runs the cipher over its own buffer.
 */
#include "kit/foundation/OVEncryptRC4.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/OVBase64Encode.h"

namespace orvantis {

bool OVEncryptRC4RC4(const unsigned char* data, std::size_t length, const unsigned char* key,
                     std::size_t keyLength, unsigned char* output, std::size_t outputLength) {
    // Empty data is valid even with null pointers, which an empty vector may hand over. An empty
    // key is refused because the key index below is taken modulo its length.
    if (!key || keyLength == 0 || outputLength < length || (length > 0 && (!data || !output))) return false;
    // State cells a word wide: no partial-register merges in the swaps.
    std::uint32_t s[256];
    for (std::uint32_t i = 0; i < 256; ++i)
        s[i] = i;
    std::uint32_t j = 0;
    // Shuffles the 256 cells under the key, which repeats when shorter: with 5 key bytes, cell 7
    // uses byte 2.
    for (std::uint32_t i = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLength]) & 0xff;
        std::swap(s[i], s[j]);
    }
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    auto nextByte = [&]() -> std::uint64_t {
        a = (a + 1) & 0xff;
        const std::uint32_t x = s[a];
        b = (b + x) & 0xff;
        const std::uint32_t y = s[b];
        s[a] = y;
        s[b] = x;
        // Read after both writes, since the index may be one of the two cells just swapped.
        return s[(x + y) & 0xff];
    };
    std::size_t n = 0;
    // Eight bytes of keystream gathered into a word, then one XOR.
    for (; n + 8 <= length; n += 8) {
        // The first keystream byte goes into the lowest bits, which a little-endian machine stores
        // first, so the result equals the byte loop's. Separate statements fix the order of the
        // calls, which one expression would leave open.
        std::uint64_t stream = nextByte();
        stream |= nextByte() << 8;
        stream |= nextByte() << 16;
        stream |= nextByte() << 24;
        stream |= nextByte() << 32;
        stream |= nextByte() << 40;
        stream |= nextByte() << 48;
        stream |= nextByte() << 56;
        std::uint64_t word;
        // memcpy allows data at any alignment. The word is read before it is written, so output
        // may be the same buffer as data.
        std::memcpy(&word, data + n, sizeof word);
        word ^= stream;
        std::memcpy(output + n, &word, sizeof word);
    }
    // Carries on with the same cipher state: 20 bytes take two words and then four single steps.
    for (; n < length; ++n)
        output[n] = static_cast<unsigned char>(data[n] ^ nextByte());
    return true;
}

namespace {
// Unsigned bytes keep characters above 127 positive in the key sum.
const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}
} // namespace

engine::EngineString* OVEncryptRC4::encrypt(const engine::EngineString* text,
                                            const engine::EngineString* key) {
    if (!text || !key || key->length() == 0) return nullptr;
    const std::string& plain = text->getString();
    std::vector<unsigned char> cipher(plain.size());
    if (!OVEncryptRC4RC4(bytesOf(plain), plain.size(), bytesOf(key->getString()), key->length(),
                         cipher.data(), cipher.size()))
        return nullptr;
    return engine::EngineString::create(OVBase64Encode::encode(cipher.data(), cipher.size()));
}

engine::EngineString* OVEncryptRC4::decrypt(const engine::EngineString* base64Text,
                                            const engine::EngineString* key) {
    if (!base64Text || !key || key->length() == 0) return nullptr;
    std::vector<unsigned char> bytes;
    // Text that does not decode gives a new string from create(), while null is kept for missing
    // arguments or an empty key.
    if (!OVBase64Encode::decode(base64Text->getString(), bytes)) return engine::EngineString::create();
    if (!OVEncryptRC4RC4(bytes.data(), bytes.size(), bytesOf(key->getString()), key->length(), bytes.data(),
                         bytes.size()))
        return nullptr;
    return engine::EngineString::createWithData(bytes.data(), bytes.size());
}

} // namespace orvantis
