/*
 * Shows the new-best-score dialog, where the player picks an icon and types a name that goes into
 * the game's HRData record. create loads two sheets and init builds a shadow and a panel;
 * showInNode then slides the panel in from above. Closing runs through dismiss to finishDismiss,
 * which posts the game-over notification, drops the sheets and removes the dialog. While
 * isShowing_ or isDismissing_ is set, requests to show, close or save are ignored. The edit box's
 * callbacks lift the panel and keep the save button in step with the text.
 */
#include "home/dialogs/UserNameLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/NotificationCenter.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/dialogs/ChooseIconLayer.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/GameUser.h"
#include "model/HRData.h"

using engine::Color3B;
using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::OVMenuItemSprite;
using orvantis::OVResChoice;
using orvantis::resNumber;
using orvantis::resPoint;
using orvantis::resSize;

namespace {

// The panel's layout, written for the 768-wide art. Offsets "from the top"
// are subtracted from the panel's height, "from the right" from its width.
struct UserNameLayout {
    // The offsets below are turned into panel positions with this size. The title's {215, 125}
    // from the top right, for example, lands at 576 - 215 = 361 and 479 - 125 = 354 in art units.
    Size panel{576, 479};
    // The close button's touch area is this much wider and higher than its picture.
    OVResChoice<float> closeMargin{25, 25, 22, 40};
    Vec2 titleFromTopRight{215, 125};
    Vec2 scoreFrameFromTopRight{215, 209};
    // Same distance from the right as the score frame but 5 units higher, which lifts the number
    // slightly on its frame.
    Vec2 highScoreFromTopRight{215, 204};
    float highScoreScale = 0.93f;
    Vec2 highScoreCharacterOffset{6, 0};
    Vec2 iconFromTopLeft{90, 180};
    Vec2 nameFieldFromTopLeft{10, 339}; // anchor (0, 0.5)
    // At the name field's height and 55 units right of its left edge, so the drawn cursor lies
    // over the field.
    Vec2 cursorFromTopLeft{65, 339};
    Vec2 saveFromTopRight{70, 342};
    Vec2 footerFromTopLeft{14, 425}; // anchor (0, 0.5)
    float raiseAboveCentre = 270;    // the panel's centre while editing
};
constexpr UserNameLayout kLayout{};

// About 90 per cent of 255. The fade in ends at this value and the fade out starts from it.
constexpr int kShadowOpacity = 229;
// Shared by the panel's slide and the shadow's fade, so that both end together.
constexpr float kSlideDuration = 0.45f;
constexpr float kRaiseDuration = 0.3f;
constexpr float kPressedScale = HomeDialogCommon::kPressedScale;
constexpr float kIconIdleNumber = 25;
// Z-orders in the dialog, in the panel and in the menu.
constexpr int kShadowZ = 0;
constexpr int kPanelZ = 1;
// Inside the panel the menu lies below the pictures, the field and the cursor; kButtonZ only
// orders items within the menu.
constexpr int kMenuZ = 0;
constexpr int kPictureZ = 1;
constexpr int kHighScoreZ = 2;
constexpr int kNameFieldZ = 2;
constexpr int kCursorZ = 3;
constexpr int kButtonZ = 1;

constexpr const char* kCloseFrame = "CommonResources/close.png";
constexpr const char* kTitlePrefix = "UserNameLayer/newBest";
constexpr const char* kScoreFrame = "UserNameLayer/scoreBG.png";
constexpr const char* kScoreDigits = "GameoverLayer/number/S";
// Not one of the textures that finishDismiss removes, so closing this dialog leaves the score
// digits' texture cached.
constexpr const char* kScoreDigitsTexture = "GameLayer/GameoverLayer.pvr.ccz";
constexpr const char* kCursorFrame = "CommonResources/cursor.png";
constexpr const char* kSaveFrame = "UserNameLayer/saveBG.png";
constexpr const char* kFooterPrefix = "UserNameLayer/wonderful";

constexpr const char* kEvent = "NewBestRecord";

void sendEvent(const char* value) {
    HomeDialogCommon::sendEvent(kEvent, kEvent, value);
}

// The close picture centred in a transparent touch area larger than itself.
Node* closeArea(bool pressed) {
    // Builds new nodes on each call, because the idle and pressed states need one each. The margin
    // is a total: 25 adds 12.5 on every side of the centred picture.
    Sprite* picture = Sprite::createWithSpriteFrameName(kCloseFrame);
    Node* area = Node::create();
    if (!picture || !area) return nullptr;
    const float margin = resNumber(kLayout.closeMargin);
    const Size p = picture->getContentSize();
    area->setContentSize({p.width + margin, p.height + margin});
    picture->setPosition(area->getContentSize().width / 2, area->getContentSize().height / 2);
    area->addChild(picture, 1);
    area->setCascadeOpacityEnabled(true);
    // Scales the whole area, and the picture shrinks with it.
    if (pressed) area->setScale(kPressedScale);
    return area;
}

} // namespace

