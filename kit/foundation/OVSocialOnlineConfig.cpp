/*
 * Moves three advertising texts between the service's reply, the shared record and the user
 * archive. The factory that takes a dictionary fills a fresh record from the reply, updateConfig
 * merges such a record into another, and the two coder methods save and load one. A null field
 * means "not supplied", so the merge and the encoder skip it. The shared record sits in one
 * function-local slot that sharedInstance fills on demand.
 */
#include "kit/foundation/OVSocialOnlineConfig.h"

#include <utility>

#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVNumber.h"

namespace orvantis {

namespace {

// A reply value as text: its own text, an integer's decimal text, "0" when absent.
engine::EngineString* replyText(engine::EngineDictionary* dict, const char* key) {
    engine::EngineObject* value = dict->objectForKey(key);
    if (auto* s = engine::objectCast<engine::EngineString>(value)) return s;
    // Type 4 goes through int64Value so that 5000000000, which does not fit a 32-bit int, keeps
    // its digits; other number types go through intValue.
    if (auto* n = engine::objectCast<OVNumber>(value))
        return engine::EngineString::create(n->valueType() == 4 ? std::to_string(n->int64Value())
                                                                : std::to_string(n->intValue()));
    return engine::EngineString::create("0");
}

engine::Ref<OVSocialOnlineConfig>& sharedSlot() {
    static engine::Ref<OVSocialOnlineConfig> slot;
    return slot;
}

} // namespace

OVSocialOnlineConfig::OVSocialOnlineConfig()
    : interstitialAdConfig_(engine::EngineString::create(kDefaultInterstitialAdConfig)),
      videoAdPriority_(engine::EngineString::create(kDefaultVideoAdPriority)),
      videoAdPlatformEnable_(engine::EngineString::create(kDefaultVideoAdPlatformEnable)) {}

OVSocialOnlineConfig* OVSocialOnlineConfig::create() {
    return engine::createDefault<OVSocialOnlineConfig>();
}

OVSocialOnlineConfig* OVSocialOnlineConfig::create(engine::EngineDictionary* data) {
    return engine::createWith<OVSocialOnlineConfig>([&](OVSocialOnlineConfig* c) {
        // The constructor has just put the defaults in. They are dropped first, otherwise a reply
        // without "configs" would look like one that sent the defaults, and updateConfig would
        // overwrite the kept settings with them.
        c->interstitialAdConfig_ = nullptr;
        c->videoAdPriority_ = nullptr;
        c->videoAdPlatformEnable_ = nullptr;
        engine::EngineDictionary* configs =
            data ? data->objectForKeyAs<engine::EngineDictionary>("configs") : nullptr;
        if (configs) {
            c->interstitialAdConfig_ = replyText(configs, "InterstitialAdConfig");
            c->videoAdPriority_ = replyText(configs, "VideoAdPriority");
            c->videoAdPlatformEnable_ = replyText(configs, "VideoAdPlatformEnable");
        }
        return true;
    });
}

OVSocialOnlineConfig* OVSocialOnlineConfig::sharedInstance() {
    engine::Ref<OVSocialOnlineConfig>& slot = sharedSlot();
    if (!slot) slot = create();
    return slot.get();
}

engine::Ref<OVSocialOnlineConfig>
OVSocialOnlineConfig::installSharedInstance(engine::Ref<OVSocialOnlineConfig> config) {
    // The old record leaves in the returned reference; raw pointers taken from sharedInstance
    // earlier do not keep it alive.
    return std::exchange(sharedSlot(), std::move(config));
}

void OVSocialOnlineConfig::updateConfig(OVSocialOnlineConfig* other) {
    if (!other) return;
    // A key missing from a present "configs" object arrives as the text "0", not as null, so it
    // does replace our value.
    if (other->getInterstitialAdConfig()) interstitialAdConfig_ = other->getInterstitialAdConfig();
    if (other->getVideoAdPriority()) videoAdPriority_ = other->getVideoAdPriority();
    if (other->getVideoAdPlatformEnable()) videoAdPlatformEnable_ = other->getVideoAdPlatformEnable();
}

void OVSocialOnlineConfig::encodeWithCoder(OVCoder* coder) {
    if (!coder) return;
    if (interstitialAdConfig_) coder->encodeStringForKey(interstitialAdConfig_.get(), "interstitialAdConfig");
    if (videoAdPriority_) coder->encodeStringForKey(videoAdPriority_.get(), "VideoAdPriority");
    if (videoAdPlatformEnable_)
        coder->encodeStringForKey(videoAdPlatformEnable_.get(), "videoAdPlatformEnable");
}

void OVSocialOnlineConfig::initWithCoder(OVCoder* coder) {
    if (!coder) return;
    interstitialAdConfig_ = coder->decodeStringForKey("interstitialAdConfig");
    // This archive key starts with a capital, unlike the other two, and must match encodeWithCoder
    // letter for letter or a saved priority would not be found.
    videoAdPriority_ =
        coder->decodeStringForKey("VideoAdPriority", engine::EngineString::create(kDefaultVideoAdPriority));
    videoAdPlatformEnable_ = coder->decodeStringForKey("videoAdPlatformEnable");
}

} // namespace orvantis
