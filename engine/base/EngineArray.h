#pragma once
// Ordered array of retained objects.
#include <cstddef>
#include <vector>

#include "engine/base/EngineObject.h"

namespace engine {

class EngineArray final : public EngineObject {
  public:
    static EngineArray* create();
    static EngineArray* createWithCapacity(std::size_t capacity);
    static EngineArray* createWithArray(const EngineArray* other); // shallow copy
    ~EngineArray() override;

    std::size_t count() const { return items_.size(); }
    EngineObject* objectAtIndex(std::size_t index) const; // null when out of range
    template <class T> T* objectAtIndexAs(std::size_t index) const {
        return objectCast<T>(objectAtIndex(index));
    }
    EngineObject* lastObject() const { return items_.empty() ? nullptr : items_.back(); }
    // Null objects are ignored.
    void addObject(EngineObject* object);
    // Appends `n` objects (none null), taking over one reference of each
    // instead of retaining: a reader hands over what it made, and the array
    // grows once, to the exact size.
    void adoptObjects(EngineObject* const* objects, std::size_t n);
    void insertObject(EngineObject* object, std::size_t index); // index past the end appends
    void removeObjectAtIndex(std::size_t index);
    void removeObject(EngineObject* object); // first occurrence
    void removeLastObject();
    void removeAllObjects();
    void exchangeObjectAtIndex(std::size_t a, std::size_t b);
    void replaceObjectAtIndex(std::size_t index, EngineObject* object);
    bool containsObject(const EngineObject* object) const;
    long indexOfObject(const EngineObject* object) const; // -1 when absent

    // A retained snapshot, safe to iterate while the array changes.
    std::vector<Ref<EngineObject>> snapshot() const;
    const std::vector<EngineObject*>& data() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<EngineObject*> items_;
};

} // namespace engine
