#pragma once
// The content node of a scroll layer: a plain node with a type of its own, so
// that what is put into it can tell it is inside a scroll layer.
#include <string>

#include "engine/scene/Node.h"

namespace orvantis {

class OVScrollLayerContainer : public engine::Node {
  public:
    static OVScrollLayerContainer* create();

    std::string getDescription() const override { return "OVScrollLayerContainer"; }
};

} // namespace orvantis
