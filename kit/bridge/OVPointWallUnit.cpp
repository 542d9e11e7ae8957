/*
 * Writes an offer-wall record to a coder and reads it back by key. The key strings in the two
 * methods must stay the same, or a stored field comes back as null or 0.
 */
#include "kit/bridge/OVPointWallUnit.h"

#include <string_view>

#include "kit/foundation/OVCoder.h"

namespace orvantis {

OVPointWallUnit* OVPointWallUnit::create() {
    return engine::createDefault<OVPointWallUnit>();
}

void OVPointWallUnit::encodeWithCoder(OVCoder* coder) {
    if (!coder) return;
    // The table borrows raw pointers that the members hold for the whole call. A new text field
    // needs a row here and a matching line in initWithCoder.
    const std::pair<std::string_view, engine::EngineString*> texts[] = {
        {"appID", appID_.get()},
        {"appBundleID", appBundleID_.get()},
        {"appUrlScheme", appUrlScheme_.get()},
        {"appNameEn", appNameEn_.get()},
        {"appNameZh", appNameZh_.get()},
        {"appDescriptionEn", appDescriptionEn_.get()},
        {"appDescriptionZh", appDescriptionZh_.get()},
        {"iconUrl", iconUrl_.get()},
    };
    for (const auto& [key, value] : texts)
        if (value) coder->encodeStringForKey(value, key);
    coder->encodeFloatForKey(points_, "points");
}

// With a null coder the record keeps its present values; otherwise each field is overwritten, so
// nothing from before the call survives.
void OVPointWallUnit::initWithCoder(OVCoder* coder) {
    if (!coder) return;
    appID_ = coder->decodeStringForKey("appID");
    appBundleID_ = coder->decodeStringForKey("appBundleID");
    appUrlScheme_ = coder->decodeStringForKey("appUrlScheme");
    appNameEn_ = coder->decodeStringForKey("appNameEn");
    appNameZh_ = coder->decodeStringForKey("appNameZh");
    appDescriptionEn_ = coder->decodeStringForKey("appDescriptionEn");
    appDescriptionZh_ = coder->decodeStringForKey("appDescriptionZh");
    iconUrl_ = coder->decodeStringForKey("iconUrl");
    points_ = coder->decodeFloatForKey("points", 0.0f);
}

} // namespace orvantis
