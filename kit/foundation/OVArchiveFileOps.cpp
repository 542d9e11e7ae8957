/*
 * Builds the table of file calls: posix() wraps the real ones, and orPosix() fills the gaps of a
 * partly set table, so that its result can be called without testing any member.
 */
#include "kit/foundation/OVArchiveFileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace orvantis {

OVArchiveFileOps OVArchiveFileOps::posix() {
    OVArchiveFileOps ops;
    // Results pass through as they are: -1 with errno set, and short counts from read and write,
    // are left to the caller.
    ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    ops.read = [](int fd, void* buffer, size_t length) { return ::read(fd, buffer, length); };
    ops.write = [](int fd, const void* buffer, size_t length) { return ::write(fd, buffer, length); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    ops.stat = [](const char* path, struct stat* info) { return ::stat(path, info); };
    return ops;
}

OVArchiveFileOps OVArchiveFileOps::orPosix() const {
    OVArchiveFileOps real = posix();
    // Works on a copy, so the table it is called on keeps its empty members.
    OVArchiveFileOps ops = *this;
    if (!ops.open) ops.open = std::move(real.open);
    if (!ops.read) ops.read = std::move(real.read);
    if (!ops.write) ops.write = std::move(real.write);
    if (!ops.fsync) ops.fsync = std::move(real.fsync);
    if (!ops.close) ops.close = std::move(real.close);
    if (!ops.stat) ops.stat = std::move(real.stat);
    return ops;
}

} // namespace orvantis
