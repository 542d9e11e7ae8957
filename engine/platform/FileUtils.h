#pragma once
// File access for the engine: the writable folder, the assets root with its
// ordered search paths and resolution folders, reading and writing files, and
// XML property lists read into (and written from) the engine's containers.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"

namespace engine {

class FileUtils {
  public:
    static FileUtils* getInstance();
    // Any thread. destroyInstance forgets every setting and cached look-up (tests
    // start from a clean state); no other thread may be using the instance then.
    static void destroyInstance();

    // The folder where the game may write; it exists and ends with "/".
    // Order of choice: setWritablePath, BRILLAMOND_WRITABLE_DIR,
    // $XDG_DATA_HOME/brillamond/, ~/.local/share/brillamond/.
    std::string getWritablePath();
    void setWritablePath(const std::string& path); // "" goes back to the default

    // Root that relative search paths hang from: setAssetsRoot, else
    // BRILLAMOND_ASSETS_DIR, else "assets/" in the current directory. Ends with "/".
    std::string getAssetsRoot() const;
    void setAssetsRoot(const std::string& path); // "" goes back to the default

    // Search paths (relative ones are taken below the assets root); the assets
    // root itself is always searched after them, as the platform's is, so that
    // files outside the resolution and sound folders are still found.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Resolution folders tried inside each search path, in order; "" (the search
    // path itself) is always tried last.
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    void addSearchResolutionsOrder(const std::string& folder, bool front = false);
    const std::vector<std::string>& getSearchResolutionsOrder() const { return resolutions_; }

    // An absolute path passes through unchanged; otherwise the first existing
    // search path x resolution folder x name, or "" when none exists.
    std::string fullPathForFilename(const std::string& name);
    bool isFileExist(const std::string& path); // a relative name is resolved first
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(std::string_view path);

    // Contents of a file (resolved as above); empty when it cannot be read.
    std::string getStringFromFile(const std::string& path);
    std::vector<std::uint8_t> getDataFromFile(const std::string& path);
    // Writes atomically enough for a game: a temporary file renamed over the target.
    bool writeStringToFile(std::string_view data, const std::string& path);
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path);
    bool removeFile(const std::string& path);
    bool createDirectory(const std::string& path); // with missing parents; true when it exists

    // XML property lists. A malformed, truncated or non-XML input gives null.
    // Autoreleased; engine thread only.
    EngineDictionary* createDictionaryWithContentsOfFile(const std::string& path);
    static EngineDictionary* createDictionaryWithContentsOfData(const std::vector<std::uint8_t>& data);
    static EngineDictionary* createDictionaryWithContentsOfString(std::string_view text);
    // Callable from any thread: the objects are owned by the returned Ref alone
    // (no autorelease pool is touched); a relative name is resolved under the lock.
    static Ref<EngineDictionary> createDictionaryWithContentsOfFileThreadSafe(const std::string& path);
    static Ref<EngineDictionary> parsePlist(std::string_view text);

    // Writes an XML plist the reader reads back exactly. Fails (false / "") for
    // values XML cannot hold (control bytes in a string) or unknown object kinds.
    bool writeDictionaryToFile(const EngineDictionary* dict, const std::string& path);
    static bool writeDictionaryToString(const EngineDictionary* dict, std::string& out);

  private:
    FileUtils() = default;
    std::string defaultWritablePath() const;

    mutable std::mutex mutex_;
    std::string writablePath_;
    std::string assetsRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> resolutions_;
    std::unordered_map<std::string, std::string> lookupCache_;
};

} // namespace engine