UserNameLayer* UserNameLayer::create(GameData* game) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Both sheets must be cached before init makes sprites from their frames; finishDismiss
    // removes the same two.
    frames->addSpriteFramesWithFile(ChooseIconLayer::kSheet);
    frames->addSpriteFramesWithFile(kSheet);
    UserNameLayer* layer = engine::createWith<UserNameLayer>([&](UserNameLayer* l) { return l->init(game); });
    // Sent once the dialog is built, before it is shown, and not at all when init fails.
    if (layer) sendEvent("Display");
    return layer;
}

UserNameLayer::~UserNameLayer() {
    // Slides still queued must not call back into a gone dialog.
    stopAllActions();
    // panel_ is null when init stopped early.
    if (panel_) panel_->stopAllActions();
    // An edit box held elsewhere could outlive the dialog, so its pointer back here is cleared.
    if (editBox_) editBox_->setDelegate(nullptr);
}

// Null without a game or without its record; callers test for it.
HRData* UserNameLayer::holder() const {
    return game_ ? game_->getHRDatas() : nullptr;
}

bool UserNameLayer::init(GameData* game) {
    if (!Layer::init()) return false;
    game_ = game;
    const Size win = HomeDialogCommon::winSize();
    setContentSize(win);
    // With its anchor at the centre, the dialog can be placed by the window's centre in
    // showInNode.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});

    shadow_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kShadowOpacity), win.width, win.height);
    panel_ = Node::create();
    menu_ = engine::Menu::create();
    // These three parts are required, and later code uses shadow_ and panel_ without checks. The
    // buttons, cursor and edit box may be missing, so their pointers are tested.
    if (!shadow_ || !panel_ || !menu_) return false;
    addChild(shadow_, kShadowZ);
    panel_->setContentSize(resSize(kLayout.panel));
    panel_->setAnchorPoint({0.5f, 0.5f});
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_, kPanelZ);
    const Size size = panel_->getContentSize();
    const auto fromTopRight = [&](Vec2 offset) {
        const Vec2 d = resPoint(offset);
        return Vec2(size.width - d.x, size.height - d.y);
    };
    const auto fromTopLeft = [&](Vec2 offset) {
        const Vec2 d = resPoint(offset);
        return Vec2(d.x, size.height - d.y);
    };

    // At the panel's origin, so positions of menu items are panel coordinates.
    menu_->setPosition(0, 0);
    panel_->addChild(menu_, kMenuZ);

    closeButton_ = OVMenuItemSprite::createWithNormal(closeArea(false), closeArea(true), this,
                                                      &UserNameLayer::closeButtonAction, true);
    if (closeButton_) {
        const Size c = closeButton_->getContentSize();
        // Stepping in by half the item's size puts its outer corner on the panel's top right
        // corner: an area 80 wide in a panel 576 wide is centred at 536 and ends at 576.
        closeButton_->setPosition(size.width - c.width / 2, size.height - c.height / 2);
        menu_->addChild(closeButton_, kButtonZ);
    }

    if (Sprite* title = HomeDialogCommon::languagePicture(kTitlePrefix)) {
        title->setPosition(fromTopRight(kLayout.titleFromTopRight));
        panel_->addChild(title, kPictureZ);
    }
    if (Sprite* scoreFrame = Sprite::createWithSpriteFrameName(kScoreFrame)) {
        scoreFrame->setPosition(fromTopRight(kLayout.scoreFrameFromTopRight));
        panel_->addChild(scoreFrame, kPictureZ);
    }
    GameUser* user = HomeDialogCommon::gameUser();
    const std::string highScore = std::to_string(user ? user->getHighScore() : 0);
    if (auto* label =
            orvantis::OVLabelSpriteFrame::create(highScore.c_str(), kScoreDigits, kScoreDigitsTexture)) {
        label->setPosition(fromTopRight(kLayout.highScoreFromTopRight));
        label->setScale(kLayout.highScoreScale);
        label->setCharacterOffset(resPoint(kLayout.highScoreCharacterOffset));
        panel_->addChild(label, kHighScoreZ);
    }

    buildIconButton();

    editBox_ = HomeDialogCommon::createNameField(this, holder());
    if (editBox_) {
        editBox_->setAnchorPoint({0, 0.5f});
        editBox_->setPosition(fromTopLeft(kLayout.nameFieldFromTopLeft));
        panel_->addChild(editBox_, kNameFieldZ);
    }
    // A missing field counts as empty, so the cursor blinks and saving starts disabled.
    const bool empty = !editBox_ || editBox_->getText().empty();

    cursor_ = Sprite::createWithSpriteFrameName(kCursorFrame);
    if (cursor_) {
        cursor_->setPosition(fromTopLeft(kLayout.cursorFromTopLeft));
        panel_->addChild(cursor_, kCursorZ);
        if (empty) {
            HomeDialogCommon::blinkForever(cursor_);
        } else {
            // A name is already filled in, so the drawn cursor is not needed.
            cursor_->setVisible(false);
        }
    }

    saveButton_ = OVMenuItemSprite::createWithNormal(Sprite::createWithSpriteFrameName(kSaveFrame),
                                                     HomeDialogCommon::pressedCopy(kSaveFrame), this,
                                                     &UserNameLayer::saveButtonAction, false);
    if (saveButton_) {
        saveButton_->setPosition(fromTopRight(kLayout.saveFromTopRight));
        menu_->addChild(saveButton_, kButtonZ);
        // Only the starting state; from then on editBoxTextChanged follows the typing.
        if (empty) HomeDialogCommon::setSaveEnabled(saveButton_, false);
    }

    if (Sprite* footer = HomeDialogCommon::languagePicture(kFooterPrefix)) {
        footer->setAnchorPoint({0, 0.5f});
        footer->setPosition(fromTopLeft(kLayout.footerFromTopLeft));
        panel_->addChild(footer, kPictureZ);
    }

    // Together with onTouchBegan, which claims every touch, this keeps taps from reaching what
    // lies under the dialog.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// Called by init and again after the icon chooser closes. The old button is removed and its
