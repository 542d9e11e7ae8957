#include "engine/nodes/ScissorNode.h"

namespace engine {

ScissorNode* ScissorNode::create() {
    return createDefault<ScissorNode>();
}

ScissorNode* ScissorNode::create(const Size& size) {
    return createWith<ScissorNode>([&](ScissorNode* n) {
        if (!n->init()) return false;
        n->setContentSize(size);
        return true;
    });
}

void ScissorNode::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    const bool clip = clipping_ && renderer;
    // Begin and end are paired within this call, so one saved box per node is enough.
    if (clip) clip_.begin(renderer, this);
    Node::visit(renderer, parentToWorld, parentDirty);
    if (clip) clip_.end(renderer);
}

} // namespace engine
