/*
 * Turns an armature name into a node that draws either sprite frames or a placeholder. init looks
 * the name up and settles whether there are frames to draw, so the armature's file has to be
 * loaded before the node is made. After that, update hands frame time to the animation player, and
 * draw asks the player for a frame name and looks it up in the frame cache on each call.
 */
#include "engine/nodes/Armature.h"

#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/Placeholder.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace engine {

Armature* Armature::create(const std::string& name) {
    return createWith<Armature>([&](Armature* a) { return a->init(name); });
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    armatureName_ = name;
    const ArmatureInfo* info = ArmatureDataManager::getInstance()->getArmatureInfo(name);
    known_ = info != nullptr;
    AssetInventory::note(AssetInventory::Kind::Armature, name, known_);
    animation_ = ArmatureAnimation::create(info);
    placeholder_ = Texture2D::createPlaceholder(name.empty() ? std::string("armature") : name);
    if (!animation_ || !placeholder_) return false;
    setContentSize(info ? info->size : Placeholder::sizeFor(name));
    drawable_ = info && info->drawable();
    if (drawable_) {
        // Movements without frames are skipped, so the rest frame comes from the first movement
        // that has some.
        for (const auto& frames : info->frames)
            if (!frames.empty()) {
                restFrame_ = frames.front();
                break;
            }
        scheduleUpdate(); // waits for the stage like every schedule
    }
    return true;
}

void Armature::update(float dt) {
    if (animation_) animation_->update(dt);
}

void Armature::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    if (!drawable_) {
        Placeholder::drawOver(renderer, *this, placeholder_.get(), nodeToWorld);
        return;
    }
    // Before anything plays, the first frame of the first movement stands in for the rest pose.
    const std::string* name = animation_ ? animation_->getCurrentFrameName() : nullptr;
    // The name is also null when the current movement has no frames of its own, and the rest frame
    // is shown then too.
    if (!name) name = &restFrame_;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(*name);
    AssetInventory::note(AssetInventory::Kind::Frame, *name, frame != nullptr);
    // Knowing frame names does not mean their sheet is loaded, so a drawable armature can still
    // end up with the placeholder.
    if (!frame) {
        Placeholder::drawOver(renderer, *this, placeholder_.get(), nodeToWorld);
        return;
    }
    renderer->drawQuad(
        frame->quadIn(getContentSize(), nodeToWorld, Color4B(getDisplayedColor(), getDisplayedOpacity())));
}

std::string Armature::getDebugInfo() const {
    std::string info = armatureName_;
    if (animation_ && animation_->isPlaying())
        info += " playing " + animation_->getCurrentMovementID();
    else if (animation_ && animation_->isPaused())
        info += " paused " + animation_->getCurrentMovementID();
    return info;
}

} // namespace engine
