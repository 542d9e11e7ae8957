#include "engine/base/EngineDictionary.h"

#include <functional>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"

namespace engine {

std::size_t DictKey::hash() const {
    return isInt_ ? std::hash<int>()(int_) * 31u + 7u : std::hash<std::string>()(str_);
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

std::size_t EngineDictionary::find(const DictKey& key) const {
    if (index_) {
        auto it = index_->find(key);
        return it == index_->end() ? kNone : it->second;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object && slots_[i].key == key) return i;
    return kNone;
}

EngineObject* EngineDictionary::objectForKey(const DictKey& key) const {
    std::size_t i = find(key);
    return i == kNone ? nullptr : slots_[i].object;
}

void EngineDictionary::append(EngineObject* object, const DictKey& key) {
    slots_.push_back({key, object});
    ++live_;
    if (index_) {
        index_->emplace(key, slots_.size() - 1);
    } else if (live_ > kIndexFrom) {
        rebuildIndex();
    }
}

void EngineDictionary::setObject(EngineObject* object, const DictKey& key) {
    if (!object) return;
    std::size_t i = find(key);
    if (i != kNone && slots_[i].object == object) return;
    object->retain();
    if (i != kNone) removeObjectForKey(key); // another object: the key moves to the end
    append(object, key);
}

void EngineDictionary::setObjectLast(EngineObject* object, const DictKey& key) {
    if (!object) return;
    object->retain();
    if (find(key) != kNone) removeObjectForKey(key);
    append(object, key);
}

void EngineDictionary::removeObjectForKey(const DictKey& key) {
    std::size_t i = find(key);
    if (i == kNone) return;
    EngineObject* obj = slots_[i].object;
    slots_[i].object = nullptr;
    if (index_) index_->erase(key);
    --live_;
    if (i + 1 == slots_.size()) {
        slots_.pop_back();
    } else if (slots_.size() > 16 && live_ * 2 < slots_.size()) {
        compact();
    }
    obj->release();
}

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
    if (!index_) index_ = std::make_unique<Index>();
    index_->clear();
    index_->reserve(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].object) index_->emplace(slots_[i].key, i);
}

void EngineDictionary::removeAllObjects() {
    std::vector<Slot> old;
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
