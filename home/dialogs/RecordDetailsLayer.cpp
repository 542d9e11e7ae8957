/*
 * Builds and runs a dialog for one GameData record, whose HRData holder supplies the icon, the
 * name and any unfinished name text. init lays the dialog out in one pass: close button, icon,
 * then either a name label or a text field with a save button, then the cursor and the stats rows.
 * Saving writes the name to the holder, hides the field and builds the label in its place. The
 * close button and dismissAction both end in closeAndTell, which starts the animated dismissal
 * before it calls the delegate.
 */
#include "home/dialogs/RecordDetailsLayer.h"

#include "engine/base/EngineString.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/HRData.h"

using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::OVMenuItemSprite;
using orvantis::resNumber;
using orvantis::resPoint;

namespace {

// The details' layout, written for the 768-wide art, in the container's
// coordinates: offsets "from the top" are taken from its height, "from the
// right" from its width, "left of the middle" from half its width.
struct RecordDetailsLayout {
    Vec2 closeFromTopRight{60, 60};
    float middleShift = 8; // the icon, the name and the stats stand this far left of the middle
    float iconFromTop = 48;
    float nameFromTop = 197; // the name label, the field, the save button and the cursor
    float nameFieldLeft = 30;
    float saveFromRight = 80;
    float cursorLeft = 60;
    float statsFromTop = 303;
    float statsInset = 25; // a stats row's title from its left edge, its value from its right edge
    Vec2 valueCharacterOffset{2, 0};
    float nameFontSize = 50;
    float nameSmallFontSize = 35;
    float nameMaxWidth = 568; // wider than this at the large size: the small size
};
constexpr RecordDetailsLayout kLayout{};

// Z-orders in the container and in the menu.
constexpr int kCloseZ = 1;
constexpr int kIconZ = 2;
constexpr int kSaveZ = 1;
constexpr int kNameZ = 2;
// Above kNameZ because the cursor stands on the field: its x of 60 lies to the right of the
// field's left edge at 30, at the same height.
constexpr int kCursorZ = 3;
// Higher than kStatsRowZ, so where the frame and the first row meet, the frame is drawn on top.
constexpr int kStatsFrameZ = 2;
constexpr int kStatsRowZ = 1;
constexpr int kStatsPartZ = 1;

constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kSaveFrame = "ChooseIconLayer/saveNameBg.png";
constexpr const char* kCursorFrame = "CommonResources/cursor.png";
constexpr const char* kStatsFrame = "HistoryRecordLayer/detailsBG.png";
constexpr const char* kStatsTitlePrefix = "HistoryRecordLayer/stats";
constexpr const char* kStatsRowFrame = "HistoryRecordLayer/detailsBGGray.png";
constexpr const char* kValueDigits = "HistoryRecordLayer/number/S";
constexpr const char* kValueTexture = "MainMenu/HistoryRecordLayer.pvr.ccz";
constexpr const char* kNameFont = "Arial";

constexpr const char* kEvent = "RecordStats";

// The same string goes in as the first and the second argument, so this dialog's events differ
// only in their value.
void sendEvent(const char* value) {
    HomeDialogCommon::sendEvent(kEvent, kEvent, value);
}

} // namespace

RecordDetailsLayer* RecordDetailsLayer::create(GameData* record) {
    // The sheet goes into the cache before init runs, because init creates its pictures by frame
    // name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ChooseIconLayer::kSheet);
    return engine::createWith<RecordDetailsLayer>([&](RecordDetailsLayer* l) { return l->init(record); });
}

// The field is reference counted and could outlive the dialog, so its delegate pointer is cleared
// to keep it from calling a destroyed object.
RecordDetailsLayer::~RecordDetailsLayer() {
    if (editBox_) editBox_->setDelegate(nullptr);
    if (cursorSprite_) cursorSprite_->stopAllActions();
}

Sprite* RecordDetailsLayer::getBGSprite() {
    return Sprite::create(kBackgroundFile);
}

// Null both without a record and for a record that has no holder, so callers check the result
// before using it.
HRData* RecordDetailsLayer::holder() const {
    return record_ ? record_->getHRDatas() : nullptr;
}

