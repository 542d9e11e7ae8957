/*
 * Switches the game language from a column of rows built out of one table. init() remembers the
 * language the dialog opened with and adds the rows to the background container, each tagged with
 * its language value. A tap arrives with a button whose tag leads back to the row through that
 * same value; the old row is unmarked, the new language set, the new row marked and the change
 * posted. Both ways of closing meet in close(), which compares the remembered language with the
 * present one for analytics before the dialog goes.
 */
#include "home/dialogs/LanguageLayer.h"

#include "engine/base/EngineDictionary.h"
#include "engine/base/NotificationCenter.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVMenuItemSprite.h"

using engine::Node;
using engine::Sprite;
using orvantis::OVLanguageHelper;
using orvantis::OVLanguageType;
using orvantis::resNumber;

namespace {

// The chooser's layout, written for the 768-wide art.
struct LanguageLayout {
    // The close button's centre lies this far in from the right edge.
    float closeInset = 60;
    float closeBelowTop = 66;
    float rowShift = 7; // the rows stand this far left of the middle
    float firstRowBelowTop = 194;
    float rowGap = 5;
};
constexpr LanguageLayout kLayout{};

// The title's distance below the top by language; every other language 48.
struct TitleOffset {
    OVLanguageType language;
    float belowTop;
};
constexpr TitleOffset kTitleOffsets[] = {
    {orvantis::kOVLanguageChineseSimplified, 40}, {orvantis::kOVLanguageChineseTraditional, 40},
    {orvantis::kOVLanguageRussian, 40},           {orvantis::kOVLanguageVietnamese, 40},
    {orvantis::kOVLanguagePortuguese, 44},
};
constexpr float kTitleBelowTopOther = 48;

// The rows from top to bottom, with the names analytics knows them by.
struct LanguageRow {
    OVLanguageType language;
    const char* analyticsName;
};
constexpr LanguageRow kRows[] = {
    {orvantis::kOVLanguageEnglish, "English"},
    {orvantis::kOVLanguageRussian, "Russian"},
    {orvantis::kOVLanguagePortuguese, "Portuguese"},
    {orvantis::kOVLanguageVietnamese, "Vietnamese"},
    {orvantis::kOVLanguageGerman, "Deutsch"},
    {orvantis::kOVLanguageChineseTraditional, "TraditionalChinese"},
    {orvantis::kOVLanguageChineseSimplified, "Chinese"},
};

constexpr const char* kTitlePrefix = "SettingLayer/languageTitle";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kBackgroundTexture = "MainMenu/SettingLayerBGBig.pvr.ccz";

// Portuguese gives 44, while German has no entry and gets 48.
float titleBelowTop(OVLanguageType language) {
    for (const TitleOffset& row : kTitleOffsets)
        if (row.language == language) return row.belowTop;
    return kTitleBelowTopOther;
}

// The title follows the language. Without any of its frames in the cache (the
// art not loaded) a stand-in picture of its frame name shows instead.
Sprite* languageFitSprite(const char* prefix) {
    if (Sprite* sprite = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(prefix)) return sprite;
    // This can still end in null, when the name yields no frame; init() then shows the chooser
    // without a title.
    orvantis::OVLanguageFitString* name = orvantis::OVLanguageFitString::create(prefix);
    const char* frame = name ? name->getString() : nullptr;
    return frame ? Sprite::createWithSpriteFrameName(frame) : nullptr;
}

} // namespace

LanguageLayer* LanguageLayer::create() {
    return engine::createDefault<LanguageLayer>();
}

engine::Sprite* LanguageLayer::getBGSprite() {
    return Sprite::create(kBackgroundTexture);
}

