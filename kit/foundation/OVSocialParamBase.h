#pragma once
// The parameters of one online-service request: its type and its JSON.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

// Request types of the online service.
enum OVSocialRequestType { kOVSocialRequestTypeOnlineConfig = 50010 };

class OVSocialParamBase : public engine::EngineObject {
  public:
    virtual int getType() const { return type_; }
    // The request JSON (autoreleased), or null when it cannot be written.
    virtual engine::EngineString* getRequestString() = 0;

  protected:
    explicit OVSocialParamBase(int type) : type_(type) {}

  private:
    int type_;
};

} // namespace orvantis
