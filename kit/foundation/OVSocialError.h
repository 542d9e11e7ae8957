/*
 * Holds one int code and an optional text; a fresh object has code 0 and a null message, which
 * readers must expect.
 */
#pragma once
// An error of the online-configuration exchange: a code and a message.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVSocialError : public engine::EngineObject {
  public:
    static OVSocialError* create();
    static OVSocialError* create(int code, const char* message);
    bool init() { return true; }

    void setCode(int code) { code_ = code; }
    int getCode() const { return code_; }
    // Makes a new string object from the text; null clears the message, after which getErrMsg
    // answers null.
    void setErrMsg(const char* message) {
        message_ = message ? engine::EngineString::create(message) : nullptr;
    }
    engine::EngineString* getErrMsg() const { return message_.get(); }

  private:
    int code_ = 0;
    engine::Ref<engine::EngineString> message_;
};

} // namespace orvantis
