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

EngineDictionary::~EngineDictionary() { removeAllObjects(); }

EngineObject* EngineDictionary::objectForKey(const DictKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : slots_[it->second].object;
}

void EngineDictionary::setObject(EngineObject* object, const DictKey& key) {
    if (!object) return;
    auto it = index_.find(key);
    if (it != index_.end()) {
        if (slots_[it->second].object == object) return;
        object->retain();  // keep alive across the removal of an equal reference
        removeObjectForKey(key);
        slots_.push_back({key, object});
        index_.emplace(key, slots_.size() - 1);
        ++live_;
        return;
    }
    object->retain();
    slots_.push_back({key, object});
    index_.emplace(key, slots_.size() - 1);
    ++live_;
}

void EngineDictionary::removeObjectForKey(const DictKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    EngineObject* obj = slots_[it->second].object;
    slots_[it->second].object = nullptr;
    index_.erase(it);
    --live_;
    if (slots_.size() > 16 && live_ * 2 < slots_.size()) compact();
    obj->release();
}

void EngineDictionary::compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < slots_.size(); ++r) {
        if (!slots_[r].object) continue;
        if (w != r) slots_[w] = std::move(slots_[r]);
        index_[slots_[w].key] = w;
        ++w;
    }
    slots_.resize(w);
}

void EngineDictionary::removeAllObjects() {
    std::vector<Slot> old;
    old.swap(slots_);
    index_.clear();
    live_ = 0;
    for (auto& s : old)
        if (s.object) s.object->release();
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

}  // namespace engine
