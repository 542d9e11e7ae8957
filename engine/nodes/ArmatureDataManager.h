#pragma once
// What the armature players know of exported armature files (JSON): the
// armature names, their animation names and a plausible size. A missing or
// unreadable file is recorded and armatures of unknown names are still made,
// with no animations and a placeholder size.
//
// Our own exports also carry what the desktop draws: each movement's "frames"
// (one sprite-frame name per animation frame; its "dr" is their count), the
// file's "frame_rate" (frames per second, 24 when absent), an armature's
// "content_size" ([width, height] in points) and the sheets of those frames
// in "config_file_path" (beside the file), which are loaded with it and
// removed with it. Files without them keep the inert, recording behaviour.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/CacheRecord.h"

namespace engine {

struct ArmatureInfo {
    std::string name;
    std::vector<std::string> animations; // in file order
    std::vector<bool> loops;             // each animation's own loop setting
    Size size;
    std::string file;
    std::vector<std::vector<std::string>> frames; // per animation; empty: nothing to draw
    float frameRate = 24;
    bool drawable() const;
};

class ArmatureDataManager {
  public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // False when the file is missing or not an armature export. Loading a
    // loaded file again does nothing.
    bool addArmatureFileInfo(const std::string& configFile);
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFile);
    // Reads at once; the callback gets 1 at the next engine-thread run.
    void addArmatureFileInfoAsync(const std::string& configFile, std::function<void(float)> progress);
    // Reads the export from text (tests, and files already in memory).
    bool addArmatureData(std::string_view json, const std::string& fileKey);
    void removeArmatureFileInfo(const std::string& configFile);

    const ArmatureInfo* getArmatureInfo(const std::string& name) const;
    bool isFileLoaded(const std::string& configFile) const { return files_.count(configFile) != 0; }

    CacheRecord& getRecord() { return record_; }

  private:
    ArmatureDataManager() = default;

    std::unordered_map<std::string, ArmatureInfo> armatures_;
    std::unordered_map<std::string, std::vector<std::string>> files_;  // file -> armature names
    std::unordered_map<std::string, std::vector<std::string>> sheets_; // file -> sheets it loaded
    CacheRecord record_;
};

} // namespace engine
