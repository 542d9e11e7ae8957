#pragma once
// The POSIX file calls that the archive's writes and copies go through. Tests
// replace them to make any single step fail or to count the steps.
#include <sys/types.h>

#include <functional>

namespace orvantis {

struct OVArchiveFileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t length)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t length)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;

    // The real calls.
    static OVArchiveFileOps posix();
};

} // namespace orvantis
