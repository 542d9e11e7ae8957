// Fuzzes the Base64 decoder of the archive format. Decoding writes into a buffer of exactly the
// room it asks for (so a write past it shows); whatever decodes, encodes back to text that
// decodes to the same bytes; and any bytes encode to text that decodes to them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/OVBase64Encode.h"

using orvantis::OVBase64Encode;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "base64 fuzz: %s\n", what);
    std::abort();
}

std::vector<unsigned char> decodeExactly(std::string_view text, bool& ok) {
    const std::size_t room = OVBase64Encode::decodedCapacity(text.size());
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[room]);
    unsigned length = 0;
    ok = OVBase64Encode::decodeBase64(text.data(), text.size(), buffer.get(), &length) == 0;
    if (ok && length > room) fail("decoded more bytes than the room it asked for");
    return ok ? std::vector<unsigned char>(buffer.get(), buffer.get() + length)
              : std::vector<unsigned char>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    const std::vector<unsigned char> decoded = decodeExactly(text, ok);
    std::vector<unsigned char> again;
    if (OVBase64Encode::decode(text, again) != ok || again != decoded) fail("the two decoders disagree");
    if (ok) {
        const std::string encoded = OVBase64Encode::encode(decoded.data(), decoded.size());
        bool back = false;
        if (decodeExactly(encoded, back) != decoded || !back)
            fail("decoded bytes did not survive a round trip");
    }
    const std::string encoded = OVBase64Encode::encode(data, size);
    if (encoded.size() != (size + 2) / 3 * 4) fail("wrong encoded length");
    bool back = false;
    if (decodeExactly(encoded, back) != std::vector<unsigned char>(data, data + size) || !back)
        fail("input bytes did not survive a round trip");
    return 0;
}
