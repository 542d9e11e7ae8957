#pragma once
// The POSIX file calls that the archive's writes, copies and file checks (and
// the data source's) go through. Tests replace them to make any single step
// fail or to count the steps; a member left empty is the real call.
#include <sys/stat.h>
#include <sys/types.h>

#include <functional>

namespace orvantis {

struct OVArchiveFileOps {
    std::function<int(const char* path, int flags, mode_t mode)> open;
    std::function<ssize_t(int fd, void* buffer, size_t length)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t length)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char* path, struct stat* info)> stat;

    // The real calls.
    static OVArchiveFileOps posix();
    // These calls with every empty member filled in by the real one.
    OVArchiveFileOps orPosix() const;
};

} // namespace orvantis
