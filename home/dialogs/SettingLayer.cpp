/*
 * Builds the settings dialog and answers its buttons. init loads the sprite sheet, lets the alert
 * base prepare its background, container and menu, and then fills them from the layout values and
 * tables below, so positions and the wide buttons' handlers are changed in those tables. The
 * switch handlers write straight to the shared settings record; other buttons call OVGameCommon or
 * go through delegate_. The flag keepResources_ ties the language button to the destructor: once
 * it is set, destroying the dialog leaves the sheet and textures cached.
 */
#include "home/dialogs/SettingLayer.h"

#include <string>

#include "engine/base/EngineString.h"
#include "engine/input/Menu.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameSound.h"

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::OVLanguageType;
using orvantis::resNumber;

namespace {

// The layout, written for the 768-wide art (every value through the
// resolution helper). Heights are measured down from the container's top,
// insets in from its sides.
struct SettingLayout {
    // Taken off the background's full width to give the visible width, which is the W that init
    // measures centres and right-hand insets from.
    float visibleWidthInset = 14;
    float closeInset = 60;
    float closeBelowTop = 66;
    // Used from both sides: music sits this far from the left edge and notifications this far from
    // the right, with effects halfway between.
    float switchInset = 112;
    float switchBelowTop = 216;
    float termsBelowTop = 750;
    float privacyBelowTop = 786;
    // Measured from the container's own content width, not from the narrower visible width.
    float versionInset = 60;
    float versionBelowTop = 794;
    float versionFontSize = 28;
    // Wide buttons: the content's width and left edge on the button, and where the text's part starts.
    float wideContentWidth = 365;
    float wideContentLeft = 54;
    // Counted inside the content node, not from the button's edge: in art units the text's part
    // starts 54 + 67 = 121 from the button's left.
    float wideTextLeft = 67;
    // Replaces the picture's own height. The links are 786 - 750 = 36 apart, so in art units areas
    // 30 high leave a gap of 6.
    float linkHeight = 30;
};
constexpr SettingLayout kLayout{};

// The title's distance below the top by language; every other language 48.
struct TitleOffset {
    OVLanguageType language;
    float belowTop;
};
// Only the languages that differ from the common offset need a row.
constexpr TitleOffset kTitleOffsets[] = {
    {orvantis::kOVLanguageChineseSimplified, 40}, {orvantis::kOVLanguageChineseTraditional, 40},
    {orvantis::kOVLanguageRussian, 40},           {orvantis::kOVLanguageVietnamese, 44},
    {orvantis::kOVLanguagePortuguese, 44},
};
constexpr float kTitleBelowTopOther = 48;

// The wide buttons, top to bottom. The language button's icon is a language's flag.
struct WideButton {
    SettingLayer::ItemTag tag;
    // A complete frame name, or just a prefix for fitName when iconFitsLanguage is set.
    const char* icon;
    bool iconFitsLanguage;
    const char* textPrefix;
    float belowTop;
    // A member pointer, so one loop in init can wire every row to its own action.
    void (SettingLayer::*handler)(engine::EngineObject*);
};
// Rows are 105 apart (365, 470, 575, 680) and the terms link follows at 750, so another row would
// not fit at this spacing without moving the links.
constexpr WideButton kWideButtons[] = {
    {SettingLayer::kLanguageItemTag, "SettingLayer/country", true, "SettingLayer/LanguageSM", 365,
     &SettingLayer::languageButtonAction},
    {SettingLayer::kContactItemTag, "SettingLayer/contactUsIcon.png", false, "SettingLayer/contactUs", 470,
     &SettingLayer::contactButtonAction},
    {SettingLayer::kHowToPlayItemTag, "SettingLayer/howToPlayIcon.png", false, "SettingLayer/howToPlay", 575,
     &SettingLayer::howToPlayButtonAction},
    {SettingLayer::kHelpItemTag, "SettingLayer/helpIcon.png", false, "SettingLayer/help", 680,
     &SettingLayer::helpButtonAction},
};

constexpr const char* kTitlePrefix = "SettingLayer/settingTitle";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kSwitchOnBackground = "CommonResources/menuBGNormal.png";
constexpr const char* kSwitchOffBackground = "CommonResources/menuBGSelected.png";
constexpr const char* kWideButtonFrame = "SettingLayer/settingMenuBG.png";
constexpr const char* kVersionFont = "Arial";
const engine::Color3B kVersionColor{6, 60, 103};
const engine::Color3B kSwitchOffPressedTint{30, 30, 30};

// Fetched anew on each call. The result is null without a data source, so callers test it: init
// then shows the switches as on, and the handlers skip the write.
AppSetting* appSetting() {
    DataSource* source = DataSource::sharedDataSource();
    return source ? source->getAppSetting() : nullptr;
}

// Takes the first matching row: Vietnamese gives 44, while German has no row and gives 48.
float titleBelowTop(OVLanguageType language) {
    for (const TitleOffset& row : kTitleOffsets)
        if (row.language == language) return row.belowTop;
    return kTitleBelowTopOther;
}

// The frame name of a picture with words, for the current language.
std::string fitName(const char* prefix) {
    // The text is copied into a std::string, so callers need not care how long the name object
    // lives. A missing name becomes an empty string.
    orvantis::OVLanguageFitString* name = orvantis::OVLanguageFitString::create(prefix);
    const char* text = name ? name->getString() : nullptr;
    return text ? text : "";
}

// The links exist in Chinese, German, Portuguese and English.
const char* linkSuffix(OVLanguageType language) {
    // Both Chinese variants share one suffix, and a language without its own case, such as
    // Russian, gets "En".
    switch (language) {
    case orvantis::kOVLanguageChineseSimplified:
    case orvantis::kOVLanguageChineseTraditional:
        return "Zh";
    case orvantis::kOVLanguageGerman:
        return "De";
    case orvantis::kOVLanguagePortuguese:
        return "Pt";
    default:
        return "En";
    }
}

// Changes the node it is given and hands it back, so it needs a picture built for the pressed
// state alone; passing the idle picture would shrink that too. Null passes through.
Node* scaledForPress(Node* node) {
    if (node) node->setScale(orvantis::LayerAlertBase::kPressedScale);
    return node;
}

// Tints a picture and the pictures on it.
void tint(Node* node, const engine::Color3B& color) {
    // The loop goes one level down; pictures nested deeper are not visited.
    if (!node) return;
    node->setColor(color);
    for (Node* child : node->getChildren())
        child->setColor(color);
}

// A sender that is not a toggle counts as off. Index 0 gives true, index 1 false.
bool switchedOn(engine::EngineObject* sender) {
    auto* toggle = engine::objectCast<engine::MenuItemToggle>(sender);
    return toggle && toggle->getSelectedIndex() == SettingLayer::kSwitchOn;
}

} // namespace

