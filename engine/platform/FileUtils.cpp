/*
 * Resolves names against the assets root, search paths and resolution folders, and builds file
 * reading and plist parsing on top. Hits are kept in lookupCache_, which is cleared by each change
 * to the root, paths or folders and by each finished write or removal. The instance's mutex_
 * guards settings and cache, while a separate static mutex guards creating and destroying the
 * instance. mutex_ is not recursive, so a method that holds it must not call one that locks it.
 * Writes take their path as given and do not search.
 */
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/platform/Plist.h"

namespace engine {

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

std::string withSlash(std::string path) {
    // Folders are stored with their slash so that look-ups can join them by plain concatenation.
    // "" stays "", which means no extra folder or, for a setting, the default.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

std::string envOr(const char* name) {
    const char* v = std::getenv(name);
    // Unset and set-but-empty both give "", so callers test for empty only.
    return v ? std::string(v) : std::string();
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links: a link to a file counts, a folder or a dangling link does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readWholeFile(const std::string& path, std::string& out) {
    out.clear();
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n = 0;
    bool ok = true;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, n);
    // fread returns 0 both at the end and on an error, and ferror tells them apart. An empty file
    // is therefore a success with empty output, while a partial read is thrown away.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

std::mutex& instanceMutex() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static std::mutex m;
    return m;
}

} // namespace

// Loader threads may be the first to ask.
FileUtils* FileUtils::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new FileUtils());
    return slot.get();
}

void FileUtils::destroyInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex());
    instanceSlot().reset();
}

std::string FileUtils::defaultWritablePath() const {
    std::string dir = envOr("BRILLAMOND_WRITABLE_DIR");
    if (!dir.empty()) return withSlash(dir);
    std::string xdg = envOr("XDG_DATA_HOME");
    // Relative XDG values are invalid by the base-directory rules and are ignored.
    if (!xdg.empty() && xdg.front() == '/') return withSlash(xdg) + "brillamond/";
    std::string home = envOr("HOME");
    if (home.empty()) home = ".";
    // HOME=/home/u gives "/home/u/.local/share/brillamond/"; without HOME the folder hangs from
    // the current directory.
    return withSlash(home) + ".local/share/brillamond/";
}

std::string FileUtils::getWritablePath() {
    std::string path;
    {
        // The lock covers only the choice of path; the disk work runs outside it. The folder is
        // created on each call, so one deleted during the run comes back. On failure the path is
        // still returned, and the caller notices when its write fails.
        std::lock_guard<std::mutex> lock(mutex_);
        path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    }
    if (!createDirectory(path))
        std::fprintf(stderr, "FileUtils: cannot create writable folder %s\n", path.c_str());
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = withSlash(path);
}

std::string FileUtils::getAssetsRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!assetsRoot_.empty()) return assetsRoot_;
    std::string env = envOr("BRILLAMOND_ASSETS_DIR");
    if (!env.empty()) return withSlash(env);
    return "assets/";
}

void FileUtils::setAssetsRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    assetsRoot_ = withSlash(path);
    // Cached paths were built from the old root and would otherwise keep being returned.
    lookupCache_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const auto& p : paths)
        searchPaths_.push_back(withSlash(p));
    lookupCache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string p = withSlash(path);
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
    lookupCache_.clear();
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolutions_.clear();
    for (const auto& f : folders)
        resolutions_.push_back(withSlash(f));
    lookupCache_.clear();
}

void FileUtils::addSearchResolutionsOrder(const std::string& folder, bool front) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string f = withSlash(folder);
    if (front)
        resolutions_.insert(resolutions_.begin(), f);
    else
        resolutions_.push_back(f);
    lookupCache_.clear();
}

