#include "engine/nodes/Armature.h"

#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/Placeholder.h"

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
    animation_ = ArmatureAnimation::create(info);
    placeholder_ = Texture2D::createPlaceholder(name.empty() ? std::string("armature") : name);
    if (!animation_ || !placeholder_) return false;
    setContentSize(info ? info->size : Placeholder::sizeFor(name));
    return true;
}

void Armature::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    Placeholder::drawOver(renderer, *this, placeholder_.get(), nodeToWorld);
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
