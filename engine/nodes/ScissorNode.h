#pragma once
// A node that clips its own drawing and its children's to its content box
// with the scissor test (see ScissorClip), while clipping is on.
#include <string>

#include "engine/nodes/ScissorClip.h"
#include "engine/scene/Node.h"

namespace engine {

class ScissorNode : public Node {
  public:
    static ScissorNode* create();
    static ScissorNode* create(const Size& size);

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    std::string getDescription() const override { return "ScissorNode"; }

  private:
    bool clipping_ = true;
    ScissorClip clip_;
};

} // namespace engine
