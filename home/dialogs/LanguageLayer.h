#pragma once
// The language chooser: a row for each of seven languages with the current
// one marked. A tap on another row makes that language the game language at
// once, stores it and posts "kLanguageDidChangedNotification", so every
// language-fitted picture on screen switches. Closing reports a change of
// language to analytics and tells the delegate.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/base/EngineString.h"
#include "engine/nodes/Sprite.h"
#include "home/dialogs/LanguageCell.h"
#include "home/dialogs/LanguageLayerDelegate.h"
#include "kit/foundation/OVLanguageType.h"
#include "kit/interface/LayerAlertBase.h"

class LanguageLayer : public orvantis::LayerAlertBase {
  public:
    static constexpr const char* kChooseLanguageEvent = "ChooseLanguage";
    static constexpr int kCloseItemTag = 1;

    // Null when the dialog base cannot be built.
    static LanguageLayer* create();

    bool init() override;
    engine::Sprite* getBGSprite() override;
    int menuPriority() override { return -260; }
    int layerPriority() override { return -259; }
    // Not retained.
    virtual LanguageLayerDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(LanguageLayerDelegate* delegate) { delegate_ = delegate; }
    // The game language when the chooser was built.
    virtual orvantis::OVLanguageType getOriginLanguageType() const { return originLanguage_; }
    virtual void setOriginLanguageType(orvantis::OVLanguageType language) { originLanguage_ = language; }

    // The close button's handler: the click, then the close (refused while showing or dismissing).
    void closeButtonAction(engine::EngineObject* sender);
    // The owner's back key: the close without the click.
    void keyBackAction();
    // Every row's handler; the sender's tag is the row's language.
    void languageButtonAction(engine::EngineObject* sender);
    // "ChooseLanguage" with {origin: current} when the language differs from the one at opening.
    void umengCountEvent();
    // A language's analytics name, or null for a language without one.
    static engine::EngineString* languageTypeString(orvantis::OVLanguageType language);

    // The row of a language, or null.
    LanguageCell* cellForLanguage(orvantis::OVLanguageType language) const;

    std::string getDescription() const override { return "LanguageLayer"; }

  protected:
    LanguageLayer() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    void close();

    LanguageLayerDelegate* delegate_ = nullptr;
    orvantis::OVLanguageType originLanguage_ = orvantis::kOVLanguageNone;
};
