// The settings dialog on the home screen's stand-in: every switch and button
// tapped against the settings record, the sound the player hears and the host,
// the version the host reports, the title and link pictures by language, the
// sheet kept for the language chooser and dropped otherwise, and its layout at
// rest on both screen classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/nodes/LabelTTF.h"
#include "home/dialogs/LanguageLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "kit/foundation/OVResValue.h"
#include "tests/home/dialogs/support/SettingsHomeDouble.h"
#include "tests/home/dialogs/support/SettingsStage.h"

namespace {

using settingstest::frameOf;
using settingstest::kClick;
using settingstest::SettingsHomeDouble;
using settingstest::SettingsStage;
using Strings = std::vector<std::string>;

struct Switches {
    bool music = true;
    bool effects = true;
    bool notifications = true;
    // Compares all three switches at once, so a tap that also changed a neighbouring setting fails
    // the same check.
    bool operator==(const Switches&) const = default;
};

// Reads the settings record itself and not the toggles, so a switch that merely looks changed does
// not pass.
Switches stored(const SettingsStage& s) {
    AppSetting* a = s.settings();
    return {a->getIsBackgroundSoundOn(), a->getIsEffectSoundOn(), a->getIsLocalNotificationOn()};
}

void store(const SettingsStage& s, const Switches& w) {
    AppSetting* a = s.settings();
    a->setIsBackgroundSoundOn(w.music);
    a->setIsEffectSoundOn(w.effects);
    a->setIsLocalNotificationOn(w.notifications);
}

// A stage with the home stand-in on it, its music started as the home screen does on entering.
struct HomeStage {
    explicit HomeStage(engine::Size frame = interfacetest::kHomeFrame,
                       orvantis::OVLanguageType language = orvantis::kOVLanguageEnglish, Switches before = {})
        : s(frame, language) {
        store(s, before);
        home = SettingsHomeDouble::create();
        s.stage().host()->addChild(home);
        s.stage().onBack([this] { home->keyBack(); });
        s.stage().advance(3); // the music has faded in
    }
    // Returns the dialog at rest, or null after recording a failure; callers assert on the result.
    // EXPECT is used because fatal assertions work only in functions returning void. Sounds and
    // host calls are cleared at the end, but the sheet record still shows the load made while
    // opening.
    SettingLayer* openSettings() {
        home->settingButtonAction();
        SettingLayer* dialog = home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(s.stage().settle(dialog));
        }
        s.stage().clearSounds();
        s.host().clearRecord();
        return dialog;
    }
    SettingsStage s;
    SettingsHomeDouble* home = nullptr;
};

// Looks among the menu's own children, so a tag is enough to reach any switch or button.
engine::Node* itemOf(SettingLayer* dialog, int tag) {
    return dialog->getMenu()->getChildByTag(tag);
}

// What a tap does to the music. FadesInTo08 means silent right after the tap and playing at volume
// 0.8 three seconds later.
enum class Music { Unchanged, StopsAtOnce, FadesInTo08 };

struct ItemCase {
    const char* name;
    int tag;
    Switches before;
    Switches after;
    Strings heard;
    Strings hostCalls;
    Strings handedToHost;
    bool staysOpen;
    Music music;
};

