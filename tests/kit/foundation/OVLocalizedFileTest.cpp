/*
 * Checks how a file name is turned into its localized variant. One test covers where the suffix
 * goes in the name, the other which candidate is chosen as files appear on disk. The second
 * changes the shared assets root and language and restores both at its end.
 */
#include "kit/foundation/OVLocalizedFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "tests/engine/support/TempDir.h"

using namespace orvantis;

TEST(OVLocalizedFile, SuffixPlacement) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {{"bg.png", "bg_ru.png"}, {"bg.pvr.ccz", "bg_ru.pvr.ccz"},       {"a.b.gz", "a_ru.b.gz"},
                 {"bg", "bg_ru"},         {"dir.v2/bg.png", "dir.v2/bg_ru.png"}, {"x.ccz", "x_ru.ccz"}};
    for (const Case& c : cases)
        EXPECT_EQ(OVLocalizedFile::insertSuffix(c.name, "_ru"), c.expected) << c.name;
}

TEST(OVLocalizedFile, PicksTheFirstExistingCandidate) {
    engine::AutoreleasePool pool;
    testsupport::TempDir assets;
    engine::FileUtils::getInstance()->setAssetsRoot(assets.path());
    OVLanguageHelper::setCurrentLanguage(kOVLanguageRussian);
    OVLocalizedFile* files = OVLocalizedFile::sharedInstance();
    auto pick = [&](const char* name) { return files->getLocalizedFile(name)->getString(); };

    // With no candidate on disk the name comes back unchanged, even though bg.png does not exist
    // either.
    EXPECT_EQ(pick("bg.png"), "bg.png");
    std::ofstream(assets / "bg_en.png") << "en";
    EXPECT_EQ(pick("bg.png"), "bg_en.png");
    std::ofstream(assets / "bg_ru.png") << "ru";
    EXPECT_EQ(pick("bg.png"), "bg_ru.png");
    std::ofstream(assets / "bg_ru.pvr.ccz") << "ru";
    EXPECT_EQ(pick("bg.pvr.ccz"), "bg_ru.pvr.ccz");
    EXPECT_EQ(pick("bg_ru.png"), "bg_ru.png"); // already localized
    EXPECT_EQ(files->getLocalizedFile(nullptr), nullptr);

    // Without a suffix for the language even the existing bg_en.png is not tried.
    OVLanguageHelper::setCurrentLanguage(kOVLanguageGerman); // no suffix for German
    EXPECT_EQ(pick("bg.png"), "bg.png");
    files->setSuffixForLanguage("_de", kOVLanguageGerman);
    // A null suffix is ignored and the registered one stays.
    files->setSuffixForLanguage(nullptr, kOVLanguageGerman);
    EXPECT_EQ(files->getSuffix(kOVLanguageGerman)->getString(), "_de");
    // Now bg_de.png is looked for first, is missing, and the English file is taken.
    EXPECT_EQ(pick("bg.png"), "bg_en.png");
    EXPECT_EQ(files->getSuffix(kOVLanguageThai), nullptr);

    engine::FileUtils::getInstance()->setAssetsRoot("");
    OVLanguageHelper::resetForTesting();
}
