/*
 * Centres a loading picture on a given face and keeps it turning; the caller gets the same face
 * back, so the call can wrap the face's creation.
 */
#include "rewards/LoadingSpinner.h"

#include "engine/actions/Repeat.h"
#include "engine/actions/RotateTo.h"
#include "engine/nodes/Sprite.h"

engine::Node* LoadingSpinner::addTo(engine::Node* face) {
    engine::Sprite* loading = engine::Sprite::createWithSpriteFrameName(kFrame);
    if (!face || !loading) return nullptr;
    const engine::Size size = face->getContentSize();
    loading->setPosition(size.width / 2, size.height / 2);
    loading->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnDuration, 360)));
    face->addChild(loading);
    return face;
}