SettingLayer* SettingLayer::create() {
    return engine::createDefault<SettingLayer>();
}

SettingLayer::~SettingLayer() {
    // Only languageButtonAction sets the flag, so a dialog that goes in another way drops its
    // frames and textures from the caches.
    if (!keepResources_) unloadResources();
}

// This picture has a texture of its own outside the sheet, which is why unloadResources removes a
// separate key for it.
engine::Sprite* SettingLayer::getBGSprite() {
    return Sprite::create(kBackgroundTexture);
}

bool SettingLayer::init() {
    // The frames must be cached before the code below looks them up by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    // The background size, container and menu used below belong to the base, so nothing that reads
    // them may move above this call.
    if (!LayerAlertBase::init()) return false;
    const Size background = getBackGroundContentSize();
    // Set before W and H are read: W is the background's width less the inset, H its full height.
    setVisibleSize({background.width - resNumber(kLayout.visibleWidthInset), background.height});
    const float W = getVisibleSize().width;
    const float H = getVisibleSize().height;
    Node* container = getBackgroundContainer();
    engine::Menu* menu = getMenu();

    Sprite* title = Sprite::createWithSpriteFrameName(fitName(kTitlePrefix));
    // Anchored at the top middle, so the offset reaches the title's upper edge and titles of
    // different heights hang from the same line.
    title->setAnchorPoint({0.5f, 1.0f});
    title->setPosition(W / 2, H - resNumber(titleBelowTop(orvantis::OVLanguageHelper::getCurrentLanguage())));
    container->addChild(title, 1);

    auto* close = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                               redefineNodeRect(kCloseFrame, true), this,
                                                               &SettingLayer::closeButtonAction, true);
    if (close) {
        close->setAnchorPoint({0.5f, 0.5f});
        close->setPosition(W - resNumber(kLayout.closeInset), H - resNumber(kLayout.closeBelowTop));
        menu->addChild(close, 1, kCloseItemTag);
    }

    AppSetting* settings = appSetting();
    const float switchY = H - resNumber(kLayout.switchBelowTop);
    musicToggle_ =
        switchItem("CommonResources/BGSoundOn.png", "CommonResources/BGSoundOff.png",
                   !settings || settings->getIsBackgroundSoundOn(), &SettingLayer::musicSwitchAction);
    effectsToggle_ =
        switchItem("CommonResources/soundEffectOn.png", "CommonResources/soundEffectOff.png",
                   !settings || settings->getIsEffectSoundOn(), &SettingLayer::effectsSwitchAction);
    notificationsToggle_ = switchItem("SettingLayer/noticeOn.png", "SettingLayer/noticeOff.png",
                                      !settings || settings->getIsLocalNotificationOn(),
                                      &SettingLayer::notificationsSwitchAction);
    const struct {
        engine::MenuItemToggle* item;
        float x;
        ItemTag tag;
    } switches[] = {
        {musicToggle_, resNumber(kLayout.switchInset), kMusicItemTag},
        {effectsToggle_, W / 2, kEffectsItemTag},
        {notificationsToggle_, W - resNumber(kLayout.switchInset), kNotificationsItemTag},
    };
    // A switch that could not be built is left out, and the rest of the dialog is still set up.
    for (const auto& s : switches) {
        if (!s.item) continue;
        s.item->setAnchorPoint({0.5f, 0.5f});
        s.item->setPosition(s.x, switchY);
        menu->addChild(s.item, 1, s.tag);
    }

    for (const WideButton& b : kWideButtons) {
        const std::string icon = b.iconFitsLanguage ? fitName(b.icon) : std::string(b.icon);
        const std::string text = fitName(b.textPrefix);
        // The picture is built twice because scaledForPress alters its argument; the idle and
        // pressed states cannot share one node.
        auto* item = orvantis::OVMenuItemSprite::createWithNormal(
            buttonNodeOfText(icon.c_str(), text.c_str()),
            scaledForPress(buttonNodeOfText(icon.c_str(), text.c_str())), this, b.handler, true);
        if (!item) continue;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(W / 2, H - resNumber(b.belowTop));
        menu->addChild(item, 1, b.tag);
    }

    const struct {
        bool isTerms;
        float belowTop;
        ItemTag tag;
        void (SettingLayer::*handler)(engine::EngineObject*);
    } links[] = {
        {true, kLayout.termsBelowTop, kTermsItemTag, &SettingLayer::termsOfServicesAction},
        {false, kLayout.privacyBelowTop, kPrivacyItemTag, &SettingLayer::privacyPolicyAction},
    };
    for (const auto& l : links) {
        auto* item = orvantis::OVMenuItemSprite::createWithNormal(
            itemNode(l.isTerms), scaledForPress(itemNode(l.isTerms)), this, l.handler, false);
        if (!item) continue;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(W / 2, H - resNumber(l.belowTop));
        menu->addChild(item, 0, l.tag);
    }

    // Without a version the label still appears, reading just "Ver:".
    engine::EngineString* version = orvantis::OVGameCommon::getAppVersion();
    auto* label =
        engine::LabelTTF::create(engine::formatString("Ver:%s", version ? version->getCString() : ""),
                                 kVersionFont, resNumber(kLayout.versionFontSize));
    if (label) {
        label->setColor(kVersionColor);
        // Anchored at the right, so a longer version grows leftwards and its right edge stays in
        // place.
        label->setAnchorPoint({1.0f, 0.5f});
        const Size box = container->getContentSize();
        label->setPosition(box.width - resNumber(kLayout.versionInset),
                           box.height - resNumber(kLayout.versionBelowTop));
        container->addChild(label, 2);
    }
    return true;
}

