#pragma once
// What went wrong in the JSON reader or writer: a code, a domain text and an
// optional info dictionary holding the human-readable texts.
#include <string>
#include <string_view>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

inline constexpr const char* OVErrorDomainDefault = "OVErrorDomainDefault";
inline constexpr const char* OVJsonErrorDomain = "OVJsonErrorDomain";
inline constexpr const char* OVLocalizedDescriptionKey = "OVLocalizedDescriptionKey";
inline constexpr const char* OVLocalizedFailureReasonErrorKey = "OVLocalizedFailureReasonErrorKey";

class OVError : public engine::EngineObject {
  public:
    // Code 0, domain OVErrorDomainDefault, no info (autoreleased).
    static OVError* create();
    // Copies the domain, retains info (may be null). Autoreleased.
    static OVError* create(std::string_view domain, int code, engine::EngineDictionary* info);

    OVError();
    ~OVError() override;

    int code() const { return code_; }
    const std::string& domain() const { return domain_; }
    engine::EngineDictionary* userInfo() const { return info_.get(); }
    // The EngineString under OVLocalizedDescriptionKey / OVLocalizedFailureReasonErrorKey, else null.
    engine::EngineString* localizedDescription() const;
    engine::EngineString* localizedFailureReason() const;

  private:
    int code_ = 0;
    std::string domain_;
    engine::Ref<engine::EngineDictionary> info_;
};

} // namespace orvantis
