/*
 * Reports one analytics event by wrapping a single key and value in a dictionary and handing it to
 * the Umeng helper.
 */
#include "home/dialogs/DialogEvent.h"

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "kit/bridge/OVUmengHelper.h"

void DialogEvent::send(const char* name, std::string_view key, std::string_view value) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    // Without a dictionary the event is dropped silently.
    if (!attributes) return;
    attributes->setObject(engine::EngineString::create(value), key);
    orvantis::OVUmengHelper::event(name, attributes);
}
