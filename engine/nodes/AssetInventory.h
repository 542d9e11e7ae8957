#pragma once
// Every asset the game asked for while a recording ran: pictures, sheets,
// frame names, bitmap fonts, particle files, armature and skeleton files with
// their movements, sound effects and music, each with whether it was found.
// It is the art's work list, and what a check reads to fail when anything the
// game shows or plays fell back to a placeholder or a missing file. Recording
// is off until started; the caches and players report on every request, so
// the cost while it is off is one flag test.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AssetInventory {
  public:
    enum class Kind {
        Texture,           // a picture file through the texture cache
        Sheet,             // a sprite-sheet plist
        Frame,             // a sprite frame by name, drawn by a sprite or a label
        Font,              // a bitmap-font file
        Particle,          // a particle plist
        ArmatureFile,      // an exported armature file
        Armature,          // an armature made by name
        Movement,          // "armature/movement" played on one
        Skeleton,          // a skeleton data file
        SkeletonAnimation, // "file/animation" set on one
        Effect,            // a sound-effect file
        Music,             // a background-music file
    };
    struct Entry {
        Kind kind;
        std::string name;
        int found = 0;   // requests that found it
        int missing = 0; // requests that fell back to a placeholder or nothing
        bool ok() const { return missing == 0; }
    };

    static AssetInventory* getInstance();

    // Reports one request; nothing happens unless a recording runs.
    static void note(Kind kind, std::string_view name, bool found);
    static bool isRecording() { return recording_.load(std::memory_order_relaxed); }

    // Starts a fresh recording (what an earlier one kept is dropped).
    void start();
    void stop();

    // In order of first request.
    std::vector<Entry> entries() const;
    // The entries with a missing request, in the same order.
    std::vector<Entry> missingEntries() const;
    // "kind found|MISSING name", one per entry, in the same order.
    std::vector<std::string> lines() const;

    static const char* kindName(Kind kind);

  private:
    AssetInventory() = default;
    void add(Kind kind, std::string_view name, bool found);

    static std::atomic<bool> recording_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_; // "kind\x1fname" -> entry
};

} // namespace engine
