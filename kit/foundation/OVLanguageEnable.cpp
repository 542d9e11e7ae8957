/*
 * Turns a version list and a language list into on/off flags. The host installs a function that
 * reports the running version; init calls it and reads the language list only when the version
 * list names that version. Otherwise each language flag keeps its default of true. The installed
 * function is shared by all instances, so it has to be in place before create is called.
 */
#include "kit/foundation/OVLanguageEnable.h"

#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace orvantis {

namespace {

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}

std::function<std::string()>& versionSource() {
    static std::function<std::string()> source;
    return source;
}

// Empty pieces are kept, and empty text gives one empty piece, so the result has at least one
// element. The views point into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        std::size_t at = text.find(sep);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

} // namespace

std::function<std::string()> OVLanguageEnable::installAppVersionSource(std::function<std::string()> source) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    return std::exchange(versionSource(), std::move(source));
}

OVLanguageEnable* OVLanguageEnable::create(engine::EngineString* versions, engine::EngineString* languages) {
    return engine::createWith<OVLanguageEnable>(
        [&](OVLanguageEnable* e) { return e->init(versions, languages); });
}

bool OVLanguageEnable::init(engine::EngineString* versions, engine::EngineString* languages) {
    std::string appVersion;
    {
        std::lock_guard<std::mutex> lock(sourceMutex());
        // Runs under the lock, so the source must not call installAppVersionSource, which takes
        // the same non-recursive mutex.
        if (versionSource()) appVersion = versionSource()();
    }
    if (versions && !appVersion.empty()) {
        for (std::string_view piece : split(versions->getString(), '_'))
            if (!piece.empty() && piece == appVersion) version_ = false;
    }
    if (version_ || !languages) return true;
    for (std::string_view piece : split(languages->getString(), '_')) {
        if (piece.empty()) continue;
        std::vector<std::string_view> fields = split(piece, '-');
        int language = engine::textToInt(fields[0]);
        // "4-0" splits into 4 and 0 and turns Russian off; a bare "4" has no flag and counts as
        // on.
        bool on = fields.size() < 2 || engine::textToInt(fields[1]) != 0;
        switch (language) {
        case 4:
            russian_ = on;
            break;
        case 5:
            vietnamese_ = on;
            break;
        case 6:
            thai_ = on;
            break;
        case 7:
            portuguese_ = on;
            break;
        case 9:
            indonesian_ = on;
            break;
        // Other numbers change nothing. English and Chinese have no case, so they stay on.
        default:
            break;
        }
    }
    return true;
}

} // namespace orvantis
