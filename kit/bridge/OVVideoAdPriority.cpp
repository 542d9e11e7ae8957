/*
 * Turns two compact texts into per-network settings. create() feeds the first to parsePriority()
 * and the second to parsePlatformEnable(); both split their text with OVParseAdPriorityItems(),
 * and network() picks the record that an item's first field selects. A network that a text does
 * not name keeps what it had, which in a new object is priority 0, 0 plays and enabled.
 */
#include "kit/bridge/OVVideoAdPriority.h"

#include "kit/bridge/OVVideoAdCallback.h"

namespace orvantis {

namespace {

// The pieces are views into text, so its buffer must outlive them.
std::vector<std::string_view> splitDroppingEmpty(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(sep, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

} // namespace

std::vector<std::vector<int>> OVParseAdPriorityItems(std::string_view text) {
    std::vector<std::vector<int>> items;
    for (std::string_view piece : splitDroppingEmpty(text, '_')) {
        std::vector<int> fields;
        // Dropping empty fields moves later ones left: "5--3" gives {5, 3}, so the 3 is read as
        // the priority.
        for (std::string_view field : splitDroppingEmpty(piece, '-'))
            fields.push_back(engine::textToInt(field));
        // Keeping only non-empty items lets both parsers read f[0] unchecked.
        if (!fields.empty()) items.push_back(std::move(fields));
    }
    return items;
}

OVVideoAdPriority* OVVideoAdPriority::create(engine::EngineString* priority,
                                             engine::EngineString* platformEnable) {
    return engine::createWith<OVVideoAdPriority>([&](OVVideoAdPriority* p) {
        p->parsePriority(priority);
        p->parsePlatformEnable(platformEnable);
        return true;
    });
}

OVVideoAdPriority::Network* OVVideoAdPriority::network(int platform) {
    switch (platform) {
    case kOVVideoAdsPlatformAdmob:
        return &admob_;
    case kOVVideoAdsPlatformFacebook:
        return &facebook_;
    case kOVVideoAdsPlatformVungle:
        return &vungle_;
    case kOVVideoAdsPlatformUnity:
        return &unity_;
    default:
        return nullptr;
    }
}

void OVVideoAdPriority::parsePriority(engine::EngineString* text) {
    if (!text) return;
    for (const auto& f : OVParseAdPriorityItems(text->getString())) {
        if (Network* n = network(f[0])) {
            // A missing field writes 0 over an earlier value: "5-2-10_5-3" leaves Admob with
            // priority 3 and 0 plays.
            n->priority = f.size() > 1 ? f[1] : 0;
            n->playTimes = f.size() > 2 ? f[2] : 0;
        }
    }
}

void OVVideoAdPriority::parsePlatformEnable(engine::EngineString* text) {
    if (!text) return;
    for (const auto& f : OVParseAdPriorityItems(text->getString())) {
        if (Network* n = network(f[0])) n->enabled = f.size() > 1 && f[1] != 0;
    }
}

} // namespace orvantis
