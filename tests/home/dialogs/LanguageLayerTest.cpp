// The language chooser, opened from the settings dialog on the home screen's
// stand-in: its rows in order with their pictures and analytics names, the
// mark on the current language, the change of language with everything
// language-fitted on screen switching at once, the analytics event only for a
// language that differs at closing, the settings dialog back afterwards in the
// new language, the press tint of a row, closes refused while it moves, and
// its layout at rest on both screen classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "home/dialogs/LanguageCell.h"
#include "home/dialogs/LanguageLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVResValue.h"
#include "tests/home/dialogs/support/SettingsHomeDouble.h"
#include "tests/home/dialogs/support/SettingsStage.h"

namespace {

using engine::Color3B;
using orvantis::OVLanguageType;
using settingstest::frameOf;
using settingstest::kClick;
using settingstest::SettingsHomeDouble;
using settingstest::SettingsStage;
using Strings = std::vector<std::string>;
using namespace orvantis;

// The chooser as the home screen opens it, from the settings dialog's language button.
struct ChooserStage {
    // The chooser is reached by the player's own road: the home's settings button, then a tap on
    // the settings dialog's language item. A constructor can't use the ASSERT macros, so a failed
    // step is only recorded here and chooser may stay null. That is why each test using this stage
    // asserts it again before touching it.
    explicit ChooserStage(engine::Size frame = interfacetest::kHomeFrame,
                          OVLanguageType language = kOVLanguageEnglish)
        : s(frame, language) {
        home = SettingsHomeDouble::create();
        s.stage().host()->addChild(home);
        s.stage().onBack([this] { home->keyBack(); });
        home->settingButtonAction();
        // A second lets the settings dialog finish its entrance before its item is tapped. The
        // second wait, after the tap, does the same for the chooser, which refuses to close while
        // it is still showing.
        s.stage().advance(1);
        SettingLayer* settings = home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag);
        EXPECT_NE(settings, nullptr);
        if (settings) s.stage().tap(settings->getMenu()->getChildByTag(SettingLayer::kLanguageItemTag));
        s.stage().advance(1);
        chooser = home->dialog<LanguageLayer>(SettingsHomeDouble::kLanguageTag);
        EXPECT_NE(chooser, nullptr);
        // Opening two dialogs leaves its own log entries and clicks. Both records are emptied so
        // that the tests can compare exact lists holding only what the chooser did.
        home->log.clear();
        s.stage().clearSounds();
    }
    // ASSERT_NE leaves only this helper, not the calling test, so after a missing row the test
    // runs on with the language unchanged.
    void tapRow(OVLanguageType language) {
        LanguageCell* row = chooser->cellForLanguage(language);
        ASSERT_NE(row, nullptr);
        s.stage().tap(row);
    }
    // s comes first because the constructor body hangs the home on its stage. The two pointers
    // below are plain and keep nothing alive. After a close, look the dialog up again by tag, or
    // hold it in an engine::Ref as the closing tests do.
    SettingsStage s;
    SettingsHomeDouble* home = nullptr;
    LanguageLayer* chooser = nullptr;
};

// What one row must show and report: its language, the frames of its flag and its name, and the
// name sent to analytics.
struct Row {
    OVLanguageType language;
    const char* flag;
    const char* name;
    const char* analytics;
};
// The order is the expected order from top to bottom, compared by index. The analytics names
// follow no single pattern: German goes out as "Deutsch" and simplified Chinese as plain
// "Chinese", so they can't be derived from the language.
constexpr Row kRows[] = {
    {kOVLanguageEnglish, "SettingLayer/country_En.png", "SettingLayer/countryText_En.png", "English"},
    {kOVLanguageRussian, "SettingLayer/country_Ru.png", "SettingLayer/countryText_Ru.png", "Russian"},
    {kOVLanguagePortuguese, "SettingLayer/country_Pt.png", "SettingLayer/countryText_Pt.png", "Portuguese"},
    {kOVLanguageVietnamese, "SettingLayer/country_Vi.png", "SettingLayer/countryText_Vi.png", "Vietnamese"},
    {kOVLanguageGerman, "SettingLayer/country_De.png", "SettingLayer/countryText_De.png", "Deutsch"},
    {kOVLanguageChineseTraditional, "SettingLayer/country_Zh_tr.png", "SettingLayer/countryText_Zh_tr.png",
     "TraditionalChinese"},
    {kOVLanguageChineseSimplified, "SettingLayer/country_Zh_si.png", "SettingLayer/countryText_Zh_si.png",
     "Chinese"},
};

