#pragma once
// A sprite showing the current language's frame of a prefix, which swaps its
// frame on "kLanguageDidChangedNotification".
#include "engine/base/EngineString.h"
#include "engine/nodes/Sprite.h"

namespace orvantis {

inline constexpr const char* kLanguageDidChangedNotification = "kLanguageDidChangedNotification";

class OVLanguageFitSprite : public engine::Sprite {
  public:
    // Null when no frame exists for the prefix in the current language or its fall-back.
    static OVLanguageFitSprite* createWithPrefixFrameName(const char* prefix);
    virtual bool initWithPrefixFrameName(const char* prefix);
    ~OVLanguageFitSprite() override;

    void languageDidChanged(engine::EngineObject* object);
    const engine::EngineString* getPrefix() const { return prefix_.get(); }

  private:
    engine::Ref<engine::EngineString> prefix_;
};

} // namespace orvantis