// Taps one item per case on a new stage, so no case inherits another's settings, sounds or calls.
TEST(SettingLayer, EachSwitchAndButtonAgainstSettingsSoundAndHost) {
    const Switches on{};
    const Switches musicOff{false, true, true};
    const Switches effectsOff{true, false, true};
    const Switches noticeOff{true, true, false};
    // Switching effects off is silent and switching them on clicks, so the new setting is already
    // in force when the click is due. The music switch and the two legal links make no click in
    // either case. Among the buttons, language and close are the two that take the dialog away.
    const std::vector<ItemCase> cases = {
        {"music off", SettingLayer::kMusicItemTag, on, musicOff, {}, {}, {}, true, Music::StopsAtOnce},
        {"music on", SettingLayer::kMusicItemTag, musicOff, on, {}, {}, {}, true, Music::FadesInTo08},
        {"effects off",
         SettingLayer::kEffectsItemTag,
         on,
         effectsOff,
         {},
         {"setVideoAdsSoundEnable(false)"},
         {},
         true,
         Music::Unchanged},
        {"effects on",
         SettingLayer::kEffectsItemTag,
         effectsOff,
         on,
         {kClick},
         {"setVideoAdsSoundEnable(true)"},
         {},
         true,
         Music::Unchanged},
        {"notifications off",
         SettingLayer::kNotificationsItemTag,
         on,
         noticeOff,
         {kClick},
         {},
         {},
         true,
         Music::Unchanged},
        {"notifications on",
         SettingLayer::kNotificationsItemTag,
         noticeOff,
         on,
         {kClick},
         {},
         {},
         true,
         Music::Unchanged},
        {"contact",
         SettingLayer::kContactItemTag,
         on,
         on,
         {kClick},
         {"openSupportMail"},
         {},
         true,
         Music::Unchanged},
        {"how to play",
         SettingLayer::kHowToPlayItemTag,
         on,
         on,
         {kClick},
         {},
         {"how to play"},
         true,
         Music::Unchanged},
        {"help", SettingLayer::kHelpItemTag, on, on, {kClick}, {}, {"guide tools"}, true, Music::Unchanged},
        {"terms",
         SettingLayer::kTermsItemTag,
         on,
         on,
         {},
         {"openGDPRTermsOfServicesUrl"},
         {},
         true,
         Music::Unchanged},
        {"privacy",
         SettingLayer::kPrivacyItemTag,
         on,
         on,
         {},
         {"openGDPRPrivacyPolicyUrl"},
         {},
         true,
         Music::Unchanged},
        {"language",
         SettingLayer::kLanguageItemTag,
         on,
         on,
         {kClick},
         {},
         {"language"},
         false,
         Music::Unchanged},
        {"close", SettingLayer::kCloseItemTag, on, on, {kClick}, {}, {}, false, Music::Unchanged},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        HomeStage h(interfacetest::kHomeFrame, orvantis::kOVLanguageEnglish, c.before);
        SettingLayer* dialog = h.openSettings();
        ASSERT_NE(dialog, nullptr);
        const bool musicBefore = SettingsStage::musicPlaying();
        EXPECT_EQ(musicBefore, c.before.music);

        h.s.stage().tap(itemOf(dialog, c.tag));
        // Written and heard at once, before any frame runs.
        EXPECT_EQ(stored(h.s), c.after);
        EXPECT_EQ(h.s.stage().effectsPlayed(), c.heard);
        EXPECT_EQ(h.s.hostCalls(), c.hostCalls);
        EXPECT_EQ(h.home->log, c.handedToHost);
        switch (c.music) {
        case Music::StopsAtOnce:
            EXPECT_FALSE(SettingsStage::musicPlaying());
            break;
        case Music::FadesInTo08:
            // The music does not start within the tap itself; it needs frames to run, hence the
            // three seconds before the volume is read.
            EXPECT_FALSE(SettingsStage::musicPlaying());
            h.s.stage().advance(3);
            EXPECT_TRUE(SettingsStage::musicPlaying());
            EXPECT_FLOAT_EQ(SettingsStage::musicVolume(), 0.8f);
            break;
        case Music::Unchanged:
            EXPECT_EQ(SettingsStage::musicPlaying(), musicBefore);
            break;
        }

        // One second is enough for a closing dialog to slide out and be removed.
        h.s.stage().advance(1);
        // Looked up again by tag, because the old pointer may no longer be valid once the dialog
        // has closed.
        const bool open = h.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag) != nullptr;
        EXPECT_EQ(open, c.staysOpen);
    }
}

