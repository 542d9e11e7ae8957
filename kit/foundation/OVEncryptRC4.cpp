#include "kit/foundation/OVEncryptRC4.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/OVBase64Encode.h"

namespace orvantis {

bool OVEncryptRC4RC4(const unsigned char* data, std::size_t length, const unsigned char* key,
                     std::size_t keyLength, unsigned char* output, std::size_t outputLength) {
    if (!key || keyLength == 0 || outputLength < length || (length > 0 && (!data || !output))) return false;
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    unsigned j = 0;
    for (unsigned i = 0; i < 256; ++i) {
        j = (j + s[i] + key[i % keyLength]) & 0xff;
        std::swap(s[i], s[j]);
    }
    unsigned a = 0;
    unsigned b = 0;
    for (std::size_t n = 0; n < length; ++n) {
        a = (a + 1) & 0xff;
        b = (b + s[a]) & 0xff;
        std::swap(s[a], s[b]);
        output[n] = static_cast<unsigned char>(data[n] ^ s[(s[a] + s[b]) & 0xff]);
    }
    return true;
}

namespace {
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
    if (!OVBase64Encode::decode(base64Text->getString(), bytes)) return engine::EngineString::create();
    if (!OVEncryptRC4RC4(bytes.data(), bytes.size(), bytesOf(key->getString()), key->length(), bytes.data(),
                         bytes.size()))
        return nullptr;
    return engine::EngineString::createWithData(bytes.data(), bytes.size());
}

} // namespace orvantis
