/*
 * Saves small generated pictures, loads them again and compares format, size and pixels, then
 * gives the decoder input it must refuse. Every picture is built as rows of four-byte RGBA pixels,
 * and the decoded data is read with the same layout. Each test opens an autorelease pool first,
 * because the images come from create and are not released by hand.
 */
#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/support/TempDir.h"

using engine::FileUtils;
using engine::Image;

namespace {

// A 16x8 picture: left half opaque red, right half half-transparent blue,
// so both colour and alpha survive (or visibly do not) a save.
std::vector<std::uint8_t> testPixels(int w, int h) {
    // Four bytes per pixel, row after row. At a width of 16 columns 0 to 7 are red and 8 to 15
    // blue.
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            bool left = x < w / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = left ? 255 : 128;
        }
    return px;
}

// Does no range check, so x and y must lie inside the picture. For (14, 6) at a width of 16 the
// offset is (6 * 16 + 14) * 4 = 440. The pointer refers to the image's own data.
const std::uint8_t* pixelAt(const Image* img, int x, int y) {
    return &img->getData()[(std::size_t(y) * std::size_t(img->getWidth()) + std::size_t(x)) * 4];
}

TEST(ImageTest, SavesAndReloadsPngAndJpeg) {
    engine::AutoreleasePool pool;
    testsupport::TempDir tmp;
    const int w = 16, h = 8;
    auto px = testPixels(w, h);
    Image* src = Image::create();
    ASSERT_TRUE(src->initWithRawData(px.data(), px.size(), w, h));

    struct Case {
        const char* file;
        bool toRGB;
        Image::Format format;
        bool keepsAlpha;
        int tolerance; // JPEG is lossy
    };
    // The file extension picks the encoder, in capitals too. The RGB flag makes a PNG drop its
    // alpha, while a JPEG has none either way.
    const Case cases[] = {
        {"rgba.png", false, Image::Format::Png, true, 0},
        {"rgb.png", true, Image::Format::Png, false, 0},
        {"photo.jpg", false, Image::Format::Jpeg, false, 40},
        {"PHOTO.JPEG", true, Image::Format::Jpeg, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = tmp / c.file;
        ASSERT_TRUE(src->saveToFile(path, c.toRGB));
        Image* back = Image::create();
        ASSERT_TRUE(back->initWithImageFile(path));
        EXPECT_EQ(back->getFileFormat(), c.format);
        ASSERT_EQ(back->getWidth(), w);
        ASSERT_EQ(back->getHeight(), h);
        // Decoding gives four bytes per pixel for every format, so even files without alpha come
        // back as 16 * 8 * 4 = 512 bytes.
        ASSERT_EQ(back->getDataLen(), px.size());
        // One point in each half, (1, 1) and (14, 6), away from the seam where JPEG mixes the two
        // colours.
        for (auto [x, y] : {std::pair{1, 1}, std::pair{w - 2, h - 2}}) {
            const std::uint8_t* got = pixelAt(back, x, y);
            const std::uint8_t* want = pixelAt(src, x, y);
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(std::abs(int(got[k]) - int(want[k])), c.tolerance) << x << "," << y;
            // Where alpha is not stored it reads as opaque: the blue half goes in with 128 and
            // comes back with 255.
            EXPECT_EQ(got[3], c.keepsAlpha ? want[3] : 255) << "alpha at " << x << "," << y;
        }
    }
}

TEST(ImageTest, DecodesFromBytesByTheirSignatureAndRefusesOthers) {
    engine::AutoreleasePool pool;
    testsupport::TempDir tmp;
    auto px = testPixels(4, 4);
    Image* src = Image::create();
    ASSERT_TRUE(src->initWithRawData(px.data(), px.size(), 4, 4));
    ASSERT_TRUE(src->saveToFile(tmp / "x.jpg"));
    auto bytes = FileUtils::getInstance()->getDataFromFile(tmp / "x.jpg");
    Image* fromBytes = Image::create();
    ASSERT_TRUE(fromBytes->initWithImageData(bytes));
    EXPECT_EQ(fromBytes->getFileFormat(), Image::Format::Jpeg);
    // The signature decides, not the name.
    ASSERT_TRUE(FileUtils::getInstance()->writeDataToFile(bytes, tmp / "disguised.png"));
    Image* disguised = Image::create();
    ASSERT_TRUE(disguised->initWithImageFile(tmp / "disguised.png"));
    EXPECT_EQ(disguised->getFileFormat(), Image::Format::Jpeg);

    // A third of the file keeps the signature, so the data is recognised as JPEG and the failure
    // has to come from decoding it.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + long(bytes.size() / 3));
    std::vector<std::uint8_t> pngHeaderOnly = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"unknown signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"png signature then nothing", pngHeaderOnly},
        {"jpeg cut short", truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image* img = Image::create();
        EXPECT_FALSE(img->initWithImageData(c.data));
        // A refused input must not leave a partly decoded picture behind.
        EXPECT_FALSE(img->hasPixels());
    }

    Image* empty = Image::create();
    EXPECT_FALSE(empty->saveToFile(tmp / "empty.png")) << "nothing to save";
    EXPECT_FALSE(src->saveToFile(tmp / "picture.bmp")) << "unknown extension";
    // A 4x4 picture needs 4 * 4 * 4 = 64 bytes, and this call offers 63.
    EXPECT_FALSE(src->initWithRawData(px.data(), px.size() - 1, 4, 4)) << "too few bytes";
    EXPECT_FALSE(Image::create()->initWithImageFile(tmp / "missing.png"));
}

} // namespace
