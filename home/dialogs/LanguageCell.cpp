/*
 * Builds one row of the language list: flag, language name, check mark, line and an invisible
 * button as large as the row. The parts are created first, because the last step of the set-up
 * recolours the name, shows or hides the check mark and switches the button on or off. Presses
 * return through the button's delegate calls, which tint the row's contents, as the button has no
 * look of its own. Whether the row is the current one is asked of the language helper each time,
 * not remembered.
 */
#include "home/dialogs/LanguageCell.h"

#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using orvantis::OVLanguageType;
using orvantis::resNumber;

namespace {

// The row's layout, written for the 768-wide art.
struct CellLayout {
    Size size{547, 75};
    float flagX = 63;
    // From the flag's right edge to the name's left edge.
    float nameGap = 24;
    // From the row's right edge to the check mark's middle, which is thus 547 - 52 = 495 layout
    // units from the left.
    float checkInset = 52;
    float raise = 2; // the flag, name, check and button sit this far above the row's middle
};
constexpr CellLayout kLayout{};

constexpr const char* kLineFrame = "SettingLayer/Languageline.png";
constexpr const char* kCheckFrame = "SettingLayer/choosed.png";

// The pictures of each row's language.
struct LanguagePictures {
    OVLanguageType language;
    const char* flag;
    const char* name;
};
// The first entry is also the fallback for a language without pictures, so English has to stay on
// top.
constexpr LanguagePictures kPictures[] = {
    {orvantis::kOVLanguageEnglish, "SettingLayer/country_En.png", "SettingLayer/countryText_En.png"},
    {orvantis::kOVLanguageRussian, "SettingLayer/country_Ru.png", "SettingLayer/countryText_Ru.png"},
    {orvantis::kOVLanguagePortuguese, "SettingLayer/country_Pt.png", "SettingLayer/countryText_Pt.png"},
    {orvantis::kOVLanguageVietnamese, "SettingLayer/country_Vi.png", "SettingLayer/countryText_Vi.png"},
    {orvantis::kOVLanguageGerman, "SettingLayer/country_De.png", "SettingLayer/countryText_De.png"},
    {orvantis::kOVLanguageChineseTraditional, "SettingLayer/country_Zh_tr.png",
     "SettingLayer/countryText_Zh_tr.png"},
    {orvantis::kOVLanguageChineseSimplified, "SettingLayer/country_Zh_si.png",
     "SettingLayer/countryText_Zh_si.png"},
};

const LanguagePictures& picturesOf(OVLanguageType language) {
    for (const LanguagePictures& row : kPictures)
        if (row.language == language) return row;
    return kPictures[0];
}

} // namespace

const char* LanguageCell::flagFrame(OVLanguageType language) {
    return picturesOf(language).flag;
}

const char* LanguageCell::nameFrame(OVLanguageType language) {
    return picturesOf(language).name;
}

LanguageCell* LanguageCell::createWithData(Callback handler, OVLanguageType language) {
    return engine::createWith<LanguageCell>(
        [&](LanguageCell* cell) { return cell->initWithData(std::move(handler), language); });
}

LanguageCell::~LanguageCell() {
    // The button may outlive the row inside a menu someone still holds.
    if (button_) button_->setDelegate(nullptr);
}

bool LanguageCell::initWithData(Callback handler, OVLanguageType language) {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    curLanguage_ = language;
    setContentSize(orvantis::resSize(kLayout.size));
    const Size size = getContentSize();

    line_ = Sprite::createWithSpriteFrameName(kLineFrame);
    if (line_) {
        line_->setAnchorPoint({0.5f, 0.0f});
        line_->setPosition(size.width / 2, 0);
        addChild(line_, 1);
    }
    iconPartition();
    cellbuttonPartition(std::move(handler));

    check_ = Sprite::createWithSpriteFrameName(kCheckFrame);
    if (check_) {
        check_->setAnchorPoint({0.5f, 0.5f});
        check_->setPosition(size.width - resNumber(kLayout.checkInset),
                            size.height / 2 + resNumber(kLayout.raise));
        addChild(check_.get(), 2);
    }

    // For the current language's row this also writes the language to the settings, not just the
    // row's look.
    if (isCurrentLanguage())
        selectedLanguage();
    else
        unselectedLanguage();
    return true;
}