bool RecordDetailsLayer::init(GameData* record) {
    if (!LayerAlertBase::init()) return false;
    record_ = record;
    const Size size = getVisibleSize();
    Node* container = getBackgroundContainer();

    closeButton_ = OVMenuItemSprite::createWithNormal(redefineNodeRect(kCloseFrame, false),
                                                      redefineNodeRect(kCloseFrame, true), this,
                                                      &RecordDetailsLayer::closeButtonAction, false);
    // closeButton_ is a plain pointer, so the menu that the item is added to is what keeps it
    // alive. cursorSprite_ and statsFrame_ depend on the container in the same way.
    if (closeButton_) {
        const Vec2 d = resPoint(kLayout.closeFromTopRight);
        closeButton_->setPosition(size.width - d.x, size.height - d.y);
        getMenu()->addChild(closeButton_, kCloseZ);
    }

    iconPart();
    HRData* hr = holder();
    // A defined name gives the label. Otherwise any record gives the field, even one without a
    // holder. Without a record neither is built.
    if (hr && hr->getDidDefineName()) {
        userNamePart();
    } else if (record_) {
        editBoxPart();
    }

    cursorSprite_ = Sprite::createWithSpriteFrameName(kCursorFrame);
    if (cursorSprite_) {
        cursorSprite_->setPosition(resNumber(kLayout.cursorLeft),
                                   size.height - resNumber(kLayout.nameFromTop));
        container->addChild(cursorSprite_, kCursorZ);
        // The field has to exist by now, since its text decides: an empty field gets the blinking
        // cursor, while a field with text, or no field at all, leaves it hidden.
        if (editBox_ && editBox_->getText().empty()) {
            HomeDialogCommon::blinkForever(cursorSprite_);
        } else {
            cursorSprite_->setVisible(false);
        }
    }

    statsPart();
    sendEvent("Display");
    return true;
}

void RecordDetailsLayer::iconPart() {
    // Dropping the old item first means a rebuild never leaves two buttons, and a holder whose
    // icon string is empty ends up with none.
    if (iconMenuItem_) {
        iconMenuItem_->removeFromParent();
        iconMenuItem_.reset();
    }
    HRData* hr = holder();
    if (!hr || hr->getIconString().empty()) return;
    const std::string frame = hr->getIconString();
    iconMenuItem_ = OVMenuItemSprite::createWithNormal(Sprite::createWithSpriteFrameName(frame),
                                                       HomeDialogCommon::pressedCopy(frame), this,
                                                       &RecordDetailsLayer::iconButtonAction, false);
    if (!iconMenuItem_) return;
    // With a 700 by 900 area and resNumber leaving values unchanged, the icon lands at (342, 852):
    // 350 - 8 across and 900 - 48 up.
    const Size size = getVisibleSize();
    iconMenuItem_->setCascadeOpacityEnabled(true);
    iconMenuItem_->setPosition(size.width / 2 - resNumber(kLayout.middleShift),
                               size.height - resNumber(kLayout.iconFromTop));
    getMenu()->addChild(iconMenuItem_.get(), kIconZ);
}

// Runs from init when the name is already defined, and from saveButtonAction once it has been
// stored. The text is read from the holder, not from the field, so the name must be set there
// first.
void RecordDetailsLayer::userNamePart() {
    if (recordNameLabel_) {
        recordNameLabel_->removeFromParent();
        recordNameLabel_.reset();
    }
    HRData* hr = holder();
    const engine::EngineString* name = hr ? hr->getUserName() : nullptr;
    // Created at the large size because the check below measures that width. With unscaled values,
    // a name 568 wide stays at 50, while one 600 wide drops to 35 and becomes roughly 420 wide.
    // The size drops once and is not measured again.
    recordNameLabel_ = engine::LabelTTF::create(name ? name->getString() : std::string(), kNameFont,
                                                resNumber(kLayout.nameFontSize));
    if (!recordNameLabel_) return;
    // Only a name wider than the frame allows shrinks.
    if (recordNameLabel_->getContentSize().width > resNumber(kLayout.nameMaxWidth))
        recordNameLabel_->setFontSize(resNumber(kLayout.nameSmallFontSize));
    const Size size = getVisibleSize();
    recordNameLabel_->setPosition(size.width / 2 - resNumber(kLayout.middleShift),
                                  size.height - resNumber(kLayout.nameFromTop));
    getBackgroundContainer()->addChild(recordNameLabel_.get(), kNameZ);
}