// Turns all three switches off, closes the dialog and opens a new one, whose toggles can know of
// the change only through the settings record.
TEST(SettingLayer, SwitchesShowTheStoredSettingsWhenReopened) {
    HomeStage h;
    SettingLayer* dialog = h.openSettings();
    ASSERT_NE(dialog, nullptr);
    for (engine::MenuItemToggle* t :
         {dialog->getMusicToggle(), dialog->getEffectsToggle(), dialog->getNotificationsToggle()}) {
        // Checks the starting position before the tap, so that each tap is known to switch off and
        // not on.
        EXPECT_EQ(t->getSelectedIndex(), SettingLayer::kSwitchOn);
        h.s.stage().tap(t);
    }
    EXPECT_EQ(stored(h.s), (Switches{false, false, false}));
    h.s.stage().pressBack(); // the host closes it without a click
    h.s.stage().advance(1);
    ASSERT_EQ(h.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag), nullptr);

    SettingLayer* again = h.openSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getMusicToggle()->getSelectedIndex(), SettingLayer::kSwitchOff);
    EXPECT_EQ(again->getEffectsToggle()->getSelectedIndex(), SettingLayer::kSwitchOff);
    EXPECT_EQ(again->getNotificationsToggle()->getSelectedIndex(), SettingLayer::kSwitchOff);
    // An off switch darkens while pressed: its picture and the icon on it, shrunk as every button.
    for (engine::MenuItemToggle* t :
         {again->getMusicToggle(), again->getEffectsToggle(), again->getNotificationsToggle()}) {
        auto* off = engine::objectCast<orvantis::OVMenuItemSprite>(t->getSelectedItem());
        ASSERT_NE(off, nullptr);
        // The selected image is the pressed look. The icon is a child of that picture and its
        // colour is checked apart, as darkening the picture alone would leave the icon bright.
        engine::Node* pressed = off->getSelectedImage();
        EXPECT_FLOAT_EQ(pressed->getScale(), 0.93f);
        EXPECT_EQ(pressed->getColor(), (engine::Color3B{30, 30, 30}));
        EXPECT_EQ(pressed->getChildren().at(0)->getColor(), (engine::Color3B{30, 30, 30}));
        EXPECT_EQ(off->getNormalImage()->getColor(), (engine::Color3B{255, 255, 255}));
    }
    // Effects are off: no click from now on, whatever is tapped.
    h.s.stage().tap(itemOf(again, SettingLayer::kContactItemTag));
    EXPECT_TRUE(h.s.stage().effectsPlayed().empty());
}

// The label keeps its "Ver:" prefix in both cases; when the host cannot answer, nothing follows
// it.
TEST(SettingLayer, VersionIsTheHostsAndEmptyWithoutOne) {
    for (const bool hostAnswers : {true, false}) {
        SCOPED_TRACE(hostAnswers ? "host answers" : "no host method");
        HomeStage h;
        // Removed before the dialog opens, since the label is filled by the time openSettings
        // returns. The signature is the Java one for a method with no arguments that returns a
        // String.
        if (!hostAnswers) h.s.host().undefine("getAppVersion", "()Ljava/lang/String;");
        SettingLayer* dialog = h.openSettings();
        ASSERT_NE(dialog, nullptr);
        auto* label = h.s.stage().driver().findFirst<engine::LabelTTF>(dialog);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), hostAnswers ? std::string("Ver:") + settingstest::kAppVersion : "Ver:");
    }
}

// The title's offset below the top and the pictures of each language.
struct LanguageCase {
    orvantis::OVLanguageType language;
    // In layout units; the test converts it with resNumber before taking it from the visible
    // height.
    float titleBelowTop;
    const char* frameSuffix;
    const char* linkSuffix;
};

