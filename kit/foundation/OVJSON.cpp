/*
 * Forwards each call to a parser or a writer of its own and, when that returns null, takes over
 * the helper's error trace. A success leaves the trace of an earlier failure in place, so the
 * returned pointer, not the trace, tells whether a call worked.
 */
#include "kit/foundation/OVJSON.h"

namespace orvantis {

OVJSON::OVJSON() : parser_(OVJsonParser::create()), writer_(OVJsonWriter::create()) {}
OVJSON::~OVJSON() = default;

OVJSON* OVJSON::create() {
    return engine::createWith<OVJSON>([](OVJSON* j) { return j->parser_ && j->writer_; });
}

engine::EngineObject* OVJSON::objectWithString(const char* text) {
    engine::EngineObject* result = parser_->objectWithString(text);
    if (!result) setErrorTrace(parser_->errorTrace());
    return result;
}

engine::EngineObject* OVJSON::objectWithString(const char* text, OVError** error) {
    engine::EngineObject* result = objectWithString(text);
    if (!result && error) *error = lastError();
    return result;
}

engine::EngineString* OVJSON::stringWithObject(engine::EngineObject* object) {
    engine::EngineString* result = writer_->stringWithObject(object);
    if (!result) setErrorTrace(writer_->errorTrace());
    return result;
}

engine::EngineString* OVJSON::stringWithObject(engine::EngineObject* object, OVError** error) {
    engine::EngineString* result = stringWithObject(object);
    if (!result && error) *error = lastError();
    return result;
}

bool OVJSON::humanReadable() const {
    return writer_->humanReadable();
}
void OVJSON::setHumanReadable(bool on) {
    writer_->setHumanReadable(on);
}

// Hides the base method, which is not virtual: a call through an OVJsonBase pointer would leave
// the limits of the parser and the writer unchanged.
void OVJSON::setMaxDepth(unsigned depth) {
    OVJsonBase::setMaxDepth(depth);
    parser_->setMaxDepth(depth);
    writer_->setMaxDepth(depth);
}

} // namespace orvantis
