/*
 * Stores entries in slots_ in insertion order and, once there are more than twelve, finds them
 * through a hash index of slot numbers. Removing an entry empties its slot instead of shifting the
 * rest, which keeps the order and the slot numbers valid; compact later squeezes the gaps out and
 * renumbers. An entry is live while its slot has an object, and live_ counts those. The dictionary
 * holds one reference to each live object.
 */
#include "engine/base/EngineDictionary.h"

#include <functional>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"

namespace engine {

std::size_t DictKey::hash() const {
    // Goes through the view so that a stored key and a lookup key of equal value cannot hash
    // differently.
    return DictKeyView(*this).hash();
}

std::size_t DictKeyView::hash() const {
    // Text hashes as its std::string would: the standard makes the two agree.
    return isInt_ ? std::hash<int>()(int_) * 31u + 7u : std::hash<std::string_view>()(str_);
}

EngineDictionary* EngineDictionary::create() {
    return createWith<EngineDictionary>([](EngineDictionary*) { return true; });
}

EngineDictionary* EngineDictionary::createWithDictionary(const EngineDictionary* other) {
    EngineDictionary* d = create();
    if (other) other->forEachUnsafe([&](const DictKey& k, EngineObject* o) { d->setObject(o, k); });
    return d;
}

EngineDictionary::~EngineDictionary() {
    removeAllObjects();
}

std::size_t EngineDictionary::find(DictKeyView key) const {
    if (index_) {
        const std::size_t cell = findCell(key, static_cast<std::uint32_t>(key.hash()));
        // The low half holds the slot number plus 2, because 0 and 1 mark free and removed cells:
        // slot 0 is stored as 2.
        return cell == kNone ? kNone : static_cast<std::size_t>((index_[cell] & 0xffffffffu) - 2);
    }
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object && key.matches(slots_[i].key)) return i;
    return kNone;
}

// Linear probing from the hash's home cell, wrapping at the end. The mask works because the number
// of cells is a power of two, and the loop ends because at least half the cells are free. The
// result is c + 1, since word 0 of index_ holds the counts.
std::size_t EngineDictionary::findCell(DictKeyView key, std::uint32_t hash) const {
    const std::size_t mask = indexCells() - 1;
    for (std::size_t c = hash & mask;; c = (c + 1) & mask) {
        const std::uint64_t cell = index_[c + 1];
        if (cell == kFreeCell) return kNone;
        // Removed cells are skipped before their low half is used, as it names no slot. Comparing
        // the stored hash first avoids most text comparisons.
        if (cell == kRemovedCell || static_cast<std::uint32_t>(cell >> 32) != hash) continue;
        if (key.matches(slots_[(cell & 0xffffffffu) - 2].key)) return c + 1;
    }
}

// Expects a key that is not yet indexed and a table with a free cell. It passes over removed cells
// instead of reusing them, so the taken count in the high half of word 0 goes up by exactly one.
void EngineDictionary::indexSlot(std::size_t slot, std::uint32_t hash) {
    const std::size_t mask = indexCells() - 1;
    std::size_t c = hash & mask;
    while (index_[c + 1] != kFreeCell)
        c = (c + 1) & mask;
    index_[c + 1] = (std::uint64_t(hash) << 32) | std::uint64_t(slot + 2);
    index_[0] += std::uint64_t(1) << 32;
}

EngineObject* EngineDictionary::objectForKey(DictKeyView key) const {
    std::size_t i = find(key);
    return i == kNone ? nullptr : slots_[i].object;
}

void EngineDictionary::append(EngineObject* object, const DictKey& key) {
    slots_.push_back({key, object});
    ++live_;
    if (index_) {
        // Keeps at most half the cells taken, removed ones included. With 32 cells the 17th would
        // exceed that, since 17 * 2 > 32. The rebuild already covers the slot pushed above, so
        // indexSlot is not called as well.
        if ((takenCells() + 1) * 2 > indexCells())
            rebuildIndex();
        else
            indexSlot(slots_.size() - 1, static_cast<std::uint32_t>(key.hash()));
    } else if (live_ > kIndexFrom) {
        // Reached first with the 13th live entry; 13 * 4 = 52 leads to 64 cells.
        rebuildIndex();
    }
}