bool LanguageLayer::init() {
    if (!LayerAlertBase::init()) return false;
    // Read before a tap can change it, because umengCountEvent() later needs the opening language
    // as its starting point.
    originLanguage_ = OVLanguageHelper::getCurrentLanguage();
    const float W = getVisibleSize().width;
    const float H = getVisibleSize().height;
    Node* container = getBackgroundContainer();

    if (Sprite* title = languageFitSprite(kTitlePrefix)) {
        // With the anchor at the top middle, the offset measures down to the title's upper edge,
        // whatever the height of the picture.
        title->setAnchorPoint({0.5f, 1.0f});
        title->setPosition(W * 0.5f, H - resNumber(titleBelowTop(originLanguage_)));
        container->addChild(title, 1);
    }

    auto* close = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                               redefineNodeRect(kCloseFrame, true), this,
                                                               &LanguageLayer::closeButtonAction, true);
    if (close) {
        close->setAnchorPoint({0.5f, 0.5f});
        close->setPosition(W - resNumber(kLayout.closeInset), H - resNumber(kLayout.closeBelowTop));
        getMenu()->addChild(close, 1, kCloseItemTag);
    }

    const float x = W * 0.5f - resNumber(kLayout.rowShift);
    float y = H - resNumber(kLayout.firstRowBelowTop);
    for (const LanguageRow& row : kRows) {
        LanguageCell* cell =
            LanguageCell::createWithData(this, &LanguageLayer::languageButtonAction, row.language);
        // A row that cannot be built leaves no gap, since y moves down only after a row is placed.
        if (!cell) continue;
        cell->setAnchorPoint({0.5f, 0.5f});
        cell->setPosition(x, y);
        // The tag is what cellForLanguage() searches by, so it must stay the plain language value.
        container->addChild(cell, 1, row.language);
        // Rows are placed by their centres: after a row 80 high with a gap scaled to 5, the next
        // centre lies 85 lower.
        y = y - cell->getContentSize().height - resNumber(kLayout.rowGap);
    }
    return true;
}

LanguageCell* LanguageLayer::cellForLanguage(OVLanguageType language) const {
    Node* container = getBackgroundContainer();
    return container ? engine::objectCast<LanguageCell>(container->getChildByTag(language)) : nullptr;
}

void LanguageLayer::languageButtonAction(engine::EngineObject* sender) {
    auto* button = engine::objectCast<Node>(sender);
    LanguageCell* chosen = button ? cellForLanguage(static_cast<OVLanguageType>(button->getTag())) : nullptr;
    if (!chosen) return;
    const OVLanguageType current = OVLanguageHelper::getCurrentLanguage();
    // A tap on the current language just renews the row's look: no click, no notification.
    if (chosen->getCurLanguage() == current) {
        chosen->selectedLanguage();
        return;
    }
    playGameSoundEffect(SoundEffectButton);
    // The language was read before the switch below, so this still finds the row that carries the
    // old mark.
    if (LanguageCell* marked = cellForLanguage(current)) marked->unselectedLanguage();
    OVLanguageHelper::setCurrentLanguage(chosen->getCurLanguage());
    chosen->selectedLanguage();
    // Every language-fitted picture alive, this dialog's title included, switches now.
    engine::NotificationCenter::getInstance()->postNotification(orvantis::kLanguageDidChangedNotification);
}

void LanguageLayer::closeButtonAction(engine::EngineObject*) {
    // The click sounds even when close() then refuses.
    playGameSoundEffect(SoundEffectButton);
    close();
}

void LanguageLayer::keyBackAction() {
    close();
}

void LanguageLayer::close() {
    // Refusing during a running dismissal keeps a second tap from counting the change and telling
    // the delegate twice.
    if (getIsShowing() || getIsDismissing()) return;
    umengCountEvent();
    if (delegate_) delegate_->languageLayerDismiss();
    dismiss(true);
}

void LanguageLayer::umengCountEvent() {
    const OVLanguageType current = OVLanguageHelper::getCurrentLanguage();
    // Only the net change counts: English to German and back to English sends nothing.
    if (originLanguage_ == orvantis::kOVLanguageNone || originLanguage_ == current) return;
    engine::EngineString* from = languageTypeString(originLanguage_);
    engine::EngineString* to = languageTypeString(current);
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    if (!from || !to || !attributes) return;
    // The old language is the key and the new one the value, so English to German is sent as
    // "English": "Deutsch".
    attributes->setObject(to, from->getString());
    orvantis::OVUmengHelper::event(kChooseLanguageEvent, attributes);
}

engine::EngineString* LanguageLayer::languageTypeString(OVLanguageType language) {
    for (const LanguageRow& row : kRows)
        if (row.language == language) return engine::EngineString::create(row.analyticsName);
    return nullptr;
}
