/*
 * Collects errors and counts nesting for the JSON classes. The trace array is made at the first
 * error, so a successful read or write allocates none.
 */
#include "kit/foundation/OVJsonBase.h"

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVError.h"

namespace orvantis {

OVError* OVJsonBase::lastError() const {
    return errorTrace_
               ? errorTrace_->lastObject() ? engine::objectCast<OVError>(errorTrace_->lastObject()) : nullptr
               : nullptr;
}

void OVJsonBase::addErrorWithCode(int code, std::string_view message) {
    engine::EngineDictionary* info = engine::EngineDictionary::create();
    info->setObject(engine::EngineString::create(message), OVLocalizedDescriptionKey);
    if (!errorTrace_) errorTrace_.reset(engine::EngineArray::create());
    errorTrace_->addObject(OVError::create(OVJsonErrorDomain, code, info));
}

bool OVJsonBase::enterContainer() {
    ++depth_;
    // With a limit of 512 the 512th nested container passes and the 513th fails. The raised depth_
    // is not taken back on failure.
    if ((maxDepth_ != 0 && unsigned(depth_) > maxDepth_) || unsigned(depth_) > kHardMaxDepth) {
        addErrorWithCode(7, "Nested too deep");
        return false;
    }
    return true;
}

} // namespace orvantis
