// Language switches by version, and the language-fitted values.
#include "kit/foundation/OVLanguageEnable.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVLanguageFitNumber.h"
#include "kit/foundation/OVLanguageFitPoint.h"
#include "kit/foundation/OVLanguageFitSize.h"
#include "kit/foundation/OVLanguageHelper.h"

using namespace orvantis;
using engine::EngineString;

// Each row builds a fresh object from a version list and a language list, then reads its switches.
// The language list counts only when the version list names the running version, and
// getLanguageEnableVersion then turns false. In the second row 1.2.0 is listed, so 4-0 turns
// Russian off and 7-0 turns Portuguese off, while 5-1, the bare 6 and 9-2 turn nothing off.
TEST(OVLanguageEnable, SwitchesApplyOnlyToListedVersions) {
    engine::AutoreleasePool pool;
    // A fixed version keeps the rows independent of the application that runs the test.
    OVLanguageEnable::installAppVersionSource([] { return std::string("1.2.0"); });
    struct Case {
        const char* versions;
        const char* languages;
        bool version, russian, vietnamese, thai, portuguese, indonesian;
    } cases[] = {
        {"1.1.0_1.3.0", "4-0_5-0", true, true, true, true, true, true}, // not this version: list ignored
        {"1.1.0_1.2.0", "4-0_5-1_6_7-0_9-2_1-0_2-0", false, false, true, true, false, true},
        {"_1.2.0_", "", false, true, true, true, true, true},
        {"1.2.0", "__9-0-", false, true, true, true, true, false},
        {nullptr, "4-0", true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        OVLanguageEnable* e = OVLanguageEnable::create(
            c.versions ? EngineString::create(c.versions) : nullptr, EngineString::create(c.languages));
        SCOPED_TRACE(c.versions ? c.versions : "null");
        EXPECT_EQ(e->getLanguageEnableVersion(), c.version);
        EXPECT_EQ(e->getLanguageEnableRussian(), c.russian);
        EXPECT_EQ(e->getLanguageEnableVietnamese(), c.vietnamese);
        EXPECT_EQ(e->getLanguageEnableThai(), c.thai);
        EXPECT_EQ(e->getLanguageEnablePortuguese(), c.portuguese);
        EXPECT_EQ(e->getLanguageEnableIndonesian(), c.indonesian);
        // English and Chinese have no off switch: the second row carries 1-0 and 2-0, and both
        // still read true.
        EXPECT_TRUE(e->getLanguageEnableEnglish());
        EXPECT_TRUE(e->getLanguageEnableChinese());
    }
    // The list below names 1.2.0 and holds 4-0, so Russian would read false if the earlier source
    // still answered.
    OVLanguageEnable::installAppVersionSource(nullptr); // no version: every list is ignored
    EXPECT_TRUE(OVLanguageEnable::create(EngineString::create("1.2.0"), EngineString::create("4-0"))
                    ->getLanguageEnableRussian());
}

// A fitted value answers with the current language's entry and otherwise with the English one;
// before any entry is set it reads as zero.
TEST(OVLanguageFitValues, CurrentLanguageElseEnglish) {
    engine::AutoreleasePool pool;
    OVLanguageHelper::setCurrentLanguage(kOVLanguageRussian);
    OVLanguageFitPoint* p = OVLanguageFitPoint::create();
    p->setPoint({1, 1}, kOVLanguageEnglish);
    p->setPoint({2, 2}, kOVLanguageGerman); // neither current nor English
    EXPECT_EQ(p->getPoint(), engine::Vec2(1, 1));
    // The current language's entry now takes over from the English (1, 1).
    p->setPoint({3, 3}, kOVLanguageRussian);
    EXPECT_EQ(p->getPoint(), engine::Vec2(3, 3));

    OVLanguageFitSize* s = OVLanguageFitSize::create();
    EXPECT_EQ(s->getSize(), engine::Size());
    OVLanguageHelper::setCurrentLanguage(kOVLanguageEnglish);
    s->setSize({4, 5}, kOVLanguageEnglish);
    EXPECT_EQ(s->getSize(), engine::Size(4, 5));

    OVLanguageFitNumber* n = OVLanguageFitNumber::create();
    EXPECT_EQ(n->intValue(), 0);
    EXPECT_FALSE(n->boolValue());
    n->setNumber(2.5f, kOVLanguageEnglish);
    EXPECT_FLOAT_EQ(n->floatValue(), 2.5f);
    OVLanguageHelper::setCurrentLanguage(kOVLanguageVietnamese);
    n->setNumber(7, kOVLanguageVietnamese);
    EXPECT_EQ(n->intValue(), 7);
    // The current language is shared by the whole process, so it must not stay Vietnamese for
    // later tests.
    OVLanguageHelper::resetForTesting();
}
