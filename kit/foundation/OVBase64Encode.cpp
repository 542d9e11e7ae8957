#include "kit/foundation/OVBase64Encode.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orvantis {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<signed char, 256> makeReverse() {
    std::array<signed char, 256> table{};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return table;
}
constexpr std::array<signed char, 256> kReverse = makeReverse();

// Every 12-bit group as its two characters, the first in the low byte: one
// look-up writes two characters at once.
constexpr std::array<std::uint16_t, 4096> kPairs = [] {
    std::array<std::uint16_t, 4096> t{};
    for (unsigned i = 0; i < 4096; ++i)
        t[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(kAlphabet[i >> 6]) |
                                          (static_cast<unsigned char>(kAlphabet[i & 63]) << 8));
    return t;
}();

std::uint64_t loadBigEndian64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return __builtin_bswap64(v);
}

} // namespace

std::string OVBase64Encode::encode(const unsigned char* bytes, std::size_t length) {
    std::string out;
    if (!bytes || length == 0) return out;
    out.resize((length + 2) / 3 * 4);
    char* o = out.data();
    std::size_t i = 0;
    // Six bytes a round (read as eight, so the last rounds leave the tail to the loop below).
    for (; i + 8 <= length; i += 6) {
        const std::uint64_t v = loadBigEndian64(bytes + i);
        const std::uint64_t chars =
            std::uint64_t(kPairs[(v >> 52) & 0xFFF]) | std::uint64_t(kPairs[(v >> 40) & 0xFFF]) << 16 |
            std::uint64_t(kPairs[(v >> 28) & 0xFFF]) << 32 | std::uint64_t(kPairs[(v >> 16) & 0xFFF]) << 48;
        std::memcpy(o, &chars, sizeof chars);
        o += 8;
    }
    for (; i + 3 <= length; i += 3) {
        const unsigned v = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        const std::uint16_t first = kPairs[v >> 12];
        const std::uint16_t second = kPairs[v & 0xFFF];
        std::memcpy(o, &first, 2);
        std::memcpy(o + 2, &second, 2);
        o += 4;
    }
    if (std::size_t rest = length - i) {
        unsigned v = unsigned(bytes[i]) << 16;
        if (rest == 2) v |= unsigned(bytes[i + 1]) << 8;
        o[0] = kAlphabet[(v >> 18) & 63];
        o[1] = kAlphabet[(v >> 12) & 63];
        o[2] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        o[3] = '=';
    }
    return out;
}

int OVBase64Encode::decodeBase64(const char* text, std::size_t length, unsigned char* output,
                                 unsigned* outputLength) {
    if (!output || !outputLength) return 1;
    unsigned written = 0;
    unsigned group = 0;
    int pending = 0;
    for (std::size_t i = 0; text && i < length; ++i) {
        // Between groups, four characters of the alphabet in a row make three bytes at once.
        while (pending == 0 && i + 4 <= length) {
            const int a = kReverse[static_cast<unsigned char>(text[i])];
            const int b = kReverse[static_cast<unsigned char>(text[i + 1])];
            const int c = kReverse[static_cast<unsigned char>(text[i + 2])];
            const int d = kReverse[static_cast<unsigned char>(text[i + 3])];
            if ((a | b | c | d) < 0) break;
            const unsigned v = (unsigned(a) << 18) | (unsigned(b) << 12) | (unsigned(c) << 6) | unsigned(d);
            output[written] = static_cast<unsigned char>(v >> 16);
            output[written + 1] = static_cast<unsigned char>(v >> 8);
            output[written + 2] = static_cast<unsigned char>(v);
            written += 3;
            i += 4;
        }
        if (i >= length) break;
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '=') {
            // Padding ends the data: a group of 2 gives one byte, of 3 two bytes.
            if (pending == 1) {
                std::fprintf(stderr, "base64Decode: encoding incomplete: at least 2 bits missing\n");
                return 1;
            }
            if (pending == 2) output[written++] = static_cast<unsigned char>(group >> 4);
            if (pending == 3) {
                output[written++] = static_cast<unsigned char>(group >> 10);
                output[written++] = static_cast<unsigned char>(group >> 2);
            }
            pending = 0;
            break;
        }
        int v = kReverse[c];
        if (v < 0) continue;
        group = (group << 6) | unsigned(v);
        if (++pending == 4) {
            output[written++] = static_cast<unsigned char>(group >> 16);
            output[written++] = static_cast<unsigned char>(group >> 8);
            output[written++] = static_cast<unsigned char>(group);
            group = 0;
            pending = 0;
        }
    }
    // An unpadded incomplete group at the end is dropped.
    *outputLength = written;
    return 0;
}

bool OVBase64Encode::decode(std::string_view text, std::vector<unsigned char>& bytes) {
    bytes.assign(decodedCapacity(text.size()), 0);
    unsigned length = 0;
    if (decodeBase64(text.data(), text.size(), bytes.data(), &length) != 0) {
        std::printf("Base64Utils: error decoding\n");
        bytes.clear();
        return false;
    }
    bytes.resize(length);
    return true;
}

} // namespace orvantis
