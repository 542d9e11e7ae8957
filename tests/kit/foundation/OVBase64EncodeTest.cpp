/*
 * Exercises the Base64 encoder and both decoders with fixed vectors, round trips over binary data
 * and malformed text. Most cases go through a helper that turns decoded bytes into a string, so
 * that the result and the success flag can be compared together. The last test calls the raw
 * buffer decoder, where the caller supplies memory sized by the capacity function and gets the
 * length back through a pointer.
 */
#include "kit/foundation/OVBase64Encode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvantis::OVBase64Encode;

namespace {

// Returns whatever bytes the decoder left, even when it reports failure, so a test can check the
// flag and the output separately.
std::string decodeText(std::string_view text, bool* ok = nullptr) {
    std::vector<unsigned char> bytes;
    bool good = OVBase64Encode::decode(text, bytes);
    if (ok) *ok = good;
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(OVBase64Encode, Rfc4648VectorsBothWays) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        std::string plain = c.plain;
        EXPECT_EQ(OVBase64Encode::encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()),
                  c.encoded)
            << plain;
        bool ok = false;
        EXPECT_EQ(decodeText(c.encoded, &ok), plain);
        EXPECT_TRUE(ok);
    }
}

TEST(OVBase64Encode, EveryByteValueRoundTrips) {
    std::vector<unsigned char> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<unsigned char>(i);
    // The lengths cover each remainder modulo 3: 253 leaves 1 byte (two '='), 254 leaves 2 (one
    // '='), 255 leaves none. Only 256 includes the byte 255.
    for (std::size_t len : {std::size_t(253), std::size_t(254), std::size_t(255), std::size_t(256)}) {
        std::string text = OVBase64Encode::encode(all.data(), len);
        EXPECT_EQ(text.find_first_of("\r\n "), std::string::npos);
        std::vector<unsigned char> back;
        ASSERT_TRUE(OVBase64Encode::decode(text, back));
        EXPECT_EQ(back, std::vector<unsigned char>(all.begin(), all.begin() + static_cast<long>(len)));
    }
}

TEST(OVBase64Encode, DecodingRulesForOddInput) {
    struct Case {
        const char* text;
        bool ok;
        const char* plain;
    } cases[] = {
        {"Zm9v\nYmFy", true, "foobar"},     // line breaks skipped
        {"Zm\r\n9vYm Fy!", true, "foobar"}, // skipped characters inside groups too
        {" Zm9v YmE= ", true, "fooba"},     // spaces skipped
        {"Zm9vYg==Zm9v", true, "foob"},     // stops at the first '='
        {"Zm9vY", true, "foo"},             // unpadded single character dropped
        {"Zm9vYm", true, "foo"},            // unpadded pair dropped too
        {"Zm9vY=", false, ""},              // a lone character before '=' is 2 bits short
        {"=", true, ""},
        {"!!!!", true, ""},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected flag means a match can only come from the
        // decoder's own answer.
        bool ok = !c.ok;
        EXPECT_EQ(decodeText(c.text, &ok), c.plain) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(OVBase64Encode, DecodeIntoBufferNeverPassesItsCapacity) {
    // Worst case: every character of the alphabet, no padding.
    std::string text(401, 'A');
    // Eight spare bytes follow the promised capacity. 'A' decodes to zero bits, so a write past
    // the end would change the 0xEE filling.
    std::vector<unsigned char> out(OVBase64Encode::decodedCapacity(text.size()) + 8, 0xEE);
    unsigned length = 0;
    ASSERT_EQ(OVBase64Encode::decodeBase64(text.data(), text.size(), out.data(), &length), 0);
    EXPECT_LE(length, OVBase64Encode::decodedCapacity(text.size()));
    for (std::size_t i = OVBase64Encode::decodedCapacity(text.size()); i < out.size(); ++i)
        EXPECT_EQ(out[i], 0xEE);
    // The text is valid, so the 1 here comes from the null output pointer; success is 0.
    EXPECT_EQ(OVBase64Encode::decodeBase64("Zg==", 4, nullptr, &length), 1);
}