// Keeps the container's child order, which the order test relies on. The title and other children
// are passed over because objectCast gives null for them.
std::vector<LanguageCell*> rowsOf(LanguageLayer* chooser) {
    std::vector<LanguageCell*> rows;
    for (engine::Node* child : chooser->getBackgroundContainer()->getChildren())
        if (auto* cell = engine::objectCast<LanguageCell>(child)) rows.push_back(cell);
    return rows;
}

// A marked row shows it in three ways at once: the name's colour, a visible check, and a button
// that takes no press.
bool marked(LanguageCell* row) {
    return row->getName()->getColor() == LanguageCell::kCurrentNameColor && row->getCheck()->isVisible() &&
           !row->getButton()->isEnabled();
}
// Not the plain negation of marked: each of the three signs must be in its other state. A row that
// was switched only halfway, say with the check hidden but the button still disabled, fails both
// tests.
bool unmarked(LanguageCell* row) {
    return row->getName()->getColor() == LanguageCell::kPlainColor && !row->getCheck()->isVisible() &&
           row->getButton()->isEnabled();
}

TEST(LanguageLayer, RowsInOrderWithPicturesPlacesAndAnalyticsNames) {
    ChooserStage c;
    ASSERT_NE(c.chooser, nullptr);
    const std::vector<LanguageCell*> rows = rowsOf(c.chooser);
    // Must stop the test on a mismatch, since the loop below indexes kRows by the position in
    // rows.
    ASSERT_EQ(rows.size(), std::size(kRows));
    const float W = c.chooser->getVisibleSize().width;
    const float H = c.chooser->getVisibleSize().height;
    // The first row lies 194 below the top, and each next one lower by a row height of 75 and a
    // gap of 5. In these unscaled figures the rows are at 194, 274, 354 and so on, down to 674 for
    // the seventh.
    float y = H - resNumber(194);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& want = kRows[i];
        SCOPED_TRACE(want.analytics);
        LanguageCell* row = rows[i];
        // The language is held in three places, and all must agree: the row's tag, its own
        // language value, and the tag of its button.
        EXPECT_EQ(row->getTag(), want.language);
        EXPECT_EQ(row->getCurLanguage(), want.language);
        EXPECT_EQ(row->getButton()->getTag(), want.language);
        EXPECT_EQ(frameOf(row->getFlag()), want.flag);
        EXPECT_EQ(frameOf(row->getName()), want.name);
        EXPECT_FLOAT_EQ(row->getPositionX(), W * 0.5f - resNumber(7));
        EXPECT_FLOAT_EQ(row->getPositionY(), y);
        y -= resSize({547, 75}).height + resNumber(5);
        engine::EngineString* name = LanguageLayer::languageTypeString(want.language);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), want.analytics);
    }
    // Languages without a row have no analytics name: the result is null, not an empty string, so
    // a caller has to check it before reading the text.
    for (OVLanguageType none : {kOVLanguageNone, kOVLanguageThai, kOVLanguageIndonesian})
        EXPECT_EQ(LanguageLayer::languageTypeString(none), nullptr);
    // A row of a language without pictures of its own shows the English ones.
    EXPECT_STREQ(LanguageCell::flagFrame(kOVLanguageThai), "SettingLayer/country_En.png");
    EXPECT_STREQ(LanguageCell::nameFrame(kOVLanguageIndonesian), "SettingLayer/countryText_En.png");
}

