/*
 * Shows a frame whose name OVLanguageFitString gives for a prefix, and looks it up again when a
 * language-change notification arrives. Creation and the notification handler share one lookup but
 * treat a missing frame differently: creation fails, while the handler leaves the picture as it
 * is.
 */
#include "kit/foundation/OVLanguageFitSprite.h"

#include "engine/base/NotificationCenter.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "kit/foundation/OVLanguageFitString.h"

namespace orvantis {

namespace {

engine::SpriteFrame* frameForPrefix(const char* prefix) {
    OVLanguageFitString* name = OVLanguageFitString::create(prefix);
    const char* text = name ? name->getString() : nullptr;
    // Without a name there is no lookup, and nothing is noted in the inventory.
    if (!text) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(text);
    // Without its frame the picture is simply absent: the art's inventory must hear of it.
    engine::AssetInventory::note(engine::AssetInventory::Kind::Frame, text, frame != nullptr);
    return frame;
}

} // namespace

OVLanguageFitSprite* OVLanguageFitSprite::createWithPrefixFrameName(const char* prefix) {
    return engine::createWith<OVLanguageFitSprite>(
        [prefix](OVLanguageFitSprite* s) { return s->initWithPrefixFrameName(prefix); });
}

bool OVLanguageFitSprite::initWithPrefixFrameName(const char* prefix) {
    engine::SpriteFrame* frame = prefix ? frameForPrefix(prefix) : nullptr;
    if (!frame || !initWithSpriteFrame(frame)) return false;
    // Kept so that languageDidChanged can work out the frame name again.
    prefix_ = engine::EngineString::create(prefix);
    // Registered last, so a failed init adds no observer. The destructor removes it, so that no
    // notification reaches a destroyed sprite.
    engine::NotificationCenter::getInstance()->addObserver(this, &OVLanguageFitSprite::languageDidChanged,
                                                           kLanguageDidChangedNotification);
    return true;
}

OVLanguageFitSprite::~OVLanguageFitSprite() {
    engine::NotificationCenter::getInstance()->removeObserver(this, kLanguageDidChangedNotification);
}

void OVLanguageFitSprite::languageDidChanged(engine::EngineObject*) {
    if (!prefix_) return;
    // A missing frame keeps the one on screen.
    if (engine::SpriteFrame* frame = frameForPrefix(prefix_->getCString())) setSpriteFrame(frame);
}

} // namespace orvantis