// pointer cleared first, so without a record no outdated icon stays behind.
void UserNameLayer::buildIconButton() {
    if (iconButton_) {
        menu_->removeChild(iconButton_, true);
        iconButton_ = nullptr;
    }
    HRData* hr = holder();
    if (!hr) return;
    const std::string frame = hr->getIconString();
    iconButton_ = OVMenuItemSprite::createWithData(
        Sprite::createWithSpriteFrameName(frame), HomeDialogCommon::pressedCopy(frame), this,
        &UserNameLayer::iconButtonAction, kIconIdleNumber, false, orvantis::kItemsActionWobble);
    if (!iconButton_) return;
    const Vec2 d = resPoint(kLayout.iconFromTopLeft);
    // The same conversion as fromTopLeft, written out because that lambda exists only inside init.
    iconButton_->setPosition(d.x, panel_->getContentSize().height - d.y);
    menu_->addChild(iconButton_, kButtonZ);
}

// The menu and the field are switched together, so neither takes input while the panel slides.
void UserNameLayer::setInputEnabled(bool enabled) {
    if (menu_) menu_->setEnabled(enabled);
    if (editBox_) editBox_->setEnabled(enabled);
}

bool UserNameLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

void UserNameLayer::showInNode(Node* parent, int z) {
    // Without a parent, or during a slide, the call does nothing.
    if (!parent || isShowing_ || isDismissing_) return;
    isShowing_ = true;
    setInputEnabled(false);
    const Size win = HomeDialogCommon::winSize();
    setTag(kTag);
    // The window's centre is converted to the parent's space, so the dialog covers the window
    // wherever the parent stands.
    setPosition(parent->convertToNodeSpace({win.width / 2, win.height / 2}));
    parent->addChild(this, z);

    shadow_->setOpacity(0);
    shadow_->runAction(engine::FadeTo::create(kSlideDuration, kShadowOpacity));
    // Starts with the panel's lower edge on the window's top: with a window 1024 high and a panel
    // 479 high, the centre is at 1024 + 239.5 = 1263.5.
    panel_->setPosition(win.width / 2, win.height + panel_->getContentSize().height / 2);
    panel_->runAction(engine::Sequence::create({engine::EaseExponentialOut::create(engine::MoveTo::create(
                                                    kSlideDuration, {win.width / 2, win.height / 2})),
                                                engine::CallFunc::create([this] {
                                                    // Sets the exact end value, whether or not the
                                                    // separate fade has made its last step.
                                                    shadow_->setOpacity(kShadowOpacity);
                                                    setInputEnabled(true);
                                                    // Until this point dismiss and the save and close
                                                    // buttons do nothing.
                                                    isShowing_ = false;
                                                })}));
}

