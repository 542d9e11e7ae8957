/*
 * Exercises the texture cache against real PNGs written to a temporary folder, and the placeholder
 * helpers on their own. The fixture sets up search paths and clears shared state around each cache
 * test, so the expected records can start from nothing. The cache tests check results twice:
 * through the returned textures and through the ordered lines of getRecord(). The size table is
 * shared by the cache and Placeholder, which is why both kinds of test reset it.
 */
#include "engine/nodes/TextureCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/EngineThreadQueue.h"
#include "engine/nodes/Placeholder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

using namespace engine;

namespace {

// Assets: the checked-in node fixtures, plus a temporary folder with real PNGs.
class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        tmp_ = std::filesystem::temp_directory_path() / ("texcache-" + std::to_string(::getpid()));
        std::filesystem::create_directories(tmp_ / "pics");
        writePng("pics/red.png", 8, 4);
        writePng("pics/gem.png", 16, 16); // stands in for pics/gem.pvr.ccz
        FileUtils::getInstance()->setSearchPaths(
            {tmp_.string() + "/", std::string(BRILLAMOND_SOURCE_DIR) + "/tests/engine/data/nodes/"});
        Placeholder::resetSizeTable();
    }
    void TearDown() override {
        // The singletons are dropped so that no texture, record line or search path reaches the
        // next test.
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        Placeholder::resetSizeTable();
        std::filesystem::remove_all(tmp_);
    }
    // The ASSERT macros need a function that returns void. The buffer holds four bytes per pixel:
    // 8 by 4 takes 128 bytes.
    void writePng(const std::string& name, int w, int h) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4), 200);
        Ref<Image> img = Image::create();
        ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), w, h));
        ASSERT_TRUE(img->saveToFile((tmp_ / name).string(), false));
    }

    // Built with the fixture, so it exists before SetUp runs and is still there after TearDown.
    AutoreleasePool pool_;
    std::filesystem::path tmp_;
};

TEST_F(TextureCacheTest, LoadsFilesAndStandsInForMissingOnes) {
    struct Case {
        const char* name;
        bool placeholder;
        int w, h;
    };
    // The order matters, because the record at the end is compared line by line.
    const Case cases[] = {
        {"pics/red.png", false, 8, 4},
        {"pics/gem.pvr.ccz", false, 16, 16},  // compressed name -> PNG of the same stem
        {"pics/none.pvr.ccz", true, 64, 64},  // no PNG either -> placeholder, default size
        {"GameLayer/bg.png", true, 540, 960}, // size from the placeholder table
        {"Other/jewel7.png", true, 80, 80},   // table entry matched by stem
    };
    auto* cache = TextureCache::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* t = cache->addImage(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->isPlaceholder(), c.placeholder);
        EXPECT_EQ(t->getPixelsWide(), c.w);
        EXPECT_EQ(t->getPixelsHigh(), c.h);
        EXPECT_EQ(t->hasPixels(), !c.placeholder);
        EXPECT_EQ(t->getKey(), c.name);
        EXPECT_EQ(cache->addImage(c.name), t) << "second load must hit the cache";
    }
    // An empty name gives no texture and adds no record line. The repeated loads above add none
    // either, so ten calls leave five lines.
    EXPECT_EQ(cache->addImage(""), nullptr);
    EXPECT_EQ(cache->getRecord().lines(),
              (std::vector<std::string>{"load pics/red.png", "load pics/gem.pvr.ccz",
                                        "placeholder pics/none.pvr.ccz", "placeholder GameLayer/bg.png",
                                        "placeholder Other/jewel7.png"}));
}

TEST_F(TextureCacheTest, RemovalForgetsTheKeyButHoldersKeepTheTexture) {
    auto* cache = TextureCache::getInstance();
    Ref<Texture2D> held = cache->addImage("pics/red.png");
    cache->addImage("pics/gem.png");
    // Empties the pool so that a reference pending there cannot count as a holder later on.
    AutoreleasePool::drainCurrent();

    EXPECT_TRUE(cache->removeTextureForKey("pics/red.png"));
    // The key went with the first call, so the second finds nothing and reports false.
    EXPECT_FALSE(cache->removeTextureForKey("pics/red.png"));
    EXPECT_EQ(cache->getTextureForKey("pics/red.png"), nullptr);
    EXPECT_EQ(held->getPixelsWide(), 8); // still alive for its holder

    Ref<Texture2D> gem = cache->getTextureForKey("pics/gem.png");
    cache->addImage("pics/none.png");
    AutoreleasePool::drainCurrent();
    cache->removeUnusedTextures(); // gem is held here, the placeholder is not
    EXPECT_EQ(cache->getKeys(), std::vector<std::string>{"pics/gem.png"});
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // An unload line is written when the cache lets go, even if a holder remains: red and gem are
    // both still held here. The failed removal and the lookups leave no line.
    EXPECT_EQ(cache->getRecord().lines(),
              (std::vector<std::string>{"load pics/red.png", "load pics/gem.png", "unload pics/red.png",
                                        "placeholder pics/none.png", "unload pics/none.png",
                                        "unload pics/gem.png"}));
}

TEST_F(TextureCacheTest, AsyncLoadAnswersOnTheEngineThreadRun) {
    Texture2D* got = nullptr;
    // Drops work queued earlier, so that runPending below runs only what this test adds.
    EngineThreadQueue::getInstance()->clear();
    TextureCache::getInstance()->addImageAsync("pics/red.png", [&](Texture2D* t) { got = t; });
    // The callback must not run inside addImageAsync; it waits for runPending.
    EXPECT_EQ(got, nullptr);
    EngineThreadQueue::getInstance()->runPending();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 8);
}

// A trailing number becomes the caption, otherwise the start of the stem does: background is cut
// to six characters. A name that ends in a slash has no stem and gives an empty caption.
TEST(PlaceholderTest, CaptionColourAndSizeTable) {
    struct Case {
        const char* name;
        const char* caption;
    };
    const Case cases[] = {
        {"GameLayer/jewel12.png", "12"},
        {"jewel3.pvr.ccz", "3"},
        {"GameLayer/background.png", "backgr"},
        {"HRIcon", "HRIcon"},
        {"a/b/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placeholder::captionFor(c.name), c.caption) << c.name;

    EXPECT_EQ(Placeholder::colorFor("jewel1.png"), Placeholder::colorFor("jewel1.png"));
    EXPECT_NE(Placeholder::colorFor("jewel1.png"), Placeholder::colorFor("jewel2.png"));
    EXPECT_EQ(Placeholder::colorFor("x").a, 255);

    // Only A.png and D count. The comment line, the zero width of B.png and the third number of
    // C.png are not accepted.
    EXPECT_EQ(Placeholder::loadSizeTable("# c\nA.png 10 20 # trailing\nB.png 0 5\nC.png 1 2 3\n  D 7.5 8\n"),
              2);
    EXPECT_EQ(Placeholder::sizeFor("A.png"), Size(10, 20));
    EXPECT_EQ(Placeholder::sizeFor("dir/A.png"), Size(10, 20));
    // The entry D has no extension, yet D.png finds it by its stem.
    EXPECT_EQ(Placeholder::sizeFor("D.png"), Size(7.5f, 8));
    EXPECT_EQ(Placeholder::sizeFor("B.png"), Placeholder::kDefaultSize); // zero size rejected
    EXPECT_EQ(Placeholder::sizeFor("C.png"), Placeholder::kDefaultSize); // extra field rejected
    // This test has no fixture, so it must clear the shared table itself.
    Placeholder::resetSizeTable();
}

} // namespace