// The title and the links fall back separately. Russian and Vietnamese have a title of their own
// but use the English links, both Chinese variants share the "Zh" links, and Thai uses English
// pictures throughout.
TEST(SettingLayer, TitleOffsetAndPicturesFollowTheLanguage) {
    using namespace orvantis;
    const LanguageCase cases[] = {
        {kOVLanguageEnglish, 48, "En", "En"},
        {kOVLanguageChineseSimplified, 40, "Zh_si", "Zh"},
        {kOVLanguageChineseTraditional, 40, "Zh_tr", "Zh"},
        {kOVLanguageRussian, 40, "Ru", "En"},
        {kOVLanguageVietnamese, 44, "Vi", "En"},
        {kOVLanguageThai, 48, "En", "En"},
        {kOVLanguagePortuguese, 44, "Pt", "Pt"},
        {kOVLanguageGerman, 48, "De", "De"},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        HomeStage h(interfacetest::kHomeFrame, c.language);
        SettingLayer* dialog = h.openSettings();
        ASSERT_NE(dialog, nullptr);
        const float H = dialog->getVisibleSize().height;
        const std::string suffix = c.frameSuffix;
        engine::Sprite* title = nullptr;
        // The title has no accessor used here, so it is found by the start of its frame name. The
        // language suffix is left out of the search and checked afterwards, so a wrong picture
        // shows up as a wrong name and not as a missing title.
        for (engine::Node* child : dialog->getBackgroundContainer()->getChildren())
            if (frameOf(child).rfind("SettingLayer/settingTitle_", 0) == 0)
                title = engine::objectCast<engine::Sprite>(child);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(frameOf(title), "SettingLayer/settingTitle_" + suffix + ".png");
        EXPECT_FLOAT_EQ(title->getPositionY(), H - resNumber(c.titleBelowTop));

        // The link's picture is the first child of the button's normal image. If the item is not a
        // sprite item, the empty string makes the comparison fail without a null dereference.
        auto pictureOf = [&](int tag) {
            auto* item = engine::objectCast<orvantis::OVMenuItemSprite>(itemOf(dialog, tag));
            return item ? frameOf(item->getNormalImage()->getChildren().at(0)) : std::string();
        };
        EXPECT_EQ(pictureOf(SettingLayer::kTermsItemTag),
                  std::string("SettingLayer/termsOfServices_") + c.linkSuffix + ".png");
        EXPECT_EQ(pictureOf(SettingLayer::kPrivacyItemTag),
                  std::string("SettingLayer/privacy_") + c.linkSuffix + ".png");
        // The language button shows the language's flag and word.
        auto* language =
            engine::objectCast<orvantis::OVMenuItemSprite>(itemOf(dialog, SettingLayer::kLanguageItemTag));
        ASSERT_NE(language, nullptr);
        // The content node holds the flag first and the word second, so the two indexes below
        // depend on the order in which they were added.
        engine::Node* content = language->getNormalImage()->getChildren().at(0);
        EXPECT_EQ(frameOf(content->getChildren().at(0)), "SettingLayer/country_" + suffix + ".png");
        EXPECT_EQ(frameOf(content->getChildren().at(1)), "SettingLayer/LanguageSM_" + suffix + ".png");
    }
}