void UserNameLayer::dismiss(bool animated) {
    // Closed already (or never shown): a second close must not post twice.
    if (isShowing_ || isDismissing_ || !getParent()) return;
    // Removing the dialog from its parent may release the last reference, so this one keeps it
    // alive until the method returns.
    Ref<UserNameLayer> keep(this);
    isDismissing_ = true;
    setInputEnabled(false);
    // Actions do not advance on a node that is not running, so an animated close would never reach
    // its callback; such a dialog is finished at once.
    if (!animated || !isRunning()) {
        finishDismiss();
        return;
    }
    const Size win = HomeDialogCommon::winSize();
    shadow_->setOpacity(kShadowOpacity);
    shadow_->runAction(engine::FadeTo::create(kSlideDuration, 0));
    // A raise still under way would move the panel at the same time as the slide out.
    panel_->stopActionByTag(kRaiseActionTag);
    panel_->runAction(engine::Sequence::create(
        {engine::EaseExponentialIn::create(engine::MoveTo::create(
             kSlideDuration, {win.width / 2, win.height + panel_->getContentSize().height / 2})),
         engine::CallFunc::create([this] { finishDismiss(); })}));
}

void UserNameLayer::finishDismiss() {
    // Needed here as well: when the slide's callback calls this, the reference taken in dismiss is
    // long gone.
    Ref<UserNameLayer> keep(this);
    panel_->setOpacity(0);
    // The panel goes on with its chain; the dialog is still its child here.
    engine::NotificationCenter::getInstance()->postNotification(kGameOverCheckNotification);
    // Cleared only after the notification, so an observer that calls dismiss during it is ignored;
    // after the removal the parent check does that job.
    isDismissing_ = false;
    auto* frames = engine::SpriteFrameCache::getInstance();
    // Undoes the two loads in create, frames first and then the textures behind them.
    frames->removeSpriteFramesFromFile(kSheet);
    frames->removeSpriteFramesFromFile(ChooseIconLayer::kSheet);
    auto* textures = engine::TextureCache::getInstance();
    textures->removeTextureForKey(kSheetTexture);
    textures->removeTextureForKey(ChooseIconLayer::kSheetTexture);
    // An icon chooser open over the dialog goes with it.
    removeFromParentAndCleanup(true);
}

ChooseIconLayer* UserNameLayer::getChooseIconLayer() const {
    // Found by tag each time and not stored, so no pointer can outlast the chooser. Null when no
    // such child exists.
    return engine::objectCast<ChooseIconLayer>(getChildByTag(ChooseIconLayer::kTag));
}

