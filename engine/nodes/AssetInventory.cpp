/*
 * Counts asset requests by kind and name while a recording runs. Requests come in through note,
 * which drops them on a flag test when recording is off and otherwise passes them to add. The
 * entries and the index that finds them change together under one mutex, and the readers work on a
 * copy taken under it.
 */
#include "engine/nodes/AssetInventory.h"

namespace engine {

std::atomic<bool> AssetInventory::recording_{false};

AssetInventory* AssetInventory::getInstance() {
    static AssetInventory instance;
    return &instance;
}

const char* AssetInventory::kindName(Kind kind) {
    switch (kind) {
    case Kind::Texture:
        return "texture";
    case Kind::Sheet:
        return "sheet";
    case Kind::Frame:
        return "frame";
    case Kind::Font:
        return "font";
    case Kind::Particle:
        return "particle";
    case Kind::ArmatureFile:
        return "armature-file";
    case Kind::Armature:
        return "armature";
    case Kind::Movement:
        return "movement";
    case Kind::Skeleton:
        return "skeleton";
    case Kind::SkeletonAnimation:
        return "skeleton-animation";
    case Kind::Effect:
        return "effect";
    case Kind::Music:
        return "music";
    }
    return "?";
}

void AssetInventory::note(Kind kind, std::string_view name, bool found) {
    if (!isRecording() || name.empty()) return;
    getInstance()->add(kind, name, found);
}

void AssetInventory::add(Kind kind, std::string_view name, bool found) {
    std::string key = kindName(kind);
    // The separator keeps keys distinct: without it, kind "armature" with name "-filex" would
    // equal kind "armature-file" with name "x".
    key += '\x1f';
    key += name;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) {
        // The size before the push is the position the new entry will take, so the index is filled
        // first.
        it = index_.emplace(std::move(key), entries_.size()).first;
        entries_.push_back(Entry{kind, std::string(name)});
    }
    Entry& e = entries_[it->second];
    (found ? e.found : e.missing)++;
}

void AssetInventory::start() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
    index_.clear();
    recording_.store(true, std::memory_order_relaxed);
}

void AssetInventory::stop() {
    // Entries are kept, so a recording can be read after it ends.
    recording_.store(false, std::memory_order_relaxed);
}

std::vector<AssetInventory::Entry> AssetInventory::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

std::vector<AssetInventory::Entry> AssetInventory::missingEntries() const {
    std::vector<Entry> out;
    // entries() returns a copy, so moving entries out of it leaves the inventory intact.
    for (Entry& e : entries())
        if (!e.ok()) out.push_back(std::move(e));
    return out;
}

std::vector<std::string> AssetInventory::lines() const {
    std::vector<std::string> out;
    for (const Entry& e : entries())
        out.push_back(std::string(kindName(e.kind)) + (e.ok() ? " found " : " MISSING ") + e.name);
    return out;
}

} // namespace engine
