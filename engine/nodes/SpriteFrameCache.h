#pragma once
// Sprite frames by name, filled from sheet plists ("frames" and "metadata";
// frame, offset, rotated and source size in any of the usual formats 0-3).
// A name that is not cached answers null ("none"), which game code branches
// on. A missing sheet adds no frames and is recorded; sprites made from its
// names then show placeholders.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/nodes/CacheRecord.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // The texture is the sheet's metadata texture (beside the plist), else the
    // plist's stem with ".png". Loading a loaded sheet again does nothing.
    // False when the sheet is missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // Frames of an already read sheet, remembered under `sheetKey` for removal.
    bool addSpriteFramesWithDictionary(const EngineDictionary* dict, Texture2D* texture,
                                       const std::string& sheetKey);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    SpriteFrame* spriteFrameByName(const std::string& name) const { return getSpriteFrameByName(name); }

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames the sheet added (names since re-added by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) != 0; }
    std::vector<std::string> getFrameNamesOfSheet(const std::string& plist) const;
    std::size_t getFrameCount() const { return frames_.size(); }

    CacheRecord& getRecord() { return record_; }

  private:
    SpriteFrameCache() = default;
    bool loadSheet(const std::string& plist, Texture2D* texture, const std::string& textureFile);

    struct Entry {
        Ref<SpriteFrame> frame;
        std::string sheet; // the sheet that added it; "" for frames added one by one
    };
    std::unordered_map<std::string, Entry> frames_;
    std::unordered_map<std::string, std::vector<std::string>> sheets_; // sheet -> names it added
    CacheRecord record_;
};

} // namespace engine