// The mark and the title's offset below the top for each language at opening.
TEST(LanguageLayer, OpensWithTheCurrentLanguageMarkedAndStoredAndItsTitleOffset) {
    // Offsets are in unscaled units and belong to each language's title picture. Three values
    // occur, 40, 44 and 48, so a new language needs its own entry here.
    const struct {
        OVLanguageType language;
        float titleBelowTop;
        const char* titleSuffix;
    } cases[] = {
        {kOVLanguageEnglish, 48, "En"},
        {kOVLanguageRussian, 40, "Ru"},
        {kOVLanguagePortuguese, 44, "Pt"},
        {kOVLanguageVietnamese, 40, "Vi"},
        {kOVLanguageGerman, 48, "De"},
        {kOVLanguageChineseTraditional, 40, "Zh_tr"},
        {kOVLanguageChineseSimplified, 40, "Zh_si"},
    };
    // Each language gets a fresh stage, because the origin language and the mark are looked at as
    // they stand right after opening.
    for (const auto& want : cases) {
        SCOPED_TRACE(want.language);
        ChooserStage c(interfacetest::kHomeFrame, want.language);
        ASSERT_NE(c.chooser, nullptr);
        // The origin is the language the chooser opened with. The event test below shows its use:
        // the closing event runs from this language to the one current at the close.
        EXPECT_EQ(c.chooser->getOriginLanguageType(), want.language);
        EXPECT_EQ(c.s.settings()->getCurrentLanguageType(), want.language);
        // Goes over all the rows, so it also proves that no second row is marked.
        for (LanguageCell* row : rowsOf(c.chooser))
            EXPECT_TRUE(row->getCurLanguage() == want.language ? marked(row) : unmarked(row))
                << row->getTag();
        // The title is found by the start of its frame name, whatever the language. A title in the
        // wrong language is therefore still found, and the comparison below names the wrong frame
        // instead of reporting a missing node.
        engine::Sprite* title = nullptr;
        for (engine::Node* child : c.chooser->getBackgroundContainer()->getChildren())
            if (frameOf(child).rfind("SettingLayer/languageTitle_", 0) == 0)
                title = engine::objectCast<engine::Sprite>(child);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(frameOf(title), std::string("SettingLayer/languageTitle_") + want.titleSuffix + ".png");
        EXPECT_FLOAT_EQ(title->getPositionY(),
                        c.chooser->getVisibleSize().height - resNumber(want.titleBelowTop));
    }
}

TEST(LanguageLayer, ChangeSwitchesEverythingOnScreenAndBringsTheSettingsBack) {
    ChooserStage c;
    ASSERT_NE(c.chooser, nullptr);
    ASSERT_NE(c.home->fitted(), nullptr);
    // Taken before the change, because localizedText gives a different text once the language has
    // switched.
    const std::string english = SettingsHomeDouble::localizedText();
    EXPECT_EQ(c.home->label()->getString(), english);
    EXPECT_EQ(frameOf(c.home->fitted()), "MainMenuLayer/myRewords_En.png");

    c.tapRow(kOVLanguageGerman);
    // All at once, while the chooser stays open.
    EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), kOVLanguageGerman);
    // The choice is kept in two places, the language helper that text and pictures follow and the
    // settings, and one tap has to change both.
    EXPECT_EQ(c.s.settings()->getCurrentLanguageType(), kOVLanguageGerman);
    EXPECT_EQ(c.home->languageNotifications, 1);
    EXPECT_EQ(c.s.stage().effectsPlayed(), (Strings{kClick}));
    EXPECT_TRUE(marked(c.chooser->cellForLanguage(kOVLanguageGerman)));
    EXPECT_TRUE(unmarked(c.chooser->cellForLanguage(kOVLanguageEnglish)));
    EXPECT_EQ(frameOf(c.home->fitted()), "MainMenuLayer/myRewords_De.png");
    // Two checks are needed: matching localizedText alone would also pass if neither the label nor
    // the lookup had left English.
    EXPECT_NE(c.home->label()->getString(), english);
    EXPECT_EQ(c.home->label()->getString(), SettingsHomeDouble::localizedText());
    bool titleSwitched = false;
    // Searches the children again and keeps no pointer to the old title, so the check holds
    // whether the sprite is given a new frame or replaced.
    for (engine::Node* child : c.chooser->getBackgroundContainer()->getChildren())
        titleSwitched = titleSwitched || frameOf(child) == "SettingLayer/languageTitle_De.png";
    EXPECT_TRUE(titleSwitched);
    EXPECT_FALSE(c.chooser->getIsDismissing());

    // The home hears of the close during the tap and puts the settings dialog up at once, before
    // the chooser has finished leaving. Both are therefore looked at before the stage is advanced.
    c.s.stage().tap(c.chooser->getMenu()->getChildByTag(LanguageLayer::kCloseItemTag));
    EXPECT_EQ(c.home->log, (Strings{"language closed"}));
    SettingLayer* settings = c.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag);
    ASSERT_NE(settings, nullptr);
    // The settings dialog returns with the left animation, the counterpart of the right one the
    // chooser opens with.
    EXPECT_EQ(settings->getAnimationType(), kAlertAnimationTypeLeft);
    c.s.stage().advance(1);
    EXPECT_EQ(c.home->dialog<LanguageLayer>(SettingsHomeDouble::kLanguageTag), nullptr);
    // Must be the very dialog found right after the tap, so the home may not create a second one
    // when the chooser's exit ends.
    ASSERT_EQ(c.home->dialog<SettingLayer>(SettingsHomeDouble::kSettingTag), settings);
    EXPECT_FALSE(settings->getIsShowing());
    // Built anew in German.
    Strings pictures;
    // Children without a picture give an empty frame name and are left out.
    for (engine::Node* child : settings->getBackgroundContainer()->getChildren())
        if (!frameOf(child).empty()) pictures.push_back(frameOf(child));
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "SettingLayer/settingTitle_De.png"),
              pictures.end());
    auto* terms =
        engine::objectCast<OVMenuItemSprite>(settings->getMenu()->getChildByTag(SettingLayer::kTermsItemTag));
    ASSERT_NE(terms, nullptr);
    // The words of the terms button are the first child of its normal image, so the language shows
    // in that child's frame and not in the item itself.
    EXPECT_EQ(frameOf(terms->getNormalImage()->getChildren().at(0)), "SettingLayer/termsOfServices_De.png");
}

