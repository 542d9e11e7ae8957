/*
 * Keeps a cell's selected flag and its background's opacity in step. setSelected updates the flag
 * at once, even when the fade takes time, and a background attached later takes its starting
 * opacity from that flag. Size changes are passed on to the background.
 */
#include "kit/interface/OVTableLayerCell.h"

#include "engine/actions/FadeTo.h"

namespace orvantis {

OVTableLayerCell* OVTableLayerCell::create(const char* identifier) {
    return engine::createWith<OVTableLayerCell>([&](OVTableLayerCell* c) { return c->init(identifier); });
}

bool OVTableLayerCell::init(const char* identifier) {
    if (!engine::Node::init()) return false;
    reuseIdentifier_ = engine::EngineString::create(identifier ? identifier : "");
    selected_ = false;
    return reuseIdentifier_.get() != nullptr;
}

OVTableLayerCell::~OVTableLayerCell() = default;

void OVTableLayerCell::setSelected(bool selected, bool animated) {
    selected_ = selected;
    if (!selectedBG_) return;
    // A fade still running from an earlier call would go on changing the opacity and override the
    // value chosen here.
    selectedBG_->stopAllActions();
    const std::uint8_t opacity = selected ? 255 : 0;
    if (animated) {
        selectedBG_->runAction(engine::FadeTo::create(kSelectedFadeDuration, opacity));
    } else {
        selectedBG_->setOpacity(opacity);
    }
}

void OVTableLayerCell::setSelectedBGNode(engine::Node* node) {
    // Passing the current node again must stop here, since removing and releasing it below could
    // destroy it before it is added back.
    if (node == selectedBG_.get()) return;
    if (selectedBG_) {
        if (selectedBG_->getParent() == this) removeChild(selectedBG_.get(), true);
        selectedBG_.reset();
    }
    if (!node) return;
    node->setAnchorPoint({0, 0});
    node->setPosition(0, 0);
    node->setOpacity(selected_ ? 255 : 0);
    addChild(node, kSelectedBGZOrder);
    selectedBG_ = node;
}

void OVTableLayerCell::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    if (selectedBG_) selectedBG_->setContentSize(size);
}

std::string OVTableLayerCell::getDebugInfo() const {
    std::string info = reuseIdentifier_ ? reuseIdentifier_->getString() : std::string();
    if (selected_) info += " selected";
    return info;
}

} // namespace orvantis