// Can run again on a finished row: the old pictures are taken off before those of curLanguage_ are
// made.
void LanguageCell::iconPartition() {
    if (flag_) flag_->removeFromParent();
    if (name_) name_->removeFromParent();
    flag_ = nullptr;
    name_ = nullptr;
    const Size size = getContentSize();
    const float y = size.height / 2 + resNumber(kLayout.raise);

    flag_ = Sprite::createWithSpriteFrameName(flagFrame(curLanguage_));
    if (flag_) {
        flag_->setAnchorPoint({0.5f, 0.5f});
        flag_->setPosition(resNumber(kLayout.flagX), y);
        addChild(flag_, 3);
    }
    name_ = Sprite::createWithSpriteFrameName(nameFrame(curLanguage_));
    if (name_) {
        // The name's place depends on the flag's width, so the flag comes first. With a flag 40
        // layout units wide the name starts at 63 + 20 + 24 = 107; without a flag it starts at 24.
        const float flagRight = flag_ ? flag_->getPositionX() + flag_->getContentSize().width / 2 : 0;
        name_->setAnchorPoint({0.0f, 0.5f});
        name_->setPosition(flagRight + resNumber(kLayout.nameGap), y);
        addChild(name_, 3);
    }
}

void LanguageCell::cellbuttonPartition(Callback handler) {
    // The old button is cut off from the row before it is let go, so it no longer reports presses
    // here even if something else still holds it.
    if (button_) {
        button_->setDelegate(nullptr);
        button_->removeFromParent();
        button_.reset();
    }
    if (menu_) {
        menu_->removeFromParent();
        menu_.reset();
    }
    const Size size = getContentSize();
    menu_ = orvantis::MenuRedefine::create();
    // Without a menu the row is still built and shown, only without a button; the other methods
    // check button_ for that reason.
    if (!menu_) return;
    menu_->setAnchorPoint({0, 0});
    menu_->setPosition(0, 0);
    addChild(menu_.get(), 2);

    // Neither picture draws: the row itself is the button.
    Node* normal = Node::create();
    Node* selected = Node::create();
    if (!normal || !selected) return;
    normal->setContentSize(size);
    normal->setOpacity(0);
    selected->setContentSize(size);
    selected->setColor({0, 0, 0});
    // The false turns off the press wobble, so a touch shows only in the tint of the row's
    // contents.
    button_ = orvantis::OVMenuItemSprite::createWithNormal(normal, selected, std::move(handler), false);
    if (!button_) return;
    button_->setDelegate(this);
    button_->setAnchorPoint({0.5f, 0.5f});
    // The button is as tall as the row but raised with the contents, so in layout units it covers
    // 2 to 77 of a row that covers 0 to 75.
    button_->setPosition(size.width / 2, size.height / 2 + resNumber(kLayout.raise));
    // The language serves as the item's tag, which tells this button from those of other
    // languages.
    menu_->addChild(button_.get(), 1, curLanguage_);
}

bool LanguageCell::isCurrentLanguage() const {
    return curLanguage_ == orvantis::OVLanguageHelper::getCurrentLanguage();
}

// Meant for the row of the language that is current by now, so the helper must be switched first.
// The row takes over the helper's language, but its pictures and the button's tag stay as they
// were built.
void LanguageCell::selectedLanguage() {
    if (name_) name_->setColor(kCurrentNameColor);
    if (check_) check_->setVisible(true);
    curLanguage_ = orvantis::OVLanguageHelper::getCurrentLanguage();
    if (DataSource* source = DataSource::sharedDataSource())
        if (AppSetting* settings = source->getAppSetting()) settings->setCurrentLanguageType(curLanguage_);
    // The current language cannot be chosen again; unselectedLanguage makes the row tappable once
    // more.
    if (button_) button_->setEnabled(false);
}

// Changes only the look and the button; the row's language and the settings stay as they are.
void LanguageCell::unselectedLanguage() {
    if (name_) name_->setColor(kPlainColor);
    if (check_) check_->setVisible(false);
    if (button_) button_->setEnabled(true);
}

// The line at the bottom is left out, so it keeps its colour during a press.
void LanguageCell::setContentsColor(const engine::Color3B& color) {
    if (flag_) flag_->setColor(color);
    if (name_) name_->setColor(color);
    if (check_) check_->setColor(color);
}

void LanguageCell::MenuItemSpriteDelegte_Selected() {
    // The current row is skipped because the tint would replace its name's highlight colour.
    if (!isCurrentLanguage()) setContentsColor(kPressedColor);
}

void LanguageCell::MenuItemSpriteDelegte_Unselected() {
    // Checked anew at release: if the language became current during the press, the highlight set
    // by selectedLanguage is kept.
    if (!isCurrentLanguage()) setContentsColor(kPlainColor);
}
