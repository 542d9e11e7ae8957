#include "engine/nodes/Placeholder.h"

#include "engine/nodes/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cctype>
#include <cstdint>

#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::string_view baseName(std::string_view name) {
    auto slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// "a/b/jewel12.pvr.ccz" -> "jewel12": everything before the first dot of the file name.
std::string_view stemOf(std::string_view name) {
    std::string_view base = baseName(name);
    auto dot = base.find('.');
    // A leading dot does not end the stem: ".hidden" stays whole instead of becoming an empty
    // string.
    return dot == std::string_view::npos || dot == 0 ? base : base.substr(0, dot);
}

} // namespace

Color4B Placeholder::colorFor(std::string_view name) {
    // FNV-1a: stable across runs and machines, unlike std::hash.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // Keep every channel in the middle range so the caption stays readable on it.
    auto channel = [&](int shift) { return static_cast<std::uint8_t>(64 + ((h >> shift) & 0xFF) % 160); };
    // Each channel takes another byte of the hash and lands in 64..223. A byte of 200 gives 64 +
    // 200 % 160 = 104.
    return {channel(0), channel(8), channel(16), 255};
}

std::string Placeholder::captionFor(std::string_view name) {
    std::string_view stem = stemOf(name);
    std::size_t end = stem.size();
    std::size_t start = end;
    // Walks back over the trailing digits of the stem, so "jewel12.png" gives "12", while
    // "background.png" has none and gives "backgr". The cast is needed because isdigit is
    // undefined for negative char values.
    while (start > 0 && std::isdigit(static_cast<unsigned char>(stem[start - 1])))
        --start;
    if (start < end) return std::string(stem.substr(start));
    return std::string(stem.substr(0, kCaptionLength));
}

std::unordered_map<std::string, Size>& Placeholder::table() {
    static std::unordered_map<std::string, Size> t;
    return t;
}

bool& Placeholder::loaded() {
    static bool l = false;
    return l;
}

int Placeholder::loadSizeTable(std::string_view text) {
    auto& t = table();
    t.clear();
    // Set even when the text yields no entry, so that ensureSizeTableLoaded does not replace an
    // explicitly loaded table with the file's.
    loaded() = true;
    int count = 0;
    while (!text.empty()) {
        auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::string fields[3];
        int n = 0;
        std::size_t i = 0;
        // Counting goes on to a fourth field, which is not stored, so a line with too many fields
        // ends with n == 4 and is rejected below.
        while (i < line.size() && n <= 3) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
                ++i;
            std::size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])))
                ++j;
            if (j > i) {
                if (n < 3) fields[n] = std::string(line.substr(i, j - i));
                ++n;
            }
            i = j;
        }
        if (n != 3) continue;
        double w = textToDouble(fields[1]);
        double h = textToDouble(fields[2]);
        // Written as a negated range so that NaN, for which every comparison is false, is rejected
        // as well.
        if (!(w > 0 && h > 0 && w < 100000 && h < 100000)) continue;
        // A repeated name overwrites the earlier size but is still counted, so the result can
        // exceed the number of table entries.
        t[fields[0]] = Size(static_cast<float>(w), static_cast<float>(h));
        ++count;
    }
    return count;
}

void Placeholder::ensureSizeTableLoaded() {
    if (loaded()) return;
    // Set before the lookup, so a missing file is searched for once and not again at each sizeFor
    // call until resetSizeTable.
    loaded() = true;
    auto* fu = FileUtils::getInstance();
    std::string path = fu->fullPathForFilename("placeholder-sizes");
    if (!path.empty()) loadSizeTable(fu->getStringFromFile(path));
}

void Placeholder::resetSizeTable() {
    table().clear();
    loaded() = false;
}

Size Placeholder::sizeFor(std::string_view name) {
    ensureSizeTableLoaded();
    const auto& t = table();
    // Most specific key first: "ui/jewel12.png" is tried as it stands, then as "jewel12.png", then
    // as "jewel12".
    for (std::string_view key : {name, baseName(name), stemOf(name)}) {
        auto it = t.find(std::string(key));
        if (it != t.end()) return it->second;
    }
    return kDefaultSize;
}

void Placeholder::drawOver(Renderer* renderer, const Node& node, const Texture2D* texture,
                           const AffineTransform& nodeToWorld) {
    if (!renderer || !texture) return;
    QuadCommand q;
    q.transform = nodeToWorld;
    q.rect = Rect({0, 0}, node.getContentSize());
    q.texture = texture;
    q.textureRect = Rect({0, 0}, texture->getContentSize());
    q.color = Color4B(node.getDisplayedColor(), node.getDisplayedOpacity());
    renderer->drawQuad(q);
}

} // namespace engine
