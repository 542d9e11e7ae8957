/*
 * Builds the shared pieces of the reward dialogs: captions, video button faces and coin curves,
 * along with the analytics and gold-change messages. The functions hold no state; the sprite
 * builders return null when a needed piece is missing, and videoButtonFace passes on a null from
 * captionSprite.
 */
#include "rewards/RewardPieces.h"

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/interface/LayerAlertBase.h"

// Tries the language-fitted sprite first and only then asks for a plain frame by the fitted name.
// A null prefix, or no name, gives null.
engine::Sprite* RewardPieces::captionSprite(const char* prefix) {
    if (!prefix) return nullptr;
    if (auto* fitted = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(prefix)) return fitted;
    orvantis::OVLanguageFitString* name = orvantis::OVLanguageFitString::create(prefix);
    const char* frame = name ? name->getString() : nullptr;
    return frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
}

engine::Sprite* RewardPieces::videoButtonFace(const char* captionPrefix, float gap, float captionDrop,
                                              float rowDrop, std::optional<engine::Color3B> tint) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(kButtonBackgroundFrame);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kVideoIconFrame);
    engine::Sprite* caption = captionSprite(captionPrefix);
    engine::Node* row = engine::Node::create();
    if (!face || !icon || !caption || !row) return nullptr;
    face->setCascadeOpacityEnabled(true);
    row->setCascadeOpacityEnabled(true);
    icon->setCascadeOpacityEnabled(true);
    caption->setCascadeOpacityEnabled(true);

    const engine::Size iconSize = icon->getContentSize();
    const engine::Size captionSize = caption->getContentSize();
    // With a 50 x 40 icon, a gap of 10 and a caption 100 wide, the row is 160 x 40 and the caption
    // starts at x = 60.
    row->setContentSize({iconSize.width + gap + captionSize.width, iconSize.height});
    row->setAnchorPoint({0.5f, 0.5f});
    const engine::Size faceSize = face->getContentSize();
    row->setPosition(faceSize.width / 2, faceSize.height / 2 - rowDrop);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(0, iconSize.height / 2);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(iconSize.width + gap, iconSize.height / 2 - captionDrop);
    row->addChild(icon);
    row->addChild(caption);
    face->addChild(row, 1);
    if (tint) {
        face->setColor(*tint);
        icon->setColor(*tint);
        caption->setColor(*tint);
    }
    return face;
}

// From (0, 0) to (400, 300) the quarter is 100, so the control points are (100, 300) and (300,
// 300). For a leftward flight the quarter is negative and the curve is mirrored.
engine::BezierConfig RewardPieces::coinPath(engine::Vec2 from, engine::Vec2 to) {
    const float quarter = (to.x - from.x) / 4;
    return {to, {from.x + quarter, to.y}, {to.x - quarter, to.y}};
}

// Scales the very node it is given, so the normal state needs a separate face. Null passes
// through.
engine::Node* RewardPieces::pressed(engine::Node* face) {
    if (face) face->setScale(orvantis::LayerAlertBase::kPressedScale);
    return face;
}

// The name serves both as the event and as the key of its one attribute.
void RewardPieces::report(const char* name, const char* value) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(value), name);
    orvantis::OVUmengHelper::event(name, attributes);
}

void RewardPieces::postGoldChanged() {
    engine::NotificationCenter::getInstance()->postNotification(kNotificationGoldNumChanged);
}
