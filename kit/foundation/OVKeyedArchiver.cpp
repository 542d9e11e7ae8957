#include "kit/foundation/OVKeyedArchiver.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVEncryptRC4.h"
#include "kit/foundation/OVError.h"
#include "kit/foundation/OVEventReporter.h"
#include "kit/foundation/OVJSON.h"

namespace orvantis {

namespace {

std::mutex& opsMutex() {
    static std::mutex m;
    return m;
}

OVArchiveFileOps& currentOps() {
    static OVArchiveFileOps ops = OVArchiveFileOps::posix();
    return ops;
}

OVArchiveFileOps ops() {
    std::lock_guard<std::mutex> lock(opsMutex());
    return currentOps();
}

std::function<bool(const char*, const char*)>& hostCopy() {
    static std::function<bool(const char*, const char*)> copy;
    return copy;
}

void archiveEvent(const char* value) {
    OVEventReporter::event(kOVKeyedArchiverEvent, "ArchiveException", value);
}
void unarchiveEvent(const char* value) {
    OVEventReporter::event(kOVKeyedArchiverEvent, "UnarchiveException", value);
}

// A profile is a few kilobytes; a file far larger is damaged and is not read into memory.
constexpr off_t kLargestArchive = 16 * 1024 * 1024;

bool isTooLargeToRead(const std::string& path) {
    struct stat st {};
    return ops().stat(path.c_str(), &st) == 0 && st.st_size > kLargestArchive;
}

// The folder that holds a file, for flushing the file's name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the folder's entries, so that a file just created keeps its name through a power
// loss. A file system that cannot flush folders says EINVAL: nothing more can be done there.
bool syncFolder(const OVArchiveFileOps& f, const std::string& path) {
    int fd = f.open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = f.fsync(fd) == 0 || errno == EINVAL;
    ok = (f.close(fd) == 0) && ok;
    return ok;
}

// Writes every byte, retrying short and interrupted writes.
bool writeAll(const OVArchiveFileOps& f, int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = f.write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates or truncates the file, writes the text, flushes it to disk and
// closes it; every step is checked.
bool writeFileDurably(const std::string& path, const std::string& text) {
    OVArchiveFileOps f = ops();
    int fd = f.open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(f, fd, text.data(), text.size()) && f.fsync(fd) == 0;
    ok = (f.close(fd) == 0) && ok;
    return ok && syncFolder(f, path);
}

// One copy of an archive read and decoded, or null with the event of the layer that failed:
// the file (too large or not a property list), its entry, or what the entry holds (Base64,
// cipher and JSON, which only fail together as text that is not a JSON object).
engine::EngineDictionary* decodeCopy(const std::string& path, engine::EngineString* key,
                                     const char** failure) {
    engine::Ref<engine::EngineDictionary> file;
    if (!isTooLargeToRead(path)) file = engine::FileUtils::createDictionaryWithContentsOfFileThreadSafe(path);
    if (!file) {
        *failure = "ReadToDictionaryError";
        return nullptr;
    }
    auto* entry = file->objectForKeyAs<engine::EngineString>(kOVKeyedArchiverKey);
    if (!entry || entry->length() == 0) {
        *failure = "ReadFromDictionaryError";
        return nullptr;
    }
    engine::EngineString* plain = OVEncryptRC4::decrypt(entry, key);
    engine::EngineObject* parsed = plain ? OVJSON::create()->objectWithString(plain->getCString()) : nullptr;
    auto* root = engine::objectCast<engine::EngineDictionary>(parsed);
    // The parsed tree is this read's alone: it is decoded in place rather than copied.
    engine::EngineDictionary* decoded = root ? OVCoder::decodeDictionaryInPlace(root) : nullptr;
    if (!decoded) *failure = "DecodeJsonError";
    return decoded;
}

bool decodes(const std::string& path, engine::EngineString* key) {
    const char* failure = nullptr;
    return OVKeyedArchiver::isFile(path) && decodeCopy(path, key, &failure) != nullptr;
}

// The backup is about to be overwritten, so it must not be the only good copy:
// when the archive is missing or does not decode while the backup does (a
// restore at load time that failed), the archive is restored first.
bool archiveIsWholeOrRestored(const std::string& archive, const std::string& backup,
                              engine::EngineString* key) {
    if (!OVKeyedArchiver::isFile(backup) || decodes(archive, key)) return true;
    if (!decodes(backup, key)) return true; // nothing good to keep
    return OVKeyedArchiver::copyFileWithPosixWay(backup.c_str(), archive.c_str());
}

} // namespace

OVArchiveFileOps OVKeyedArchiver::installFileOps(OVArchiveFileOps replacement) {
    std::lock_guard<std::mutex> lock(opsMutex());
    return std::exchange(currentOps(), replacement.orPosix());
}

std::function<bool(const char*, const char*)>
OVKeyedArchiver::installHostCopy(std::function<bool(const char*, const char*)> copy) {
    return std::exchange(hostCopy(), std::move(copy));
}

bool OVKeyedArchiver::isFile(const std::string& path) {
    struct stat st {};
    return ops().stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool OVKeyedArchiver::copyFileWithPosixWay(const char* source, const char* destination) {
    if (!source || !destination) return false;
    OVArchiveFileOps f = ops();
    int in = f.open(source, O_RDONLY | O_CLOEXEC, 0);
    if (in < 0) return false;
    int out = f.open(destination, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        f.close(in);
        return false;
    }
    bool ok = true;
    char buffer[1024];
    for (;;) {
        ssize_t n = f.read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!writeAll(f, out, buffer, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ok = ok && f.fsync(out) == 0;
    ok = (f.close(in) == 0) && ok;
    ok = (f.close(out) == 0) && ok;
    return ok && syncFolder(f, destination);
}

bool OVKeyedArchiver::copyFile(const char* source, const char* destination) {
    if (!source || !destination) return false;
    if (hostCopy()) return hostCopy()(source, destination);
    return copyFileWithPosixWay(source, destination);
}

bool OVKeyedArchiver::archiveDictionarytoFile(engine::EngineDictionary* dictionary, engine::EngineString* key,
                                              engine::EngineString* path) {
    if (!dictionary || !key || !path || key->length() == 0) return false;

    engine::EngineString* json = nullptr;
    {
        engine::EngineDictionary* encoded = OVCoder::getEncodeDictionary(dictionary);
        OVError* error = nullptr;
        json = encoded ? OVJSON::create()->stringWithObject(encoded, &error) : nullptr;
        if (!json || error) {
            archiveEvent("JsonEncodeError");
            return false;
        }
    }

    engine::EngineString* cipher = OVEncryptRC4::encrypt(json, key);
    engine::Ref<engine::EngineDictionary> file = engine::EngineDictionary::create();
    file->setObject(cipher, kOVKeyedArchiverKey);
    std::string xml;
    const std::string backup = path->getString() + ".bk";
    if (!cipher || !engine::FileUtils::writeDictionaryToString(file, xml) ||
        !archiveIsWholeOrRestored(path->getString(), backup, key) || !writeFileDurably(backup, xml)) {
        archiveEvent("SaveToFileError");
        return false;
    }
    if (!copyFileWithPosixWay(backup.c_str(), path->getCString())) {
        archiveEvent("CopyToFileError");
        return false;
    }
    return true;
}

engine::EngineDictionary* OVKeyedArchiver::unarchiveFromFile(engine::EngineString* key,
                                                             engine::EngineString* path, bool* ok) {
    auto setOk = [ok](bool v) {
        if (ok) *ok = v;
    };
    if (!key || !path || key->length() == 0) {
        setOk(false);
        return nullptr;
    }
    const std::string archive = path->getString();
    const std::string backup = archive + ".bk";
    const bool haveArchive = OVKeyedArchiver::isFile(archive);
    const bool haveBackup = OVKeyedArchiver::isFile(backup);
    // A first start has neither file. A lone backup is the player's data.
    if (!haveArchive && !haveBackup) {
        setOk(true);
        return nullptr;
    }

    // Whatever layer of the archive fails (a missing file reads as an unreadable one), the
    // backup is the newer copy's twin: reading an older copy instead would let the next save
    // overwrite the backup and lose the newest data.
    const char* failure = "ReadToDictionaryError";
    if (haveArchive) {
        if (engine::EngineDictionary* decoded = decodeCopy(archive, key, &failure)) {
            setOk(true);
            return decoded;
        }
    }
    unarchiveEvent(failure);
    if (!haveBackup) {
        unarchiveEvent("ReadBackupToDictionaryError");
        setOk(false);
        return nullptr;
    }
    const char* backupFailure = nullptr;
    engine::EngineDictionary* decoded = decodeCopy(backup, key, &backupFailure);
    if (!decoded) {
        unarchiveEvent("BackupFileExistButFailed");
        unarchiveEvent("ReadBackupToDictionaryError");
        setOk(false);
        return nullptr;
    }
    copyFileWithPosixWay(backup.c_str(), archive.c_str());
    setOk(true);
    return decoded;
}

} // namespace orvantis
