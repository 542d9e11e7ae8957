#pragma once
// Per-version language switches: a version list "v1_v2" and, for the listed
// versions, a language list "4-0_7-1" (language number and flag).
#include <functional>
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVLanguageEnable : public engine::EngineObject {
  public:
    static OVLanguageEnable* create(engine::EngineString* versions, engine::EngineString* languages);
    bool init(engine::EngineString* versions, engine::EngineString* languages);

    // The running app's version as the host reports it ("" without a host).
    // Answers the source it replaced.
    static std::function<std::string()> installAppVersionSource(std::function<std::string()> source);

    // False when the version list names the running version.
    bool getLanguageEnableVersion() const { return version_; }
    bool getLanguageEnableEnglish() const { return english_; }
    bool getLanguageEnableChinese() const { return chinese_; }
    bool getLanguageEnableRussian() const { return russian_; }
    bool getLanguageEnableVietnamese() const { return vietnamese_; }
    bool getLanguageEnableThai() const { return thai_; }
    bool getLanguageEnablePortuguese() const { return portuguese_; }
    bool getLanguageEnableIndonesian() const { return indonesian_; }

  private:
    bool version_ = true;
    bool english_ = true;
    bool chinese_ = true;
    bool russian_ = true;
    bool vietnamese_ = true;
    bool thai_ = true;
    bool portuguese_ = true;
    bool indonesian_ = true;
};

} // namespace orvantis
