/*
 * Makes the pieces the home dialogs have in common, through static functions that keep no state of
 * their own. The functions that build pictures or the name field can return null, so callers check
 * before adding the result. While a name is typed, the dialog passes the text to saveFollowsText,
 * which keeps the save button's tint and enabled flag in step with it. Measures of the name field
 * are in layout units and are converted when it is made.
 */
#include "home/dialogs/HomeDialogCommon.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/core/Director.h"
#include "kit/bridge/OVUmengHelper.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameSound.h"
#include "model/HRData.h"

namespace {

// The name field, written for the 768-wide art.
constexpr engine::Size kNameFieldSize{441, 81};
constexpr float kNameFontSize = 43;
constexpr engine::Color3B kNameColor{254, 128, 2};
constexpr const char* kNameFieldFrame = "CommonResources/editBox.png";
constexpr const char* kNameFont = "Arial";
constexpr const char* kBackIconFrame = "CommonResources/backIcon.png";
// The cursor's blink while the field is empty.
constexpr float kBlinkFade = 0.4f;
constexpr float kBlinkPause = 0.2f;

} // namespace

void HomeDialogCommon::sendEvent(const char* name, std::string_view key, std::string_view value) {
    engine::EngineDictionary* attributes = engine::EngineDictionary::create();
    if (!attributes) return;
    attributes->setObject(engine::EngineString::create(value), key);
    orvantis::OVUmengHelper::event(name, attributes);
}

void HomeDialogCommon::playClick() {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(SoundEffectButton, false);
}

GameUser* HomeDialogCommon::gameUser() {
    return currentGameUser();
}

engine::Size HomeDialogCommon::winSize() {
    return engine::Director::getInstance()->getWinSize();
}

engine::Sprite* HomeDialogCommon::languagePicture(const char* prefix) {
    auto* fit = orvantis::OVLanguageFitString::create(prefix);
    // A missing helper and a missing string both end in null, so no sprite is looked up without a
    // frame name.
    return fit && fit->getString() ? engine::Sprite::createWithSpriteFrameName(fit->getString()) : nullptr;
}

engine::Sprite* HomeDialogCommon::pressedCopy(const std::string& frame) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    if (s) s->setScale(kPressedScale);
    return s;
}

engine::Node* HomeDialogCommon::backButtonImage(const char* backgroundFrame, bool pressed) {
    engine::Sprite* bg = engine::Sprite::createWithSpriteFrameName(backgroundFrame);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kBackIconFrame);
    if (!bg || !icon) return nullptr;
    // Makes the icon fade together with the background.
    bg->setCascadeOpacityEnabled(true);
    icon->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
    bg->addChild(icon, 1);
    // The icon is a child of the background, so this one scale shrinks both.
    if (pressed) bg->setScale(kPressedScale);
    return bg;
}

engine::EditBox* HomeDialogCommon::createNameField(engine::EditBoxDelegate* delegate, const HRData* holder) {
    engine::EditBox* field = engine::EditBox::create(orvantis::resSize(kNameFieldSize), kNameFieldFrame);
    if (!field) return nullptr;
    field->setFont(kNameFont, orvantis::resNumber(kNameFontSize));
    field->setFontColor(kNameColor);
    field->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    field->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
    field->setMaxLength(kMaxNameLength);
    field->setDelegate(delegate);
    // Only a holder whose name is still undefined gets its last input back; with a defined name,
    // or no holder, no text is put in.
    if (holder && !holder->getDidDefineName() && holder->getLastInputString())
        field->setText(holder->getLastInputString()->getString());
    return field;
}

// One round lasts 0.4 + 0.2 + 0.4 = 1 second and ends at opacity 255, so the next fade starts from
// a fully visible cursor.
void HomeDialogCommon::blinkForever(engine::Node* cursor) {
    if (!cursor) return;
    cursor->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(kBlinkFade, 0), engine::DelayTime::create(kBlinkPause),
         engine::FadeTo::create(kBlinkFade, 255)})));
}

// Tint and enabled flag change together here, which lets saveFollowsText judge the button's state
// by the flag alone.
void HomeDialogCommon::setSaveEnabled(orvantis::OVMenuItemSprite* save, bool enabled) {
    if (!save) return;
    save->setColor(enabled ? kSaveEnabledTint : kSaveDisabledTint);
    save->setEnabled(enabled);
}

void HomeDialogCommon::saveFollowsText(orvantis::OVMenuItemSprite* save, const std::string& text) {
    if (!save) return;
    // Acts only when the state must flip: typing "A" into an empty field enables the button, going
    // on to "Ab" changes nothing, and clearing the field disables it.
    if (!text.empty() && !save->isEnabled()) {
        setSaveEnabled(save, true);
    } else if (text.empty() && save->isEnabled()) {
        setSaveEnabled(save, false);
    }
}
