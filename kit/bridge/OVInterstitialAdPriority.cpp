/*
 * Turns a priority text into one number for each of two ad platforms, which callers then read
 * through the getters.
 */
#include "kit/bridge/OVInterstitialAdPriority.h"

#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVVideoAdPriority.h"

namespace orvantis {

OVInterstitialAdPriority* OVInterstitialAdPriority::create(engine::EngineString* priority) {
    return engine::createWith<OVInterstitialAdPriority>([&](OVInterstitialAdPriority* p) {
        p->parsePriority(priority);
        return true;
    });
}

void OVInterstitialAdPriority::parsePriority(engine::EngineString* text) {
    if (!text) return;
    for (const auto& f : OVParseAdPriorityItems(text->getString())) {
        // Item "1-5" gives AdMob 5 and a bare "1" gives 0; a later item for the same platform
        // overwrites the earlier one.
        const int priority = f.size() > 1 ? f[1] : 0;
        if (f[0] == kOVAdInterstitialPlatformAdmob)
            admobPriority_ = priority;
        else if (f[0] == kOVAdInterstitialPlatformFacebook)
            facebookPriority_ = priority;
    }
}

} // namespace orvantis
