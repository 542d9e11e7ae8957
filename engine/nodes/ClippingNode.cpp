/*
 * Draws the children inside a stencil section: the stencil node is drawn between beginStencil and
 * endStencilMask, the node's ordinary visit follows, and endStencil closes the section. The
 * stencil is held outside the child list, so the four stage callbacks are passed on to it by hand.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/base/EngineString.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    return createDefault<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    return createWith<ClippingNode>([&](ClippingNode* c) { return c->initWithStencil(stencil); });
}

bool ClippingNode::init() {
    return initWithStencil(nullptr);
}

bool ClippingNode::initWithStencil(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not send it a second exit and enter.
    if (stencil == stencil_.get()) return;
    // The stencil is not a child, so it follows this node's stage life by hand.
    if (stencil_ && isRunning()) {
        stencil_->onExitTransitionDidStart();
        stencil_->onExit();
    }
    stencil_ = stencil;
    // A stencil set on a running node has missed both enter callbacks, so it gets them here in the
    // usual order.
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
        stencil_->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    if (!renderer || !stencil_) {
        Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const AffineTransform nodeToWorld = getNodeToParentTransform().concat(parentToWorld);
    renderer->beginStencil(alphaThreshold_, inverted_);
    // The stencil sits in this node's space, so nodeToWorld is its parent matrix.
    stencil_->visit(renderer, nodeToWorld, true);
    renderer->endStencilMask();
    // Takes the parent's matrix as in the unclipped path; nodeToWorld would apply this node's
    // transform twice.
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer->endStencil();
}

std::string ClippingNode::getDebugInfo() const {
    return formatString("alpha %g%s%s", alphaThreshold_, inverted_ ? " inverted" : "",
                        stencil_ ? "" : " no stencil");
}

} // namespace engine
