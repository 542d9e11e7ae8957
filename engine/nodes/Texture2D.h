#pragma once
// A picture the renderer can draw: its size in pixels, the key it is cached
// under, and (when decoded from a file) its RGBA pixels for the desktop back
// end to upload. A placeholder texture stands in for a missing picture and
// carries the colour and caption to draw instead.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"
#include "engine/base/Geometry.h"

namespace engine {

class Image;

class Texture2D : public EngineObject {
  public:
    // Takes the image's pixels. Null when the image is empty.
    static Texture2D* createWithImage(const Image* image, const std::string& key);
    // Pixels are RGBA8, rows top to bottom; an empty vector makes a size-only texture.
    static Texture2D* createWithData(std::vector<std::uint8_t> rgba, int width, int height,
                                     const std::string& key);
    // A stand-in for the missing picture `name` (size, colour and caption from Placeholder).
    static Texture2D* createPlaceholder(const std::string& name);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& getKey() const { return key_; }
    // A number no other texture of this process has (back ends key their GPU copies on it).
    std::uint64_t getId() const { return id_; }

    bool hasPixels() const { return !pixels_.empty(); }
    const std::vector<std::uint8_t>& getPixels() const { return pixels_; }
    // Frees the pixels once a back end holds its own copy.
    void releasePixels();

    bool isPlaceholder() const { return placeholder_; }
    Color4B getPlaceholderColor() const { return placeholderColor_; }
    const std::string& getPlaceholderCaption() const { return caption_; }

    Texture2D();

  private:
    bool initWith(std::vector<std::uint8_t> rgba, int width, int height, const std::string& key);

    int width_ = 0;
    int height_ = 0;
    std::string key_;
    std::uint64_t id_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool placeholder_ = false;
    Color4B placeholderColor_;
    std::string caption_;
};

} // namespace engine
