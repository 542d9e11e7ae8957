#pragma once
// An armature made by name from the data manager. Its art is not drawn: it
// shows a placeholder of a plausible size and records what it was asked to play.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/nodes/ArmatureAnimation.h"
#include "engine/nodes/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Armature : public Node {
  public:
    // Unknown names (no file loaded) still give an armature, with no animations.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    const std::string& getArmatureName() const { return armatureName_; }
    bool isKnown() const { return known_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override; // "NAME playing ANIM"
    std::string getDescription() const override { return "Armature"; }

  private:
    using Node::init;
    std::string armatureName_;
    bool known_ = false;
    Ref<ArmatureAnimation> animation_;
    Ref<Texture2D> placeholder_;
};

} // namespace engine
