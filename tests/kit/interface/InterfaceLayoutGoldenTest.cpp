// The kit's pieces at rest on the two screen classes, as golden scene-tree
// dumps: a full screen on the ad-aware layer with a sprite-frame label and an
// idle button, and over it a dialog on the base with a background picture, a
// close button with an enlarged touch area, icon and text buttons with their
// pressed pictures, a shrinking button and a grouped number.
// BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <string>

#include "kit/interface/MenuItemNormalSprite.h"
#include "kit/interface/OVAdLayer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "kit/interface/OVMenuItemSprite.h"
#include "tests/kit/interface/SampleDialog.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace {

using engine::Size;
using engine::Vec2;
using interfacetest::DialogStage;
using orvantis::OVLabelSpriteFrame;
using orvantis::OVMenuItemSprite;

// A frame name is this prefix, one character and ".png", so the digit 7 is looked up as
// "goldNumer/gold7.png". The test registers its frames by the same rule, and the two must stay in
// step.
constexpr const char* kDigits = "goldNumer/gold";
constexpr const char* kDigitsTexture = "GameLayer/goldNumer.pvr.ccz";

class ShowcaseScreen : public orvantis::OVAdLayer {
  public:
    static ShowcaseScreen* create() { return engine::createDefault<ShowcaseScreen>(); }
    bool init() override {
        if (!OVAdLayer::init()) return false;
        const Size win = getContentSize();
        auto* gold = OVLabelSpriteFrame::create(OVLabelSpriteFrame::countNumberDigits(1234567), kDigits,
                                                kDigitsTexture);
        gold->setCharacterOffset({-2, 1});
        gold->setPosition(win.width / 2, win.height - 60);
        addChild(gold, 1, 20);
        // The pressed picture is a second sprite of the same frame at 0.93, because a node can sit
        // under one parent only. The callback is empty, as nothing presses the button here.
        auto* play = OVMenuItemSprite::createWithData(
            engine::Sprite::createWithSpriteFrameName("MainMenu/play.png"),
            scaled(engine::Sprite::createWithSpriteFrameName("MainMenu/play.png")),
            OVMenuItemSprite::Callback{}, 20, true, orvantis::kItemsActionWobble);
        play->setPosition(win.width / 2, win.height / 3);
        // With the menu at the origin, the button's position reads directly in the screen's
        // coordinates.
        auto* menu = engine::Menu::createWithItem(play);
        menu->setPosition(0, 0);
        addChild(menu, 2);
        return true;
    }
    void willChangeToAdUI() override {}
    void willChangeToNormalUI() override {}
    // Scales the node in place and hands the same node back, so that it can wrap an argument. It
    // does not accept null. ShowcaseDialog uses it for its pressed pictures too.
    static engine::Node* scaled(engine::Node* n) {
        n->setScale(0.93f);
        return n;
    }
    std::string getDescription() const override { return "ShowcaseScreen"; }
};

