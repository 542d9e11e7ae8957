// The privacy-consent dialog as the home screen's stand-in opens it by itself
// in a consent-law country: its pictures and the accept text's offset by
// language, the back key and stray touches that leave it open, the links the
// host opens, acceptance that runs once, closes the dialog, frees its sheet
// and survives a restart of the data source, and its layout at rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "home/dialogs/GDPRLayer.h"
#include "kit/foundation/OVResValue.h"
#include "model/DataSource.h"
#include "tests/home/dialogs/support/SettingsHomeDouble.h"
#include "tests/home/dialogs/support/SettingsStage.h"

namespace {

using settingstest::frameOf;
using settingstest::kClick;
using settingstest::SettingsHomeDouble;
using settingstest::SettingsStage;
using Strings = std::vector<std::string>;
using namespace orvantis;

// Opens the consent dialog through the home double, lets it settle, then empties the records, so a
// test sees only what its own actions cause. A constructor cannot use gtest's fatal assertions, so
// a dialog that failed to open leaves consent null and the tests assert on it before going
// further.
struct ConsentStage {
    explicit ConsentStage(engine::Size frame = interfacetest::kHomeFrame,
                          OVLanguageType language = kOVLanguageEnglish)
        : s(frame, language) {
        home = SettingsHomeDouble::create();
        s.stage().host()->addChild(home);
        // The callback captures this, so the object has to stay where it was built; the tests keep
        // it as a local and never copy it.
        s.stage().onBack([this] { home->keyBack(); });
        home->automaticConsent();
        consent = home->dialog<GDPRLayer>(SettingsHomeDouble::kConsentTag);
        EXPECT_NE(consent, nullptr);
        if (consent) {
            EXPECT_TRUE(s.stage().settle(consent));
        }
        // Opening the dialog may leave sounds, host calls and sheet loads behind. Clearing them
        // here lets the tests compare whole lists, such as exactly one click after accepting.
        s.stage().clearSounds();
        s.host().clearRecord();
        engine::SpriteFrameCache::getInstance()->getRecord().clear();
    }
    // Dereferences consent unchecked, so call it only after the null assertion and while the
    // dialog is still open.
    engine::Node* item(int tag) const { return consent->getMenu()->getChildByTag(tag); }
    // Looks the dialog up by tag again instead of reading consent, because that raw pointer is not
    // reset when the dialog closes.
    bool open() const { return home->dialog<GDPRLayer>(SettingsHomeDouble::kConsentTag) != nullptr; }