void RecordDetailsLayer::editBoxPart() {
    const Size size = getVisibleSize();
    const float y = size.height - resNumber(kLayout.nameFromTop);
    editBox_ = HomeDialogCommon::createNameField(this, holder());
    if (editBox_) {
        // Anchored at the middle of its left side, so x is the field's left edge and y its
        // vertical centre, level with the save button.
        editBox_->setAnchorPoint({0, 0.5f});
        editBox_->setPosition(resNumber(kLayout.nameFieldLeft), y);
        editBox_->setCascadeOpacityEnabled(true);
        getBackgroundContainer()->addChild(editBox_.get(), kNameZ);
    }
    saveMenuItem_ = OVMenuItemSprite::createWithNormal(Sprite::createWithSpriteFrameName(kSaveFrame),
                                                       HomeDialogCommon::pressedCopy(kSaveFrame), this,
                                                       &RecordDetailsLayer::saveButtonAction, false);
    if (saveMenuItem_) {
        saveMenuItem_->setPosition(size.width - resNumber(kLayout.saveFromRight), y);
        getMenu()->addChild(saveMenuItem_.get(), kSaveZ);
        // Sets only the starting state; later edits reach the button through editBoxTextChanged.
        if (!editBox_ || editBox_->getText().empty())
            HomeDialogCommon::setSaveEnabled(saveMenuItem_.get(), false);
    }
}

void RecordDetailsLayer::statsPart() {
    const Size size = getVisibleSize();
    const float x = size.width / 2 - resNumber(kLayout.middleShift);
    statsFrame_ = Sprite::createWithSpriteFrameName(kStatsFrame);
    // The rows hang from the frame's lower edge, so without the frame no rows are built either.
    if (!statsFrame_) return;
    statsFrame_->setCascadeOpacityEnabled(true);
    statsFrame_->setPosition(x, size.height - resNumber(kLayout.statsFromTop));
    getBackgroundContainer()->addChild(statsFrame_, kStatsFrameZ);
    if (Sprite* title = HomeDialogCommon::languagePicture(kStatsTitlePrefix)) {
        title->setPosition(statsFrame_->getContentSize().width / 2, statsFrame_->getContentSize().height / 2);
        statsFrame_->addChild(title, kStatsPartZ);
    }

    struct Stat {
        const char* titlePrefix;
        int value;
        bool highlighted;
    };
    GameData* game = record_.get();
    const Stat stats[] = {
        {"HistoryRecordLayer/score", game ? game->getScore() : 0, true},
        {"HistoryRecordLayer/merged", game ? game->getMergedNum() : 0, false},
        {"HistoryRecordLayer/combo", game ? game->getComboNum() : 0, false},
        {"HistoryRecordLayer/explosion", game ? game->getExplosionNum() : 0, false},
    };
    // Each row hangs from the bottom of what is above it.
    float top = statsFrame_->getPositionY() - statsFrame_->getContentSize().height / 2;
    // A frame centred at y 500 and 60 high ends at 470; a row 40 high is then centred at 450, and
    // the next one starts from 430. A row that cannot be created is skipped without lowering top,
    // so it leaves no gap.
    for (const Stat& stat : stats) {
        Sprite* row = detailsCellSprite(stat.titlePrefix, stat.value, stat.highlighted);
        if (!row) continue;
        const float h = row->getContentSize().height;
        row->setPosition(x, top - h / 2);
        getBackgroundContainer()->addChild(row, kStatsRowZ);
        top -= h;
    }
}