// Makes two items, each with an idle and a pressed picture, and joins them in one toggle. Their
// order in the list must match kSwitchOn = 0 and kSwitchOff = 1, or every switch would show and
// store the opposite. The handler belongs to the toggle, not to the two items. Null when an item
// or the toggle fails.
engine::MenuItemToggle* SettingLayer::switchItem(const char* onIcon, const char* offIcon, bool on,
                                                 void (SettingLayer::*handler)(engine::EngineObject*)) {
    auto* onItem = orvantis::OVMenuItemSprite::createWithNormal(
        buttonBGNodeOfIcon(kSwitchOnBackground, onIcon, false),
        scaledForPress(buttonBGNodeOfIcon(kSwitchOnBackground, onIcon, true)), true);
    Node* offPressed = scaledForPress(buttonBGNodeOfIcon(kSwitchOffBackground, offIcon, false));
    // Only the pressed picture of the off state is tinted, each colour channel to 30 of 255; the
    // idle off picture is a separate node and keeps its colours.
    tint(offPressed, kSwitchOffPressedTint);
    auto* offItem = orvantis::OVMenuItemSprite::createWithNormal(
        buttonBGNodeOfIcon(kSwitchOffBackground, offIcon, false), offPressed, true);
    if (!onItem || !offItem) return nullptr;
    auto* toggle =
        engine::MenuItemToggle::createWithCallback(engine::menuHandler(this, handler), {onItem, offItem});
    if (!toggle) return nullptr;
    toggle->setCascadeOpacityEnabled(true);
    // Shows the stored setting from the start: true selects index 0, false index 1.
    toggle->setSelectedIndex(on ? kSwitchOn : kSwitchOff);
    return toggle;
}

