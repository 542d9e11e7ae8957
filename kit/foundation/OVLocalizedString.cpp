/*
 * Serves texts by key from tables that are reduced to one language when first asked for. Both
 * look-ups take the mutex and go through tableLocked, which returns the cached table or loads the
 * file and picks one text per key. A language change swaps in an empty cache, so the next look-up
 * prepares its table again. Font names are built from the language alone and touch neither cache
 * nor lock.
 */
#include "kit/foundation/OVLocalizedString.h"

#include <new>

#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

namespace {

// An object held only by the returned Ref: nothing goes to the autorelease
// pool, which belongs to the engine thread.
template <class T> engine::Ref<T> makeOwned() {
    engine::Ref<T> ref(new (std::nothrow) T());
    // Drops the reference the object was created with, which leaves the Ref as its only owner.
    if (ref) ref->release();
    return ref;
}

engine::EngineString* textIn(const engine::EngineDictionary* entry, const char* column) {
    return entry->objectForKeyAs<engine::EngineString>(column);
}

} // namespace

OVLocalizedString::OVLocalizedString() : cache_(makeOwned<engine::EngineDictionary>()) {}

OVLocalizedString::~OVLocalizedString() = default;

OVLocalizedString* OVLocalizedString::sharedInstance() {
    // Never freed: the host may ask from its own thread until the process ends.
    static OVLocalizedString* instance = new (std::nothrow) OVLocalizedString();
    return instance;
}

const char* OVLocalizedString::columnFor(int language) {
    switch (language) {
    case kOVLanguageChineseSimplified:
        return "Zh";
    case kOVLanguageChineseTraditional:
        return "Zht";
    case kOVLanguageRussian:
        return "Ru";
    case kOVLanguageVietnamese:
        return "Vi";
    case kOVLanguagePortuguese:
        return "Pt";
    case kOVLanguageGerman:
        return "De";
    default:
        return "En";
    }
}

engine::EngineDictionary* OVLocalizedString::tableLocked(const char* table) {
    // Tables are cached under the name the caller gave, not the resolved path.
    if (auto* prepared = cache_->objectForKeyAs<engine::EngineDictionary>(table)) return prepared;

    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(table);
    // A failed load stores nothing in the cache, so the next look-up tries the file again.
    if (path.empty()) return nullptr;
    engine::Ref<engine::EngineDictionary> file =
        engine::FileUtils::createDictionaryWithContentsOfFileThreadSafe(path);
    if (!file) return nullptr;

    // Read under the lock, so that a language change (which empties the cache
    // under the same lock) can never leave a table of the old language behind.
    const int language = OVLanguageHelper::getCurrentLanguage();
    const char* column = columnFor(language);
    engine::Ref<engine::EngineDictionary> prepared = makeOwned<engine::EngineDictionary>();
    if (!prepared) return nullptr;
    file->forEachUnsafe([&](const engine::DictKey& key, engine::EngineObject* value) {
        auto* entry = engine::objectCast<engine::EngineDictionary>(value);
        // Entries that are not dictionaries of columns are skipped.
        if (!entry) return;
        engine::EngineString* text = textIn(entry, column);
        // Traditional Chinese tries "Zht", then "Zh", then "En"; the other languages go straight
        // from their own column to "En". A key with no text in those columns is left out, and its
        // look-up then counts as missing.
        if (!text && language == kOVLanguageChineseTraditional) text = textIn(entry, "Zh");
        if (!text) text = textIn(entry, "En");
        if (text) prepared->setObject(text, key);
    });
    cache_->setObject(prepared, table);
    return prepared;
}

engine::EngineString* OVLocalizedString::getLocalizedString(const char* key) {
    return getLocalizedString(key, nullptr);
}

engine::EngineString* OVLocalizedString::getLocalizedString(const char* key, const char* table) {
    engine::EngineString* found = nullptr;
    if (key) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (engine::EngineDictionary* prepared = tableLocked(table ? table : kOVLocalizedDefaultPlist))
            found = prepared->objectForKeyAs<engine::EngineString>(key);
    }
    // A null key, an unreadable table and an unknown key all end here, so callers need no null
    // check for them.
    return found ? found : engine::EngineString::create();
}

std::string OVLocalizedString::getLocalizedStringThreadSafe(const char* key, const char* table) {
    if (!key) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    engine::EngineDictionary* prepared = tableLocked(table ? table : kOVLocalizedDefaultPlist);
    if (!prepared) return {};
    auto* text = prepared->objectForKeyAs<engine::EngineString>(key);
    // The copy is made before the lock is released, so it stays valid when another thread empties
    // the cache.
    return text ? text->getString() : std::string();
}

engine::EngineString* OVLocalizedString::getLocalizedFntName(const char* name) {
    // Languages without a case below, Vietnamese for one, use the "en" font. A null name in
    // English gives "_en.fnt".
    const char* suffix = "en";
    switch (OVLanguageHelper::getCurrentLanguage()) {
    case kOVLanguageChineseSimplified:
        suffix = "zh";
        break;
    case kOVLanguageChineseTraditional:
        suffix = "zht";
        break;
    case kOVLanguageRussian:
        suffix = "ru";
        break;
    default:
        break;
    }
    return engine::EngineString::createWithFormat("%s_%s.fnt", name ? name : "", suffix);
}

void OVLocalizedString::releaseCache() {
    if (OVLocalizedString* shared = sharedInstance()) shared->releaseCacheData();
}

void OVLocalizedString::releaseCacheData() {
    // Declared before the lock so that it is destroyed after it: if this is the last reference,
    // the old tables are freed with the mutex already released.
    engine::Ref<engine::EngineDictionary> old;
    std::lock_guard<std::mutex> lock(mutex_);
    old = cache_;
    cache_ = makeOwned<engine::EngineDictionary>();
}

bool OVLocalizedString::isTableCached(std::string_view table) {
    std::lock_guard<std::mutex> lock(mutex_);
    return cache_->containsKey(table);
}

} // namespace orvantis
