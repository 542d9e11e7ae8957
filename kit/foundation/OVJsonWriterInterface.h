#pragma once
// The writing side of the JSON kit.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"

namespace orvantis {

class OVJsonWriterInterface {
  public:
    virtual ~OVJsonWriterInterface() = default;
    // The JSON text (autoreleased), or null on failure.
    virtual engine::EngineString* stringWithObject(engine::EngineObject* object) = 0;
    // Indented output with " : " between names and values; off by default.
    virtual bool humanReadable() const { return humanReadable_; }
    virtual void setHumanReadable(bool on) { humanReadable_ = on; }

  protected:
    bool humanReadable_ = false;
};

} // namespace orvantis
