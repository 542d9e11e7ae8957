#pragma once
// The icon chooser: a full-screen layer that slides in from the right over its
// host, shows the nine icons in three columns with the record's icon marked,
// stores a tapped icon on the game's record holder at once and slides out when
// its back button (or the host's back key) closes it. It swallows every touch
// while it is there.
#include "engine/base/EngineDictionary.h"
#include "engine/input/Menu.h"
#include "engine/scene/Layer.h"
#include "home/dialogs/ChooseIconDelegate.h"
#include "home/dialogs/IconSprite.h"
#include "model/GameData.h"

class ChooseIconLayer : public engine::Layer {
  public:
    // The tag both hosts give it, and the length of their slides.
    static constexpr int kTag = 407;
    static constexpr float kSlideDuration = 0.4f;
    static constexpr const char* kSheet = "MainMenu/ChooseIconLayer.plist";
    static constexpr const char* kSheetTexture = "MainMenu/ChooseIconLayer.pvr.ccz";

    // Loads the chooser's sheet and builds it for the game; null when building fails.
    static ChooseIconLayer* create(GameData* game);
    ~ChooseIconLayer() override;

    virtual bool init(GameData* game);
    virtual engine::EngineDictionary* getIconSprites() const { return iconSprites_.get(); }
    virtual void setIconSprites(engine::EngineDictionary* icons) { iconSprites_ = icons; }
    virtual GameData* getGame() const { return game_.get(); }
    virtual void setGame(GameData* game) { game_ = game; }
    // Not retained.
    virtual ChooseIconDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(ChooseIconDelegate* delegate) { delegate_ = delegate; }
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float duration) { duration_ = duration; }
    virtual bool getIsShowing() const { return isShowing_; }
    virtual void setIsShowing(bool showing) { isShowing_ = showing; }
    virtual bool getIsDismissing() const { return isDismissing_; }
    virtual void setIsDismissing(bool dismissing) { isDismissing_ = dismissing; }

    // Claims every touch: nothing under the chooser can be touched.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // Slides in over `parent` at `z` under tag 407 from just right of the
    // screen. Ignored for a null parent and while sliding.
    void showInNode(engine::Node* parent, unsigned z, float duration);
    // Tells the delegate, then slides out and removes itself. Ignored while sliding.
    void dismissAction();

    // Handlers of the icon buttons and of the back button.
    void selectedIconAction(engine::EngineObject* sender);
    void backButtonAction(engine::EngineObject* sender);

    // The icon button of a value 1 to 9, or null.
    IconSprite* iconButtonOfValue(IconValue value) const;
    engine::Node* getContainer() const { return container_.get(); }
    engine::Menu* getMenu() const { return menu_; }
    orvantis::OVMenuItemSprite* getBackButton() const { return backButton_; }

    std::string getDescription() const override { return "ChooseIconLayer"; }

  protected:
    ChooseIconLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool buildContents();

    engine::Ref<GameData> game_;
    engine::Ref<engine::EngineDictionary> iconSprites_;
    engine::Ref<engine::Node> container_;              // also a child of the layer
    engine::Menu* menu_ = nullptr;                     // child of the container
    orvantis::OVMenuItemSprite* backButton_ = nullptr; // in the menu
    ChooseIconDelegate* delegate_ = nullptr;
    float duration_ = kSlideDuration;
    bool isShowing_ = false;
    bool isDismissing_ = false;
};
