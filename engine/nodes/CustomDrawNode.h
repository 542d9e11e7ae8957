#pragma once
// A node whose drawing is a function given by its owner: it runs in draw
// order with the node's world transform, between the children with z < 0
// and the others.
#include <functional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class CustomDrawNode : public Node {
  public:
    using DrawHook = std::function<void(Renderer* renderer, const AffineTransform& nodeToWorld)>;

    static CustomDrawNode* create(DrawHook hook = {});

    void setDrawHook(DrawHook hook) { hook_ = std::move(hook); }
    bool hasDrawHook() const { return static_cast<bool>(hook_); }

    // Marks the point in the recording ("custom <name>") and runs the hook.
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;
    std::string getDescription() const override { return "CustomDrawNode"; }

  private:
    DrawHook hook_;
};

} // namespace engine
