#include "engine/nodes/ArmatureDataManager.h"

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/EngineThreadQueue.h"
#include "engine/nodes/Placeholder.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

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
    if (isFileLoaded(configFile)) return true;
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(configFile);
    std::string text = full.empty() ? std::string() : fu->getStringFromFile(full);
    if (text.empty() || !addArmatureData(text, configFile)) {
        std::fprintf(stderr, "ArmatureDataManager: missing or unreadable %s\n", configFile.c_str());
        record_.add(CacheRecord::Kind::Placeholder, configFile);
        return false;
    }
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
    if (progress) EngineThreadQueue::getInstance()->post([cb = std::move(progress)] { cb(1.f); });
}

bool ArmatureDataManager::addArmatureData(std::string_view json, const std::string& fileKey) {
    nlohmann::json root = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return false;
    const nlohmann::json* armatures = arrayIn(root, "armature_data");
    if (!armatures) return false;
    std::vector<ArmatureInfo> found;
    for (const auto& a : *armatures) {
        std::string name = nameOf(a);
        if (name.empty()) continue;
        ArmatureInfo info;
        info.name = name;
        info.file = fileKey;
        info.size = Placeholder::sizeFor(name);
        found.push_back(std::move(info));
    }
    if (const nlohmann::json* anims = arrayIn(root, "animation_data")) {
        for (const auto& an : *anims) {
            std::string owner = nameOf(an);
            for (auto& info : found) {
                if (info.name != owner) continue;
                if (const nlohmann::json* movs = arrayIn(an, "mov_data"))
                    for (const auto& m : *movs) {
                        std::string n = nameOf(m);
                        if (n.empty()) continue;
                        info.animations.push_back(n);
                        auto lp = m.find("lp");
                        info.loops.push_back(lp == m.end() || !lp->is_boolean() || lp->get<bool>());
                    }
            }
        }
    }
    auto& names = files_[fileKey];
    for (auto& info : found) {
        names.push_back(info.name);
        armatures_[info.name] = std::move(info);
    }
    record_.add(CacheRecord::Kind::Load, fileKey);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    auto it = files_.find(configFile);
    if (it == files_.end()) return;
    for (const auto& name : it->second) {
        auto a = armatures_.find(name);
        if (a != armatures_.end() && a->second.file == configFile) armatures_.erase(a);
    }
    files_.erase(it);
    record_.add(CacheRecord::Kind::Unload, configFile);
}

const ArmatureInfo* ArmatureDataManager::getArmatureInfo(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : &it->second;
}

} // namespace engine
