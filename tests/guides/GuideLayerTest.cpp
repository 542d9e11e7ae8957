// The help dialog of each guide kind: its page at rest as a golden dump on both screen
// classes, the level number's spot by language, the level help's event, the magic-jewel pages
// switched by swipes, and the sheets unloaded only when the dismiss animation has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/nodes/Armature.h"
#include "engine/platform/FileUtils.h"
#include "guides/GuideLayer.h"
#include "guides/GuidePieces.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "tests/engine/support/TempDir.h"
#include "tests/guides/support/GuideStage.h"

namespace {

using guidestest::GuideStage;
using orvantis::OVLanguageHelper;

// As the play scene opens them: its tag for the kind, z 20, animated.
GuideLayer* openHelp(GuideStage& s, GuideTypes kind) {
    // A null from create is handed on, so callers check the result with ASSERT_NE before touching
    // the dialog.
    GuideLayer* dialog = GuideLayer::create(kind);
    if (!dialog) return nullptr;
    // Kinds not named here, among them recycle and level, fall through to 404. The tag is how a
    // test finds the dialog again under the host, as the hammers case does with 509.
    const int tag = kind == GuideTypeMaxJewel     ? 405
                    : kind == GuideTypeMagicJewel ? 508
                    : kind == GuideTypeHammers    ? 509
                    : kind == GuideTypeRevoke     ? 510
                                                  : 404;
    s.stage().show(dialog, 20, tag);
    // Runs the show animation to its end, because a dialog that is still showing refuses taps on
    // its close button and calls to dismiss.
    while (dialog->getIsShowing())
        s.step();
    return dialog;
}

// Switches the current language for one scope and puts the previous one back, so that a test
// leaves no trace in this shared setting. Declare it before the stage: locals are destroyed in
// reverse order, so the stage then goes while the test's language is still set.
struct LanguageScope {
    explicit LanguageScope(orvantis::OVLanguageType language)
        : saved(OVLanguageHelper::getCurrentLanguage()) {
        // The initialiser has already saved the old language by now; reading it after this call
        // would save the new one and restore nothing.
        OVLanguageHelper::setCurrentLanguage(language);
    }
    ~LanguageScope() { OVLanguageHelper::setCurrentLanguage(saved); }
    orvantis::OVLanguageType saved;
};

// The parameter is the frame size the stage is built with; each size has its own golden file.
class GuideLayerGoldenTest : public testing::TestWithParam<engine::Size> {};

TEST_P(GuideLayerGoldenTest, EveryKindAtRest) {
    // Pins the language, so the dumps don't depend on what was current before the test.
    LanguageScope english(orvantis::kOVLanguageEnglish);
    std::string dumps;
    for (GuideTypes kind : {GuideTypeRecycle, GuideTypeMaxJewel, GuideTypeLevel, GuideTypeMagicJewel,
                            GuideTypeHammers, GuideTypeRevoke}) {
        // Each kind gets a fresh stage, so nothing left by the previous dialog can reach the next
        // dump.
        GuideStage s(GetParam());
        s.addHelpPictures();
        GuideLayer* dialog = openHelp(s, kind);
        ASSERT_NE(dialog, nullptr);
        // The six dumps go into one string under a heading with the kind's number, and are
        // compared once after the loop. A failed assertion above leaves the test before that
        // comparison.
        dumps += "== kind " + std::to_string(kind) + "\n" + s.stage().dump(dialog);
    }
    const std::string file = guidestest::goldenFile("guide_layer", GetParam());
    EXPECT_TRUE(interfacetest::matchesGolden(dumps, file));
}

INSTANTIATE_TEST_SUITE_P(Frames, GuideLayerGoldenTest,
                         testing::Values(guidestest::kHomeFrame, guidestest::kTabletFrame),
                         guidestest::frameName);

TEST(GuideLayerTest, KindsWithoutAPageOfTheirOwnShowTheLargestJewel) {
    // Only the first of these kinds has its own tag in openHelp; the other three are opened with
    // 404.
    for (GuideTypes kind :
         {GuideTypeMaxJewel, GuideTypeGetMagicJewel, GuideTypeUseMagicJewel, GuideTypeRecycleVideo}) {
        SCOPED_TRACE(kind);
        GuideStage s;
        GuideLayer* dialog = openHelp(s, kind);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getMaxJewelPage(), nullptr);
        ASSERT_NE(dialog->getExplosion(), nullptr);
        EXPECT_EQ(dialog->getExplosion()->getDebugInfo(), "BigBang playing BigBangGuide");
        EXPECT_EQ(dialog->getBackgroundSprite()->getTexture()->getKey(), GuideLayer::kBackground);
        EXPECT_EQ(dialog->getAnimationType(), orvantis::kAlertAnimationTypeScale);
    }
}

