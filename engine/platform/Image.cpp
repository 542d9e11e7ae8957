/*
 * Turns PNG, JPEG or raw input into one form, 8-bit RGBA with tightly packed rows, and saves that
 * form as PNG or JPEG. initWithImageFile loads the bytes, initWithImageData picks a decoder from
 * their signature, and the decoder fills a local buffer. Members are set only after a decode has
 * succeeded, so a failed one leaves the previous picture in place. The libjpeg work sits in two
 * free functions that turn its errors into a false result.
 */
#include "engine/platform/Image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// 268,435,456 pixels, which is 1 GiB as RGBA. The limit is on area and not on sides: 32768 x 8192
// just passes.
constexpr std::size_t kMaxPixels = std::size_t(16384) * 16384;

// Only s is folded, and only its ASCII letters, so the suffix must be passed in lower case:
// "A.PNG" matches ".png".
bool endsWithNoCase(const std::string& s, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char a = s[s.size() - n + i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

// mgr must stay the first member: libjpeg hands back a pointer to it alone, and jpegErrorExit
// casts that pointer to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process. The jump
// lands in the setjmp of the function that owns this JpegError.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Drops the warnings and trace messages that libjpeg would print; a warning alone does not stop a
// decode.
void jpegSilence(j_common_ptr, int) {}

// Kept free of C++ objects with destructors: a libjpeg error leaves it by longjmp.
bool decodeJpegInto(const std::uint8_t* data, std::size_t length, std::uint8_t* out, std::size_t outSize,
                    int* width, int* height, bool headerOnly) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    // Returns 0 when first called and 1 after an error, so it must come before the libjpeg calls
    // that can fail. Destroying cinfo frees all that was allocated from its pools.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(length));
    jpeg_read_header(&cinfo, TRUE);
    // Set after jpeg_read_header, which would overwrite it with a default. Grey and YCbCr sources
    // are converted; those libjpeg cannot turn into RGB, such as CMYK, end in the error jump.
    cinfo.out_color_space = JCS_RGB;
    *width = int(cinfo.image_width);
    *height = int(cinfo.image_height);
    if (headerOnly) {
        jpeg_destroy_decompress(&cinfo);
        return true;
    }
    jpeg_start_decompress(&cinfo);
    // Makes sure that all rows fit in out, at four bytes a pixel, before the first one is written.
    if (cinfo.output_components != 3 || std::size_t(cinfo.output_width) * cinfo.output_height * 4 > outSize) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    std::size_t w = cinfo.output_width;
    // Belongs to libjpeg's image pool, so no exit path has to free it by hand.
    JSAMPARRAY rowBuf =
        (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, JDIMENSION(w * 3), 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        // Taken before the read, which advances output_scanline. With w = 2, row 1 starts at byte
        // 8, and its second pixel fills bytes 12 to 15 from row bytes 3 to 5 plus the opaque
        // alpha.
        std::size_t y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, rowBuf, 1);
        std::uint8_t* dst = out + y * w * 4;
        for (std::size_t x = 0; x < w; ++x) {
            dst[x * 4 + 0] = rowBuf[0][x * 3 + 0];
            dst[x * 4 + 1] = rowBuf[0][x * 3 + 1];
            dst[x * 4 + 2] = rowBuf[0][x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

bool encodeJpeg(const std::uint8_t* rgb, int width, int height, int quality, unsigned char** outBuf,
                unsigned long* outSize) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // With a null buffer passed in, libjpeg allocates the output with malloc, and the finished
    // buffer belongs to the caller.
    jpeg_mem_dest(&cinfo, outBuf, outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The cast is needed because libjpeg's row type is not const; compression only reads the
        // row.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + std::size_t(cinfo.next_scanline) * std::size_t(width) * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

Image* Image::create() {
    return createDefault<Image>();
}

Image::Format Image::detectFormat(const std::uint8_t* data, std::size_t length) {
    // Content decides and not the file name, so a JPEG named ".png" still loads.
    static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data && length >= 8 && std::memcmp(data, kPng, 8) == 0) return Format::Png;
    if (data && length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return Format::Jpeg;
    return Format::Unknown;
}

bool Image::initWithImageFile(const std::string& path) {
    std::vector<std::uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) return false;
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const std::uint8_t* data, std::size_t length) {
    switch (detectFormat(data, length)) {
    case Format::Png:
        return decodePng(data, length);
    case Format::Jpeg:
        return decodeJpeg(data, length);
    case Format::Unknown:
        break;
    }
    return false;
}

bool Image::decodePng(const std::uint8_t* data, std::size_t length) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data, length)) return false;
    // Must be set before the size is computed and the pixels are read. It makes libpng expand
    // palette, grey and 16-bit images to four 8-bit channels, and PNG_IMAGE_SIZE counts by it.
    img.format = PNG_FORMAT_RGBA;
    std::size_t pixels = std::size_t(img.width) * img.height;
    // Tested on the header's numbers, before memory is claimed for the pixels. img already holds
    // libpng state here, hence png_image_free on the way out.
    if (pixels == 0 || pixels > kMaxPixels) {
        png_image_free(&img);
        return false;
    }
    std::vector<std::uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    width_ = int(img.width);
    height_ = int(img.height);
    format_ = Format::Png;
    pixels_ = std::move(buf);
    return true;
}

bool Image::decodeJpeg(const std::uint8_t* data, std::size_t length) {
    int w = 0;
    int h = 0;
    // The first pass reads only the size and needs no buffer; the second decodes into one of
    // exactly w x h x 4 bytes.
    if (!decodeJpegInto(data, length, nullptr, 0, &w, &h, true)) return false;
    std::size_t pixels = std::size_t(w) * std::size_t(h);
    if (w <= 0 || h <= 0 || pixels > kMaxPixels) return false;
    std::vector<std::uint8_t> buf(pixels * 4);
    if (!decodeJpegInto(data, length, buf.data(), buf.size(), &w, &h, false)) return false;
    width_ = w;
    height_ = h;
    format_ = Format::Jpeg;
    pixels_ = std::move(buf);
    return true;
}

bool Image::initWithRawData(const std::uint8_t* rgba, std::size_t length, int width, int height) {
    if (!rgba || width <= 0 || height <= 0) return false;
    std::size_t need = std::size_t(width) * std::size_t(height) * 4;
    // A longer buffer is accepted and its tail ignored: 2 x 2 takes the first 16 bytes.
    if (std::size_t(width) * std::size_t(height) > kMaxPixels || length < need) return false;
    pixels_.assign(rgba, rgba + need);
    width_ = width;
    height_ = height;
    format_ = Format::Unknown;
    return true;
}

bool Image::saveToFile(const std::string& path, bool isToRGB) const {
    if (!hasPixels() || path.empty()) return false;
    if (endsWithNoCase(path, ".png")) {
        png_image img;
        std::memset(&img, 0, sizeof img);
        img.version = PNG_IMAGE_VERSION;
        img.width = png_uint_32(width_);
        img.height = png_uint_32(height_);
        std::vector<std::uint8_t> rgb;
        const std::uint8_t* src = pixels_.data();
        img.format = PNG_FORMAT_RGBA;
        // Alpha is dropped without blending, so the colour stored under a transparent pixel
        // becomes visible.
        if (isToRGB) {
            rgb.resize(std::size_t(width_) * std::size_t(height_) * 3);
            for (std::size_t i = 0, n = std::size_t(width_) * std::size_t(height_); i < n; ++i)
                std::memcpy(&rgb[i * 3], &pixels_[i * 4], 3);
            src = rgb.data();
            img.format = PNG_FORMAT_RGB;
        }
        return png_image_write_to_file(&img, path.c_str(), 0, src, 0, nullptr) != 0;
    }
    // JPEG has no alpha channel, so isToRGB makes no difference in this branch.
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) {
        std::vector<std::uint8_t> rgb(std::size_t(width_) * std::size_t(height_) * 3);
        for (std::size_t i = 0, n = std::size_t(width_) * std::size_t(height_); i < n; ++i)
            std::memcpy(&rgb[i * 3], &pixels_[i * 4], 3);
        unsigned char* buf = nullptr;
        unsigned long size = 0;
        bool ok = encodeJpeg(rgb.data(), width_, height_, 90, &buf, &size);
        std::string bytes;
        if (ok) bytes.assign(reinterpret_cast<const char*>(buf), size);
        // The buffer came from malloc inside libjpeg, so it takes free and not delete.
        std::free(buf);
        // The picture is encoded in memory first, so a failed encode does not touch the target.
        return ok && FileUtils::getInstance()->writeStringToFile(bytes, path);
    }
    return false;
}

} // namespace engine
