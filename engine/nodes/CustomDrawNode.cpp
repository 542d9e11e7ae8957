/*
 * Records a named marker with the renderer, then calls the stored hook, if there is one, with the
 * same renderer and world transform.
 */
#include "engine/nodes/CustomDrawNode.h"

namespace engine {

CustomDrawNode* CustomDrawNode::create(DrawHook hook) {
    return createWith<CustomDrawNode>([&](CustomDrawNode* n) {
        if (!n->init()) return false;
        n->hook_ = std::move(hook);
        return true;
    });
}

void CustomDrawNode::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (!renderer) return;
    renderer->drawCustom(nodeToWorld,
                         getName().empty() ? std::string_view("hook") : std::string_view(getName()));
    if (hook_) hook_(renderer, nodeToWorld);
}

} // namespace engine
