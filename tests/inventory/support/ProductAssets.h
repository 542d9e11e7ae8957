#pragma once
// The game's real assets, found the way the product finds them: the source
// tree's assets folder as the root, searched in the resolution folder of the
// fitted type, then "Sound" and "Font", then the fallback folders of that
// type, then the root itself (where "Sound/...", "Text/..." and
// "EncryptConfig/..." names are found). Caches start empty and are emptied
// again when the scope ends.
#include <string>
#include <vector>

#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVResolutionHelper.h"

namespace inventorytest {

inline std::string assetsRoot() {
#ifdef BRILLAMOND_SOURCE_DIR
    return std::string(BRILLAMOND_SOURCE_DIR) + "/assets/";
#else
    return "assets/";
#endif
}

// The search list start-up gives the engine for a resolution type.
inline std::vector<std::string> productSearchPaths(orvantis::OVResolutionType type) {
    auto* helper = orvantis::OVResolutionHelper::sharedResolutionHelper();
    std::vector<std::string> paths{helper->getSearchPatch()->getString(), "Sound", "Font"};
    switch (type) {
    case 0:
    case 5:
    case 7:
        paths.push_back("480x800");
        break;
    case 6:
    case 8:
        paths.insert(paths.end(), {"768x1280", "480x800"});
        break;
    case 10:
        paths.push_back("768x1024");
        break;
    default:
        break;
    }
    paths.push_back(assetsRoot());
    return paths;
}

inline void emptyCaches() {
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ArmatureDataManager::destroyInstance();
    engine::BMFontConfiguration::purgeCache();
}

// Points the engine's files at the real assets for a scope (after the stage has set its
// writable folder), with empty caches on both ends.
class ScopedProductAssets {
  public:
    ScopedProductAssets() {
        emptyCaches();
        auto* files = engine::FileUtils::getInstance();
        files->setAssetsRoot(assetsRoot());
        files->setSearchPaths(
            productSearchPaths(orvantis::OVResolutionHelper::sharedResolutionHelper()->getResolutionType()));
    }
    ~ScopedProductAssets() { emptyCaches(); }
    ScopedProductAssets(const ScopedProductAssets&) = delete;
    ScopedProductAssets& operator=(const ScopedProductAssets&) = delete;
};

} // namespace inventorytest
