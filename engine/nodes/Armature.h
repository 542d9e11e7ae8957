#pragma once
// An armature made by name from the data manager. When its file gives frames
// it draws the current frame of the movement playing, run on the frame time;
// otherwise it shows a placeholder of a plausible size. Either way it records
// what it was asked to play.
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

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDebugInfo() const override; // "NAME playing ANIM"
    std::string getDescription() const override { return "Armature"; }

  private:
    using Node::init;
    std::string armatureName_;
    bool known_ = false;
    bool drawable_ = false;
    std::string restFrame_;
    Ref<ArmatureAnimation> animation_;
    Ref<Texture2D> placeholder_;
};

} // namespace engine
