/*
 * Checks the RC4 cipher at two levels: the raw byte function against published keystreams, and the
 * string functions that wrap the cipher bytes in Base64. Expected bytes are written as hex text
 * and decoded by a local helper. The string tests also run each result back through decrypt, and
 * the last test fixes what null, empty and malformed arguments return.
 */
#include "kit/foundation/OVEncryptRC4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVBase64Encode.h"

using engine::EngineString;
using orvantis::OVEncryptRC4;

namespace {

// RC4 XORs its keystream with the input, so encrypting zeros yields the keystream itself.
std::vector<unsigned char> keystream(const std::vector<unsigned char>& key, std::size_t length) {
    std::vector<unsigned char> zeros(length, 0), out(length, 0);
    EXPECT_TRUE(
        orvantis::OVEncryptRC4RC4(zeros.data(), length, key.data(), key.size(), out.data(), out.size()));
    return out;
}

std::vector<unsigned char> hex(const char* text) {
    std::vector<unsigned char> out;
    // Stops at the end of the text, or at a lone last digit; p[1] is read only once p[0] is known
    // not to be the terminator.
    for (const char* p = text; p[0] && p[1];) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        out.push_back(static_cast<unsigned char>(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return out;
}

} // namespace

// Comparing from offset 0 proves that no leading keystream bytes are discarded. The keys are 5 and
// 16 bytes long.
TEST(OVEncryptRC4, Rfc6229KeystreamFromTheFirstByte) {
    struct Case {
        const char* key;
        const char* stream; // offsets 0.. of the keystream
    } cases[] = {
        {"0102030405", "b2396305f03dc027ccc3524a0a1118a8 6982944f18fc82d589c403a47a0d0919"},
        {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b97"},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> expected = hex(c.stream);
        EXPECT_EQ(keystream(hex(c.key), expected.size()), expected) << c.key;
    }
}

TEST(OVEncryptRC4, TextVectorsAndTheBase64Layer) {
    engine::AutoreleasePool pool;
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {{"Key", "Plaintext", "bbf316e8d940af0ad3"},
                 {"Wiki", "pedia", "1021bf0420"},
                 {"Secret", "Attack at dawn", "4543cb48deea40ac797757fb1333"}};
    for (const Case& c : cases) {
        EngineString* key = EngineString::create(c.key);
        EngineString* sealed = OVEncryptRC4::encrypt(EngineString::create(c.plain), key);
        ASSERT_NE(sealed, nullptr);
        std::vector<unsigned char> bytes = hex(c.cipher);
        // The sealed text must be exactly the Base64 of the raw cipher bytes, with no header or
        // salt around them.
        EXPECT_EQ(sealed->getString(), orvantis::OVBase64Encode::encode(bytes.data(), bytes.size()));
        EngineString* opened = OVEncryptRC4::decrypt(sealed, key);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->getString(), c.plain);
    }
}

TEST(OVEncryptRC4, BadArguments) {
    engine::AutoreleasePool pool;
    EngineString* key = EngineString::create("k");
    EngineString* text = EngineString::create("text");
    EXPECT_EQ(OVEncryptRC4::encrypt(nullptr, key), nullptr);
    EXPECT_EQ(OVEncryptRC4::encrypt(text, nullptr), nullptr);
    EXPECT_EQ(OVEncryptRC4::encrypt(text, EngineString::create("")), nullptr); // RC4 has no empty key
    EXPECT_EQ(OVEncryptRC4::decrypt(nullptr, key), nullptr);
    // Six characters are not a whole number of Base64 quads. Undecodable text gives an empty
    // string, while a null argument gives null.
    EngineString* undecodable = OVEncryptRC4::decrypt(EngineString::create("Zm9vY="), key);
    ASSERT_NE(undecodable, nullptr);
    EXPECT_EQ(undecodable->length(), 0u);
    // Binary plain text with NUL bytes survives.
    std::string binary("a\0b\0c", 5);
    // The string is built with an explicit length of 5; a plain C string would have ended at the
    // first NUL, after "a".
    EngineString* sealed = OVEncryptRC4::encrypt(EngineString::create(binary), key);
    EXPECT_EQ(OVEncryptRC4::decrypt(sealed, key)->getString(), binary);
}
