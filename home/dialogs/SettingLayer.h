#pragma once
// The settings dialog: switches for music, sound effects and local
// notifications that write the settings record at once, the language,
// contact, how-to-play and help buttons, the terms and privacy links and the
// app's version. The language, help and how-to-play buttons go to the host.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "home/dialogs/SettingLayerDelegate.h"
#include "kit/interface/LayerAlertBase.h"

class SettingLayer : public orvantis::LayerAlertBase {
  public:
    // Tags of the menu's items.
    enum ItemTag : int {
        kCloseItemTag = 1,
        kMusicItemTag,
        kEffectsItemTag,
        kNotificationsItemTag,
        kLanguageItemTag,
        kContactItemTag,
        kHowToPlayItemTag,
        kHelpItemTag,
        kTermsItemTag,
        kPrivacyItemTag,
    };
    // A switch's index: 0 on, 1 off.
    static constexpr unsigned kSwitchOn = 0;
    static constexpr unsigned kSwitchOff = 1;

    static constexpr const char* kSheet = "MainMenu/SettingLayer.plist";
    static constexpr const char* kSheetTexture = "MainMenu/SettingLayer.pvr.ccz";
    static constexpr const char* kBackgroundTexture = "MainMenu/SettingLayerBGBig.pvr.ccz";

    // Null when the set-up fails.
    static SettingLayer* create();
    // Unloads the sheet and textures unless the language chooser took over.
    ~SettingLayer() override;

    bool init() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -258; }
    int layerPriority() override { return -256; }
    // Not retained.
    virtual SettingLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(SettingLayerDelegate* delegate) { delegate_ = delegate; }

    // Closes as the close button does, without its click (the host's back key).
    void closeDismiss();
    // A wide button's picture: the button frame with the icon at the left and
    // the text centred right of it. Null when a name is null.
    engine::Node* buttonNodeOfText(const char* iconFrame, const char* textFrame);
    // A link's picture (terms or privacy) in the current language.
    engine::Node* itemNode(bool isTerms);
    void unloadResources();

    // Item handlers.
    void closeButtonAction(engine::EngineObject* sender);
    void musicSwitchAction(engine::EngineObject* sender);
    void effectsSwitchAction(engine::EngineObject* sender);
    void notificationsSwitchAction(engine::EngineObject* sender);
    void languageButtonAction(engine::EngineObject* sender);
    void contactButtonAction(engine::EngineObject* sender);
    void howToPlayButtonAction(engine::EngineObject* sender);
    void helpButtonAction(engine::EngineObject* sender);
    void termsOfServicesAction(engine::EngineObject* sender);
    void privacyPolicyAction(engine::EngineObject* sender);

    engine::MenuItemToggle* getMusicToggle() const { return musicToggle_; }
    engine::MenuItemToggle* getEffectsToggle() const { return effectsToggle_; }
    engine::MenuItemToggle* getNotificationsToggle() const { return notificationsToggle_; }
    bool getKeepResources() const { return keepResources_; }

    std::string getDescription() const override { return "SettingLayer"; }

  protected:
    SettingLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    engine::MenuItemToggle* switchItem(const char* onIcon, const char* offIcon, bool on,
                                       void (SettingLayer::*handler)(engine::EngineObject*));

    SettingLayerDelegate* delegate_ = nullptr;
    engine::MenuItemToggle* musicToggle_ = nullptr; // items of the menu
    engine::MenuItemToggle* effectsToggle_ = nullptr;
    engine::MenuItemToggle* notificationsToggle_ = nullptr;
    bool keepResources_ = false;
};
