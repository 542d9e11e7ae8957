/*
 * Slides a grid of icons in over its host and writes the picked one into the game it was given.
 * init builds a container that holds the title, the icon buttons and the back button, and
 * showInNode and dismissAction move the whole layer in from the right and out again. A tap on an
 * icon takes effect at once; the back button just closes. Two flags, one for each slide, keep the
 * slides from overlapping.
 */
#include "home/dialogs/ChooseIconLayer.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "home/dialogs/HomeDialogCommon.h"
#include "kit/foundation/OVResValue.h"
#include "kit/foundation/OVResolutionHelper.h"

using engine::Node;
using engine::Ref;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using orvantis::resNumber;
using orvantis::resSize;

namespace {

// The chooser's layout, written for the 768-wide art (container coordinates,
// counted down from the container's top edge where the art does).
struct ChooseIconLayout {
    Size container{540, 693};
    float containerTopGap = 178; // container top below the screen's top edge
    float iconLeft = 75;         // centre of the first column
    float iconColumnStep = 200;
    float iconTop = 218; // centre of the first row below the container's top
    float iconRowStep = 193;
    float backButtonDrop = 842; // back button below the container's top
};
constexpr ChooseIconLayout kLayout{};
constexpr int kIconCount = 9;
constexpr int kIconColumns = 3;
// Z-orders in the layer, in the container and in the menu.
constexpr int kBackgroundZ = 0;
constexpr int kContainerZ = 2;
constexpr int kTitleZ = 1;
constexpr int kMenuZ = 2;
constexpr int kIconZ = 2;
constexpr int kBackButtonZ = 1;

constexpr const char* kBackgroundFile = "MainMenu/MainMenuBG.pvr.ccz";
constexpr const char* kTitlePrefix = "ChooseIconLayer/selected";
constexpr const char* kBackNormalFrame = "CommonResources/menuBGNormal.png";
constexpr const char* kBackSelectedFrame = "CommonResources/menuBGSelected.png";

} // namespace

ChooseIconLayer* ChooseIconLayer::create(GameData* game) {
    // Sprites are made from frame names during init, so the sheet has to be loaded before it runs.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    return engine::createWith<ChooseIconLayer>([&](ChooseIconLayer* l) { return l->init(game); });
}

ChooseIconLayer::~ChooseIconLayer() {
    // A slide still queued must not call back into a gone chooser.
    stopAllActions();
    delegate_ = nullptr;
}

