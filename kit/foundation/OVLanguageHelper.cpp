/*
 * Holds the game language in one atomic value and chooses it on the first read. That choice runs
 * from a locale text, given by an installed source or the engine, through a lower-case code to a
 * language. Later reads return the stored value until it is set or reset, and both of those also
 * empty the localized-string cache. The installed sources sit behind a mutex of their own.
 */
#include "kit/foundation/OVLanguageHelper.h"

#include <atomic>
#include <cctype>
#include <mutex>
#include <utility>

#include "engine/core/Application.h"
#include "kit/foundation/OVLocalizedString.h"

namespace orvantis {

namespace {

std::atomic<int> g_language{kOVLanguageNone};

// The mutex guards both functions, which may be replaced while another thread is choosing the
// language.
struct Sources {
    std::mutex mutex;
    std::function<std::string()> device;
    std::function<bool()> traditional;
};

Sources& sources() {
    static Sources s;
    return s;
}

struct SuffixRow {
    const char* own;
    const char* fallback;
};

// Languages 1..9: frame suffix and fall-back frame suffix.
constexpr SuffixRow kSuffixes[] = {
    {"En", "En"}, {"Zh_si", "Zh"}, {"Zh_tr", "Zh"}, {"Ru", "En"}, {"Vi", "En"},
    {"En", "En"}, {"Pt", "En"},    {"De", "En"},    {"En", "En"},
};

// Language 1 reads row 0 and language 9 row 8; values such as 0 or 10 get the English row instead
// of reading past the table.
const SuffixRow& rowOf(int language) {
    static constexpr SuffixRow other{"En", "En"};
    return language >= 1 && language <= 9 ? kSuffixes[language - 1] : other;
}

} // namespace

std::string OVLanguageHelper::languageCodeOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // The first character that is not a letter ends the code, so "pt_BR.UTF-8" gives "pt". The
        // cast is needed because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") return {};
    return code;
}

std::string OVLanguageHelper::getDeviceLanguageCode() {
    std::function<std::string()> device;
    {
        // Only the copy is made under the lock. The source is called after it is released, so a
        // source that installs another one does not deadlock.
        std::lock_guard<std::mutex> lock(sources().mutex);
        device = sources().device;
    }
    if (device) {
        std::string code = languageCodeOfLocale(device());
        return code.empty() ? "en" : code;
    }
    // The device's language as the engine reports it (on the desktop, from the locale).
    std::string code = languageCodeOfLocale(engine::Application::getCurrentLanguageCode());
    return code.empty() ? "en" : code;
}

OVLanguageType OVLanguageHelper::languageForDeviceCode(std::string_view code) {
    if (code == "zh") {
        std::function<bool()> traditional;
        {
            std::lock_guard<std::mutex> lock(sources().mutex);
            traditional = sources().traditional;
        }
        // Without an installed source, "zh" means simplified Chinese.
        return traditional && traditional() ? kOVLanguageChineseTraditional : kOVLanguageChineseSimplified;
    }
    if (code == "ru") return kOVLanguageRussian;
    if (code == "vi") return kOVLanguageVietnamese;
    if (code == "pt") return kOVLanguagePortuguese;
    if (code == "de") return kOVLanguageGerman;
    return kOVLanguageEnglish;
}

OVLanguageType OVLanguageHelper::getCurrentLanguage() {
    int current = g_language.load();
    if (current != kOVLanguageNone) return static_cast<OVLanguageType>(current);
    // Any first caller computes the same answer; only the first store wins.
    int chosen = languageForDeviceCode(getDeviceLanguageCode());
    int expected = kOVLanguageNone;
    // When another thread has stored first, the exchange fails and puts that thread's value in
    // expected, so all callers agree.
    if (!g_language.compare_exchange_strong(expected, chosen)) chosen = expected;
    return static_cast<OVLanguageType>(chosen);
}

void OVLanguageHelper::setCurrentLanguage(OVLanguageType language) {
    // The new language is stored before the cache is emptied, so a table prepared after the
    // emptying reads the new one. Setting the same value again keeps the cache.
    if (g_language.exchange(language) == language) return;
    OVLocalizedString::releaseCache();
}

std::function<std::string()>
OVLanguageHelper::installDeviceLanguageSource(std::function<std::string()> source) {
    std::lock_guard<std::mutex> lock(sources().mutex);
    return std::exchange(sources().device, std::move(source));
}

std::function<bool()> OVLanguageHelper::installTraditionalChineseSource(std::function<bool()> source) {
    std::lock_guard<std::mutex> lock(sources().mutex);
    return std::exchange(sources().traditional, std::move(source));
}

const char* OVLanguageHelper::frameSuffix(int language) {
    return rowOf(language).own;
}

const char* OVLanguageHelper::fallbackFrameSuffix(int language) {
    return rowOf(language).fallback;
}

void OVLanguageHelper::resetForTesting() {
    g_language.store(kOVLanguageNone);
    OVLocalizedString::releaseCache();
}

} // namespace orvantis
