#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "model/GameConfig.h"

using engine::AutoreleasePool;

namespace {
std::string dataFile(const char* name) {
    return std::string(BRILLAMOND_SOURCE_DIR) + "/tests/model/data/" + name;
}

// "id:level" of props 1 to 4, "-" where there is no entry.
std::string table(GameConfig* config) {
    std::string out;
    for (int id = 1; id <= 4; ++id) {
        PropConfig* p = config->getPropCfgWithID(id);
        out +=
            p ? std::to_string(p->getPropID()) + ":" + std::to_string(p->getUnlockLevel()) : std::string("-");
        out += " ";
    }
    return out;
}
} // namespace

TEST(GameConfig, ReadsThePropTableByPosition) {
    AutoreleasePool pool;
    struct Case {
        const char* file;
        const char* table;
    } cases[] = {
        // A text level reads as its number; an entry that is no dictionary, or past the third, is no entry.
        {"PropConfigMixed.plist", "1:5 2:3 - - "},
        // Looked up by position, not by the entry's own id; missing values read 0.
        {"PropConfigSwapped.plist", "3:7 - 0:0 - "},
        {"PropConfigTruncated.plist", "- - - - "},
        {"NoSuchFile.plist", "- - - - "},
    };
    for (const Case& c : cases) {
        GameConfig* config = GameConfig::createWithFile(dataFile(c.file));
        EXPECT_EQ(table(config), c.table) << c.file;
    }
    EXPECT_EQ(PropConfig::create(nullptr), nullptr);
}

TEST(GameConfig, TableIsReadOnce) {
    AutoreleasePool pool;
    const std::string copy = std::string(BRILLAMOND_BINARY_DIR) + "/GameConfigTest.plist";
    auto* files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files->writeStringToFile(files->getStringFromFile(dataFile("PropConfigMixed.plist")), copy));
    GameConfig* config = GameConfig::createWithFile(copy);
    EXPECT_EQ(config->getPropCfgWithID(2)->getUnlockLevel(), 3);
    files->removeFile(copy);
    EXPECT_EQ(config->getPropCfgWithID(2)->getUnlockLevel(), 3);

    // A holder that found no file keeps its empty table even once the file appears.
    GameConfig* missing = GameConfig::createWithFile(copy);
    EXPECT_EQ(missing->getPropCfgWithID(1), nullptr);
    ASSERT_TRUE(files->writeStringToFile(files->getStringFromFile(dataFile("PropConfigMixed.plist")), copy));
    EXPECT_EQ(missing->getPropCfgWithID(1), nullptr);
    files->removeFile(copy);
}

TEST(GameConfig, SharedTableFromTheGamesAssets) {
    AutoreleasePool pool;
    auto* files = engine::FileUtils::getInstance();
    files->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/assets/");
    // The shared holder may have read its table already in this process, so the
    // asset is read through a holder of its own by the same relative name.
    GameConfig* config = GameConfig::createWithFile(GameConfig::kPropConfigFile);
    // Recycle from the first game, the hammer after two finished games, undo after four.
    EXPECT_EQ(table(config), "1:0 2:2 3:4 - ");
    EXPECT_EQ(GameConfig::sharedGameConfig(), GameConfig::sharedGameConfig());
    files->setAssetsRoot("");
}

TEST(GameConfig, EncipheredConfigurationTools) {
    AutoreleasePool pool;
    auto* files = engine::FileUtils::getInstance();
    const std::string dir = std::string(BRILLAMOND_BINARY_DIR) + "/GameConfigTest/";
    ASSERT_TRUE(files->createDirectory(dir + "EncryptConfig"));
    files->setWritablePath(dir);
    files->setAssetsRoot(dir);
    files->removeFile(dir + "EncryptConfig/GameCfg.bin");
    EXPECT_FALSE(GameConfig::decryptGameConfig()); // no asset

    ASSERT_TRUE(GameConfig::encryptGameConfig());
    EXPECT_TRUE(files->isFileExist(dir + "GameCfg.bin"));
    // The written archive, shipped as the asset, reads back.
    ASSERT_TRUE(files->writeStringToFile(files->getStringFromFile(dir + "GameCfg.bin"),
                                         dir + "EncryptConfig/GameCfg.bin"));
    EXPECT_TRUE(GameConfig::decryptGameConfig());
    files->setWritablePath("");
    files->setAssetsRoot("");
}
