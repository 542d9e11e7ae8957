/*
 * Keeps an ordered list of raw pointers in which each entry stands for one reference held by the
 * array. Adding retains and removing releases, except in adoptObjects, which takes over references
 * the caller already has. An object may appear several times and then holds one reference per
 * entry. Removals update the list before releasing, because a release can destroy the object and
 * run its destructor.
 */
#include "engine/base/EngineArray.h"

#include <algorithm>

namespace engine {

EngineArray* EngineArray::create() {
    return createWithCapacity(0);
}

EngineArray* EngineArray::createWithCapacity(std::size_t capacity) {
    return createWith<EngineArray>([&](EngineArray* a) {
        a->items_.reserve(capacity);
        return true;
    });
}

EngineArray* EngineArray::createWithArray(const EngineArray* other) {
    EngineArray* a = createWithCapacity(other ? other->count() : 0);
    if (other)
        for (EngineObject* o : other->items_)
            a->addObject(o);
    return a;
}

EngineArray::~EngineArray() {
    // Covers the first eight objects, which the loop in removeAllObjects does not prefetch, as its
    // look-ahead starts at index 8.
    for (std::size_t i = 0; i < items_.size() && i < 8; ++i)
        __builtin_prefetch(items_[i], 1);
    removeAllObjects();
}

EngineObject* EngineArray::objectAtIndex(std::size_t index) const {
    return index < items_.size() ? items_[index] : nullptr;
}

void EngineArray::addObject(EngineObject* object) {
    if (!object) return;
    object->retain();
    items_.push_back(object);
}

// There is no retain here on purpose: the caller must not release these references afterwards.
void EngineArray::adoptObjects(EngineObject* const* objects, std::size_t n) {
    if (n == 0) return;
    items_.reserve(items_.size() + n);
    items_.insert(items_.end(), objects, objects + n);
}

void EngineArray::insertObject(EngineObject* object, std::size_t index) {
    if (!object) return;
    object->retain();
    // The index is capped at the size, so inserting at 10 into three items puts the object at
    // position 3.
    items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), object);
}

void EngineArray::removeObjectAtIndex(std::size_t index) {
    if (index >= items_.size()) return;
    EngineObject* o = items_[index];
    items_.erase(items_.begin() + std::ptrdiff_t(index));
    // Released last, when the array no longer holds the pointer. The object may be gone after this
    // line.
    o->release();
}

void EngineArray::removeObject(EngineObject* object) {
    long i = indexOfObject(object);
    if (i >= 0) removeObjectAtIndex(std::size_t(i));
}

void EngineArray::removeLastObject() {
    if (!items_.empty()) removeObjectAtIndex(items_.size() - 1);
}

void EngineArray::removeAllObjects() {
    std::vector<EngineObject*> old;
    // The swap empties the array before the first release, so code run by a destructor sees an
    // empty array and cannot disturb this loop.
    old.swap(items_);
    // Releasing reads every object's count: fetch them a few ahead so the waits overlap.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (i + kAhead < old.size()) __builtin_prefetch(old[i + kAhead], 1);
        old[i]->release();
    }
}

void EngineArray::exchangeObjectAtIndex(std::size_t a, std::size_t b) {
    // Both entries stay in the array, so no counts change.
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}

void EngineArray::replaceObjectAtIndex(std::size_t index, EngineObject* object) {
    if (!object || index >= items_.size()) return;
    // Retained before the old one is released: if both are the same object, the reverse order
    // could destroy it while it is still stored.
    object->retain();
    EngineObject* old = items_[index];
    items_[index] = object;
    old->release();
}

bool EngineArray::containsObject(const EngineObject* object) const {
    return indexOfObject(object) >= 0;
}

long EngineArray::indexOfObject(const EngineObject* object) const {
    auto it = std::find(items_.begin(), items_.end(), object);
    return it == items_.end() ? -1 : long(it - items_.begin());
}

std::vector<Ref<EngineObject>> EngineArray::snapshot() const {
    return std::vector<Ref<EngineObject>>(items_.begin(), items_.end());
}

} // namespace engine