class ShowcaseDialog : public interfacetest::SampleDialog {
  public:
    static ShowcaseDialog* create() {
        return engine::createWith<ShowcaseDialog>([](ShowcaseDialog* d) { return d->build(); });
    }
    // The base's init comes first, since the size, the container and the menu used below are read
    // from what it sets up.
    bool build() {
        if (!init(nullptr, "Sample/dialogBG.png", 178)) return false;
        // This is the scaled background's size, not the window's. For the 300 by 400 picture it
        // gives 300 by 400 on the home frame, with the title at (150, 360), and 480 by 640 on the
        // tablet, with the title at (240, 600).
        const Size size = getVisibleSize();
        auto* title =
            OVLabelSpriteFrame::create(OVLabelSpriteFrame::countNumberDigits(-1500), kDigits, kDigitsTexture);
        title->setPosition(size.width / 2, size.height - 40);
        getBackgroundContainer()->addChild(title, 1);

        auto* icon = OVMenuItemSprite::createWithNormal(
            buttonBGNodeOfIcon("CommonResources/menuBGNormal.png", "CommonResources/home.png", false),
            ShowcaseScreen::scaled(
                buttonBGNodeOfIcon("CommonResources/menuBGNormal.png", "CommonResources/home.png", true)),
            OVMenuItemSprite::Callback{}, true);
        icon->setPosition(size.width / 2 - 70, size.height / 2);
        getMenu()->addChild(icon, 1);
        // Both pictures are built with the pressed flag off, so this button only shrinks when
        // pressed, while the icon button above also takes the pressed tint.
        auto* text = OVMenuItemSprite::createWithData(
            buttonBGNodeOfText("CommonResources/greenButtonBG.png", "Sample/okText.png", false),
            ShowcaseScreen::scaled(
                buttonBGNodeOfText("CommonResources/greenButtonBG.png", "Sample/okText.png", false)),
            OVMenuItemSprite::Callback{}, 25, true, orvantis::kItemsActionWobble);
        text->setPosition(size.width / 2 + 70, size.height / 2);
        getMenu()->addChild(text, 1);
        auto* claim = orvantis::MenuItemNormalSprite::create(
            engine::Sprite::createWithSpriteFrameName("CommonResources/greenButtonBG.png"), -1);
        claim->setPosition(size.width / 2, 60);
        getMenu()->addChild(claim, 1);
        return true;
    }
    std::string getDescription() const override { return "ShowcaseDialog"; }
};

struct GoldenCase {
    Size frame;
    const char* golden;
};

class InterfaceLayoutGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(InterfaceLayoutGoldenTest, PiecesAtRest) {
    DialogStage stage(GetParam().frame);
    // These are the characters a grouped, possibly negative number can need. The comma is 10 wide
    // against 24 for the rest, so a missing or misplaced separator shifts the characters after it
    // in the dump.
    for (char c : std::string("0123456789,-"))
        stage.addFrame(std::string(kDigits) + c + ".png", c == ',' ? 10 : 24, 32);
    stage.addFrame("Sample/dialogBG.png", 300, 400);
    stage.addFrame("MainMenu/play.png", 180, 90);
    stage.addFrame(interfacetest::SampleDialog::kCloseFrame, 50, 50);
    stage.addFrame("CommonResources/menuBGNormal.png", 90, 90);
    stage.addFrame("CommonResources/home.png", 40, 40);
    stage.addFrame("CommonResources/greenButtonBG.png", 120, 56);
    stage.addFrame("Sample/okText.png", 50, 24);

    ShowcaseScreen* screen = ShowcaseScreen::create();
    stage.host()->addChild(screen);
    ShowcaseDialog* dialog = ShowcaseDialog::create();
    dialog->setTag(410);
    // The kind has to be set before showInNode, which starts the animation.
    dialog->setAnimationType(orvantis::kAlertAnimationTypeTop);
    dialog->showInNode(screen, 6, true);
    // A dump taken during the slide would record a passing position, so the test stops here if the
    // dialog does not come to rest.
    ASSERT_TRUE(stage.settle(dialog));
    EXPECT_TRUE(
        interfacetest::matchesGolden(stage.dump(), std::string("kit/interface/data/") + GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, InterfaceLayoutGoldenTest,
                         ::testing::Values(GoldenCase{interfacetest::kHomeFrame, "pieces_540x960.txt"},
                                           GoldenCase{interfacetest::kTabletFrame, "pieces_768x1024.txt"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             // "pieces_" is 7 characters long, so the 8 after it are "540x960."
                             // for the home file and "768x1024" for the tablet. Any further case
                             // would also be called "Tablet", and gtest needs distinct names, so
                             // extend this when adding one.
                             return std::string(info.param.golden).substr(7, 8) == "540x960." ? "Home"
                                                                                              : "Tablet";
                         });

} // namespace
