/*
 * Works out which sprite frame name suits the current language and keeps it in two slots, one for
 * the current language and one for the fall-back. Building from a prefix fills just one slot,
 * depending on whether the frame cache knows the language's own frame. setString overwrites the
 * slots by hand, and getString reads the current slot first.
 */
#include "kit/foundation/OVLanguageFitString.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "kit/foundation/OVLanguageHelper.h"

namespace orvantis {

OVLanguageFitString* OVLanguageFitString::create() {
    return engine::createDefault<OVLanguageFitString>();
}

OVLanguageFitString* OVLanguageFitString::create(const char* prefix) {
    if (!prefix) return nullptr;
    return engine::createWith<OVLanguageFitString>(
        [prefix](OVLanguageFitString* s) { return s->initWithStr(prefix); });
}

bool OVLanguageFitString::initWithStr(const char* prefix) {
    if (!prefix) return false;
    const OVLanguageType language = OVLanguageHelper::getCurrentLanguage();
    current_ =
        engine::EngineString::createWithFormat("%s_%s.png", prefix, OVLanguageHelper::frameSuffix(language));
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(current_->getString())) return true;
    current_.reset();
    const bool chinese =
        language == kOVLanguageChineseSimplified || language == kOVLanguageChineseTraditional;
    // The fall-back name is not looked up in the cache. In Russian, prefix "btn" without a cached
    // "btn_Ru.png" gives "btn_En.png".
    english_ = engine::EngineString::createWithFormat(chinese ? "%s_Zh.png" : "%s_En.png", prefix);
    return true;
}

void OVLanguageFitString::setString(const char* name, OVLanguageType language) {
    engine::EngineString* text = name ? engine::EngineString::create(name) : nullptr;
    if (language == OVLanguageHelper::getCurrentLanguage()) {
        current_ = text;
        // English fills both slots, so its name still serves as the fall-back.
        if (language == kOVLanguageEnglish) english_ = text;
    } else if (language == kOVLanguageEnglish) {
        english_ = text;
    }
}

const char* OVLanguageFitString::getString() const {
    if (current_) return current_->getCString();
    if (english_) return english_->getCString();
    return nullptr;
}

} // namespace orvantis
