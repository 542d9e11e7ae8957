/*
 * Looks up props in a table that is filled from an asset on the first request. getPropCfgWithID
 * triggers the loading itself, so callers need no setup call. The two archive functions work apart
 * from that table and share only the cipher key taken from the configuration.
 */
#include "model/GameConfig.h"

#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVConfig.h"
#include "kit/foundation/OVKeyedArchiver.h"

using engine::EngineDictionary;

namespace {
constexpr int kPropCount = 3;

engine::EngineString* gameConfigKey() {
    return engine::EngineString::create(orvantis::OVConfig::get(orvantis::OVConfigKey::kGameConfigCipherKey));
}
} // namespace

GameConfig* GameConfig::sharedGameConfig() {
    // The static's initializer runs once, even if several threads make the first call together.
    static GameConfig* shared = [] {
        GameConfig* config = engine::createWith<GameConfig>([](GameConfig*) { return true; });
        if (config) config->retain(); // lives for the whole process
        return config;
    }();
    return shared;
}

GameConfig* GameConfig::createWithFile(const std::string& path) {
    return engine::createWith<GameConfig>([&path](GameConfig* c) {
        c->file_ = path;
        return true;
    });
}

void GameConfig::initPropCfgData() {
    if (propTable_) return;
    // The empty table is stored before the file is looked up, so the early returns below leave it
    // non-null and later calls do not try the file again.
    propTable_ = EngineDictionary::create();
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file_);
    if (path.empty()) return;
    EngineDictionary* asset = files->createDictionaryWithContentsOfFile(path);
    if (!asset) return;
    // Keyed by the entry's position, not by its "PropID".
    for (int i = 1; i <= kPropCount; ++i) {
        auto* entry = asset->objectForKeyAs<EngineDictionary>(engine::formatString("id_%d", i));
        // For i = 2 the asset's "id_2" entry is stored under "2", the key that getPropCfgWithID(2)
        // builds. An entry that gives no PropConfig is skipped without stopping the others.
        if (PropConfig* config = PropConfig::create(entry))
            propTable_->setObject(config, engine::formatString("%d", i));
    }
}

PropConfig* GameConfig::getPropCfgWithID(int id) {
    initPropCfgData();
    return propTable_ ? propTable_->objectForKeyAs<PropConfig>(engine::formatString("%d", id)) : nullptr;
}

bool GameConfig::encryptGameConfig() {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "GameCfg.bin";
    return orvantis::OVKeyedArchiver::archiveDictionarytoFile(EngineDictionary::create(), gameConfigKey(),
                                                              engine::EngineString::create(path));
}

bool GameConfig::decryptGameConfig() {
    const std::string path =
        engine::FileUtils::getInstance()->fullPathForFilename("EncryptConfig/GameCfg.bin");
    if (path.empty()) return false;
    bool ok = false;
    EngineDictionary* read = orvantis::OVKeyedArchiver::unarchiveFromFile(
        gameConfigKey(), engine::EngineString::create(path), &ok);
    // Both are checked because a missing file can leave ok true with a null result.
    return ok && read;
}
