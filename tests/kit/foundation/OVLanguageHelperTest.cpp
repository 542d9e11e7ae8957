// The current language, the device's language, frame names and the
// language-fitted sprite.
#include "kit/foundation/OVLanguageHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Application.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "kit/foundation/OVLanguageFitSprite.h"
#include "kit/foundation/OVLanguageFitString.h"
#include "kit/foundation/OVLocalizedString.h"
#include "tests/engine/support/TempDir.h"

using namespace orvantis;
using testsupport::ScopedEnv;

namespace {

// Language, sources and sprite frames are process-wide, so the fixture puts them back around each
// test. The pool is a member and is destroyed after TearDown, which keeps pooled objects usable
// until then.
class OVLanguageHelperTest : public ::testing::Test {
  protected:
    void SetUp() override { OVLanguageHelper::resetForTesting(); }
    // The sources go before the reset, so that no later choice can come from a lambda of this
    // test. Frames must go too, because the name tests depend on certain frames being absent.
    void TearDown() override {
        OVLanguageHelper::installDeviceLanguageSource(nullptr);
        OVLanguageHelper::installTraditionalChineseSource(nullptr);
        OVLanguageHelper::resetForTesting();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
    // Registers a frame in the shared cache under the given name. Callers pass different widths,
    // so a sprite's content size also tells which frame it shows.
    engine::SpriteFrame* addFrame(const std::string& name, float width) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create("frames.png", engine::Rect(0, 0, width, 10));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
        return frame;
    }
    engine::AutoreleasePool pool_;
};

} // namespace

// The first of LC_ALL, LC_MESSAGES and LANG that is not empty decides, even when it leads to
// English. For Chinese the script comes from the host's answer and not from the region: zh_TW with
// the answer false gives Simplified. Thai and Indonesian locales start in English although both
// languages exist in the enum.
TEST_F(OVLanguageHelperTest, FirstChoiceFollowsTheEnginesLanguageAndTheHost) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        std::optional<bool> traditional; // the host's answer, none without the host method
        OVLanguageType expected;
    } cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", std::nullopt, kOVLanguageChineseSimplified},
        {nullptr, nullptr, "zh_TW.UTF-8", true, kOVLanguageChineseTraditional},
        {nullptr, nullptr, "zh_TW.UTF-8", false, kOVLanguageChineseSimplified},
        {"ru_RU.UTF-8", "de_DE", "pt_PT", std::nullopt, kOVLanguageRussian}, // LC_ALL first
        {nullptr, "pt_BR", "de_DE", std::nullopt, kOVLanguagePortuguese},    // then LC_MESSAGES
        {"", "", "de_AT.UTF-8", std::nullopt, kOVLanguageGerman},            // empty values do not count
        {nullptr, nullptr, "vi_VN", std::nullopt, kOVLanguageVietnamese},
        {"C", nullptr, "de_DE", std::nullopt, kOVLanguageEnglish}, // a set "C" decides
        {nullptr, nullptr, "th_TH.UTF-8", std::nullopt, kOVLanguageEnglish},
        {nullptr, nullptr, "id_ID", std::nullopt, kOVLanguageEnglish},
        {nullptr, nullptr, "ja_JP", std::nullopt, kOVLanguageEnglish},
        {nullptr, nullptr, nullptr, std::nullopt, kOVLanguageEnglish},
    };
    for (const Case& c : cases) {
        // Each row gives all three variables, so the locale of the machine running the test cannot
        // decide a row.
        ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang);
        // A row without an answer must clear the source, or the answer of an earlier row would
        // still apply.
        if (c.traditional)
            OVLanguageHelper::installTraditionalChineseSource([t = *c.traditional] { return t; });
        else
            OVLanguageHelper::installTraditionalChineseSource(nullptr);
        // The choice is kept once made, so without this reset a row would read the language of the
        // row before it.
        OVLanguageHelper::resetForTesting();
        EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }

    // The engine's report of the device's language is what counts, not the helper's own reading.
    {
        ScopedEnv lang("LANG", "de_DE"), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
        // The locale says German and the engine says Russian, so the result shows which of the two
        // the helper asks.
        engine::Application::installLanguageSource([] { return std::string("ru"); });
        OVLanguageHelper::resetForTesting();
        EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), kOVLanguageRussian);
        // TearDown does not clear this engine source, so it has to be removed here.
        engine::Application::installLanguageSource(nullptr);
    }

    // The host's language wins over the locale, and the choice is kept.
    ScopedEnv lang("LANG", "ru_RU"), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr);
    OVLanguageHelper::installDeviceLanguageSource([] { return std::string("de"); });
    OVLanguageHelper::resetForTesting();
    EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), kOVLanguageGerman);
    // No reset comes before this second source, so the language already chosen stays German and
    // "vi" is not taken up.
    OVLanguageHelper::installDeviceLanguageSource([] { return std::string("vi"); });
    EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), kOVLanguageGerman);
}