bool ChooseIconLayer::init(GameData* game) {
    if (!Layer::init()) return false;
    game_ = game;
    const Size win = HomeDialogCommon::winSize();
    setContentSize(win);

    if (Sprite* background = Sprite::create(kBackgroundFile)) {
        background->setScale(orvantis::OVResolutionHelper::getBackgroundContentScale());
        background->setPosition(win.width / 2, win.height / 2);
        addChild(background, kBackgroundZ);
    }
    if (!buildContents()) return false;

    // Together with onTouchBegan, which accepts each touch, this keeps touches on the chooser from
    // reaching the screen behind it.
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool ChooseIconLayer::buildContents() {
    const Size win = HomeDialogCommon::winSize();
    container_ = Node::create();
    if (!container_) return false;
    container_->setContentSize(resSize(kLayout.container));
    // Anchored at its top middle, so the container hangs down from a fixed gap below the window's
    // top.
    container_->setAnchorPoint({0.5f, 1});
    container_->setPosition(win.width / 2, win.height - resNumber(kLayout.containerTopGap));
    addChild(container_.get(), kContainerZ);
    const Size size = container_->getContentSize();

    if (Sprite* title = HomeDialogCommon::languagePicture(kTitlePrefix)) {
        title->setAnchorPoint({0.5f, 1});
        title->setPosition(size.width / 2, size.height);
        container_->addChild(title, kTitleZ);
    }

    menu_ = engine::Menu::create();
    if (!menu_) return false;
    menu_->setPosition(0, 0);
    menu_->setCascadeOpacityEnabled(true);
    container_->addChild(menu_, kMenuZ);

    iconSprites_ = engine::EngineDictionary::create();
    if (!iconSprites_) return false;
    // Icon values start at 1, so 0 matches no button and a chooser without a game opens with
    // nothing selected.
    const IconValue current = game_ ? game_->getIconValue() : 0;
    for (int i = 0; i < kIconCount; ++i) {
        const IconValue value = i + 1;
        IconData* icon = IconData::create(value);
        // A skipped icon leaves its place in the grid empty. The others do not move up, as their
        // positions come from the loop index.
        if (!icon) continue;
        Sprite* normal = Sprite::createWithSpriteFrameName(icon->getSmallIconName());
        Sprite* pressed = HomeDialogCommon::pressedCopy(icon->getSmallIconName());
        IconSprite* button =
            IconSprite::createWithNormal(normal, pressed, this, &ChooseIconLayer::selectedIconAction, icon);
        if (!button) continue;
        // Index 5 falls in column 2 of row 1, so its centre is at 75 + 2 * 200 = 475 from the left
        // and 218 + 193 = 411 below the container's top, before scaling to the screen.
        button->setPosition(resNumber(kLayout.iconLeft + kLayout.iconColumnStep * float(i % kIconColumns)),
                            size.height -
                                resNumber(kLayout.iconTop + kLayout.iconRowStep * float(i / kIconColumns)));
        menu_->addChild(button, kIconZ, i);
        if (value == current) button->selectedAction();
        iconSprites_->setObject(button, icon->getKey());
    }

    backButton_ = orvantis::OVMenuItemSprite::createWithNormal(
        HomeDialogCommon::backButtonImage(kBackNormalFrame, false),
        HomeDialogCommon::backButtonImage(kBackSelectedFrame, true), this, &ChooseIconLayer::backButtonAction,
        true);
    if (backButton_) {
        // The drop is larger than the container's height: 842 against 693 puts the button 149
        // below the container's bottom edge, in the art's units.
        backButton_->setPosition(size.width / 2, size.height - resNumber(kLayout.backButtonDrop));
        menu_->addChild(backButton_, kBackButtonZ);
    }
    return true;
}

bool ChooseIconLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

IconSprite* ChooseIconLayer::iconButtonOfValue(IconValue value) const {
    if (!iconSprites_ || value < 1 || value > kIconCount) return nullptr;
    // The text must match what IconData's getKey gives, because buildContents files the buttons
    // under that key. Value 3 is looked up as "IconData3".
    return iconSprites_->objectForKeyAs<IconSprite>(engine::formatString("IconData%d", value));
}

void ChooseIconLayer::showInNode(Node* parent, unsigned z, float duration) {
    if (!parent || isShowing_ || isDismissing_) return;
    isShowing_ = true;
    // Kept because dismissAction uses the same duration for the way out.
    duration_ = duration;
    // Starts one window width to the right, just out of view, and then moves to the origin.
    setPosition(HomeDialogCommon::winSize().width, 0);
    parent->addChild(this, static_cast<int>(z), kTag);
    runAction(
        engine::Sequence::create({engine::EaseBackOut::create(engine::MoveTo::create(duration_, {0, 0})),
                                  engine::CallFunc::create([this] {
                                      // The easing overshoots its target on the way, so the end
                                      // position is set outright. Until the flag drops here, the
                                      // back button and dismissAction do nothing.
                                      setPosition(0, 0);
                                      isShowing_ = false;
                                  })}));
}

void ChooseIconLayer::dismissAction() {
    if (isShowing_ || isDismissing_) return;
    // The host may let go of the chooser while it handles the call below. This reference keeps the
    // object alive until the method returns.
    Ref<ChooseIconLayer> keep(this);
    // Raised before the host is told, so a host that calls dismissAction from its handler does not
    // start a second slide.
    isDismissing_ = true;
    // The host hears of it before anything moves, so it can show the new icon at once.
    if (delegate_) delegate_->chooseIconDelegateDismissAction();
    runAction(engine::Sequence::create({engine::EaseExponentialOut::create(engine::MoveTo::create(
                                            duration_, {HomeDialogCommon::winSize().width, 0})),
                                        engine::CallFunc::create([this] {
                                            // The parent may hold the last reference. Without this
                                            // one, the removal below could destroy the chooser
                                            // while its own callback is still running.
                                            Ref<ChooseIconLayer> self(this);
                                            isDismissing_ = false;
                                            delegate_ = nullptr;
                                            removeFromParentAndCleanup(true);
                                        })}));
}

void ChooseIconLayer::selectedIconAction(engine::EngineObject* sender) {
    auto* tapped = engine::objectCast<IconSprite>(sender);
    // A tap on the selected icon is ignored, without a click, so a choice can be changed but not
    // taken back.
    if (!tapped || tapped->getDidSelected()) return;
    HomeDialogCommon::playClick();
    tapped->selectedAction();
    if (game_) game_->setIconData(tapped->getIconDatas());
    const std::string key = tapped->getKey();
    // Unselects each button but the tapped one, so there is no need to remember which was selected
    // before.
    for (const engine::DictKey& k : iconSprites_->keys()) {
        if (k.strKey() == key) continue;
        if (auto* other = iconSprites_->objectForKeyAs<IconSprite>(k)) other->unselectedAction();
    }
}

void ChooseIconLayer::backButtonAction(engine::EngineObject*) {
    // dismissAction makes the same check; it is repeated here so that a tap during a slide does
    // not click.
    if (isShowing_ || isDismissing_) return;
    HomeDialogCommon::playClick();
    dismissAction();
}