// What analytics hears when the chooser closes, for the rows tapped before.
TEST(LanguageLayer, EventOnlyForALanguageThatDiffersAtClosing) {
    // Events lists the recorded arguments in one row, the event's name first and then its
    // parameter in the form {old: new}. Going through Russian to Chinese gives two changes on
    // screen but a single event, {English: Chinese}; Russian is not mentioned.
    const struct {
        const char* name;
        std::vector<OVLanguageType> taps;
        bool byBackKey;
        Strings events;
    } cases[] = {
        {"none", {}, false, {}},
        {"there and back", {kOVLanguageGerman, kOVLanguageEnglish}, false, {}},
        {"to German", {kOVLanguageGerman}, false, {"ChooseLanguage", "{English: Deutsch}"}},
        {"to German by the back key", {kOVLanguageGerman}, true, {"ChooseLanguage", "{English: Deutsch}"}},
        {"through Russian to Chinese",
         {kOVLanguageRussian, kOVLanguageChineseSimplified},
         false,
         {"ChooseLanguage", "{English: Chinese}"}},
        {"the marked row", {kOVLanguageEnglish}, false, {}},
    };
    for (const auto& want : cases) {
        SCOPED_TRACE(want.name);
        ChooserStage c;
        ASSERT_NE(c.chooser, nullptr);
        c.s.analytics().clear();
        // Counts the taps that really change something, each worth one notification and one click.
        // German and back to English makes 2, though the close then sends no event. A tap on the
        // marked English row makes 0, as its button is disabled.
        int changes = 0;
        OVLanguageType current = kOVLanguageEnglish;
        for (OVLanguageType language : want.taps) {
            c.tapRow(language);
            if (language != current) ++changes;
            current = language;
        }
        EXPECT_EQ(c.home->languageNotifications, changes);
        EXPECT_EQ(c.s.stage().effectsPlayed().size(), static_cast<std::size_t>(changes));
        EXPECT_TRUE(c.s.analytics().empty()); // nothing before the close
        if (want.byBackKey)
            c.s.stage().pressBack();
        else
            c.s.stage().tap(c.chooser->getMenu()->getChildByTag(LanguageLayer::kCloseItemTag));
        Strings events;
        for (const OVAnalyticsRecord& r : c.s.analytics()) {
            EXPECT_EQ(r.operation, "event");
            events.insert(events.end(), r.args.begin(), r.args.end());
        }
        EXPECT_EQ(events, want.events);
        EXPECT_EQ(c.home->log, (Strings{"language closed"}));
    }
}