// The level number stands in the gap of the language's explanation picture.
TEST(GuideLayerTest, TheLevelNumberFitsTheLanguagesPicture) {
    struct Case {
        orvantis::OVLanguageType language;
        // belowTop counts down from the top edge, whereas node positions count up from the bottom;
        // the check below converts it.
        float x, belowTop; // art units
    };
    // German and Thai expect the same spot as English, and both Chinese scripts share theirs.
    const Case cases[] = {{orvantis::kOVLanguageEnglish, 310, 525},
                          {orvantis::kOVLanguageChineseSimplified, 247, 524},
                          {orvantis::kOVLanguageChineseTraditional, 247, 524},
                          {orvantis::kOVLanguageRussian, 395, 525},
                          {orvantis::kOVLanguageVietnamese, 254, 525},
                          {orvantis::kOVLanguagePortuguese, 322, 525},
                          {orvantis::kOVLanguageGerman, 310, 525},
                          {orvantis::kOVLanguageThai, 310, 525}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageScope language(c.language);
        GuideStage s;
        s.addHelpPictures();
        // The check reads the level back from the user, so it doesn't rest on which level this
        // call arrives at.
        s.user()->addCurrentLevel(6);
        GuideLayer* dialog = openHelp(s, GuideTypeLevel);
        ASSERT_NE(dialog, nullptr);
        auto labels = s.driver().findAll<orvantis::OVLabelSpriteFrame>(dialog);
        orvantis::OVLabelSpriteFrame* number = nullptr;
        // The dialog may hold more labels of this type, so the level number is picked out as the
        // one placed directly in the background container.
        for (auto* l : labels)
            if (l->getParent() == dialog->getBackgroundContainer()) number = l;
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(s.user()->getCurrentLevel()));
        const float H = dialog->getVisibleSize().height;
        // The home frame reads the values of the 768-wide art over 1.6.
        EXPECT_NEAR(number->getPositionX(), c.x / 1.6f, 0.01);
        // For English, x is 310 / 1.6 = 193.75 and y lies 525 / 1.6 = 328.125 below the top, hence
        // the subtraction from the height.
        EXPECT_NEAR(number->getPositionY(), H - c.belowTop / 1.6f, 0.01);
        EXPECT_NE(dialog->getLevelProgress(), nullptr);
    }
}

TEST(GuideLayerTest, OnlyTheLevelHelpWithASourceSendsItsEvent) {
    // One stage serves all the cases, so each has to clear the records and close its dialog before
    // the next begins.
    GuideStage s;
    struct Case {
        GuideTypes kind;
        const char* source; // null: none set
        std::vector<std::string> events;
    };
    const Case cases[] = {{GuideTypeLevel, "FromMainMenu", {"{FromMainMenu: Display}"}},
                          {GuideTypeLevel, "FromGameOver", {"{FromGameOver: Display}"}},
                          {GuideTypeLevel, nullptr, {}},
                          {GuideTypeRecycle, nullptr, {}},
                          {GuideTypeMagicJewel, nullptr, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << (c.source ? c.source : "-"));
        s.clearRecords();
        GuideLayer* dialog = GuideLayer::create(c.kind);
        ASSERT_NE(dialog, nullptr);
        // The source has to be set before the event call that follows, since it becomes the key of
        // the event. Without one, the setter isn't called at all.
        if (c.source) dialog->setFromString(engine::EngineString::create(c.source));
        dialog->levelLayerUmengCont();
        s.stage().show(dialog, 7, 503);
        // Read after both the direct call and the show, so a second event sent by showing the
        // dialog would fail here.
        EXPECT_EQ(s.events("LevelLayer"), c.events);
        // Counts analytics of every name, which catches an event sent under something other than
        // LevelLayer.
        EXPECT_EQ(s.analyticsCount(), c.events.size());
        EXPECT_FALSE(dialog->getClickedVideoButton());
        while (dialog->getIsShowing())
            s.step();
        dialog->dismiss(false);
    }
}

