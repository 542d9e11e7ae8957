#include "kit/foundation/OVArchiveFileOps.h"

#include <fcntl.h>
#include <unistd.h>

namespace orvantis {

OVArchiveFileOps OVArchiveFileOps::posix() {
    OVArchiveFileOps ops;
    ops.open = [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); };
    ops.read = [](int fd, void* buffer, size_t length) { return ::read(fd, buffer, length); };
    ops.write = [](int fd, const void* buffer, size_t length) { return ::write(fd, buffer, length); };
    ops.fsync = [](int fd) { return ::fsync(fd); };
    ops.close = [](int fd) { return ::close(fd); };
    return ops;
}

} // namespace orvantis
