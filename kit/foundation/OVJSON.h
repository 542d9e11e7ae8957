#pragma once
// The JSON reader-writer that callers use: one parser and one writer of its
// own; it keeps the error trace of its last failed call.
#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVError.h"
#include "kit/foundation/OVJsonBase.h"
#include "kit/foundation/OVJsonParser.h"
#include "kit/foundation/OVJsonParserInterface.h"
#include "kit/foundation/OVJsonWriter.h"
#include "kit/foundation/OVJsonWriterInterface.h"

namespace orvantis {

class OVJSON : public OVJsonBase, public OVJsonParserInterface, public OVJsonWriterInterface {
  public:
    static OVJSON* create(); // autoreleased, depth limit 512 in both directions
    OVJSON();
    ~OVJSON() override;

    // The top-level dictionary or array, or null; on failure the trace is the parser's.
    engine::EngineObject* objectWithString(const char* text) override;
    // As above; on failure also stores the last error of the trace (null when
    // the trace is empty) through error. Success leaves *error untouched.
    engine::EngineObject* objectWithString(const char* text, OVError** error);

    // The JSON text, or null; on failure the trace is the writer's.
    engine::EngineString* stringWithObject(engine::EngineObject* object) override;
    engine::EngineString* stringWithObject(engine::EngineObject* object, OVError** error);

    bool humanReadable() const override;
    void setHumanReadable(bool on) override;

    // The limit applies to both the parser and the writer.
    void setMaxDepth(unsigned depth);

  private:
    engine::Ref<OVJsonParser> parser_;
    engine::Ref<OVJsonWriter> writer_;
};

} // namespace orvantis
