/*
 * Checks that engine objects keep their contents and are counted properly while memory blocks are
 * freed and reused, on one thread and across two. The first test fills objects with a byte pattern
 * and reads it back after three rounds of freeing; the second makes integers on one thread, frees
 * them on another and makes as many again there. Both compare the live object count at the end
 * with the one at the start.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "engine/base/EngineValue.h"
#include "engine/base/ObjectPool.h"

using namespace engine;

namespace {
// Objects of three size classes, each able to check that nobody wrote over it.
template <std::size_t N> struct Filled : EngineObject {
    unsigned char bytes[N];
    explicit Filled(unsigned char v) {
        for (auto& b : bytes)
            b = v;
    }
    bool intact(unsigned char v) const {
        for (auto b : bytes)
            if (b != v) return false;
        return true;
    }
};
} // namespace

TEST(ObjectPool, ReusedBlocksNeverOverlapLiveObjects) {
    long before = EngineObject::liveObjectCount();
    std::vector<Ref<EngineObject>> keep;
    std::vector<EngineObject*> all;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            // Cut to one byte, so i = 256 fills with 0. The check below cuts in the same way.
            unsigned char v = static_cast<unsigned char>(i);
            EngineObject* o = i % 3 == 0   ? static_cast<EngineObject*>(new Filled<8>(v))
                              : i % 3 == 1 ? static_cast<EngineObject*>(new Filled<40>(v))
                                           : static_cast<EngineObject*>(new Filled<200>(v));
            keep.push_back(Ref<EngineObject>::adopt(o));
        }
        // Free every other one, so the next round reuses blocks between live ones.
        for (std::size_t i = 0; i < keep.size(); i += 2)
            keep[i].reset();
    }
    // Every round appends 300 entries and freed ones stay as empty Refs, so i % 300 recovers the
    // index an object was built with, and from it both fill value and type. For i = 301 that is 1:
    // value 1 in a Filled<40>. The casts must match the choice made at creation.
    for (std::size_t i = 0; i < keep.size(); ++i) {
        if (!keep[i]) continue;
        unsigned char v = static_cast<unsigned char>(i % 300);
        EngineObject* o = keep[i].get();
        bool ok = (i % 300) % 3 == 0   ? static_cast<Filled<8>*>(o)->intact(v)
                  : (i % 300) % 3 == 1 ? static_cast<Filled<40>*>(o)->intact(v)
                                       : static_cast<Filled<200>*>(o)->intact(v);
        EXPECT_TRUE(ok) << "object " << i;
    }
    keep.clear();
    EXPECT_EQ(EngineObject::liveObjectCount(), before);
}

TEST(ObjectPool, ObjectsMayBeFreedOnAnotherThread) {
    long before = EngineObject::liveObjectCount();
    std::vector<Ref<EngineObject>> made;
    std::thread maker([&] {
        for (int i = 0; i < 1000; ++i)
            made.push_back(EngineInteger::make(i));
    });
    // made has no lock, so it is touched here only once the maker has ended.
    maker.join();
    std::size_t allocationsBefore = detail::poolAllocationCount();
    made.clear(); // freed here, into this thread's lists
    for (int i = 0; i < 1000; ++i)
        made.push_back(EngineInteger::make(i));
    EXPECT_EQ(detail::poolAllocationCount() - allocationsBefore, 1000u);
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(objectCast<EngineInteger>(made[std::size_t(i)].get())->getValue(), i);
    made.clear();
    EXPECT_EQ(EngineObject::liveObjectCount(), before);
}
