#pragma once
// The dialog the pause button opens over the board: a title, a close button, the music and the
// sound-effect switches (they act at once and are kept in the settings record), a home button
// and a replay button. Closing returns to the game; home and replay go to the play scene, which
// leaves or starts a new game while the dialog stays locked. On the dialog base, with its pop.
#include <string>

#include "engine/input/MenuItem.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "play/PauseLayerDelegate.h"

class PauseLayer : public orvantis::LayerAlertBase {
  public:
    static constexpr int kShadowOpacity = 191;
    // Where the music comes back to when it is switched on.
    static constexpr float kMusicVolume = 0.8f;
    // Resources.
    static constexpr const char* kSheet = "GameLayer/PauseLayer.plist";
    static constexpr const char* kSheetTexture = "GameLayer/PauseLayer.pvr.ccz";
    static constexpr const char* kBackgroundTexture = "GameLayer/pauseBackground.pvr.ccz";

    // Autoreleased, or null when the set-up fails.
    static PauseLayer* create();
    // Unloads the dialog's sheet and textures.
    ~PauseLayer() override;

    bool init() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -258; }
    int layerPriority() override { return -256; }
    int getShadowOpacity() override { return kShadowOpacity; }

    // Not retained.
    virtual PauseLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(PauseLayerDelegate* delegate) { delegate_ = delegate; }

    void closeButtonAction(engine::EngineObject* sender);
    void soundButtonAction(engine::EngineObject* sender);
    void soundEffectButtonAction(engine::EngineObject* sender);
    void homeButtonAction(engine::EngineObject* sender);
    void replayButtonAction(engine::EngineObject* sender);

    static void loadResources();
    static void unloadResources();
    // The replay button's picture: the green plate with the language's "restart" on it, greyed
    // when tinted.
    engine::Node* continueButtonNode(bool tinted);

    // The pieces, for tests.
    orvantis::OVMenuItemSprite* getCloseButton() const { return closeButton_; }
    engine::MenuItemToggle* getMusicSwitch() const { return musicSwitch_; }
    engine::MenuItemToggle* getEffectsSwitch() const { return effectsSwitch_; }
    orvantis::OVMenuItemSprite* getHomeButton() const { return homeButton_; }
    orvantis::OVMenuItemSprite* getReplayButton() const { return replayButton_; }

    std::string getDescription() const override { return "PauseLayer"; }

  protected:
    PauseLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::MenuItemToggle* makeSwitch(const char* onIcon, const char* offIcon,
                                       engine::Color3B offPressedTint,
                                       void (PauseLayer::*handler)(engine::EngineObject*), bool on);

    PauseLayerDelegate* delegate_ = nullptr;
    engine::MenuItemToggle* musicSwitch_ = nullptr; // children of the menu
    engine::MenuItemToggle* effectsSwitch_ = nullptr;
    orvantis::OVMenuItemSprite* homeButton_ = nullptr;
    orvantis::OVMenuItemSprite* replayButton_ = nullptr;
    orvantis::OVMenuItemSprite* closeButton_ = nullptr;
};
