#pragma once
// The enciphered archive file: a dictionary of records in the coder's form,
// as JSON, enciphered with RC4 under the caller's key, as Base64, stored as
// the one entry "kOVKeyedArchiverKey" of an XML property list. Every save
// writes the backup "<path>.bk" first and then copies it over the path, so
// that one of the two files always holds a complete archive; a read that
// cannot use the path falls back to the backup and restores the path from it.
// Failures are reported as "OVKeyedArchiverException" events and by results.
#include <functional>
#include <string>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVArchiveFileOps.h"

namespace orvantis {

inline constexpr const char* kOVKeyedArchiverKey = "kOVKeyedArchiverKey";
inline constexpr const char* kOVKeyedArchiverEvent = "OVKeyedArchiverException";

class OVKeyedArchiver {
  public:
    // True when the archive was written and copied over the path. A null
    // argument or an empty key gives false with no event.
    static bool archiveDictionarytoFile(engine::EngineDictionary* dictionary, engine::EngineString* key,
                                        engine::EngineString* path);
    // The decoded dictionary (autoreleased; nested records as OVCoder), or
    // null. *ok: true when the result is usable or there was no archive at all
    // (a first start); false when an archive was there and could not be used.
    static engine::EngineDictionary* unarchiveFromFile(engine::EngineString* key, engine::EngineString* path,
                                                       bool* ok);
    // Copies a whole file (created 0644 or truncated) and flushes it to disk.
    static bool copyFileWithPosixWay(const char* source, const char* destination);
    // The same copy done by the host application when it installed one (see
    // installHostCopy), else by copyFileWithPosixWay; false for a null path.
    static bool copyFile(const char* source, const char* destination);
    // Answers the copy it replaced; an empty one goes back to copyFileWithPosixWay.
    static std::function<bool(const char*, const char*)>
    installHostCopy(std::function<bool(const char*, const char*)> copy);
    // True when the path names a regular file (through the installed file calls).
    static bool isFile(const std::string& path);

    // Replaces the file calls; empty members are the real ones, so {} restores
    // them all. Answers the calls it replaced. Tests only.
    static OVArchiveFileOps installFileOps(OVArchiveFileOps ops);
};

} // namespace orvantis
