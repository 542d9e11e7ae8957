/*
 * Finds the file name to load for the current language by putting a suffix before the extension
 * and asking the file system whether the result exists. The suffixes live in a dictionary keyed by
 * language number, filled at init and open to change afterwards. Look-ups go from the language's
 * own file to the English one and then to the plain name.
 */
#include "kit/foundation/OVLocalizedFile.h"

#include <string>

#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

OVLocalizedFile* OVLocalizedFile::sharedInstance() {
    static engine::Ref<OVLocalizedFile> shared(engine::createDefault<OVLocalizedFile>());
    return shared.get();
}

bool OVLocalizedFile::init() {
    suffixes_ = engine::EngineDictionary::create();
    suffixes_->setObject(engine::EngineString::create("_zh"), kOVLanguageChineseSimplified);
    suffixes_->setObject(engine::EngineString::create("_zht"), kOVLanguageChineseTraditional);
    suffixes_->setObject(engine::EngineString::create("_ru"), kOVLanguageRussian);
    suffixes_->setObject(engine::EngineString::create("_en"), kOVLanguageEnglish);
    return true;
}

void OVLocalizedFile::setSuffixForLanguage(const char* suffix, OVLanguageType language) {
    if (suffix) suffixes_->setObject(engine::EngineString::create(suffix), static_cast<int>(language));
}

engine::EngineString* OVLocalizedFile::getSuffix(OVLanguageType language) const {
    return suffixes_->objectForKeyAs<engine::EngineString>(static_cast<int>(language));
}

std::string OVLocalizedFile::insertSuffix(const std::string& name, const std::string& suffix) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name + suffix;
    std::string extension = name.substr(dot + 1);
    // With "_ru", "map.pvr.ccz" has its last dot at 7 and the one before at 3, giving
    // "map_ru.pvr.ccz". A name with a single dot, such as "map.gz", gives "map_ru.gz".
    if ((extension == "ccz" || extension == "gz") && dot > 0) {
        std::size_t before = name.rfind('.', dot - 1);
        if (before != std::string::npos) dot = before;
    }
    return name.substr(0, dot) + suffix + name.substr(dot);
}

engine::EngineString* OVLocalizedFile::getLocalizedFile(const char* name) const {
    if (!name) return nullptr;
    const std::string file = name;
    const OVLanguageType language = OVLanguageHelper::getCurrentLanguage();
    engine::EngineString* own = getSuffix(language);
    // A language without a suffix gets the name unchanged, with no try for English. So does a name
    // that already contains the suffix, which keeps "bg_ru.png" from being suffixed twice.
    if (!own || own->length() == 0 || file.find(own->getString()) != std::string::npos)
        return engine::EngineString::create(file);

    std::string localized = insertSuffix(file, own->getString());
    std::string english;
    if (language != kOVLanguageEnglish) {
        engine::EngineString* en = getSuffix(kOVLanguageEnglish);
        // This stays empty when English is the current language or has no suffix, and the second
        // file check is then skipped.
        if (en && en->length() > 0) english = insertSuffix(file, en->getString());
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(localized)) return engine::EngineString::create(localized);
    if (!english.empty() && files->isFileExist(english)) return engine::EngineString::create(english);
    // The plain name is returned without checking that it exists.
    return engine::EngineString::create(file);
}

} // namespace orvantis
