#pragma once
// One row of the language chooser: the language's flag and name, a separator
// line, a check mark on the current language and an invisible button over the
// whole row that greys the row while a finger presses it.
#include <string>

#include "engine/base/EngineObject.h"
#include "engine/input/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "kit/foundation/OVLanguageType.h"
#include "kit/interface/MenuRedefine.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "kit/interface/OVMenuItemSpriteDelegte.h"

class LanguageCell : public engine::Node, public orvantis::OVMenuItemSpriteDelegte {
  public:
    using Callback = engine::MenuItem::Callback;

    static constexpr engine::Color3B kCurrentNameColor{2, 118, 148};
    static constexpr engine::Color3B kPressedColor{150, 150, 150};
    static constexpr engine::Color3B kPlainColor{255, 255, 255};

    // A row whose button calls the handler with the button as sender; null when the node cannot be built.
    static LanguageCell* createWithData(Callback handler, orvantis::OVLanguageType language);
    template <class T, class U>
    static LanguageCell* createWithData(T* target, void (U::*handler)(engine::EngineObject*),
                                        orvantis::OVLanguageType language) {
        return createWithData(engine::menuHandler(target, handler), language);
    }
    ~LanguageCell() override;

    virtual bool initWithData(Callback handler, orvantis::OVLanguageType language);
    // While a finger presses the row of another language its pictures grey; the current row ignores it.
    void MenuItemSpriteDelegte_Selected() override;
    void MenuItemSpriteDelegte_Unselected() override;
    virtual orvantis::OVLanguageType getCurLanguage() const { return curLanguage_; }
    virtual void setCurLanguage(orvantis::OVLanguageType language) { curLanguage_ = language; }

    // The look of the current language: blue name, check shown, button off; the
    // current language is stored in the settings record.
    void selectedLanguage();
    // The look of another language: white name, no check, button on.
    void unselectedLanguage();
    // (Re)builds the flag and the name.
    void iconPartition();
    // (Re)builds the menu and the button.
    void cellbuttonPartition(Callback handler);
    // Tints the flag, the name and the check.
    void setContentsColor(const engine::Color3B& color);

    // The row's pieces (tests).
    orvantis::MenuRedefine* getMenu() const { return menu_.get(); }
    orvantis::OVMenuItemSprite* getButton() const { return button_.get(); }
    engine::Sprite* getFlag() const { return flag_; }
    engine::Sprite* getName() const { return name_; }
    engine::Sprite* getLine() const { return line_; }
    engine::Sprite* getCheck() const { return check_.get(); }

    // The flag and name pictures of a language; the English ones for a language without a row.
    static const char* flagFrame(orvantis::OVLanguageType language);
    static const char* nameFrame(orvantis::OVLanguageType language);

    std::string getDescription() const override { return "LanguageCell"; }

  protected:
    LanguageCell() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool isCurrentLanguage() const;

    engine::Ref<orvantis::MenuRedefine> menu_;
    engine::Ref<orvantis::OVMenuItemSprite> button_;
    engine::Sprite* flag_ = nullptr; // children of the row
    engine::Sprite* name_ = nullptr;
    engine::Sprite* line_ = nullptr;
    engine::Ref<engine::Sprite> check_;
    orvantis::OVLanguageType curLanguage_ = orvantis::kOVLanguageNone;
};
