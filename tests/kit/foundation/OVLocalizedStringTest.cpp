/*
 * Checks text look-up in localized tables: column choice and fall-backs, caching, font names, the
 * shipped table and use from two threads. Most tests read a private copy of the fixture table
 * through a helper that compares the engine's look-up with the thread-safe one. The current
 * language and the assets root are shared by the process, so the fixture sets both before a test
 * and resets them afterwards.
 */
#include "kit/foundation/OVLocalizedString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "tests/engine/support/TempDir.h"

using namespace orvantis;

namespace {

// The path is relative, so it serves both below the test data directory and below the temporary
// assets root.
constexpr const char* kFixture = "Text/LocalizedFixture.plist";

// Assets come from a copy of the test data, so that a test may rewrite a table.
class OVLocalizedStringTest : public ::testing::Test {
  protected:
    // The Text directory has to exist before the copy, since copy_file does not create it. The
    // copy holds the fixture table alone, so the default table is missing unless a test moves the
    // root.
    void SetUp() override {
        std::filesystem::create_directories(assets_ / "Text");
        std::filesystem::copy_file(std::string(BRILLAMOND_SOURCE_DIR) + "/tests/kit/foundation/data/" +
                                       kFixture,
                                   assets_ / kFixture);
        engine::FileUtils::getInstance()->setAssetsRoot(assets_.path());
        OVLanguageHelper::resetForTesting();
    }
    void TearDown() override {
        engine::FileUtils::getInstance()->setAssetsRoot("");
        OVLanguageHelper::resetForTesting();
    }
    // Looks a text up in both ways and requires the same answer. The engine form is used without a
    // null check, so it must return an object holding "" even for an unknown or null key.
    std::string text(const char* key, const char* table = kFixture) {
        std::string engineForm =
            OVLocalizedString::sharedInstance()->getLocalizedString(key, table)->getString();
        std::string copy = OVLocalizedString::sharedInstance()->getLocalizedStringThreadSafe(key, table);
        EXPECT_EQ(engineForm, copy) << (key ? key : "null");
        return copy;
    }
    engine::AutoreleasePool pool_;
    testsupport::TempDir assets_;
};

} // namespace

