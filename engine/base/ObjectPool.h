#pragma once
// Small-block allocator behind EngineObject's operator new: games and parsers
// make and free many small objects, and the general heap's bookkeeping was the
// largest cost of building and dropping object trees. Blocks are kept in
// per-thread free lists by size class and never go back to the system.
// Sanitizer builds use the plain heap so that they still see every misuse.
#include <cstddef>

namespace engine::detail {

void* poolAllocate(std::size_t size) noexcept;
void poolFree(void* p, std::size_t size) noexcept;
// Blocks handed out on this thread so far (for allocation counts in benchmarks).
std::size_t poolAllocationCount() noexcept;
// Bytes of blocks this thread holds (allocated here less freed here; a block
// freed on another thread counts there) and bytes of chunks taken from the
// heap by all threads: together with the heap's own figures, the memory an
// object tree takes.
long long poolLiveBytes() noexcept;
std::size_t poolChunkBytes() noexcept;

} // namespace engine::detail