TEST(LanguageLayer, PressedRowGreysUntilTheFingerLeaves) {
    ChooserStage c;
    ASSERT_NE(c.chooser, nullptr);
    LanguageCell* russian = c.chooser->cellForLanguage(kOVLanguageRussian);
    LanguageCell* english = c.chooser->cellForLanguage(kOVLanguageEnglish);
    const engine::Vec2 at = interfacetest::DialogStage::centreOf(russian);
    // The touch is sent in parts, not as a tap, because the grey exists only between the press and
    // the release or the leaving of the row.
    c.s.stage().driver().touchDown(at);
    for (engine::Sprite* s : {russian->getFlag(), russian->getName(), russian->getCheck()})
        EXPECT_EQ(s->getColor(), LanguageCell::kPressedColor);
    // Away farther than the list's tolerance, then up: restored, nothing chosen.
    c.s.stage().driver().touchMove({at.x, at.y + 40});
    c.s.stage().driver().touchUp({at.x, at.y + 40});
    for (engine::Sprite* s : {russian->getFlag(), russian->getName(), russian->getCheck()})
        EXPECT_EQ(s->getColor(), LanguageCell::kPlainColor);
    EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), kOVLanguageEnglish);

    // The marked row takes no press at all.
    c.s.stage().driver().touchDown(interfacetest::DialogStage::centreOf(english));
    EXPECT_EQ(english->getName()->getColor(), LanguageCell::kCurrentNameColor);
    EXPECT_EQ(english->getFlag()->getColor(), LanguageCell::kPlainColor);
    c.s.stage().driver().touchUp(interfacetest::DialogStage::centreOf(english));
    // Covers both touches above: neither the one that was dragged away nor the one on the marked
    // row may notify the home or click.
    EXPECT_EQ(c.home->languageNotifications, 0);
    EXPECT_TRUE(c.s.stage().effectsPlayed().empty());
}

TEST(LanguageLayer, CloseAndBackKeyWaitWhileItMoves) {
    SettingsStage s;
    SettingsHomeDouble* home = SettingsHomeDouble::create();
    s.stage().host()->addChild(home);
    // Opened straight from the home and not advanced, so the chooser is still on its way in when
    // the first closes arrive.
    home->settingLayerLanguageButtonAction();
    LanguageLayer* chooser = home->dialog<LanguageLayer>(SettingsHomeDouble::kLanguageTag);
    ASSERT_NE(chooser, nullptr);
    // A finished close takes the chooser out of the scene. The reference keeps it alive so that
    // its parent can still be read at the end.
    engine::Ref<LanguageLayer> keep(chooser);
    EXPECT_EQ(chooser->getAnimationType(), kAlertAnimationTypeRight);
    home->log.clear();
    s.stage().clearSounds();
    ASSERT_TRUE(chooser->getIsShowing());
    chooser->closeButtonAction(nullptr);
    chooser->keyBackAction();
    EXPECT_EQ(s.stage().effectsPlayed(), (Strings{kClick})); // the click only
    EXPECT_TRUE(home->log.empty());
    ASSERT_TRUE(s.stage().settle(chooser));

    // Now at rest, the back key is accepted. The two calls that follow meet a chooser already
    // leaving, and must not tell the home a second time.
    chooser->keyBackAction();
    EXPECT_TRUE(chooser->getIsDismissing());
    chooser->closeButtonAction(nullptr);
    chooser->keyBackAction();
    EXPECT_EQ(home->log, (Strings{"language closed"}));
    // The close button clicks even when the close is refused: once during the entrance and once
    // during the exit. The three back keys are silent.
    EXPECT_EQ(s.stage().effectsPlayed(), (Strings{kClick, kClick}));
    ASSERT_TRUE(s.stage().settle(chooser));
    EXPECT_EQ(chooser->getParent(), nullptr);
}

// The home normally sets itself as the listener. Here the chooser stands on the stage alone, so
// its closing must get by with nobody to tell.
TEST(LanguageLayer, WithoutADelegateItStillCloses) {
    SettingsStage s;
    LanguageLayer* chooser = LanguageLayer::create();
    ASSERT_NE(chooser, nullptr);
    s.stage().show(chooser, 4, SettingsHomeDouble::kLanguageTag);
    ASSERT_TRUE(s.stage().settle(chooser));
    engine::Ref<LanguageLayer> keep(chooser);
    chooser->keyBackAction();
    ASSERT_TRUE(s.stage().settle(chooser));
    EXPECT_EQ(chooser->getParent(), nullptr);
}

class LanguageLayerGoldenTest : public ::testing::TestWithParam<settingstest::GoldenCase> {};

TEST_P(LanguageLayerGoldenTest, AtRest) {
    // Only the frame varies; the language stays at the default English.
    ChooserStage c(GetParam().frame);
    ASSERT_NE(c.chooser, nullptr);
    EXPECT_TRUE(interfacetest::matchesGolden(c.s.stage().dump(c.chooser), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, LanguageLayerGoldenTest,
                         ::testing::ValuesIn(settingstest::goldenCases("language")),
                         settingstest::goldenCaseName);

} // namespace
