/*
 * Reads exported armature JSON into a table of armatures by name, which armature nodes consult
 * when they are made. addArmatureFileInfo finds and reads the file, and addArmatureData parses it,
 * fills the table and loads the sprite sheets it lists. Two more maps, keyed by file, remember
 * which armature names and sheets each file brought in, and removeArmatureFileInfo uses them to
 * undo the load. Results go to the cache record and, for file requests, to the asset inventory.
 */
#include "engine/nodes/ArmatureDataManager.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/EngineThreadQueue.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/Placeholder.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Holding the instance in a resettable slot lets destroyInstance drop it and the next getInstance
// build an empty one. Pointers taken from the old instance are dead after that.
std::unique_ptr<ArmatureDataManager>& instanceSlot() {
    static std::unique_ptr<ArmatureDataManager> instance;
    return instance;
}

std::string nameOf(const nlohmann::json& j) {
    if (!j.is_object()) return {};
    auto it = j.find("name");
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const nlohmann::json* arrayIn(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? &*it : nullptr;
}

// Entries that are not strings are left out, so the ones after them move up in the result.
std::vector<std::string> textsIn(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    if (const nlohmann::json* a = arrayIn(j, key))
        for (const auto& v : *a)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// The slash is kept so a file name can be appended directly: "anim/hero.json" gives "anim/", and
// "hero.json" gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new ArmatureDataManager());
    return slot.get();
}

void ArmatureDataManager::destroyInstance() {
    instanceSlot().reset();
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFile) {
    if (configFile.empty()) return false;
    // The key is the name as the caller wrote it, not the resolved path, so removal must use the
    // same spelling.
    if (isFileLoaded(configFile)) {
        AssetInventory::note(AssetInventory::Kind::ArmatureFile, configFile, true);
        return true;
    }
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(configFile);
    std::string text = full.empty() ? std::string() : fu->getStringFromFile(full);
    // addArmatureData gives up before it touches the maps, so a failed file does not count as
    // loaded and a later call tries it again.
    if (text.empty() || !addArmatureData(text, configFile)) {
        std::fprintf(stderr, "ArmatureDataManager: missing or unreadable %s\n", configFile.c_str());
        record_.add(CacheRecord::Kind::Placeholder, configFile);
        AssetInventory::note(AssetInventory::Kind::ArmatureFile, configFile, false);
        return false;
    }
    AssetInventory::note(AssetInventory::Kind::ArmatureFile, configFile, true);
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFile) {
    (void)imagePath;
    (void)plistPath; // the art is not drawn headless; only the export is read
    return addArmatureFileInfo(configFile);
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFile,
                                                   std::function<void(float)> progress) {
    addArmatureFileInfo(configFile);
    // The load's result is not passed on: progress receives 1 for a failed file too.
    if (progress) EngineThreadQueue::getInstance()->post([cb = std::move(progress)] { cb(1.f); });
}

bool ArmatureDataManager::addArmatureData(std::string_view json, const std::string& fileKey) {
    // With exceptions off, bad JSON yields a discarded value, which is not an object and fails the
    // next test.
    nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return false;
    const nlohmann::json* armatures = arrayIn(root, "armature_data");
    if (!armatures) return false;
    float frameRate = 24;
    // The player divides by this rate, so 0 must not get through; a rate outside the range, such
    // as 0 or 500, leaves 24 in place.
    if (auto fr = root.find("frame_rate");
        fr != root.end() && fr->is_number() && fr->get<double>() > 0 && fr->get<double>() <= 240)
        frameRate = static_cast<float>(fr->get<double>());
    std::vector<ArmatureInfo> found;
    for (const auto& a : *armatures) {
        std::string name = nameOf(a);
        if (name.empty()) continue;
        ArmatureInfo info;
        info.name = name;
        info.file = fileKey;
        info.size = Placeholder::sizeFor(name);
        info.frameRate = frameRate;
        if (const nlohmann::json* cs = arrayIn(a, "content_size");
            cs && cs->size() == 2 && (*cs)[0].is_number() && (*cs)[1].is_number()) {
            const double w = (*cs)[0].get<double>(), h = (*cs)[1].get<double>();
            // [120, 80] replaces the placeholder size, while [0, 80] leaves it as it was.
            if (w > 0 && h > 0 && w < 100000 && h < 100000)
                info.size = {static_cast<float>(w), static_cast<float>(h)};
        }
        found.push_back(std::move(info));
    }
    if (const nlohmann::json* anims = arrayIn(root, "animation_data")) {
        for (const auto& an : *anims) {
            std::string owner = nameOf(an);
            for (auto& info : found) {
                // Names in found are not empty, so animation data without a name matches no
                // armature.
                if (info.name != owner) continue;
                if (const nlohmann::json* movs = arrayIn(an, "mov_data"))
                    for (const auto& m : *movs) {
                        std::string n = nameOf(m);
                        if (n.empty()) continue;
                        // The three lists grow together, even when a movement has no frames,
                        // because the player uses one index for all of them.
                        info.animations.push_back(n);
                        auto lp = m.find("lp");
                        // Only a boolean false turns looping off; an absent "lp" or a number such
                        // as 0 means the movement loops.
                        info.loops.push_back(lp == m.end() || !lp->is_boolean() || lp->get<bool>());
                        info.frames.push_back(textsIn(m, "frames"));
                    }
            }
        }
    }
    auto& names = files_[fileKey];
    for (auto& info : found) {
        // The name is copied before the next line moves info away. An armature of the same name
        // from an earlier file is replaced, and its file field then names this one.
        names.push_back(info.name);
        armatures_[info.name] = std::move(info);
    }
    // The pictures of the frames; a sheet another file or screen loaded stays theirs.
    auto& sheets = sheets_[fileKey];
    for (const std::string& sheet : textsIn(root, "config_file_path")) {
        if (sheet.empty()) continue;
        // For "anim/hero.json", the sheet "hero.plist" becomes "anim/hero.plist", while a path
        // starting with a slash is used unchanged.
        const std::string path = sheet.front() == '/' ? sheet : directoryOf(fileKey) + sheet;
        auto* frames = SpriteFrameCache::getInstance();
        if (frames->isSheetLoaded(path)) continue;
        // Only sheets loaded by this call are listed, as removing the file unloads whatever is on
        // the list.
        if (frames->addSpriteFramesWithFile(path)) sheets.push_back(path);
    }
    record_.add(CacheRecord::Kind::Load, fileKey);
    return true;
}

bool ArmatureInfo::drawable() const {
    for (const auto& f : frames)
        if (!f.empty()) return true;
    return false;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    auto it = files_.find(configFile);
    if (it == files_.end()) return;
    for (const auto& name : it->second) {
        auto a = armatures_.find(name);
        // If another file has since replaced the armature, its file field differs and the entry
        // stays.
        if (a != armatures_.end() && a->second.file == configFile) armatures_.erase(a);
    }
    files_.erase(it);
    if (auto sh = sheets_.find(configFile); sh != sheets_.end()) {
        for (const std::string& sheet : sh->second)
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet);
        sheets_.erase(sh);
    }
    record_.add(CacheRecord::Kind::Unload, configFile);
}

// The pointer refers into the map: it holds while other armatures are added, but not once this one
// is removed.
const ArmatureInfo* ArmatureDataManager::getArmatureInfo(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : &it->second;
}

} // namespace engine