// The chooser uses pictures from the same sheet, so the settings dialog must leave it loaded when
// it makes way for the chooser and unload it on an ordinary close.
TEST(SettingLayer, SheetStaysForTheLanguageChooserAndGoesOtherwise) {
    HomeStage h;
    SettingLayer* dialog = h.openSettings();
    ASSERT_NE(dialog, nullptr);
    h.s.stage().tap(itemOf(dialog, SettingLayer::kLanguageItemTag));
    h.s.stage().advance(1); // the dialog has slid out and gone
    ASSERT_EQ(h.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag), nullptr);
    ASSERT_NE(h.home->dialog<LanguageLayer>(SettingsHomeDouble::kLanguageTag), nullptr);
    // A frame from the sheet is still registered after the dialog has gone, and no texture has
    // been dropped.
    EXPECT_TRUE(SettingsStage::hasFrame("SettingLayer/choosed.png"));
    EXPECT_TRUE(h.s.textureUnloads().empty());
    EXPECT_EQ(h.s.sheetRecord(), (Strings{"sheet " + std::string(SettingLayer::kSheet)}));

    // Back from the chooser, a new dialog on the same sheet; closing it drops the sheet and textures.
    h.s.stage().pressBack();
    h.s.stage().advance(1);
    SettingLayer* again = h.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag);
    ASSERT_NE(again, nullptr);
    h.s.stage().tap(itemOf(again, SettingLayer::kCloseItemTag));
    h.s.stage().advance(1);
    EXPECT_EQ(h.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag), nullptr);
    EXPECT_FALSE(SettingsStage::hasFrame("SettingLayer/choosed.png"));
    // The load appears once for two dialogs: the second one reused the sheet that the first had
    // left, and the single unload came from its close.
    EXPECT_EQ(h.s.sheetRecord(), (Strings{"sheet " + std::string(SettingLayer::kSheet),
                                          "unload-sheet " + std::string(SettingLayer::kSheet)}));
    EXPECT_EQ(h.s.textureUnloads(), (Strings{SettingLayer::kSheetTexture, SettingLayer::kBackgroundTexture}));
}

// After the first close the dialog is dismissing. A repeated button press still clicks, while
// closeDismiss adds no sound, which makes two clicks for three calls.
TEST(SettingLayer, SecondCloseWhileDismissingIsIgnored) {
    HomeStage h;
    SettingLayer* dialog = h.openSettings();
    ASSERT_NE(dialog, nullptr);
    dialog->closeButtonAction(nullptr);
    dialog->closeButtonAction(nullptr); // clicks, changes nothing
    dialog->closeDismiss();
    EXPECT_EQ(h.s.stage().effectsPlayed(), (Strings{kClick, kClick}));
    {
        engine::Ref<SettingLayer> keep(dialog); // a closed dialog goes at the end of its frame
        EXPECT_TRUE(h.s.stage().settle(dialog));
        EXPECT_EQ(h.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag), nullptr);
    }
    // The sheet is still unloaded at the end, so the ignored calls did not upset the cleanup.
    EXPECT_EQ(h.s.sheetRecord().back(), "unload-sheet " + std::string(SettingLayer::kSheet));
}

// Here the dialog is put on the stage directly and has no host to ask. Three taps give two clicks:
// the language button does nothing at all, while the other two click and go no further.
TEST(SettingLayer, ButtonsWithoutAHostOnlyClick) {
    SettingsStage s;
    SettingLayer* dialog = SettingLayer::create();
    ASSERT_NE(dialog, nullptr);
    s.stage().show(dialog, 2, SettingsHomeDouble::kSettingTag);
    ASSERT_TRUE(s.stage().settle(dialog));
    s.stage().clearSounds();
    s.stage().tap(itemOf(dialog, SettingLayer::kLanguageItemTag)); // not even a click
    s.stage().tap(itemOf(dialog, SettingLayer::kHowToPlayItemTag));
    s.stage().tap(itemOf(dialog, SettingLayer::kHelpItemTag));
    EXPECT_EQ(s.stage().effectsPlayed(), (Strings{kClick, kClick}));
    // With no chooser to open, the language button must neither close the dialog nor mark the
    // sheet to be kept.
    EXPECT_FALSE(dialog->getIsDismissing());
    EXPECT_FALSE(dialog->getKeepResources());
}

class SettingLayerGoldenTest : public ::testing::TestWithParam<settingstest::GoldenCase> {};

TEST_P(SettingLayerGoldenTest, AtRest) {
    HomeStage h(GetParam().frame);
    SettingLayer* dialog = h.openSettings();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(interfacetest::matchesGolden(h.s.stage().dump(dialog), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, SettingLayerGoldenTest,
                         ::testing::ValuesIn(settingstest::goldenCases("setting")),
                         settingstest::goldenCaseName);

} // namespace
