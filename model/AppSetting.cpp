/*
 * Writes the settings to a coder and reads them back under the same keys. A switch missing from
 * the record reads as on. Loading reaches beyond this object, because an accepted language is also
 * handed to the shared language helper.
 */
#include "model/AppSetting.h"

#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVLanguageHelper.h"

AppSetting* AppSetting::create() {
    return engine::createDefault<AppSetting>();
}

void AppSetting::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeBoolForKey(isBackgroundSoundOn_, "isBackgroundSoundOn");
    coder->encodeBoolForKey(isEffectSoundOn_, "isEffectSoundOn");
    coder->encodeBoolForKey(isLocalNotificationOn_, "isLocalNotificationOn");
    coder->encodeIntForKey(currentLanguageType_, "CurrentLanguageType");
}

void AppSetting::initWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    isBackgroundSoundOn_ = coder->decodeBoolForKey("isBackgroundSoundOn", true);
    isEffectSoundOn_ = coder->decodeBoolForKey("isEffectSoundOn", true);
    isLocalNotificationOn_ = coder->decodeBoolForKey("isLocalNotificationOn", true);
    const int language = coder->decodeIntForKey("CurrentLanguageType", orvantis::kOVLanguageNone);
    // Only the game's languages; anything else follows the device as a new player does.
    if (language >= orvantis::kOVLanguageEnglish && language <= orvantis::kOVLanguageIndonesian) {
        // The cast relies on the range check above, as a stored integer could hold a number
        // outside the game's languages.
        currentLanguageType_ = static_cast<orvantis::OVLanguageType>(language);
        orvantis::OVLanguageHelper::setCurrentLanguage(currentLanguageType_);
    } else {
        // The helper is not called here, so the kit's current language stays as it was.
        currentLanguageType_ = orvantis::kOVLanguageNone;
    }
}
