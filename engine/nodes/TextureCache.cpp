/*
 * Hands out one shared texture per key, loading it on the first request and standing in a
 * placeholder when a file load fails. The map holds a Ref to each texture and order_ lists the
 * same keys, so code that adds or removes an entry must change both. The bulk removals go through
 * removeTextureForKey, which keeps the two in step and records the unload. Nothing here takes a
 * lock, so calls must not overlap across threads.
 */
#include "engine/nodes/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/EngineThreadQueue.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace engine {

namespace {

std::unique_ptr<TextureCache>& instanceSlot() {
    static std::unique_ptr<TextureCache> instance;
    return instance;
}

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

TextureCache* TextureCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new TextureCache());
    return slot.get();
}

void TextureCache::destroyInstance() {
    instanceSlot().reset();
}

std::string TextureCache::resolveImagePath(const std::string& name) {
    if (name.empty()) return {};
    auto* fu = FileUtils::getInstance();
    static constexpr std::string_view kCompressed = ".pvr.ccz";
    // "hero.pvr.ccz" is looked up as "hero.png" only; a relative name without that PNG resolves to
    // "" even if the .pvr.ccz file exists.
    if (endsWith(name, kCompressed)) {
        // Our assets carry PNGs in place of the compressed GPU formats.
        std::string png = name.substr(0, name.size() - kCompressed.size()) + ".png";
        return fu->fullPathForFilename(png);
    }
    return fu->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    // A placeholder counts as a hit, so a name that failed once is not tried again until its entry
    // is removed. The inventory is told on each request, the record only when an entry is added.
    if (Texture2D* t = getTextureForKey(path)) {
        AssetInventory::note(AssetInventory::Kind::Texture, path, !t->isPlaceholder());
        return t;
    }
    Texture2D* texture = nullptr;
    std::string full = resolveImagePath(path);
    // Empty means a relative name was not found. An absolute path comes back unchecked and, if
    // absent, fails in initWithImageFile instead.
    if (!full.empty()) {
        Ref<Image> image = Image::create();
        if (image && image->initWithImageFile(full)) texture = Texture2D::createWithImage(image.get(), path);
    }
    bool placeholder = texture == nullptr;
    if (placeholder) {
        std::fprintf(stderr, "TextureCache: %s %s, drawing a placeholder\n",
                     full.empty() ? "missing" : "cannot decode", path.c_str());
        texture = Texture2D::createPlaceholder(path);
    }
    if (!texture) return nullptr;
    AssetInventory::note(AssetInventory::Kind::Texture, path, !placeholder);
    // Keyed by the requested name and not by the resolved path, so two spellings of one file make
    // two textures.
    textures_[path] = texture;
    order_.push_back(path);
    record_.add(placeholder ? CacheRecord::Kind::Placeholder : CacheRecord::Kind::Load, path);
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (key.empty()) return nullptr;
    // On a hit the image is not looked at. On a miss an unusable image gives null; this overload
    // makes no placeholder.
    if (Texture2D* t = getTextureForKey(key)) return t;
    Texture2D* texture = Texture2D::createWithImage(image, key);
    if (!texture) return nullptr;
    textures_[key] = texture;
    order_.push_back(key);
    record_.add(CacheRecord::Kind::Load, key);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback) {
    // The Ref is copied into the posted lambda and keeps the texture alive if the cache drops it
    // before the callback runs.
    Ref<Texture2D> texture = addImage(path);
    if (!callback) return;
    EngineThreadQueue::getInstance()->post([texture, cb = std::move(callback)] { cb(texture.get()); });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

bool TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return false;
    // Keep the texture alive until the record and bookkeeping are done.
    Ref<Texture2D> keep = it->second;
    textures_.erase(it);
    // A key left behind here would be listed twice after a reload.
    order_.erase(std::remove(order_.begin(), order_.end(), key), order_.end());
    record_.add(CacheRecord::Kind::Unload, key);
    return true;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // getKeys returns a copy, so the removals can edit order_ during the loop.
    for (const auto& key : getKeys())
        if (getTextureForKey(key) == texture) removeTextureForKey(key);
}

void TextureCache::removeUnusedTextures() {
    for (const auto& key : getKeys()) {
        Texture2D* t = getTextureForKey(key);
        // A count of 1 is the map's own Ref. Another holder, such as a waiting async callback,
        // raises it and keeps the entry.
        if (t && t->getReferenceCount() == 1) removeTextureForKey(key);
    }
}

void TextureCache::removeAllTextures() {
    for (const auto& key : getKeys())
        removeTextureForKey(key);
}

std::vector<std::string> TextureCache::getKeys() const {
    return order_;
}

void TextureCache::setTextureCipherKeyPart(unsigned index, std::uint32_t part) {
    if (index < 4) cipherKey_[index] = part;
}

std::uint32_t TextureCache::getTextureCipherKeyPart(unsigned index) const {
    return index < 4 ? cipherKey_[index] : 0;
}

} // namespace engine
