#include "model/GameConfig.h"

#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"

using engine::EngineDictionary;

namespace {
constexpr int kPropCount = 3;
}

GameConfig* GameConfig::sharedGameConfig() {
    static GameConfig* shared = [] {
        GameConfig* config = engine::createWith<GameConfig>([](GameConfig*) { return true; });
        if (config) config->retain();  // lives for the whole process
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
    propTable_ = EngineDictionary::create();
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file_);
    if (path.empty()) return;
    EngineDictionary* asset = files->createDictionaryWithContentsOfFile(path);
    if (!asset) return;
    // Keyed by the entry's position, not by its "PropID".
    for (int i = 1; i <= kPropCount; ++i) {
        auto* entry = asset->objectForKeyAs<EngineDictionary>(engine::formatString("id_%d", i));
        if (PropConfig* config = PropConfig::create(entry)) propTable_->setObject(config, engine::formatString("%d", i));
    }
}

PropConfig* GameConfig::getPropCfgWithID(int id) {
    initPropCfgData();
    return propTable_ ? propTable_->objectForKeyAs<PropConfig>(engine::formatString("%d", id)) : nullptr;
}
