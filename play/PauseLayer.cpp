/*
 * Builds the pause dialog on the alert base and answers its five buttons. init loads the sheet,
 * runs the base set-up, then puts the title in the background container and the buttons in the
 * menu, measured from the edges of the visible size. The two switches store their new state and
 * apply it at once. Close dismisses the dialog, while home and replay lock it and pass the request
 * to the delegate. The destructor takes the sheet and the textures out of the caches.
 */
#include "play/PauseLayer.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/AppSetting.h"
#include "model/DataSource.h"
#include "model/GameSound.h"

using engine::Vec2;
using orvantis::resNumber;

namespace {

constexpr const char* kTitlePrefix = "PauseLayer/pause";
constexpr const char* kRestartPrefix = "PauseLayer/restart";
constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kSwitchOnFrame = "CommonResources/menuBGNormal.png";
constexpr const char* kSwitchOffFrame = "CommonResources/menuBGSelected.png";
constexpr const char* kMusicOnFrame = "CommonResources/BGSoundOn.png";
constexpr const char* kMusicOffFrame = "CommonResources/BGSoundOff.png";
constexpr const char* kEffectsOnFrame = "CommonResources/soundEffectOn.png";
constexpr const char* kEffectsOffFrame = "CommonResources/soundEffectOff.png";
constexpr const char* kHomeFrame = "CommonResources/home.png";
constexpr const char* kReplayFrame = "CommonResources/greenButtonBigBG.png";

// The dialog's layout in its background container, written for the 768-wide art: offsets from
// the container's left, right and top edges.
struct PauseLayout {
    float titleBelowTop;      // most languages
    float titleBelowTopShort; // Chinese, Russian, Vietnamese
    float titleBelowTopPt;    // Portuguese
    Vec2 closeFromTopRight;
    float switchesBelowTop;    // music, effects and home on one row
    float sideButtonsFromSide; // music from the left edge, home from the right
    float replayBelowTop;
    engine::Color3B musicOffPressedTint, effectsOffPressedTint, replayTint;
    int titleZ, buttonZ, captionZ;
};
// The values follow the field order: 48, 40 and 44 are the title offsets, 248 the switch row, 112
// the side distance, 437 the replay button. A field inserted in the middle must get its value at
// the same place here.
constexpr PauseLayout kLayout{
    48, 40, 44, {60, 66}, 248, 112, 437, {50, 50, 50}, {30, 30, 30}, {180, 180, 180}, 1, 1, 1};

// The "on" item comes first in each toggle; makeSwitch and both switch handlers depend on that
// order.
constexpr unsigned kOnIndex = 0;

// Passes null through, so a node factory can be wrapped directly inside an argument list.
engine::Node* scaled(engine::Node* node, float scale) {
    if (node) node->setScale(scale);
    return node;
}

// Null without a data source; the switches then start on and their changes are not stored.
AppSetting* settings() {
    DataSource* data = DataSource::sharedDataSource();
    return data ? data->getAppSetting() : nullptr;
}

// The answer is in units of the 768-wide art, so the caller still has to pass it through
// resNumber.
float titleBelowTop() {
    switch (orvantis::OVLanguageHelper::getCurrentLanguage()) {
    case orvantis::kOVLanguageChineseSimplified:
    case orvantis::kOVLanguageChineseTraditional:
    case orvantis::kOVLanguageRussian:
    case orvantis::kOVLanguageVietnamese:
        return kLayout.titleBelowTopShort;
    case orvantis::kOVLanguagePortuguese:
        return kLayout.titleBelowTopPt;
    default:
        return kLayout.titleBelowTop;
    }
}

} // namespace

PauseLayer* PauseLayer::create() {
    return engine::createDefault<PauseLayer>();
}

PauseLayer::~PauseLayer() {
    unloadResources();
}

void PauseLayer::loadResources() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

void PauseLayer::unloadResources() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSheetTexture);
    // The background comes from its own file through getBGSprite, not from the sheet, so it has to
    // be dropped by its own key.
    textures->removeTextureForKey(kBackgroundTexture);
}