void EngineDictionary::setObject(EngineObject* object, const DictKey& key) {
    if (!object) return;
    std::size_t i = find(key);
    // Setting the same object again changes nothing, not even the key's place.
    if (i != kNone && slots_[i].object == object) return;
    object->retain();
    if (i != kNone) removeObjectForKey(key); // another object: the key moves to the end
    append(object, key);
}

void EngineDictionary::setObjectLast(EngineObject* object, const DictKey& key) {
    if (!object) return;
    // The retain must come before the removal: when the key already holds this object, the
    // removal's release could otherwise destroy it.
    object->retain();
    if (find(key) != kNone) removeObjectForKey(key);
    append(object, key);
}

void EngineDictionary::removeObjectForKey(DictKeyView key) {
    std::size_t i = kNone;
    if (index_) {
        const std::size_t cell = findCell(key, static_cast<std::uint32_t>(key.hash()));
        if (cell == kNone) return;
        i = static_cast<std::size_t>((index_[cell] & 0xffffffffu) - 2);
        index_[cell] = kRemovedCell; // still taken: later keys may have probed past it
    } else {
        i = find(key);
        if (i == kNone) return;
    }
    EngineObject* obj = slots_[i].object;
    // The emptied slot stays as a gap so that later slots keep their numbers, which the index
    // refers to.
    slots_[i].object = nullptr;
    --live_;
    // A last slot can simply go, as nothing follows it. Otherwise gaps are squeezed out once they
    // outnumber the live entries: with 20 slots, at 9 live.
    if (i + 1 == slots_.size()) {
        slots_.pop_back();
    } else if (slots_.size() > 16 && live_ * 2 < slots_.size()) {
        compact();
    }
    // Released only when slots, index and count agree again, since a destructor may call back into
    // this dictionary.
    obj->release();
}

// Moves live slots down over the gaps in their order. The pointers move along with their
// references, so nothing is retained or released. Slot numbers change, so an existing index must
// be rebuilt.
void EngineDictionary::compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < slots_.size(); ++r) {
        if (!slots_[r].object) continue;
        if (w != r) slots_[w] = std::move(slots_[r]);
        ++w;
    }
    slots_.resize(w);
    if (index_) rebuildIndex();
}

void EngineDictionary::rebuildIndex() {
    std::size_t cells = 32;
    // Four cells per live entry leaves the new table at most a quarter full, with room to grow
    // before the next rebuild.
    while (cells < live_ * 4)
        cells *= 2;
    index_ = std::make_unique<std::uint64_t[]>(cells + 1); // all cells free
    // This also sets the taken count to zero; indexSlot counts it up again, now without the
    // removed cells.
    index_[0] = cells;
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object) indexSlot(i, static_cast<std::uint32_t>(slots_[i].key.hash()));
}

void EngineDictionary::removeAllObjects() {
    std::vector<Slot> old;
    // The dictionary is emptied before the first release, so a destructor that looks into it finds
    // no half-released entries.
    old.swap(slots_);
    index_.reset();
    live_ = 0;
    // Releasing reads every object's count: fetch them a few ahead so the waits overlap.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < old.size() && i < kAhead; ++i)
        if (old[i].object) __builtin_prefetch(old[i].object, 1);
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (i + kAhead < old.size() && old[i + kAhead].object) __builtin_prefetch(old[i + kAhead].object, 1);
        if (old[i].object) old[i].object->release();
    }
}

std::vector<DictKey> EngineDictionary::keys() const {
    std::vector<DictKey> out;
    out.reserve(live_);
    for (const auto& s : slots_)
        if (s.object) out.push_back(s.key);
    return out;
}

std::vector<EngineDictionary::Entry> EngineDictionary::entries() const {
    std::vector<Entry> out;
    out.reserve(live_);
    for (const auto& s : slots_)
        if (s.object) out.push_back({s.key, Ref<EngineObject>(s.object)});
    return out;
}

EngineArray* EngineDictionary::allKeys() const {
    EngineArray* arr = EngineArray::createWithCapacity(live_);
    for (const auto& s : slots_) {
        if (!s.object) continue;
        if (s.key.isInt())
            arr->addObject(EngineInteger::create(s.key.intKey()));
        else
            arr->addObject(EngineString::create(s.key.strKey()));
    }
    return arr;
}

} // namespace engine
