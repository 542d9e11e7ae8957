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

// Each alphabet character's six bits already moved to their place in a group of
// four (table k for the k-th character); anything else sets bit 24.
constexpr std::uint32_t kNotInAlphabet = 1u << 24;
constexpr std::array<std::array<std::uint32_t, 256>, 4> kPlaced = [] {
    std::array<std::array<std::uint32_t, 256>, 4> t{};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 256; ++c)
            t[k][c] = kReverse[c] < 0 ? kNotInAlphabet : std::uint32_t(kReverse[c]) << (18 - 6 * k);
    return t;
}();

// Four characters as their 24 bits, or a value with kNotInAlphabet set.
std::uint32_t groupOf(const char* p) {
    return kPlaced[0][static_cast<unsigned char>(p[0])] | kPlaced[1][static_cast<unsigned char>(p[1])] |
           kPlaced[2][static_cast<unsigned char>(p[2])] | kPlaced[3][static_cast<unsigned char>(p[3])];
}

void putGroup(unsigned char* out, std::uint32_t v) {
    out[0] = static_cast<unsigned char>(v >> 16);
    out[1] = static_cast<unsigned char>(v >> 8);
    out[2] = static_cast<unsigned char>(v);
}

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
        // Between groups, four characters of the alphabet in a row make three bytes at once
        // (two such groups a round while they last).
        while (pending == 0 && i + 8 <= length) {
            const std::uint32_t v = groupOf(text + i);
            const std::uint32_t w = groupOf(text + i + 4);
            if ((v | w) & kNotInAlphabet) break;
            putGroup(output + written, v);
            putGroup(output + written + 3, w);
            written += 6;
            i += 8;
        }
        while (pending == 0 && i + 4 <= length) {
            const std::uint32_t v = groupOf(text + i);
            if (v & kNotInAlphabet) break;
            putGroup(output + written, v);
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
