#include "kit/foundation/OVBase64Encode.h"

#include <array>
#include <cstdio>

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

} // namespace

std::string OVBase64Encode::encode(const unsigned char* bytes, std::size_t length) {
    std::string out;
    if (!bytes || length == 0) return out;
    out.reserve((length + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        unsigned v = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    if (std::size_t rest = length - i) {
        unsigned v = unsigned(bytes[i]) << 16;
        if (rest == 2) v |= unsigned(bytes[i + 1]) << 8;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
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