// Each row lists what four keys give in one language. Traditional Chinese falls back to the Zh
// column, the others to En. The reverse does not hold: OnlyZht is empty for Simplified Chinese and
// for English. Languages 6 and 9 and the unknown 42 read the English column.
TEST_F(OVLocalizedStringTest, ColumnsAndFallBacksByLanguage) {
    struct Case {
        int language;
        const char* all;
        const char* enZh;
        const char* onlyZht;
        const char* enIsNumber;
    } cases[] = {
        {1, "all-en", "enzh-en", "", ""},          {2, "all-zh", "enzh-zh", "", ""},
        {3, "all-zht", "enzh-zh", "zht-only", ""}, {4, "all-ru", "enzh-en", "", "number-ru"},
        {5, "all-vi", "enzh-en", "", ""},          {6, "all-en", "enzh-en", "", ""},
        {7, "all-pt", "enzh-en", "", ""},          {8, "all-de", "enzh-en", "", ""},
        {9, "all-en", "enzh-en", "", ""},          {42, "all-en", "enzh-en", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        OVLanguageHelper::setCurrentLanguage(static_cast<OVLanguageType>(c.language));
        EXPECT_EQ(text("All"), c.all);
        EXPECT_EQ(text("EnZh"), c.enZh);
        EXPECT_EQ(text("OnlyZht"), c.onlyZht);
        // Only Russian finds a text here, and the empty results elsewhere show that no language
        // falls back to another one's column.
        EXPECT_EQ(text("EnIsNumber"), c.enIsNumber);
        EXPECT_EQ(text("NotADictionary"), "");
        EXPECT_EQ(text("Missing"), "");
        EXPECT_EQ(text(nullptr), "");
    }
}

TEST_F(OVLocalizedStringTest, TablesAreReadOncePerLanguage) {
    OVLanguageHelper::setCurrentLanguage(kOVLanguageEnglish);
    EXPECT_EQ(text("All"), "all-en");
    // A changed file is not read again while the language stays...
    std::ofstream(assets_ / kFixture, std::ios::trunc)
        << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>All</key><dict><key>En</key>"
           "<string>rewritten</string></dict></dict></plist>";
    // The stream was a temporary and is closed by now, so the new content is on disk and the old
    // answer can only come from the cache.
    EXPECT_EQ(text("All"), "all-en");
    // ...and is after a change of language.
    OVLanguageHelper::setCurrentLanguage(kOVLanguageRussian);
    // The new file has only an En column, so Russian reaches this text through the fall-back.
    EXPECT_EQ(text("All"), "rewritten");

    // A table that does not exist is never cached and reads "" each time.
    for (int i = 0; i < 2; ++i) {
        // The second pass would show if the first failed look-up had left a cache entry behind.
        EXPECT_EQ(text("All", "Text/Nope.plist"), "");
        EXPECT_FALSE(OVLocalizedString::sharedInstance()->isTableCached("Text/Nope.plist"));
    }
}

// The name is the given prefix, a language suffix and .fnt. No font file exists below the assets
// root, so the name is built without looking for one. Portuguese uses the English font although it
// has its own text column.
TEST_F(OVLocalizedStringTest, FontNames) {
    struct Case {
        OVLanguageType language;
        const char* name;
    } cases[] = {{kOVLanguageChineseSimplified, "score_zh.fnt"},
                 {kOVLanguageChineseTraditional, "score_zht.fnt"},
                 {kOVLanguageRussian, "score_ru.fnt"},
                 {kOVLanguagePortuguese, "score_en.fnt"},
                 {kOVLanguageEnglish, "score_en.fnt"}};
    for (const Case& c : cases) {
        OVLanguageHelper::setCurrentLanguage(c.language);
        EXPECT_EQ(OVLocalizedString::sharedInstance()->getLocalizedFntName("score")->getString(), c.name);
    }
}

TEST_F(OVLocalizedStringTest, ShippedTableHasEveryKeyInEveryColumn) {
    // The real assets replace the temporary copy for this test; TearDown puts the root back.
    engine::FileUtils::getInstance()->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/assets/");
    const char* keys[] = {
        "Support",           "SupportMessage",  "Send", "RateMessage", "Rate", "RateLater", "Saving",
        "ImageSavedMessage", "ImageSavedFailed"};
    for (int language = 1; language <= 9; ++language) {
        OVLanguageHelper::setCurrentLanguage(static_cast<OVLanguageType>(language));
        std::set<std::string> texts;
        for (const char* key : keys) {
            std::string t = OVLocalizedString::sharedInstance()->getLocalizedString(key)->getString();
            EXPECT_FALSE(t.empty()) << key << " in " << language;
            texts.insert(t);
        }
        // The set drops duplicates, so fewer than nine entries means that two keys share a text in
        // that language, as after a copying mistake.
        EXPECT_EQ(texts.size(), std::size(keys)) << language;
    }
    // Each column is really there (no fall-back hides a missing one).
    engine::Ref<engine::EngineDictionary> table =
        engine::FileUtils::createDictionaryWithContentsOfFileThreadSafe(
            std::string(BRILLAMOND_SOURCE_DIR) + "/assets/" + kOVLocalizedDefaultPlist);
    // The table is read straight from the file, past the look-up and its fall-backs. Thai and
    // Indonesian are not among the columns, since those two read English.
    ASSERT_TRUE(table);
    for (const char* key : keys)
        for (const char* column : {"En", "Zh", "Zht", "Ru", "Vi", "Pt", "De"})
            EXPECT_NE(
                table->objectForKeyAs<engine::EngineDictionary>(key)->objectForKeyAs<engine::EngineString>(
                    column),
                nullptr)
                << key << " " << column;
}

// The host's thread asks while the engine thread switches languages and looks
// texts up itself; every answer must be a whole text of some language. Built
// to run under ThreadSanitizer too.
TEST_F(OVLocalizedStringTest, ThreadSafeLookUpWhileTheLanguageChanges) {
    // The host thread cannot know which language is current, so any whole text passes. The empty
    // string is not in the set, so a look-up that met a half-emptied cache would be counted as
    // bad.
    const std::set<std::string> valid = {"all-en", "all-zh", "all-zht", "all-ru",
                                         "all-vi", "all-pt", "all-de"};
    std::atomic<bool> stop{false};
    // The host thread only counts, and the checks run after the join. The counters it shares are
    // atomic, while engineBad belongs to the engine thread alone and can be a plain int.
    std::atomic<int> hostLookups{0};
    std::atomic<int> bad{0};
    OVLocalizedString* strings = OVLocalizedString::sharedInstance();
    std::thread host([&] {
        while (!stop.load()) {
            // The thread-safe form returns a std::string of its own, so this thread needs no
            // autorelease pool.
            std::string t = strings->getLocalizedStringThreadSafe("All", kFixture);
            if (!valid.count(t)) bad.fetch_add(1);
            // The default table is missing here: "" and no cache entry, concurrently.
            if (!strings->getLocalizedStringThreadSafe("Support", nullptr).empty()) bad.fetch_add(1);
            // The result is not needed; the call makes reads of the language overlap with the
            // switches.
            OVLanguageHelper::getCurrentLanguage();
            hostLookups.fetch_add(1);
        }
    });
    // Only languages with their own column are listed, and neighbours differ, so each step is a
    // real change that empties the cache.
    const OVLanguageType cycle[] = {
        kOVLanguageEnglish, kOVLanguageChineseSimplified, kOVLanguageChineseTraditional,
        kOVLanguageRussian, kOVLanguageVietnamese,        kOVLanguagePortuguese,
        kOVLanguageGerman};
    int engineBad = 0;
    // At least 3000 switches run, and more until the host thread has done 200 look-ups, as it may
    // start late.
    for (int i = 0; i < 3000 || hostLookups.load() < 200; ++i) {
        // A pool for each step frees its strings at once instead of piling them up over thousands
        // of steps.
        engine::AutoreleasePool frame;
        OVLanguageHelper::setCurrentLanguage(cycle[i % 7]);
        std::string t = strings->getLocalizedString("All", kFixture)->getString();
        if (!valid.count(t)) ++engineBad;
        if (i > 200000) break; // bound even if the host thread starves
    }
    // The flag must be set before the join, or the host thread would never leave its loop.
    stop.store(true);
    host.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(engineBad, 0);
    // The bound above can end the loop before 200 look-ups, so only some overlap is required here.
    EXPECT_GT(hostLookups.load(), 0);
}
