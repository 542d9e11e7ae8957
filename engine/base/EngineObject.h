#pragma once
// Reference-counted base object with autorelease, and the RAII holder Ref<T>.
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/ObjectPool.h"

namespace engine {

class EngineObject {
  public:
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    void retain() {
        if (refCount_ >= kImmortal) return;
        assertAlive();
        ++refCount_;
    }
    // Drops one reference; the object is deleted when none is left.
    void release() {
        if (refCount_ >= kImmortal) return;
        assertAlive();
        if (--refCount_ == 0) delete this;
    }
    // Hands one reference to the current autorelease pool (drained every frame).
    EngineObject* autorelease();
    unsigned getReferenceCount() const { return refCount_; }
    // Shared values (a reader's null, true, false and small numbers) live for the
    // whole process: retain and release leave them alone, so any thread may hold
    // them, and they do not count among the live objects.
    bool isImmortal() const { return refCount_ >= kImmortal; }

    // Number of live EngineObjects in the process (for leak checks in tests and benchmarks).
    static long liveObjectCount();

    // Objects come from the small-block pool; the deleting destructor passes the real size.
    static void* operator new(std::size_t size) {
        void* p = detail::poolAllocate(size);
        if (!p) std::abort(); // out of memory: nothing sensible is left to do
        return p;
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return detail::poolAllocate(size);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* p, std::size_t size) noexcept { detail::poolFree(p, size); }
    static void operator delete(void*, void*) noexcept {}

  protected:
    EngineObject();
    // Turns a new object, owned by nobody else yet, into a shared immortal one (see isImmortal).
    void makeImmortal();

  private:
    // Far above any real count, so that a count can never reach it by retains.
    static constexpr unsigned kImmortal = 0x80000000u;
    void assertAlive() const { assert(refCount_ > 0 && "retain or release of a dead object"); }

    unsigned refCount_ = 1;
};

// Dynamic type test: the object as T, or null. A class nothing derives from
// is told by its type alone, without walking the hierarchy.
template <class T> T* objectCast(EngineObject* o) {
    using Plain = std::remove_cv_t<T>;
    if constexpr (std::is_final_v<Plain> && std::is_base_of_v<EngineObject, Plain>)
        return o && typeid(*o) == typeid(Plain) ? static_cast<T*>(o) : nullptr;
    else
        return dynamic_cast<T*>(o);
}
template <class T> const T* objectCast(const EngineObject* o) {
    return objectCast<const T>(const_cast<EngineObject*>(o));
}

// Two-phase creation: allocates T, runs init and returns it autoreleased, or null when init fails.
template <class T, class Init> T* createWith(Init&& init) {
    T* obj = new (std::nothrow) T();
    if (obj && init(obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}
template <class T> T* createDefault() {
    return createWith<T>([](T* o) { return o->init(); });
}

template <class T> class Ref;

// Owning holder: retains what it holds and releases it when it lets go.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(T* p) : p_(p) {
        if (p_) p_->retain();
    } // NOLINT: implicit by design
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U> Ref(const Ref<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    ~Ref() {
        if (p_) p_->release();
    }
    Ref& operator=(const Ref& o) {
        reset(o.p_);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }
    // Takes over a reference the caller already owns (no retain).
    static Ref adopt(T* p) {
        Ref r;
        r.p_ = p;
        return r;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; } // NOLINT: convenient for passing on

  private:
    T* p_ = nullptr;
};

} // namespace engine
