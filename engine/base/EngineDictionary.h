#pragma once
// Dictionary keyed by text or integer (both may meet in one dictionary),
// iterated in insertion order. Setting an existing key to another object moves
// the key to the end; removing a key keeps the others in order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/EngineObject.h"

namespace engine {

class EngineArray;

class DictKey {
  public:
    DictKey() = default;
    DictKey(std::string_view s) : str_(s) {}     // NOLINT: implicit by design
    DictKey(const char* s) : str_(s ? s : "") {} // NOLINT
    DictKey(const std::string& s) : str_(s) {}   // NOLINT
    DictKey(int i) : isInt_(true), int_(i) {}    // NOLINT
    bool isInt() const { return isInt_; }
    int intKey() const { return int_; }
    const std::string& strKey() const { return str_; }
    bool operator==(const DictKey& o) const {
        return isInt_ == o.isInt_ && (isInt_ ? int_ == o.int_ : str_ == o.str_);
    }
    std::size_t hash() const;

  private:
    bool isInt_ = false;
    int int_ = 0;
    std::string str_;
};

// A key to look up without making a DictKey: the text is only viewed, never copied.
class DictKeyView {
  public:
    DictKeyView(std::string_view s) : str_(s) {}     // NOLINT: implicit by design
    DictKeyView(const char* s) : str_(s ? s : "") {} // NOLINT
    DictKeyView(const std::string& s) : str_(s) {}   // NOLINT
    DictKeyView(int i) : isInt_(true), int_(i) {}    // NOLINT
    DictKeyView(const DictKey& k)                    // NOLINT
        : isInt_(k.isInt()), int_(k.intKey()), str_(k.strKey()) {}
    bool matches(const DictKey& k) const {
        return isInt_ == k.isInt() && (isInt_ ? int_ == k.intKey() : str_ == k.strKey());
    }
    // The hash of the DictKey with this value.
    std::size_t hash() const;

  private:
    bool isInt_ = false;
    int int_ = 0;
    std::string_view str_;
};

struct DictKeyHash {
    std::size_t operator()(const DictKey& k) const { return k.hash(); }
};

class EngineDictionary final : public EngineObject {
  public:
    struct Entry {
        DictKey key;
        Ref<EngineObject> object;
    };

    static EngineDictionary* create();
    static EngineDictionary* createWithDictionary(const EngineDictionary* other); // shallow copy
    ~EngineDictionary() override;

    std::size_t count() const { return live_; }
    EngineObject* objectForKey(DictKeyView key) const;
    template <class T> T* objectForKeyAs(DictKeyView key) const { return objectCast<T>(objectForKey(key)); }
    // Null objects are ignored.
    void setObject(EngineObject* object, const DictKey& key);
    // As setObject, except that the key moves to the end even when it already
    // holds this very object: a reader of text where a repeated name keeps its
    // last place, whose values may be shared objects.
    void setObjectLast(EngineObject* object, const DictKey& key);
    void removeObjectForKey(DictKeyView key);
    void removeAllObjects();
    bool containsKey(DictKeyView key) const { return find(key) != kNone; }
    // Makes room for `n` entries in all (a reader that knows the size calls it first).
    void reserve(std::size_t n) { slots_.reserve(n); }

    // Snapshots in insertion order: safe to iterate while the dictionary changes.
    std::vector<DictKey> keys() const;
    std::vector<Entry> entries() const;
    // Keys as an autoreleased array of EngineString / EngineInteger.
    EngineArray* allKeys() const;

    // Walks the live entries in order without copying; the callback must not change the dictionary.
    template <class F> void forEachUnsafe(F&& f) const {
        for (const auto& s : slots_)
            if (s.object) f(s.key, s.object);
    }

    // Puts `f(key, value)` in place of each live value, keeping the key where
    // it is (a null answer keeps the value). The new value is retained and the
    // old one released; `f` must not change the dictionary.
    template <class F> void replaceValuesUnsafe(F&& f) {
        for (auto& s : slots_) {
            if (!s.object) continue;
            EngineObject* next = f(static_cast<const DictKey&>(s.key), s.object);
            if (!next || next == s.object) continue;
            next->retain();
            std::swap(next, s.object);
            next->release();
        }
    }

  private:
    struct Slot {
        DictKey key;
        EngineObject* object = nullptr; // retained; null marks a removed slot
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Small dictionaries are searched in place; a hash index is built once they grow.
    static constexpr std::size_t kIndexFrom = 12;
    // The index is an open-addressed table of slot numbers: each cell holds the key's
    // hash in its high half and the slot number + 2 in its low half; 0 is a free cell,
    // 1 a cell whose key was removed. At most half of the cells are taken.
    static constexpr std::uint64_t kFreeCell = 0;
    static constexpr std::uint64_t kRemovedCell = 1;

    std::size_t find(DictKeyView key) const;
    // Where in index_ the cell holding `key` is, or kNone.
    std::size_t findCell(DictKeyView key, std::uint32_t hash) const;
    void append(EngineObject* object, const DictKey& key);
    void indexSlot(std::size_t slot, std::uint32_t hash);
    std::size_t indexCells() const { return static_cast<std::uint32_t>(index_[0]); }
    std::size_t takenCells() const { return static_cast<std::size_t>(index_[0] >> 32); }
    void compact();
    void rebuildIndex();

    std::vector<Slot> slots_;
    // Null until the dictionary grows past kIndexFrom. Its first word holds the number of
    // cells (low half) and of cells in use or removed (high half); the cells follow.
    std::unique_ptr<std::uint64_t[]> index_;
    std::size_t live_ = 0;
};

} // namespace engine
