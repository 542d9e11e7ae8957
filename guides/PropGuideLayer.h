#pragma once
// The forced first-use guide of one prop (1 recycle, 2 hammer, 3 undo): a dark overlay over the
// play scene with that prop's live button where it stands on the props bar. Every other touch is
// swallowed. A tap on the button plays the click, disables the menu and posts
// "NotificationPropGuideCompleted" with an OVNumber of the prop; the overlay stays until its
// opener dismisses it.
//
// This is the part the play scene relies on: creation by prop, the show, the tap's notification
// and the dismissal.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Layer.h"
#include "model/Prop.h"
#include "play/board/PropSprite.h"

class PropGuideLayer : public engine::Layer {
  public:
    static constexpr const char* kCompletedNotification = "NotificationPropGuideCompleted";
    static constexpr int kShadowOpacity = 178;
    static constexpr float kShowDuration = 0.4f;
    static constexpr float kDismissDuration = 0.1f;

    // Autoreleased, or null when the set-up fails.
    static PropGuideLayer* create(PropID prop);
    ~PropGuideLayer() override;

    virtual bool init(PropID prop);
    // Adds the overlay at z; the shadow fades to 178 and the content in over 0.4 s, and only then
    // does the button answer. Refused while showing or dismissing, and once it has a parent.
    void showInNode(engine::Node* node, int z);
    // Unless already going: the menu is disabled, shadow and content fade out over 0.1 s, then the
    // overlay is removed.
    void dismiss();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    PropID getProp() const { return prop_; }
    PropSprite* getPropButton() const { return button_; }
    engine::Menu* getMenu() const { return menu_; }
    bool getIsBusy() const { return busy_; }

    std::string getDescription() const override { return "PropGuideLayer"; }

  protected:
    PropGuideLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    using engine::Layer::init;
    void propButtonAction(engine::EngineObject* sender);

    engine::LayerColor* shadow_ = nullptr; // children of the overlay
    engine::Ref<engine::Node> content_;
    engine::Menu* menu_ = nullptr;
    PropSprite* button_ = nullptr;
    PropID prop_ = PropIDRecycle;
    bool busy_ = false;
    bool dismissing_ = false;
};