engine::Sprite* PauseLayer::getBGSprite() {
    return engine::Sprite::create(kBackgroundTexture);
}

// Each call makes a new node, since the normal and the pressed picture cannot share one. A missing
// caption leaves a bare plate; a missing plate gives null.
engine::Node* PauseLayer::continueButtonNode(bool tinted) {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(kReplayFrame);
    if (!plate) return nullptr;
    // Lets the caption fade together with the plate.
    plate->setCascadeOpacityEnabled(true);
    if (auto* caption = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(kRestartPrefix)) {
        caption->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
        plate->addChild(caption, kLayout.captionZ);
    }
    if (tinted) plate->setColor(kLayout.replayTint);
    return plate;
}

// Makes a toggle of two items, each with its own normal and pressed picture. The handler belongs
// to the toggle, not to the items, so one method serves both directions. Null when an item or the
// toggle cannot be made, which makes init fail.
engine::MenuItemToggle* PauseLayer::makeSwitch(const char* onIcon, const char* offIcon,
                                               engine::Color3B offPressedTint,
                                               void (PauseLayer::*handler)(engine::EngineObject*), bool on) {
    auto* onItem = orvantis::OVMenuItemSprite::createWithNormal(
        buttonBGNodeOfIcon(kSwitchOnFrame, onIcon, false),
        scaled(buttonBGNodeOfIcon(kSwitchOnFrame, onIcon, true), kPressedScale), true);
    // The "on" item asks the builder for its pressed variant, but this one takes the plain variant
    // and is coloured here: 50 per channel for music, 30 for effects.
    engine::Node* offPressed = scaled(buttonBGNodeOfIcon(kSwitchOffFrame, offIcon, false), kPressedScale);
    if (offPressed) offPressed->setColor(offPressedTint);
    auto* offItem = orvantis::OVMenuItemSprite::createWithNormal(
        buttonBGNodeOfIcon(kSwitchOffFrame, offIcon, false), offPressed, true);
    if (!onItem || !offItem) return nullptr;
    auto* toggle =
        engine::MenuItemToggle::createWithCallback(engine::menuHandler(this, handler), {onItem, offItem});
    if (!toggle) return nullptr;
    toggle->setCascadeOpacityEnabled(true);
    toggle->setAnchorPoint({0.5f, 0.5f});
    // The handlers read the new state from the index, so a start index that disagreed with the
    // setting would make the next tap store the state already in force.
    toggle->setSelectedIndex(on ? kOnIndex : 1);
    return toggle;
}

