#pragma once
// The player's settings: music, sound effects and local notifications (all on
// at first) and the chosen game language (0 follows the device).
#include "kit/foundation/OVCoding.h"
#include "kit/foundation/OVLanguageType.h"

class AppSetting : public orvantis::OVCoding {
  public:
    static AppSetting* create();
    bool init() { return true; }

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    // A stored language other than 0 also becomes the kit's current language.
    void initWithCoder(orvantis::OVCoder* coder) override;

    bool getIsBackgroundSoundOn() const { return isBackgroundSoundOn_; }
    void setIsBackgroundSoundOn(bool on) { isBackgroundSoundOn_ = on; }
    bool getIsEffectSoundOn() const { return isEffectSoundOn_; }
    void setIsEffectSoundOn(bool on) { isEffectSoundOn_ = on; }
    bool getIsLocalNotificationOn() const { return isLocalNotificationOn_; }
    void setIsLocalNotificationOn(bool on) { isLocalNotificationOn_ = on; }
    orvantis::OVLanguageType getCurrentLanguageType() const { return currentLanguageType_; }
    void setCurrentLanguageType(orvantis::OVLanguageType type) { currentLanguageType_ = type; }

  protected:
    AppSetting() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool isBackgroundSoundOn_ = true;
    bool isEffectSoundOn_ = true;
    bool isLocalNotificationOn_ = true;
    orvantis::OVLanguageType currentLanguageType_ = orvantis::kOVLanguageNone;
};