    SettingsStage s;
    SettingsHomeDouble* home = nullptr;
    GDPRLayer* consent = nullptr;
};

TEST(GDPRLayer, PicturesAndAcceptTextByLanguage) {
    // The accept text's drop below the button's middle, in layout units.
    const struct {
        // Drop is subtracted from the button's middle, so a positive value lowers the text:
        // English's 1 puts it one unit below, Portuguese's -1 one unit above. Languages other than
        // German and Portuguese expect the English pictures.
        OVLanguageType language;
        const char* suffix;
        float drop;
    } cases[] = {
        {kOVLanguageGerman, "De", 0},
        {kOVLanguagePortuguese, "Pt", -1},
        {kOVLanguageEnglish, "En", 1},
        {kOVLanguageChineseSimplified, "En", 1},
        {kOVLanguageChineseTraditional, "En", 1},
        {kOVLanguageRussian, "En", 1},
        {kOVLanguageVietnamese, "En", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is a constructor argument, so a fresh stage is built for each case and the
        // dialog picks its pictures under that language.
        ConsentStage k(interfacetest::kHomeFrame, c.language);
        ASSERT_NE(k.consent, nullptr);
        const std::string suffix = std::string("_") + c.suffix + ".png";
        const float H = k.consent->getVisibleSize().height;
        Strings texts;
        // A match at position 0 is a prefix test: children with frames from elsewhere are skipped,
        // and the rest must be the note followed by the continue text, in child order.
        for (engine::Node* child : k.consent->getBackgroundContainer()->getChildren())
            if (frameOf(child).rfind("GDPRLayer/", 0) == 0) texts.push_back(frameOf(child));
        EXPECT_EQ(texts, (Strings{"GDPRLayer/note" + suffix, "GDPRLayer/toContinue" + suffix}));
        auto pictureOf = [&](int tag) {
            auto* item = engine::objectCast<OVMenuItemSprite>(k.item(tag));
            return item ? item->getNormalImage() : nullptr;
        };
        // The links and the accept button share one structure: the localized text is the first
        // child of the item's normal picture. The accept button's own picture has no language
        // suffix.
        EXPECT_EQ(frameOf(pictureOf(GDPRLayer::kTermsItemTag)->getChildren().at(0)),
                  "GDPRLayer/termsServices" + suffix);
        EXPECT_EQ(frameOf(pictureOf(GDPRLayer::kPrivacyItemTag)->getChildren().at(0)),
                  "GDPRLayer/privacy" + suffix);
        engine::Node* button = pictureOf(GDPRLayer::kAcceptItemTag);
        EXPECT_EQ(frameOf(button), "GDPRLayer/acceptBtn.png");
        engine::Node* text = button->getChildren().at(0);
        EXPECT_EQ(frameOf(text), "GDPRLayer/accept" + suffix);
        EXPECT_FLOAT_EQ(text->getPositionX(), button->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(text->getPositionY(), button->getContentSize().height / 2 - resNumber(c.drop));
        // Vertical places are measured down from the top of the visible area, here 507 layout
        // units, so the expected value follows the window's height.
        EXPECT_FLOAT_EQ(k.item(GDPRLayer::kAcceptItemTag)->getPositionY(), H - resNumber(507));
    }
}

TEST(GDPRLayer, BackKeyAndStrayTouchesLeaveItOpen) {
    ConsentStage k;
    ASSERT_NE(k.consent, nullptr);
    // A button of the screen below, under the dialog's shadow.
    int pressed = 0;
    // The tap at (30, 30) below falls on this button, so a count still at zero shows that the
    // dialog kept the touch from the screen under it.
    auto* below = engine::MenuItem::create([&pressed](engine::EngineObject*) { ++pressed; });
    below->setContentSize({60, 60});
    below->setPosition(30, 30);
    auto* menu = engine::Menu::createWithItem(below);
    menu->setPosition(0, 0);
    k.home->addChild(menu, 1);

    k.s.stage().pressBack();
    k.s.stage().tap(engine::Vec2{30, 30});
    k.s.stage().tap(interfacetest::DialogStage::centreOf(k.consent->getBackgroundContainer()));
    // A second is left for any dismissal or delayed action to show itself before the state is
    // checked.
    k.s.stage().advance(1);
    EXPECT_TRUE(k.open());
    EXPECT_FALSE(k.consent->getIsDismissing());
    EXPECT_EQ(pressed, 0);
    // The list is compared whole: the back key reached the home double once and was turned down
    // there, and the two taps logged nothing.
    EXPECT_EQ(k.home->log, (Strings{"back ignored: consent"}));
    EXPECT_FALSE(k.s.user()->getDidPrivacyPolicyAccept());
    EXPECT_TRUE(k.s.hostCalls().empty());
    EXPECT_TRUE(k.s.stage().effectsPlayed().empty());
}

TEST(GDPRLayer, LinksOpenTheirPagesSilentlyAndTheDialogStays) {
    ConsentStage k;
    ASSERT_NE(k.consent, nullptr);
    k.s.stage().tap(k.item(GDPRLayer::kTermsItemTag));
    k.s.stage().tap(k.item(GDPRLayer::kPrivacyItemTag));
    EXPECT_EQ(k.s.hostCalls(), (Strings{"openGDPRTermsOfServicesUrl", "openGDPRPrivacyPolicyUrl"}));
    EXPECT_TRUE(k.s.stage().effectsPlayed().empty());
    // A host without the pages changes nothing either.
    k.s.host().undefine("openGDPRTermsOfServicesUrl", "()V");
    k.s.stage().tap(k.item(GDPRLayer::kTermsItemTag));
    k.s.stage().advance(1);
    EXPECT_TRUE(k.open());
    EXPECT_FALSE(k.s.user()->getDidPrivacyPolicyAccept());
}

TEST(GDPRLayer, AcceptRunsOnceClosesFreesTheSheetAndSurvivesARestart) {
    ConsentStage k;
    ASSERT_NE(k.consent, nullptr);
    engine::Node* accept = k.item(GDPRLayer::kAcceptItemTag);
    k.s.stage().tap(accept);
    // No time passes between the two taps, so the dialog is still there to receive the second; the
    // single click and single host call below prove that it had no effect.
    k.s.stage().tap(accept); // the menu is locked from the first tap on
    EXPECT_EQ(k.s.stage().effectsPlayed(), (Strings{kClick}));
    EXPECT_EQ(k.s.hostCalls(), (Strings{"sendGDPRResult(true)"}));
    // Consent is already stored when the tap returns, before the closing animation has run.
    EXPECT_TRUE(k.s.user()->getDidPrivacyPolicyAccept());
    EXPECT_TRUE(k.consent->getIsDismissing());

    k.s.stage().advance(1);
    EXPECT_FALSE(k.open());
    // The record was emptied after opening, so the unload is its only entry; the texture list
    // further down also fixes the order, the sheet's before the background's.
    EXPECT_EQ(k.s.sheetRecord(), (Strings{"unload-sheet " + std::string(GDPRLayer::kSheet)}));
    EXPECT_FALSE(SettingsStage::hasFrame("GDPRLayer/acceptBtn.png"));
    EXPECT_EQ(k.s.textureUnloads(), (Strings{GDPRLayer::kSheetTexture, GDPRLayer::kBackgroundTexture}));

    // Written with the next save (the app going to the background), read back by a new data source.
    DataSource::saveDataSource();
    // Purging drops the copy in memory, so the flag read next can only come from what was saved.
    // The save must therefore come first.
    DataSource::purgeSharedDataSource();
    EXPECT_TRUE(k.s.user()->getDidPrivacyPolicyAccept());
    // The same call that opened the dialog in the constructor now opens nothing, because consent
    // is already stored.
    k.home->automaticConsent();
    EXPECT_FALSE(k.open());
}

class GDPRLayerGoldenTest : public ::testing::TestWithParam<settingstest::GoldenCase> {};

// Only the frame varies between cases; the language stays at the default English. The dump is
// stable because the constructor has already let the dialog settle.
TEST_P(GDPRLayerGoldenTest, AtRest) {
    ConsentStage k(GetParam().frame);
    ASSERT_NE(k.consent, nullptr);
    EXPECT_TRUE(interfacetest::matchesGolden(k.s.stage().dump(k.consent), GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, GDPRLayerGoldenTest,
                         ::testing::ValuesIn(settingstest::goldenCases("consent")),
                         settingstest::goldenCaseName);

} // namespace
