/*
 * Builds textures from decoded pixels, or from a name alone when the picture is missing. The
 * factories pass a lambda to createWith, and initWith checks the size and buffer before it stores
 * anything. Each texture draws its id from one atomic counter that starts at 1.
 */
#include "engine/nodes/Texture2D.h"

#include <algorithm>
#include <atomic>

#include "engine/nodes/Placeholder.h"
#include "engine/platform/Image.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> nextTextureId{1};
}

Texture2D::Texture2D() : id_(nextTextureId.fetch_add(1)) {}

bool Texture2D::initWith(std::vector<std::uint8_t> rgba, int width, int height, const std::string& key) {
    if (width <= 0 || height <= 0) return false;
    // Four bytes per pixel, so 2 x 3 needs exactly 24. Casting before multiplying keeps large
    // sides from overflowing int.
    if (!rgba.empty() &&
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    key_ = key;
    pixels_ = std::move(rgba);
    return true;
}

Texture2D* Texture2D::createWithImage(const Image* image, const std::string& key) {
    if (!image || !image->hasPixels()) return nullptr;
    return createWithData(image->getData(), image->getWidth(), image->getHeight(), key);
}

Texture2D* Texture2D::createWithData(std::vector<std::uint8_t> rgba, int width, int height,
                                     const std::string& key) {
    return createWith<Texture2D>(
        [&](Texture2D* t) { return t->initWith(std::move(rgba), width, height, key); });
}

Texture2D* Texture2D::createPlaceholder(const std::string& name) {
    Size size = Placeholder::sizeFor(name);
    return createWith<Texture2D>([&](Texture2D* t) {
        // Rounds to the nearest pixel (10.6 gives 11) and lifts 0.2 to 1, since initWith refuses a
        // zero side.
        int w = std::max(1, static_cast<int>(size.width + 0.5f));
        int h = std::max(1, static_cast<int>(size.height + 0.5f));
        if (!t->initWith({}, w, h, name)) return false;
        t->placeholder_ = true;
        t->placeholderColor_ = Placeholder::colorFor(name);
        t->caption_ = Placeholder::captionFor(name);
        return true;
    });
}

void Texture2D::releasePixels() {
    // clear() would keep the capacity; the swapped temporary frees it.
    std::vector<std::uint8_t>().swap(pixels_);
}

} // namespace engine