bool FileUtils::isAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    // Returned without a look at the disk, which is why isFileExist tests absolute paths itself.
    if (isAbsolutePath(name)) return name;
    // Fetched before the lock below, because getAssetsRoot takes the same mutex and locking it
    // twice on one thread would hang.
    std::string root = getAssetsRoot();
    std::lock_guard<std::mutex> lock(mutex_);
    auto hit = lookupCache_.find(name);
    if (hit != lookupCache_.end()) return hit->second;

    // With root "assets/", search path "img/" and folder "hd/", "a.png" is tried as
    // assets/img/hd/a.png, assets/img/a.png, assets/hd/a.png and assets/a.png. The first regular
    // file wins, so list order is priority.
    std::vector<std::string> bases;
    for (const auto& p : searchPaths_)
        bases.push_back(isAbsolutePath(p) ? p : root + p);
    // A search path of "" already equals the root; it then keeps its place in the order and the
    // root is not added again.
    if (std::find(bases.begin(), bases.end(), root) == bases.end()) bases.push_back(root);
    std::vector<std::string> folders = resolutions_;
    if (folders.empty() || !folders.back().empty()) folders.emplace_back();

    for (const auto& base : bases) {
        for (const auto& folder : folders) {
            std::string candidate = base + folder + name;
            if (isRegularFile(candidate)) {
                // Only hits are cached: a file written later must still be found.
                lookupCache_.emplace(name, candidate);
                return candidate;
            }
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) {
    if (path.empty()) return false;
    if (isAbsolutePath(path)) return isRegularFile(path);
    return !fullPathForFilename(path).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FileUtils::getStringFromFile(const std::string& path) {
    std::string out;
    // An unresolved name arrives as "" and is refused, so missing, unreadable and empty files all
    // look the same to the caller.
    readWholeFile(fullPathForFilename(path), out);
    return out;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& path) {
    std::string text = getStringFromFile(path);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

bool FileUtils::writeStringToFile(std::string_view data, const std::string& path) {
    if (path.empty()) return false;
    // The temporary file sits beside the target, so the rename stays within one folder and
    // replaces the old file in one step. A failed write leaves the old contents in place.
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // A full disk may show up only at flush or close, so both results count. "ok" stands last in
    // each test so that fclose runs even after an earlier failure.
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    {
        // A new file can take precedence over a cached hit: once assets/img/a.png is written, a
        // cached assets/a.png may be the wrong answer.
        std::lock_guard<std::mutex> lock(mutex_);
        lookupCache_.clear();
    }
    return ok;
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) {
    return writeStringToFile(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), path);
}

bool FileUtils::removeFile(const std::string& path) {
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
    bool ok = !full.empty() && std::remove(full.c_str()) == 0;
    std::lock_guard<std::mutex> lock(mutex_);
    lookupCache_.clear();
    return ok;
}

bool FileUtils::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The presence of the folder decides, not ec or the return value, since create_directories
    // returns false when the folder was already there.
    return isDirectoryExist(path);
}

EngineDictionary* FileUtils::createDictionaryWithContentsOfFile(const std::string& path) {
    std::string text;
    if (!readWholeFile(fullPathForFilename(path), text)) return nullptr;
    return createDictionaryWithContentsOfString(text);
}

EngineDictionary* FileUtils::createDictionaryWithContentsOfData(const std::vector<std::uint8_t>& data) {
    return createDictionaryWithContentsOfString(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

EngineDictionary* FileUtils::createDictionaryWithContentsOfString(std::string_view text) {
    Ref<EngineDictionary> dict = plist::parse(text);
    if (!dict) return nullptr;
    // The local Ref drops its reference on return. The extra retain, handed to the autorelease
    // pool, keeps the object alive for the caller until the pool drains.
    dict->retain();
    dict->autorelease();
    return dict.get();
}

Ref<EngineDictionary> FileUtils::createDictionaryWithContentsOfFileThreadSafe(const std::string& path) {
    std::string full = isAbsolutePath(path) ? path : getInstance()->fullPathForFilename(path);
    std::string text;
    if (!readWholeFile(full, text)) return {};
    return plist::parse(text);
}

Ref<EngineDictionary> FileUtils::parsePlist(std::string_view text) {
    return plist::parse(text);
}

bool FileUtils::writeDictionaryToFile(const EngineDictionary* dict, const std::string& path) {
    std::string text;
    // The text is complete before a file is opened, so a dictionary that cannot be written leaves
    // the existing file untouched.
    if (!writeDictionaryToString(dict, text)) return false;
    return writeStringToFile(text, path);
}

bool FileUtils::writeDictionaryToString(const EngineDictionary* dict, std::string& out) {
    return plist::write(dict, out);
}

} // namespace engine