// Swiping the magic-jewel help: the dot follows as the pages begin to move, the demos switch
// when they arrive; the demo left behind waits at its next cycle start.
TEST(GuideLayerTest, SwipesSwitchTheMagicJewelDemos) {
    GuideStage s;
    s.addHelpPictures();
    GuideLayer* dialog = openHelp(s, GuideTypeMagicJewel);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getAnimationType(), orvantis::kAlertAnimationTypeTop);
    MagicJewelGuideNode* first = dialog->getFirstMagicDemo();
    MagicJewelGuideNode* second = dialog->getSecondMagicDemo();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->getIsLock());
    EXPECT_TRUE(second->getIsLock());
    // Being locked doesn't freeze a demo where it stands: it runs on to the start of a cycle and
    // parks there, which getDidShow reports.
    s.advance(1.0);
    EXPECT_TRUE(second->getDidShow()) << "the second page's demo waits at its first cycle start";

    const engine::Size W = dialog->getVisibleSize();
    const engine::Vec2 page0Dot = dialog->getSelectedDot()->getPosition();
    // In art units the first dot is at 260, 67, which gives 162.5 and 41.875 on the home frame.
    EXPECT_NEAR(page0Dot.x, 260 / 1.6f, 0.01);
    EXPECT_NEAR(page0Dot.y, 67 / 1.6f, 0.01);
    const engine::Vec2 centre = interfacetest::DialogStage::centreOf(dialog->getPageLayer());
    s.swipe(centre, {-200, 0});
    // Moving toward page 1: the dot is there already, the demos not yet.
    EXPECT_NEAR(dialog->getSelectedDot()->getPositionX(), W.width - 290 / 1.6f, 0.01);
    // The lock changes hands only on arrival, so right after the release the first demo is still
    // the running one.
    EXPECT_TRUE(second->getIsLock());
    EXPECT_FALSE(first->getIsLock());
    // Long enough for the pages to settle on page 1, which is what hands the lock over.
    s.advance(0.8);
    EXPECT_EQ(dialog->getPageLayer()->getPage(), 1);
    EXPECT_FALSE(second->getIsLock());
    EXPECT_FALSE(second->getDidShow()) << "its cycle started at once";
    EXPECT_TRUE(first->getIsLock());
    // The first demo was locked in mid-cycle and plays that cycle out before it parks, so it needs
    // these seconds.
    s.advance(6.0);
    EXPECT_TRUE(first->getDidShow()) << "the first page's demo ended its cycle and waits";

    s.swipe(centre, {200, 0});
    EXPECT_NEAR(dialog->getSelectedDot()->getPositionX(), page0Dot.x, 0.01);
    s.advance(0.8);
    EXPECT_EQ(dialog->getPageLayer()->getPage(), 0);
    EXPECT_FALSE(first->getIsLock());
    EXPECT_FALSE(first->getDidShow());
    EXPECT_TRUE(second->getIsLock());
}

// The magic-jewel pages give a fifth of a page past the first (the bounce rate 0.2).
TEST(GuideLayerTest, TheMagicJewelPagesGiveAFifthOfAPagePastTheFirst) {
    GuideStage s;
    s.addHelpPictures();
    GuideLayer* dialog = openHelp(s, GuideTypeMagicJewel);
    ASSERT_NE(dialog, nullptr);
    // 0.2 * 590 / 1.6 is 73.75, so a pull between 70.25 and 77.25 passes.
    EXPECT_NEAR(s.pullPastFirstPage(dialog->getPageLayer()), 0.2f * 590 / 1.6f, 3.5)
        << "within one finger move of a fifth of the page";
    EXPECT_EQ(dialog->getPageLayer()->getPage(), 0);
}

