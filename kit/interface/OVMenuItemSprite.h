#pragma once
// The common animated button inside engine menus: a normal, an optional
// selected and an optional disabled picture; an optional idle animation that
// repeats for ever; an optional springy wobble on press (action tag 30); and a
// delegate told when the finger goes down and up. Handlers are member
// functions of a target taking the sender, as engine menu items call them.
#include "engine/actions/Repeat.h"
#include "engine/input/MenuItem.h"
#include "kit/interface/OVMenuItemSpriteDelegte.h"

namespace orvantis {

// The kind of idle animation: 1 is the springy wobble (every button of the
// game uses it); any other value is the slow pulse.
using ItemsAction = int;
inline constexpr ItemsAction kItemsActionWobble = 1;

class OVMenuItemSprite : public engine::MenuItem {
  public:
    using Callback = engine::MenuItem::Callback;

    // Child tags of the pictures.
    static constexpr int kNormalImageTag = 1;
    static constexpr int kSelectedImageTag = 2;
    static constexpr int kDisabledImageTag = 3;
    // Tag of the press wobble.
    static constexpr int kSelectedActionTag = 30;

    // The full form: with an idle animation of `kind` when `idleNumber` is above 0.
    static OVMenuItemSprite* createWithData(engine::Node* normal, engine::Node* selected, Callback callback,
                                            float idleNumber, bool selectedAction, ItemsAction kind);
    template <class T, class U>
    static OVMenuItemSprite* createWithData(engine::Node* normal, engine::Node* selected, T* target,
                                            void (U::*handler)(engine::EngineObject*), float idleNumber,
                                            bool selectedAction, ItemsAction kind) {
        return createWithData(normal, selected, engine::menuHandler(target, handler), idleNumber,
                              selectedAction, kind);
    }
    // No idle animation.
    static OVMenuItemSprite* createWithNormal(engine::Node* normal, engine::Node* selected, Callback callback,
                                              bool selectedAction);
    template <class T, class U>
    static OVMenuItemSprite* createWithNormal(engine::Node* normal, engine::Node* selected, T* target,
                                              void (U::*handler)(engine::EngineObject*),
                                              bool selectedAction) {
        return createWithNormal(normal, selected, engine::menuHandler(target, handler), selectedAction);
    }
    // Without a handler: toggle sub-items and items whose menu calls back.
    static OVMenuItemSprite* createWithNormal(engine::Node* normal, engine::Node* selected,
                                              bool selectedAction);
    // With a disabled picture.
    static OVMenuItemSprite* createWithNormal(engine::Node* normal, engine::Node* selected,
                                              engine::Node* disabled, Callback callback, bool selectedAction);
    template <class T, class U>
    static OVMenuItemSprite*
    createWithNormal(engine::Node* normal, engine::Node* selected, engine::Node* disabled, T* target,
                     void (U::*handler)(engine::EngineObject*), bool selectedAction) {
        return createWithNormal(normal, selected, disabled, engine::menuHandler(target, handler),
                                selectedAction);
    }

    ~OVMenuItemSprite() override;

    // Set-ups that subclasses run. The normal picture is required.
    virtual bool initWithData(engine::Node* normal, engine::Node* selected, Callback callback,
                              float idleNumber, bool selectedAction, ItemsAction kind);
    virtual bool initWithNormal(engine::Node* normal, engine::Node* selected, Callback callback,
                                bool selectedAction);
    virtual bool initWithNormal(engine::Node* normal, engine::Node* selected, engine::Node* disabled,
                                Callback callback, bool selectedAction);
    // Disabled with a disabled picture: only that one shows; otherwise the normal one.
    virtual void updateImagesVisibility();
    // Whether a press plays the wobble.
    virtual bool getSelectedAction() const { return selectedAction_; }
    virtual void setSelectedAction(bool on) { selectedAction_ = on; }
    // Not retained; the owner clears it before it goes.
    virtual OVMenuItemSpriteDelegte* getDelegate() const { return delegate_; }
    virtual void setDelegate(OVMenuItemSpriteDelegte* delegate) { delegate_ = delegate; }

    // Press: the selected picture shows, the idle animation stops, the wobble
    // starts, the delegate hears of it.
    void selected() override;
    // Release: the normal picture shows, the idle animation restarts, the
    // delegate hears of it. A running wobble ends by itself.
    void unselected() override;
    // A disabled item ignores touches and shows its disabled picture if it has one.
    void setEnabled(bool enabled) override;

    // Each replaces the picture of its role (child tag 1, 2 or 3); the normal
    // one also gives the item its size. Nothing happens for the current picture.
    void setNormalImage(engine::Node* image);
    void setSelectedImage(engine::Node* image);
    void setDisabledImage(engine::Node* image);
    engine::Node* getNormalImage() const { return normal_; }
    engine::Node* getSelectedImage() const { return selectedImage_; }
    engine::Node* getDisabledImage() const { return disabled_; }

    // Starts (or restarts) the idle animation; nothing for an idle number of 0 or less.
    void repeatForeverAction();
    // Starts the press wobble when it is on, a selected picture shows and no wobble runs.
    void selectedAction();
    // Ends the press wobble and puts the item back at the normal picture's scale.
    void stopSelectedAction();
    // A slow swelling loop, built and not run.
    static engine::RepeatForever* slowlyScaleAction();
    // The idle wobble for an idle number: a pause of (n - 1) x 0.05 + 0.15 s,
    // then the wobble, repeated for ever (the pause is in every cycle).
    static engine::RepeatForever* idleWobbleAction(float idleNumber);

    float getIdleNumber() const { return idleNumber_; }
    ItemsAction getItemsAction() const { return itemsAction_; }
    // The running idle animation, or null.
    engine::Action* getIdleAction() const { return idleAction_.get(); }

    std::string getDescription() const override { return "OVMenuItemSprite"; }

  protected:
    OVMenuItemSprite() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool setUp(engine::Node* normal, engine::Node* selected, engine::Node* disabled, Callback callback,
               float idleNumber, bool selectedAction, ItemsAction kind);
    void replaceImage(engine::Node*& slot, engine::Node* image, int tag, bool centred);
    void stopIdleAction();

    engine::Node* normal_ = nullptr; // children of the item
    engine::Node* selectedImage_ = nullptr;
    engine::Node* disabled_ = nullptr;
    float idleNumber_ = 0;
    engine::Ref<engine::Action> idleAction_;
    ItemsAction itemsAction_ = 0;
    bool selectedAction_ = false;
    OVMenuItemSpriteDelegte* delegate_ = nullptr;
};

} // namespace orvantis
