#pragma once
// Textures by key. A texture stays alive while a sprite or frame holds it,
// even after the cache forgot it. A missing picture is cached as a
// placeholder texture under its name. Names ending ".pvr.ccz" (the game's
// compressed textures) load the PNG of the same stem when there is one.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/nodes/CacheRecord.h"
#include "engine/nodes/Texture2D.h"

namespace engine {

class Image;

class TextureCache {
  public:
    static TextureCache* getInstance();
    // Drops every texture and the record (tests start clean).
    static void destroyInstance();

    // The texture for the file name, loading it on first use; a placeholder
    // when the file is missing or cannot be decoded. Null only for "".
    Texture2D* addImage(const std::string& path);
    // Caches a texture made from the image under the key (an existing entry wins).
    Texture2D* addImage(const Image* image, const std::string& key);
    // Loads now and calls back with the texture at the next engine-thread run.
    void addImageAsync(const std::string& path, std::function<void(Texture2D*)> callback);

    Texture2D* getTextureForKey(const std::string& key) const;
    bool removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Forgets textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }
    std::vector<std::string> getKeys() const;

    // The file a texture name loads from: the name itself, or for "x.pvr.ccz"
    // "x.png" when that exists; "" when nothing exists.
    static std::string resolveImagePath(const std::string& name);

    CacheRecord& getRecord() { return record_; }

    // Settings of the compressed and enciphered textures the art ships as: whether
    // their colours carry premultiplied alpha, and the 128-bit key of the enciphered
    // ones in four 32-bit parts (index 0 to 3; others are ignored). The placeholder
    // art and the PNG stand-ins are plain, so nothing decodes with them yet.
    void setCompressedTexturesHavePremultipliedAlpha(bool premultiplied) {
        compressedPremultiplied_ = premultiplied;
    }
    bool getCompressedTexturesHavePremultipliedAlpha() const { return compressedPremultiplied_; }
    void setTextureCipherKeyPart(unsigned index, std::uint32_t part);
    std::uint32_t getTextureCipherKeyPart(unsigned index) const;

  private:
    TextureCache() = default;

    std::unordered_map<std::string, Ref<Texture2D>> textures_;
    std::vector<std::string> order_; // keys in load order, for stable listings
    CacheRecord record_;
    bool compressedPremultiplied_ = false;
    std::uint32_t cipherKey_[4] = {};
};

} // namespace engine