// A title or value that cannot be created is left out and the row is still returned. The caller
// positions the row and adds it to the container.
Sprite* RecordDetailsLayer::detailsCellSprite(const char* titlePrefix, int value, bool highlighted) {
    Sprite* row = Sprite::createWithSpriteFrameName(kStatsRowFrame);
    if (!row) return nullptr;
    row->setCascadeOpacityEnabled(true);
    const Size size = row->getContentSize();
    const float inset = resNumber(kLayout.statsInset);
    if (Sprite* title = HomeDialogCommon::languagePicture(titlePrefix)) {
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(inset, size.height / 2);
        row->addChild(title, kStatsPartZ);
    }
    const std::string text = engine::formatString("%d", value);
    if (auto* label = orvantis::OVLabelSpriteFrame::create(text.c_str(), kValueDigits, kValueTexture)) {
        // Anchored at the middle of its right side, so longer numbers grow to the left. The
        // highlighted scale works from the same point: a value 100 wide becomes 180 wide, with its
        // right edge still at the inset.
        label->setAnchorPoint({1, 0.5f});
        label->setPosition(size.width - inset, size.height / 2);
        label->setCharacterOffset(resPoint(kLayout.valueCharacterOffset));
        if (highlighted) {
            label->setScale(kHighlightedValueScale);
            label->setColor(kHighlightedValueTint);
        }
        row->addChild(label, kStatsPartZ);
    }
    return row;
}

void RecordDetailsLayer::editBoxEditingDidBegin(engine::EditBox*) {
    // The flag lets only the first focus through, so the event is not repeated each time the field
    // is tapped again. Nothing here clears it; only setEditingDidBegin can.
    if (editingDidBegin_) return;
    editingDidBegin_ = true;
    sendEvent("Press_EditBox_Name");
    if (cursorSprite_) {
        // The blink is stopped before hiding, as a running blink could make the cursor visible
        // again.
        cursorSprite_->stopAllActions();
        cursorSprite_->setVisible(false);
    }
}

void RecordDetailsLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    HomeDialogCommon::saveFollowsText(saveMenuItem_.get(), text);
}

void RecordDetailsLayer::editBoxReturn(engine::EditBox*) {
    HRData* hr = holder();
    // Keeps the typed text as the holder's input string without defining the name. Once a name is
    // defined this does nothing, so a late return from the hidden field cannot change the stored
    // input.
    if (hr && editBox_ && !hr->getDidDefineName()) hr->setInputString(editBox_->getText().c_str());
}

void RecordDetailsLayer::saveButtonAction(engine::EngineObject*) {
    if (!editBox_) return;
    playGameSoundEffect(SoundEffectButton);
    // The name is kept exactly as typed: spaces are part of it.
    const std::string text = editBox_->getText();
    // An empty field ends here, after the click sound but before the event, and leaves the holder
    // untouched.
    if (text.empty()) return;
    sendEvent("Press_Save");
    HRData* hr = holder();
    if (!hr) return;
    hr->setUserName(text.c_str());
    hr->setDidDefineName(true);
    // The field and the button are hidden, not removed, so their getters still return them after a
    // save.
    editBox_->setEnabled(false);
    editBox_->setVisible(false);
    if (saveMenuItem_) saveMenuItem_->setVisible(false);
    // Must follow setUserName, because the label takes its text from the holder.
    userNamePart();
}

void RecordDetailsLayer::iconButtonAction(engine::EngineObject*) {
    // With no delegate the press is dropped entirely: no sound and no event.
    if (getIsShowing() || getIsDismissing() || !delegate_) return;
    // Holds the dialog until the handler returns, in case the delegate removes it during the call.
    Ref<RecordDetailsLayer> keep(this);
    playGameSoundEffect(SoundEffectButton);
    delegate_->chooseIconAction(record_.get());
    sendEvent("Press_Icon");
}

void RecordDetailsLayer::closeButtonAction(engine::EngineObject*) {
    // closeAndTell makes the same check, but it is needed here too so that an ignored press stays
    // silent.
    if (getIsShowing() || getIsDismissing()) return;
    playGameSoundEffect(SoundEffectButton);
    closeAndTell();
}

void RecordDetailsLayer::dismissAction() {
    closeAndTell();
}

void RecordDetailsLayer::closeAndTell() {
    if (getIsShowing() || getIsDismissing()) return;
    // dismiss or the delegate may release the last outside reference, and delegate_ is still read
    // after dismiss, so the dialog holds itself until the end.
    Ref<RecordDetailsLayer> keep(this);
    // A dialog that is not shown has nothing to close and nothing to report.
    if (!getParent()) return;
    dismiss(true);
    // The scene hears of it as the animation begins.
    if (delegate_) delegate_->recordDetailsDismissAction();
}