bool UserNameLayer::isExistingChooseIconLayer() const {
    return getChooseIconLayer() != nullptr;
}

void UserNameLayer::chooseIconLayerDismiss() {
    if (isShowing_ || isDismissing_) return;
    if (ChooseIconLayer* chooser = getChooseIconLayer()) chooser->dismissAction();
}

void UserNameLayer::closeButtonAction(engine::EngineObject*) {
    // Tested before the click, so an ignored tap is silent.
    if (isShowing_ || isDismissing_) return;
    HomeDialogCommon::playClick();
    dismiss(true);
}

void UserNameLayer::saveButtonAction(engine::EngineObject*) {
    if (isShowing_ || isDismissing_ || !editBox_) return;
    HomeDialogCommon::playClick();
    // The name is kept exactly as typed: spaces are part of it.
    const std::string text = editBox_->getText();
    HRData* hr = holder();
    // A typed name is stored and marked as defined, then the dialog closes. Without a record it
    // closes all the same.
    if (!text.empty()) {
        sendEvent("Press_Save");
        if (hr) {
            hr->setUserName(text.c_str());
            hr->setDidDefineName(true);
        }
        dismiss(true);
    } else if (hr && hr->getDidDefineName()) {
        // Saving an empty field takes back the mark of a defined name but leaves the stored name
        // alone, and the dialog stays open.
        hr->setDidDefineName(false);
    }
}

void UserNameLayer::iconButtonAction(engine::EngineObject*) {
    HomeDialogCommon::playClick();
    // At most one chooser is open over the dialog.
    if (game_ && !isExistingChooseIconLayer()) {
        if (ChooseIconLayer* chooser = ChooseIconLayer::create(game_.get())) {
            chooser->setTag(ChooseIconLayer::kTag);
            // Set before the chooser is shown, so that its closing comes back to
            // chooseIconDelegateDismissAction.
            chooser->setDelegate(this);
            chooser->showInNode(this, kChooseIconZ, ChooseIconLayer::kSlideDuration);
        }
    }
    // Sent for each tap, even when no new chooser opens.
    sendEvent("Press_Icon");
}

void UserNameLayer::chooseIconDelegateDismissAction() {
    // The button's pictures are made from the icon name read when it is built, so a changed icon
    // appears only after a rebuild.
    buildIconButton();
}

void UserNameLayer::editBoxEditingDidBegin(engine::EditBox*) {
    // Lift the panel clear of the keyboard; it stays up while the dialog is open.
    panel_->stopActionByTag(kRaiseActionTag);
    // Half the window plus the raise: a window 1024 high and a raise of 270 give 512 + 270 = 782.
    const Vec2 target(panel_->getPositionX(),
                      HomeDialogCommon::winSize().height / 2 + resNumber(kLayout.raiseAboveCentre));
    // Compared in whole units, so a tiny rounding difference starts no move: 782.4 and 782.0 both
    // count as 782. A second edit with the panel already up changes nothing.
    if (static_cast<int>(panel_->getPositionY()) != static_cast<int>(target.y)) {
        engine::Action* raise = engine::MoveTo::create(kRaiseDuration, target);
        // The tag lets dismiss, or the next start of editing, stop this move alone.
        raise->setTag(kRaiseActionTag);
        panel_->runAction(raise);
    }
    if (cursor_ && cursor_->isVisible()) {
        // The blinking is stopped before hiding, since it could make the cursor visible again.
        cursor_->stopAllActions();
        cursor_->setVisible(false);
    }
    // Reported once per dialog, however often the field is entered.
    if (!editingDidBegin_) {
        editingDidBegin_ = true;
        sendEvent("Press_EditBox_Name");
    }
}

void UserNameLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    HomeDialogCommon::saveFollowsText(saveButton_, text);
}

void UserNameLayer::editBoxReturn(engine::EditBox*) {
    HRData* hr = holder();
    // Keeps the typed text as a draft only while no name is defined: leaving the field with "Ann"
    // sets the input string, while the user name waits for the save button.
    if (hr && editBox_ && !hr->getDidDefineName()) hr->setInputString(editBox_->getText().c_str());
}
