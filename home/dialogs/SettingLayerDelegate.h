#pragma once
// What the settings dialog hands to its host: the language, help and
// how-to-play buttons. No defaults: the host answers all three.
class SettingLayerDelegate {
  public:
    virtual ~SettingLayerDelegate() = default;
    // The language button: the host opens the language chooser (the dialog closes itself).
    virtual void settingLayerLanguageButtonAction() = 0;
    // The help button: the host opens the props help over the dialog.
    virtual void settingLayerGuideToolsButtonAction() = 0;
    // The how-to-play button: the host opens the how-to-play game over the dialog.
    virtual void settingLayerHowToPlayButtonAction() = 0;
};
