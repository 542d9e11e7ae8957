#pragma once
// An RGBA8 picture in memory: decoded from PNG or JPEG (told apart by their
// signature), built from raw pixels, saved as PNG or as JPEG with alpha dropped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/EngineObject.h"

namespace engine {

class Image : public EngineObject {
  public:
    enum class Format { Unknown, Png, Jpeg };

    static Image* create();
    bool init() { return true; }

    bool initWithImageFile(const std::string& path); // resolved through FileUtils
    bool initWithImageData(const std::uint8_t* data, std::size_t length);
    bool initWithImageData(const std::vector<std::uint8_t>& data) {
        return initWithImageData(data.data(), data.size());
    }
    // Pixels are RGBA8, rows top to bottom, width * height * 4 bytes.
    bool initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height);

    // ".png" saves RGBA (or RGB when isToRGB); ".jpg"/".jpeg" saves RGB. Other extensions fail.
    bool saveToFile(const std::string& path, bool isToRGB = true) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<std::uint8_t>& getData() const { return pixels_; }
    std::size_t getDataLen() const { return pixels_.size(); }
    Format getFileFormat() const { return format_; }
    bool hasPixels() const { return width_ > 0 && height_ > 0; }

    static Format detectFormat(const std::uint8_t* data, std::size_t length);

  private:
    bool decodePng(const std::uint8_t* data, std::size_t length);
    bool decodeJpeg(const std::uint8_t* data, std::size_t length);

    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Unknown;
    std::vector<std::uint8_t> pixels_;
};

} // namespace engine