// Only a real change of language empties the cached tables. English set over English keeps the
// fixture table, and Russian set over English drops it.
TEST_F(OVLanguageHelperTest, SettingAnotherLanguageEmptiesTheStringCacheOnce) {
    OVLanguageHelper::setCurrentLanguage(kOVLanguageEnglish);
    auto* strings = OVLocalizedString::sharedInstance();
    strings->getLocalizedString("Support"); // prepares the default table when it is found
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The fixture table's path is relative and is found only with the test data as the assets
    // root.
    files->setAssetsRoot(std::string(BRILLAMOND_SOURCE_DIR) + "/tests/kit/foundation/data/");
    strings->getLocalizedString("All", "Text/LocalizedFixture.plist");
    // If the table were not cached at this point, the check after the switch to Russian would pass
    // without proving anything.
    ASSERT_TRUE(strings->isTableCached("Text/LocalizedFixture.plist"));
    OVLanguageHelper::setCurrentLanguage(kOVLanguageEnglish);
    EXPECT_TRUE(strings->isTableCached("Text/LocalizedFixture.plist"));
    OVLanguageHelper::setCurrentLanguage(kOVLanguageRussian);
    EXPECT_FALSE(strings->isTableCached("Text/LocalizedFixture.plist"));
    EXPECT_EQ(OVLanguageHelper::getCurrentLanguage(), kOVLanguageRussian);
    // The assets root belongs to the shared FileUtils and the fixture does not restore it.
    files->setAssetsRoot("");
}

// A name is the prefix plus a language suffix, and the language's own name is used only if its
// frame is in the cache. Traditional Chinese falls back to the Zh name, other languages to the En
// name. The last name in the chain is given without a check: title_En.png is expected although no
// such frame was added.
TEST_F(OVLanguageHelperTest, FrameNamesAndTheirFallBacks) {
    addFrame("title_Zh_tr.png", 1);
    addFrame("title_Ru.png", 2);
    addFrame("title_Pt.png", 3);
    struct Case {
        OVLanguageType language;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {kOVLanguageChineseTraditional, "title", "title_Zh_tr.png"},
        {kOVLanguageChineseSimplified, "title", "title_Zh.png"}, // own frame missing
        {kOVLanguageChineseTraditional, "logo", "logo_Zh.png"},
        {kOVLanguageRussian, "title", "title_Ru.png"},
        {kOVLanguageGerman, "title", "title_En.png"},
        {kOVLanguageThai, "title", "title_En.png"},
        {kOVLanguageIndonesian, "logo", "logo_En.png"},
        {static_cast<OVLanguageType>(42), "title", "title_En.png"},
    };
    for (const Case& c : cases) {
        OVLanguageHelper::setCurrentLanguage(c.language);
        // Traditional Chinese with "logo" finds no logo_Zh_tr.png and so gives logo_Zh.png, while
        // "title" finds its own frame.
        OVLanguageFitString* name = OVLanguageFitString::create(c.prefix);
        ASSERT_NE(name, nullptr);
        EXPECT_STREQ(name->getString(), c.expected) << c.language << " " << c.prefix;
    }
    // A null prefix gives no object at all, whereas create without arguments gives an object that
    // has no name yet.
    EXPECT_EQ(OVLanguageFitString::create(nullptr), nullptr);

    // Names set by hand: the current language, and English for both names.
    OVLanguageHelper::setCurrentLanguage(kOVLanguageEnglish);
    OVLanguageFitString* manual = OVLanguageFitString::create();
    EXPECT_EQ(manual->getString(), nullptr);
    manual->setString("en.png", kOVLanguageEnglish);
    EXPECT_STREQ(manual->getString(), "en.png");
    manual->setString("ru.png", kOVLanguageRussian); // not current: ignored
    EXPECT_STREQ(manual->getString(), "en.png");
    OVLanguageHelper::setCurrentLanguage(kOVLanguageRussian);
    // The same name was ignored while English was current, so it has to be set again after the
    // switch.
    manual->setString("ru.png", kOVLanguageRussian);
    EXPECT_STREQ(manual->getString(), "ru.png");
    // Null clears only the name of the language it is passed with. The Russian name goes first and
    // uncovers the English one; clearing that as well leaves null.
    manual->setString(nullptr, kOVLanguageRussian);
    EXPECT_STREQ(manual->getString(), "en.png"); // the English name stayed
    manual->setString(nullptr, kOVLanguageEnglish);
    EXPECT_EQ(manual->getString(), nullptr);
}