bool PauseLayer::init() {
    // Has to come before the pictures below, which are looked up by frame name in the cache.
    loadResources();
    if (!LayerAlertBase::init()) return false;
    const engine::Size size = getVisibleSize();
    const float W = size.width;
    const float H = size.height;
    engine::Node* container = getBackgroundContainer();
    engine::Menu* menu = getMenu();

    // A missing title is tolerated, whereas a missing button makes init fail.
    if (auto* title = orvantis::OVLanguageFitSprite::createWithPrefixFrameName(kTitlePrefix)) {
        // With the anchor on the top edge, the gap above the title stays the same whatever the
        // height of the language's picture.
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(W / 2, H - resNumber(titleBelowTop()));
        container->addChild(title, kLayout.titleZ);
    }

    // Answers false for a null item, so init can stop there and no dialog lacking a button is
    // handed out.
    auto place = [&](engine::MenuItem* item, Vec2 at) {
        if (!item) return false;
        item->setAnchorPoint({0.5f, 0.5f});
        item->setPosition(at);
        menu->addChild(item, kLayout.buttonZ);
        return true;
    };
    // y grows upward, so distances from the top are subtracted: at a height of 1024 and a scale of
    // 1 the row lies at 1024 - 248 = 776.
    const float row = H - resNumber(kLayout.switchesBelowTop);
    const float side = resNumber(kLayout.sideButtonsFromSide);

    closeButton_ = orvantis::OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                                redefineNodeRect(kCloseFrame, true), this,
                                                                &PauseLayer::closeButtonAction, true);
    if (!place(closeButton_,
               {W - resNumber(kLayout.closeFromTopRight.x), H - resNumber(kLayout.closeFromTopRight.y)}))
        return false;

    AppSetting* s = settings();
    musicSwitch_ = makeSwitch(kMusicOnFrame, kMusicOffFrame, kLayout.musicOffPressedTint,
                              &PauseLayer::soundButtonAction, !s || s->getIsBackgroundSoundOn());
    if (!place(musicSwitch_, {side, row})) return false;
    effectsSwitch_ = makeSwitch(kEffectsOnFrame, kEffectsOffFrame, kLayout.effectsOffPressedTint,
                                &PauseLayer::soundEffectButtonAction, !s || s->getIsEffectSoundOn());
    if (!place(effectsSwitch_, {W / 2, row})) return false;

    // Both pictures are built alike; only the scale tells pressed from normal.
    homeButton_ = orvantis::OVMenuItemSprite::createWithNormal(
        buttonBGNodeOfIcon(kSwitchOnFrame, kHomeFrame, false),
        scaled(buttonBGNodeOfIcon(kSwitchOnFrame, kHomeFrame, false), kPressedScale), this,
        &PauseLayer::homeButtonAction, true);
    // Mirrors the music switch: at a width of 768 and a scale of 1, the row's centres are 112, 384
    // and 656.
    if (!place(homeButton_, {W - side, row})) return false;

    replayButton_ = orvantis::OVMenuItemSprite::createWithNormal(
        continueButtonNode(false), scaled(continueButtonNode(false), kPressedScale), this,
        &PauseLayer::replayButtonAction, true);
    return place(replayButton_, {W / 2, H - resNumber(kLayout.replayBelowTop)});
}

void PauseLayer::closeButtonAction(engine::EngineObject*) {
    playGameSoundEffect(SoundEffectButton);
    dismiss(true);
}

void PauseLayer::soundButtonAction(engine::EngineObject*) {
    // The toggle has switched already: its index is the new state.
    const bool on = musicSwitch_ && musicSwitch_->getSelectedIndex() == kOnIndex;
    // Without a settings record nothing is stored, but the music still follows the switch.
    if (AppSetting* s = settings()) s->setIsBackgroundSoundOn(on);
    if (GameSound* sound = GameSound::sharedGameSound()) {
        if (on)
            sound->fadeToBackground(SoundBackgroundMain, kMusicVolume);
        else
            sound->stopBackground();
    }
    playGameSoundEffect(SoundEffectButton);
}

void PauseLayer::soundEffectButtonAction(engine::EngineObject*) {
    const bool on = effectsSwitch_ && effectsSwitch_->getSelectedIndex() == kOnIndex;
    // Stored before the click at the end, so that the click already obeys the new state.
    if (AppSetting* s = settings()) s->setIsEffectSoundOn(on);
    // The sound of video ads follows the effects switch, not the music switch.
    orvantis::OVGameCommon::setVideoAdsSoundEnable(on);
    // Heard only when the effects have just been switched on.
    playGameSoundEffect(SoundEffectButton);
}

void PauseLayer::homeButtonAction(engine::EngineObject*) {
    // Leaves before the lock when there is no delegate, so the dialog stays usable.
    if (!delegate_) return;
    playGameSoundEffect(SoundEffectButton);
    // Locked before the hand-over, so a second tap cannot send another request while the delegate
    // acts. Nothing in this class takes the lock off again.
    layerIsLock();
    delegate_->pauseLayerHomeButtonAction();
}

// Keeps the order of the home button: delegate check, lock, hand-over. Whichever of the two is
// tapped first shuts out the other.
void PauseLayer::replayButtonAction(engine::EngineObject*) {
    if (!delegate_) return;
    playGameSoundEffect(SoundEffectButton);
    layerIsLock();
    delegate_->pauseLayerReplayButtonAction();
}
