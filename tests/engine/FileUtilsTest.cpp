/*
 * Checks how the file helper picks its writable folder, resolves relative names and reads, writes
 * and removes files, using real files in a temporary folder. The fixture destroys the singleton
 * before and after each test, so overrides, search paths and cached look-ups do not reach the next
 * one. A test sets the environment or the assets root, creates its files and compares the answers
 * with paths built from the same temporary folder.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/engine/support/TempDir.h"

using engine::FileUtils;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override { FileUtils::destroyInstance(); }
    void TearDown() override { FileUtils::destroyInstance(); }

    // Parent folders are made first because writeStringToFile does not create them and fails
    // without them. A failed ASSERT here returns from touch only; the calling test goes on.
    void touch(const std::string& rel, const std::string& content = "x") {
        std::string full = tmp / rel;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        ASSERT_TRUE(fu()->writeStringToFile(content, full));
    }
    static FileUtils* fu() { return FileUtils::getInstance(); }

    TempDir tmp;
};

TEST_F(FileUtilsTest, WritableFolderFollowsOverridesInOrderAndIsCreated) {
    struct Case {
        const char* name;
        const char* home;
        const char* xdg;
        const char* envDir;
        const char* setPath;
        const char* expected; // relative to the temporary folder
    };
    // Each row adds one override to the row before and keeps the weaker ones set, so the newest
    // has to win against all of them.
    const Case cases[] = {
        {"home only", "h", nullptr, nullptr, nullptr, "h/.local/share/brillamond/"},
        {"xdg wins over home", "h", "x", nullptr, nullptr, "x/brillamond/"},
        {"env var wins over xdg", "h", "x", "e", nullptr, "e/"},
        {"setWritablePath wins over all", "h", "x", "e", "s/deep", "s/deep/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instance for every row keeps a folder chosen in an earlier row from answering for
        // this one.
        FileUtils::destroyInstance();
        std::string home = tmp / c.home;
        std::string xdg = c.xdg ? tmp / c.xdg : "";
        std::string envDir = c.envDir ? tmp / c.envDir : "";
        ScopedEnv h("HOME", home.c_str());
        // A row without a value passes null rather than an empty string, which keeps "not set"
        // apart from "set to nothing".
        ScopedEnv x("XDG_DATA_HOME", c.xdg ? xdg.c_str() : nullptr);
        ScopedEnv e("BRILLAMOND_WRITABLE_DIR", c.envDir ? envDir.c_str() : nullptr);
        if (c.setPath) fu()->setWritablePath(tmp / c.setPath);
        std::string path = fu()->getWritablePath();
        EXPECT_EQ(path, tmp / c.expected);
        // The test makes none of these folders itself, so getWritablePath must have created them,
        // nested levels such as s/deep included.
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
}

TEST_F(FileUtilsTest, RelativeXdgDataHomeIsIgnored) {
    ScopedEnv h("HOME", (tmp / "h").c_str());
    ScopedEnv x("XDG_DATA_HOME", "relative/dir");
    ScopedEnv e("BRILLAMOND_WRITABLE_DIR", nullptr);
    EXPECT_EQ(fu()->getWritablePath(), tmp / "h/.local/share/brillamond/");
}

TEST_F(FileUtilsTest, SearchPathsThenResolutionFoldersInOrder) {
    fu()->setAssetsRoot(tmp.path());
    touch("a/hd/pic.png");
    touch("a/pic.png");
    touch("b/sd/pic.png");
    touch("b/only-b.png");
    fu()->setSearchPaths({"a", "b"});
    // a/sd/pic.png does not exist, so a/hd/pic.png is the first match, although b holds a copy in
    // the preferred sd folder.
    fu()->setSearchResolutionsOrder({"sd", "hd"});

    // Every resolution folder of the first search path comes before the next path.
    EXPECT_EQ(fu()->fullPathForFilename("pic.png"), tmp / "a/hd/pic.png");
    // This file lies in no resolution folder, so the search path's own folder must be tried too.
    EXPECT_EQ(fu()->fullPathForFilename("only-b.png"), tmp / "b/only-b.png");
    EXPECT_EQ(fu()->fullPathForFilename("missing.png"), "");
    EXPECT_FALSE(fu()->isFileExist("missing.png"));

    // Changing the order must not answer from the look-up cache.
    fu()->addSearchPath("b", true);
    // The flag puts b in front of a: the name that gave a/hd a moment ago now gives b/sd.
    EXPECT_EQ(fu()->fullPathForFilename("pic.png"), tmp / "b/sd/pic.png");
    fu()->setSearchResolutionsOrder({"hd"});
    EXPECT_EQ(fu()->fullPathForFilename("pic.png"), tmp / "a/hd/pic.png")
        << "b has neither hd/pic.png nor pic.png";
    fu()->setSearchPaths({"b"});
    // The only copy under b is in sd, which is no longer listed, and the assets root has no
    // pic.png of its own.
    EXPECT_EQ(fu()->fullPathForFilename("pic.png"), "");
}

// As on the platform, the assets root is searched after the search paths (once, when a path
// names it): names outside the resolution folders are found whatever the list says.
TEST_F(FileUtilsTest, AssetsRootIsSearchedAfterTheSearchPaths) {
    fu()->setAssetsRoot(tmp.path());
    touch("Text/table.plist", "root");
    touch("480x800/pic.png", "folder");
    touch("pic.png", "root");
    // No Sound folder exists; a listed folder that is missing is passed over.
    fu()->setSearchPaths({"480x800", "Sound"});
    EXPECT_EQ(fu()->fullPathForFilename("pic.png"), tmp / "480x800/pic.png");
    EXPECT_EQ(fu()->fullPathForFilename("Text/table.plist"), tmp / "Text/table.plist");
    EXPECT_EQ(fu()->fullPathForFilename("none.png"), "");
    fu()->setSearchPaths({"Sound", tmp.path()});
    EXPECT_EQ(fu()->fullPathForFilename("pic.png"), tmp / "pic.png");
}

TEST_F(FileUtilsTest, AssetsRootIsSearchedWhenNoSearchPathIsSet) {
    touch("root-file.txt", "hello");
    {
        ScopedEnv env("BRILLAMOND_ASSETS_DIR", tmp.path().c_str());
        // touch has already created an instance, made before the variable was set. It must go so
        // that the next getInstance starts with the new value.
        FileUtils::destroyInstance();
        EXPECT_EQ(fu()->getAssetsRoot(), tmp.path() + "/");
        EXPECT_EQ(fu()->getStringFromFile("root-file.txt"), "hello");
    }
    FileUtils::destroyInstance();
    ScopedEnv env("BRILLAMOND_ASSETS_DIR", nullptr);
    EXPECT_EQ(fu()->getAssetsRoot(), "assets/");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughAndFilesRoundTrip) {
    std::string abs = tmp / "sub/dir/file.bin";
    EXPECT_TRUE(FileUtils::isAbsolutePath(abs));
    EXPECT_FALSE(FileUtils::isAbsolutePath("rel/file"));
    // An absolute name comes back unchanged even when no such file exists, whereas a missing
    // relative name gives an empty string. Existence therefore needs its own check.
    EXPECT_EQ(fu()->fullPathForFilename(abs), abs);
    EXPECT_FALSE(fu()->isFileExist(abs));

    ASSERT_TRUE(fu()->createDirectory(tmp / "sub/dir"));
    // The zeros would cut a read that treats the content as a C string, and 10 and 13 would show
    // up any line-end conversion.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 10, 13};
    ASSERT_TRUE(fu()->writeDataToFile(bytes, abs));
    EXPECT_TRUE(fu()->isFileExist(abs));
    EXPECT_EQ(fu()->getDataFromFile(abs), bytes);
    EXPECT_EQ(fu()->getStringFromFile(abs).size(), bytes.size());

    EXPECT_TRUE(fu()->removeFile(abs));
    EXPECT_FALSE(fu()->isFileExist(abs));
    EXPECT_TRUE(fu()->getDataFromFile(abs).empty());
    EXPECT_FALSE(fu()->writeStringToFile("x", tmp / "no/such/dir/file"));
}

TEST_F(FileUtilsTest, RemovedFileIsNoLongerFoundThroughTheCache) {
    fu()->setAssetsRoot(tmp.path());
    touch("gone.txt");
    // This look-up fills the cache, so a stale entry would still name the file after its removal.
    ASSERT_FALSE(fu()->fullPathForFilename("gone.txt").empty());
    ASSERT_TRUE(fu()->removeFile("gone.txt"));
    EXPECT_EQ(fu()->fullPathForFilename("gone.txt"), "");
}

} // namespace
