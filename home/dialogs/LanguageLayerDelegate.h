#pragma once
// Told when the language chooser closes (its owner brings the settings back).
class LanguageLayerDelegate {
  public:
    virtual ~LanguageLayerDelegate() = default;
    virtual void languageLayerDismiss() {}
};