engine::Node* SettingLayer::buttonNodeOfText(const char* iconFrame, const char* textFrame) {
    if (!iconFrame || !textFrame) return nullptr;
    Sprite* background = Sprite::createWithSpriteFrameName(kWideButtonFrame);
    Node* content = Node::create();
    Sprite* icon = Sprite::createWithSpriteFrameName(iconFrame);
    Sprite* text = Sprite::createWithSpriteFrameName(textFrame);
    // Checked before anything is attached, so a missing frame gives null and never a half-filled
    // button.
    if (!background || !content || !icon || !text) return nullptr;
    background->setCascadeOpacityEnabled(true);
    const float height = background->getContentSize().height;
    const float width = resNumber(kLayout.wideContentWidth);
    const float textLeft = resNumber(kLayout.wideTextLeft);

    content->setCascadeOpacityEnabled(true);
    // As high as the button and anchored at its left middle, so height / 2 is the vertical centre
    // both for this node on the button and for the icon and text inside it.
    content->setContentSize({width, height});
    content->setAnchorPoint({0.0f, 0.5f});
    content->setPosition(resNumber(kLayout.wideContentLeft), height / 2);
    background->addChild(content, 1);

    icon->setAnchorPoint({0.0f, 0.5f});
    icon->setPosition(0, height / 2);
    content->addChild(icon, 1);
    text->setCascadeOpacityEnabled(true);
    text->setAnchorPoint({0.5f, 0.5f});
    // Centres the text in what is left beside the icon. In art units: 67 + (365 - 67) / 2 = 216
    // from the content's left edge.
    text->setPosition(textLeft + (width - textLeft) / 2, height / 2);
    content->addChild(text, 1);
    return background;
}

