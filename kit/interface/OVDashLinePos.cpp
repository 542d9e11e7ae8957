/*
 * Turns a comma-separated text into three integers, filled in by position, and makes an object
 * only when there is a part to read.
 */
#include "kit/interface/OVDashLinePos.h"

#include "engine/base/EngineArray.h"
#include "engine/base/EngineString.h"
#include "kit/foundation/OVStringUtil.h"

using namespace engine;

namespace orvantis {

OVDashLinePos* OVDashLinePos::create(const char* text) {
    return createWith<OVDashLinePos>([&](OVDashLinePos* p) { return p->init(text); });
}

bool OVDashLinePos::init(const char* text) {
    if (!text || !*text) return false;
    EngineArray* parts = OVStringUtil::componentsSeparatedByString(EngineString::create(text), ",");
    if (!parts || parts->count() == 0) return false;
    // The order here is the order of the parts: "3,5" gives row 3, col 5 and direction 0, and a
    // fourth part is ignored.
    int* fields[] = {&row_, &col_, &direction_};
    for (std::size_t i = 0; i < 3 && i < parts->count(); ++i) {
        if (auto* part = parts->objectAtIndexAs<EngineString>(i)) *fields[i] = part->intValue();
    }
    return true;
}

} // namespace orvantis
