/*
 * Loads sprite sheets from the test data folder and checks how frames are read, which sheet owns a
 * frame name, and how long frames and textures live. Adding a sheet registers its frames by name
 * and asks the TextureCache for the sheet's picture, which becomes a placeholder here because the
 * picture file is absent. Both caches keep a record of events, and the tests compare those records
 * whole.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Placeholder.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"

using namespace engine;

namespace {

// The caches are singletons. They are destroyed after each test so that the next one starts with
// no sheets, textures or record lines, since leftovers would break the exact record comparisons.
class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths(
            {std::string(BRILLAMOND_SOURCE_DIR) + "/tests/engine/data/nodes/"});
        Placeholder::resetSizeTable();
    }
    void TearDown() override {
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        Placeholder::resetSizeTable();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so autoreleased objects
    // stay valid through the test body unless the pool is drained by hand.
    AutoreleasePool pool_;
};

TEST_F(SpriteFrameCacheTest, ReadsFrameOffsetRotationAndSourceSize) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));

    SpriteFrame* star = cache->getSpriteFrameByName("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getRect(), Rect(40, 0, 20, 30));
    EXPECT_TRUE(star->isRotated());
    EXPECT_EQ(star->getOffset(), Vec2(2, -1));
    EXPECT_EQ(star->getOriginalSize(), Size(26, 34));
    EXPECT_EQ(star->getName(), "star.png");
    // The sheet names a compressed texture with no PNG beside it: a placeholder under that name.
    ASSERT_NE(star->getTexture(), nullptr);
    EXPECT_TRUE(star->getTexture()->isPlaceholder());
    EXPECT_EQ(star->getTexture()->getKey(), "sheet.pvr.ccz");

    EXPECT_EQ(cache->getSpriteFrameByName("nothing.png"), nullptr); // "none" is an answer
}

TEST_F(SpriteFrameCacheTest, RemoveBySheetKeepsNamesAnotherSheetTookOver) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("other.plist")); // format 3; re-adds jewel1.png, alias gem.png
    EXPECT_TRUE(cache->addSpriteFramesWithFile("sheet.plist")); // loaded already: no change
    // other.plist added this name last and so owns it. Asking for sheet.plist again does not take
    // the name back, which is why the frame survives the removal of that sheet below.
    EXPECT_EQ(cache->getSpriteFrameByName("jewel1.png")->getRect(), Rect(0, 0, 50, 50));
    // An alias leads to the same frame object, not to a copy.
    EXPECT_EQ(cache->getSpriteFrameByName("gem.png"), cache->getSpriteFrameByName("jewel1.png"));
    // other.plist has no metadata texture: its stem with .png.
    EXPECT_EQ(cache->getSpriteFrameByName("bar.png")->getTexture()->getKey(), "other.png");

    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("star.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("jewel1.png"), nullptr);
    EXPECT_FALSE(cache->isSheetLoaded("sheet.plist"));

    // This sheet owned the remaining names, so the count also proves that no alias is left behind.
    cache->removeSpriteFramesFromFile("other.plist");
    EXPECT_EQ(cache->getFrameCount(), 0u);

    // An absent file and an unreadable one end alike: false is returned and a missing-sheet line
    // is recorded.
    EXPECT_FALSE(cache->addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile("broken.plist"));
    // The repeated load of sheet.plist adds no line, so each sheet is listed as loaded once.
    EXPECT_EQ(cache->getRecord().lines(),
              (std::vector<std::string>{"sheet sheet.plist", "sheet other.plist", "unload-sheet sheet.plist",
                                        "unload-sheet other.plist", "missing-sheet missing.plist",
                                        "missing-sheet broken.plist"}));
    EXPECT_EQ(TextureCache::getInstance()->getRecord().lines(),
              (std::vector<std::string>{"placeholder sheet.pvr.ccz", "placeholder other.png"}));
}

TEST_F(SpriteFrameCacheTest, FramesOutliveTheirRemoval) {
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    // Held before the caches are emptied. Once the pool is drained too, this reference is what
    // keeps the frame alive, and the frame in turn keeps its texture.
    Ref<SpriteFrame> held = cache->getSpriteFrameByName("jewel1.png");
    cache->removeSpriteFrames();
    TextureCache::getInstance()->removeAllTextures();
    AutoreleasePool::drainCurrent();
    ASSERT_NE(held->getTexture(), nullptr);
    EXPECT_EQ(held->getTexture()->getKey(), "sheet.pvr.ccz");
}

} // namespace