// The sprite starts with the frame for the current language and looks its frame up again when the
// notification arrives. The same fall-backs as for names apply, so Vietnamese without a frame of
// its own shows the English one.
TEST_F(OVLanguageHelperTest, FittedSpriteSwapsItsFrameOnTheNotification) {
    engine::SpriteFrame* en = addFrame("play_En.png", 40);
    engine::SpriteFrame* ru = addFrame("play_Ru.png", 50);
    engine::SpriteFrame* zh = addFrame("play_Zh.png", 60);
    OVLanguageHelper::setCurrentLanguage(kOVLanguageEnglish);
    // No sprite is made when the prefix leads to no cached frame, nor for a null prefix.
    EXPECT_EQ(OVLanguageFitSprite::createWithPrefixFrameName("missing"), nullptr);
    EXPECT_EQ(OVLanguageFitSprite::createWithPrefixFrameName(nullptr), nullptr);

    // The Ref keeps the sprite alive on its own, apart from the pool, until the reset at the end.
    engine::Ref<OVLanguageFitSprite> sprite = OVLanguageFitSprite::createWithPrefixFrameName("play");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getSpriteFrame(), en);
    struct Step {
        OVLanguageType language;
        engine::SpriteFrame* shown;
    } steps[] = {
        {kOVLanguageRussian, ru},
        {kOVLanguageChineseTraditional, zh}, // per-script frame missing: the Chinese one
        {kOVLanguageVietnamese, en},
    };
    auto* center = engine::NotificationCenter::getInstance();
    for (const Step& s : steps) {
        OVLanguageHelper::setCurrentLanguage(s.language);
        // The test posts the notification itself after each switch, as that is what the sprite
        // listens to.
        center->postNotification(kLanguageDidChangedNotification);
        EXPECT_EQ(sprite->getSpriteFrame(), s.shown) << s.language;
        // The size must follow the frame: 50 for Russian, 60 for Chinese, then 40 for English.
        EXPECT_EQ(sprite->getContentSize().width, s.shown->getOriginalSize().width);
    }
    // A language whose frames are all gone keeps the frame on screen.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The last step left the English frame on screen, and with an empty cache German finds neither
    // its own frame nor the English one.
    OVLanguageHelper::setCurrentLanguage(kOVLanguageGerman);
    center->postNotification(kLanguageDidChangedNotification);
    EXPECT_EQ(sprite->getSpriteFrame(), en);

    // Gone sprites stop listening.
    const void* address = sprite.get();
    // Both the Ref and the pool may hold the sprite, so it is destroyed only after the reset and
    // the drain.
    sprite.reset();
    pool_.drain();
    // The address serves only as a key for the search and is not dereferenced, as the sprite is
    // gone.
    EXPECT_FALSE(center->hasObserver(address, kLanguageDidChangedNotification));
}
