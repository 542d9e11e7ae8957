#pragma once
// One row's node in a table: a reuse identifier under which the table queues
// it when it scrolls out of view, a selected flag and an optional background
// that shows while the cell is selected.
#include <string>

#include "engine/base/EngineString.h"
#include "engine/scene/Node.h"

namespace orvantis {

class OVTableLayerCell : public engine::Node {
  public:
    static constexpr int kSelectedBGZOrder = -100;
    static constexpr float kSelectedFadeDuration = 0.5f;

    // A null identifier is the empty text.
    static OVTableLayerCell* create(const char* identifier);
    using engine::Node::init;
    virtual bool init(const char* identifier);
    ~OVTableLayerCell() override;

    // Shows or hides the selected background (fading over 0.5 s when animated).
    virtual void setSelected(bool selected, bool animated);
    bool getIsSelected() const { return selected_; }
    engine::EngineString* getReuseIdentifier() const { return reuseIdentifier_.get(); }

    // Replaces the background (null only removes the old one); it spans the cell.
    void setSelectedBGNode(engine::Node* node);
    engine::Node* getSelectedBGNode() const { return selectedBG_.get(); }

    void setContentSize(const engine::Size& size) override;
    std::string getDebugInfo() const override;

  private:
    bool selected_ = false;
    engine::Ref<engine::EngineString> reuseIdentifier_;
    engine::Ref<engine::Node> selectedBG_;
};

} // namespace orvantis