// Picks the frame by link and language: terms in German gives
// "SettingLayer/termsOfServices_De.png". Null when that frame cannot be made into a sprite.
engine::Node* SettingLayer::itemNode(bool isTerms) {
    const std::string frame =
        engine::formatString(isTerms ? "SettingLayer/termsOfServices_%s.png" : "SettingLayer/privacy_%s.png",
                             linkSuffix(orvantis::OVLanguageHelper::getCurrentLanguage()));
    Node* node = Node::create();
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);
    if (!node || !picture) return nullptr;
    node->setCascadeOpacityEnabled(true);
    node->setContentSize({picture->getContentSize().width, resNumber(kLayout.linkHeight)});
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(node->getContentSize().width / 2, node->getContentSize().height / 2);
    node->addChild(picture);
    return node;
}

// Drops the sheet's frames, then the texture they are cut from, then the background's. Afterwards
// the frames cannot be found by name until the sheet is loaded again, as init does.
void SettingLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    engine::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    engine::TextureCache::getInstance()->removeTextureForKey(kBackgroundTexture);
}

void SettingLayer::closeButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    closeDismiss();
}

void SettingLayer::closeDismiss() {
    // Ignored while the dialog is still opening or already closing, so a second tap or back key
    // cannot start another dismissal.
    if (getIsShowing() || getIsDismissing()) return;
    // Chosen just before dismiss, because the language button leaves with a different animation
    // type.
    setAnimationType(orvantis::kAlertAnimationTypeScale);
    dismiss(true);
}

// The toggle has switched its index before its handler runs.
void SettingLayer::musicSwitchAction(engine::EngineObject* sender) {
    const bool on = switchedOn(sender);
    // The choice is stored even when there is no sound object to act on it.
    if (AppSetting* settings = appSetting()) settings->setIsBackgroundSoundOn(on);
    GameSound* sound = GameSound::sharedGameSound();
    if (!sound) return;
    if (on)
        sound->fadeToBackground(SoundBackgroundMain, 0.8f);
    else
        sound->stopBackground();
}

void SettingLayer::effectsSwitchAction(engine::EngineObject* sender) {
    const bool on = switchedOn(sender);
    if (AppSetting* settings = appSetting()) settings->setIsEffectSoundOn(on);
    // Heard only when switched on: the effect reads the switch just written.
    playGameSoundEffect(SoundEffectButton);
    // Video ads follow the effects switch, not the music switch.
    orvantis::OVGameCommon::setVideoAdsSoundEnable(on);
}

void SettingLayer::notificationsSwitchAction(engine::EngineObject* sender) {
    // The click depends on the effects switch, not on this one, so it may come before the write.
    playGameSoundEffect(SoundEffectButton);
    if (AppSetting* settings = appSetting()) settings->setIsLocalNotificationOn(switchedOn(sender));
}

void SettingLayer::languageButtonAction(engine::EngineObject*) {
    // Without a host nothing happens at all: no click, no dismissal, and the resources are not
    // kept.
    if (!delegate_) return;
    // The host builds the chooser from this dialog's sheet and a new dialog
    // from it afterwards: the sheet stays when this one goes.
    keepResources_ = true;
    playGameSoundEffect(SoundEffectButton);
    // The host is called while this dialog is still in place; the dismissal starts after it
    // returns.
    delegate_->settingLayerLanguageButtonAction();
    setAnimationType(orvantis::kAlertAnimationTypeLeft);
    dismiss(true);
}

void SettingLayer::contactButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    orvantis::OVGameCommon::showGameSupport();
}

void SettingLayer::howToPlayButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    // The click sounds even without a host, and the dialog stays open, unlike with the language
    // button.
    if (delegate_) delegate_->settingLayerHowToPlayButtonAction();
}

void SettingLayer::helpButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    if (delegate_) delegate_->settingLayerGuideToolsButtonAction();
}

void SettingLayer::termsOfServicesAction(engine::EngineObject*) {
    // Neither link plays a click or closes the dialog.
    orvantis::OVGameCommon::openGDPRTermsOfServicesURL();
}

void SettingLayer::privacyPolicyAction(engine::EngineObject*) {
    orvantis::OVGameCommon::openGDPRPrivacyPolicyURL();
}
