/*
 * Serves small blocks from per-thread free lists and cuts new ones from large chunks, while bigger
 * requests go to malloc. An allocation tries the free list of its size class, then the rest of the
 * current chunk, then a new chunk. Freeing pushes the block on the calling thread's list, so just
 * taking and counting chunks need the lock. Under the address or thread sanitizer every request
 * goes to the plain heap, with the thread counters still kept.
 */
#include "engine/base/ObjectPool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ENGINE_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ENGINE_PLAIN_HEAP 1
#endif
#endif

namespace engine::detail {

#ifdef ENGINE_PLAIN_HEAP

thread_local std::size_t tAllocations = 0;
thread_local long long tLiveBytes = 0;
void* poolAllocate(std::size_t size) noexcept {
    ++tAllocations;
    tLiveBytes += (long long)size;
    return std::malloc(size ? size : 1);
}
std::size_t poolAllocationCount() noexcept {
    return tAllocations;
}
long long poolLiveBytes() noexcept {
    return tLiveBytes;
}
std::size_t poolChunkBytes() noexcept {
    return 0;
}
void poolFree(void* p, std::size_t size) noexcept {
    if (p) tLiveBytes -= (long long)size;
    std::free(p);
}

#else

namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 16; // blocks up to 256 bytes
constexpr std::size_t kChunkBytes = 256 * 1024;

// Chunks stay reachable from here for the life of the process.
std::mutex gChunkMutex;
std::vector<void*>* gChunks = nullptr;

char* newChunk() {
    void* c = std::malloc(kChunkBytes);
    if (!c) return nullptr;
    std::lock_guard<std::mutex> lock(gChunkMutex);
    if (!gChunks) gChunks = new std::vector<void*>();
    gChunks->push_back(c);
    return static_cast<char*>(c);
}

// The link lies inside the free block itself, so even the smallest class must have room for a
// pointer.
struct FreeBlock {
    FreeBlock* next;
};

struct ThreadCache {
    FreeBlock* lists[kClasses] = {};
    // cursor to end is the uncut part of this thread's current chunk; both are null until the
    // first one is taken.
    char* cursor = nullptr;
    char* end = nullptr;
};
thread_local ThreadCache tCache;
thread_local std::size_t tAllocations = 0;
thread_local long long tLiveBytes = 0;

// Sizes 1 to 16 give class 0, 17 gives 1 and 256 gives 15. Size 0 would wrap, so callers raise it
// to 1 first.
constexpr std::size_t classOf(std::size_t size) {
    return (size - 1) / kGrain;
}
} // namespace

std::size_t poolAllocationCount() noexcept {
    return tAllocations;
}

long long poolLiveBytes() noexcept {
    return tLiveBytes;
}

std::size_t poolChunkBytes() noexcept {
    std::lock_guard<std::mutex> lock(gChunkMutex);
    // Counts whole chunks, used or not; blocks above 256 bytes come straight from malloc and are
    // not included.
    return gChunks ? gChunks->size() * kChunkBytes : 0;
}

void* poolAllocate(std::size_t size) noexcept {
    ++tAllocations;
    if (size == 0) size = 1;
    if (size > kGrain * kClasses) {
        tLiveBytes += (long long)size;
        return std::malloc(size);
    }
    std::size_t c = classOf(size);
    tLiveBytes += (long long)((c + 1) * kGrain);
    ThreadCache& t = tCache;
    if (FreeBlock* b = t.lists[c]) {
        t.lists[c] = b->next;
        // Recycled blocks lie anywhere: fetch the next one now, while this one is filled,
        // so that the next allocation of the class does not wait for memory.
        __builtin_prefetch(b->next, 1);
        return b;
    }
    std::size_t bytes = (c + 1) * kGrain;
    // A tail too short for this block is given up when the new chunk replaces it.
    if (std::size_t(t.end - t.cursor) < bytes) {
        char* chunk = newChunk();
        if (!chunk) return nullptr;
        t.cursor = chunk;
        t.end = chunk + kChunkBytes;
    }
    void* p = t.cursor;
    t.cursor += bytes;
    return p;
}

// The size must fall in the same class as at allocation, since it alone decides which list, or the
// heap, gets the block.
void poolFree(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0) size = 1;
    if (size > kGrain * kClasses) {
        tLiveBytes -= (long long)size;
        std::free(p);
        return;
    }
    tLiveBytes -= (long long)((classOf(size) + 1) * kGrain);
    auto* b = static_cast<FreeBlock*>(p);
    ThreadCache& t = tCache;
    b->next = t.lists[classOf(size)];
    t.lists[classOf(size)] = b;
}

#endif

} // namespace engine::detail
