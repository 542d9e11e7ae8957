#pragma once
// The text of a well-formed archive file around the given plain text, for fuzz targets that
// hand their input to the coder and the records instead of to the cipher layer.
#include <string>
#include <string_view>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVEncryptRC4.h"
#include "kit/foundation/OVKeyedArchiver.h"

namespace fuzzing {

inline std::string wrappedArchive(std::string_view plain, engine::EngineString* key) {
    engine::EngineDictionary* file = engine::EngineDictionary::create();
    file->setObject(orvantis::OVEncryptRC4::encrypt(engine::EngineString::create(plain), key),
                    orvantis::kOVKeyedArchiverKey);
    std::string xml;
    engine::FileUtils::writeDictionaryToString(file, xml);
    return xml;
}

} // namespace fuzzing