// The close button closes with the animation; the guide sheets go only when it has ended.
TEST(GuideLayerTest, TheSheetsAreUnloadedAfterTheDismissAnimation) {
    struct Case {
        orvantis::OVLanguageType language;
        const char* sheet;
        const char* texture;
    };
    // Indonesian stands for the languages without a sheet of their own here and expects the
    // English one.
    const Case cases[] = {
        {orvantis::kOVLanguageEnglish, "MainMenu/GuideGameLayer_En.plist",
         "MainMenu/GuideGameLayer_En.pvr.ccz"},
        {orvantis::kOVLanguageRussian, "MainMenu/GuideGameLayer_Ru.plist",
         "MainMenu/GuideGameLayer_Ru.pvr.ccz"},
        {orvantis::kOVLanguageChineseSimplified, "MainMenu/GuideGameLayer_Zh_si.plist",
         "MainMenu/GuideGameLayer_Zh_si.pvr.ccz"},
        {orvantis::kOVLanguageChineseTraditional, "MainMenu/GuideGameLayer_Zh_tr.plist",
         "MainMenu/GuideGameLayer_Zh_tr.pvr.ccz"},
        {orvantis::kOVLanguageVietnamese, "MainMenu/GuideGameLayer_Vi.plist",
         "MainMenu/GuideGameLayer_Vi.pvr.ccz"},
        {orvantis::kOVLanguagePortuguese, "MainMenu/GuideGameLayer_Pt.plist",
         "MainMenu/GuideGameLayer_Pt.pvr.ccz"},
        {orvantis::kOVLanguageGerman, "MainMenu/GuideGameLayer_De.plist",
         "MainMenu/GuideGameLayer_De.pvr.ccz"},
        {orvantis::kOVLanguageIndonesian, "MainMenu/GuideGameLayer_En.plist",
         "MainMenu/GuideGameLayer_En.pvr.ccz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        LanguageScope language(c.language);
        GuideStage s;
        s.preloadSheet(GuidePieces::kGuideSheet, GuidePieces::kGuideTexture);
        s.preloadSheet(c.sheet, c.texture);
        // The game sheet is loaded too but is missing from the expected unloads below: closing the
        // help must leave it in place.
        s.preloadSheet(GuidePieces::kGameSheet, "GameLayer/GameLayer.pvr.ccz");
        GuideLayer* dialog = openHelp(s, GuideTypeHammers);
        ASSERT_NE(dialog, nullptr);
        // Drops what opening recorded, so the lists below hold only what the closing causes.
        GuideStage::clearCacheRecords();
        s.stage().clearSounds();
        s.stage().tap(dialog->getCloseButton());
        EXPECT_EQ(s.stage().effectsPlayed(), std::vector<std::string>{"Sound/button.wav"});
        EXPECT_TRUE(dialog->getIsDismissing());
        // Ten steps fall inside the closing animation, when the dialog is still attached and its
        // pictures are still needed.
        s.step(10);
        EXPECT_TRUE(GuideStage::unloads().empty()) << "still closing";
        EXPECT_EQ(dialog->getParent(), s.stage().host());
        s.advance(0.5);
        // Looked up by tag through the host, because the dialog pointer may no longer be valid
        // once it has been removed.
        EXPECT_EQ(s.stage().host()->getChildByTag(509), nullptr);
        // The whole list is compared, order included: both sheets first, then both textures.
        EXPECT_EQ(GuideStage::unloads(),
                  (std::vector<std::string>{
                      "unload-sheet MainMenu/GuideGameLayer.plist", std::string("unload-sheet ") + c.sheet,
                      "unload MainMenu/GuideGameLayer.pvr.ccz", std::string("unload ") + c.texture}));
    }
}

// The Simplified Chinese sheet is unloaded with the texture it names itself, whatever that is
// called; the sheet is read from the search path.
TEST(GuideLayerTest, TheSimplifiedChineseSheetLeavesWithTheTextureItNames) {
    // Declared first so that the folder outlives the stage whose search path points into it.
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "MainMenu");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "MainMenu/GuideGameLayer_Zh_si.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>GuideGameLayer_Zh_si.pvr</string></dict></dict></plist>\n";
    LanguageScope chinese(orvantis::kOVLanguageChineseSimplified);
    GuideStage s; // a fresh file finder, gone with the stage
    // Must come after the stage is built, since the path would otherwise go to a file finder the
    // stage replaces.
    engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    // The texture ends in .pvr, unlike the .pvr.ccz of the other cases, so a fixed name would not
    // match. The sheet gives the bare file name, while the unload is expected with the MainMenu
    // folder in front.
    s.preloadSheet("MainMenu/GuideGameLayer_Zh_si.plist", "MainMenu/GuideGameLayer_Zh_si.pvr");
    GuideLayer* dialog = openHelp(s, GuideTypeMaxJewel);
    ASSERT_NE(dialog, nullptr);
    GuideStage::clearCacheRecords();
    dialog->dismiss(true);
    s.advance(1.0);
    const std::vector<std::string> unloads = GuideStage::unloads();
    // Searches for this one entry and leaves the rest of the list and its order open.
    EXPECT_NE(std::find(unloads.begin(), unloads.end(), "unload MainMenu/GuideGameLayer_Zh_si.pvr"),
              unloads.end())
        << testing::PrintToString(unloads);
}

TEST(GuideLayerTest, ShowAndDismissAreRefusedWhileEitherRuns) {
    GuideStage s;
    // The reference keeps the dialog alive after the host lets go of it, which makes the getParent
    // call at the end valid.
    engine::Ref<GuideLayer> dialog(GuideLayer::create(GuideTypeRevoke)); // held past its removal
    ASSERT_NE(dialog, nullptr);
    s.stage().show(dialog.get(), 20, 510);
    s.step(5);
    // Five steps in, the show is still running, so neither this tap nor the direct call after it
    // may start a dismissal.
    s.stage().tap(dialog->getCloseButton());
    dialog->dismiss(true);
    EXPECT_FALSE(dialog->getIsDismissing());
    while (dialog->getIsShowing())
        s.step();
    dialog->dismiss(true);
    EXPECT_TRUE(dialog->getIsDismissing());
    // A repeated call during the closing must not disturb it; the dialog still leaves its parent
    // within the half second below.
    dialog->dismiss(true);
    s.advance(0.5);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

} // namespace
