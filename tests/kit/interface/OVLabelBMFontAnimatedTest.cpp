// The kit's bitmap-font labels: set-up, letter operations, staggers, the
// typed text and the canned animations, on a headless stage at 60 frames a
// second with the test font of tests/kit/interface/data (letters A-Z of
// 20 x 24 advancing 22, lines of 32; letter i of a word stands at
// (22 i + 11, 16)).
#include "kit/interface/OVLabelBMFontAnimated.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/SceneDriver.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/interface/OVLabelBMFont.h"

namespace {

using namespace engine;
using namespace orvantis;

constexpr const char* kFont = "letters.fnt";

// Runs each test on its own scene and steps time by hand, so an animation can be examined at an
// exact frame.
class OVLabelBMFontAnimatedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path is built from the source directory, so the test font is found whatever the
        // working directory is. It must be set before the first label is made.
        FileUtils::getInstance()->setSearchPaths(
            {std::string(BRILLAMOND_SOURCE_DIR) + "/tests/kit/interface/data/"});
        scene = Scene::create();
        driver.runScene(scene);
        // A step of zero runs the driver once without using up any animation time.
        driver.step(0);
    }
    // Scripted random values, fonts, textures and search paths are held outside the fixture, so
    // they are cleared here to keep one test from influencing the next.
    void TearDown() override {
        OVRandomHelper::clearScriptedValues();
        BMFontConfiguration::purgeCache();
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
    }

    OVLabelBMFontAnimated* makeLabel(const std::string& text) {
        OVLabelBMFontAnimated* l = OVLabelBMFontAnimated::createWithBMFont(kFont, text);
        // The fatal form of this check cannot be used in a function that returns a value, so a
        // missing label is reported and null is returned.
        EXPECT_NE(l, nullptr);
        if (!l) return nullptr;
        l->setPosition(100, 600);
        scene->addChild(l);
        return l;
    }
    // Time passes in single frames, not one long step, because the stagger tests depend on which
    // frame an action finishes in.
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            driver.step(driver.frameTime());
    }
    // Rounding to the nearest frame keeps a product that falls just below a whole number from
    // losing a frame: 0.55 s is 33 frames.
    void wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    // Letter positions are in the label's own space, so they do not depend on where the label
    // stands. The formula holds only for words without spaces, since a space advances 10 and not
    // 22.
    static Vec2 place(int i) { return {22.0f * static_cast<float>(i) + 11, 16}; }

    SceneDriver driver{{720, 1280}, {720, 1280}};
    Scene* scene = nullptr;
};

TEST_F(OVLabelBMFontAnimatedTest, LabelsNeedARealFont) {
    OVLabelBMFont* plain = OVLabelBMFont::createWithBMFont(kFont, "AB", TextHAlignment::CENTER, 300);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(plain->getVerticalAlignment(), TextVAlignment::TOP);
    EXPECT_EQ(plain->getWidth(), 300);
    EXPECT_EQ(plain->getLetters().size(), 2u);
    // A font that is missing or has an empty name yields null, not a label without letters.
    // Creating a label with no font argument at all is allowed and gives an empty one.
    EXPECT_EQ(OVLabelBMFont::createWithBMFont("missing.fnt", "AB"), nullptr);
    EXPECT_EQ(OVLabelBMFont::createWithBMFont("", "AB"), nullptr);
    EXPECT_EQ(OVLabelBMFontAnimated::createWithBMFont("missing.fnt", "AB"), nullptr);

    OVLabelBMFontAnimated* empty =
        OVLabelBMFontAnimated::create(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(empty->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_TRUE(empty->getString().empty());
    ASSERT_NE(OVLabelBMFont::create(), nullptr);
}

TEST_F(OVLabelBMFontAnimatedTest, LetterOperationsWorkByCharacterIndex) {
    OVLabelBMFontAnimated* l = makeLabel("AB C");
    // The index counts characters, not sprites: in "AB C" the space takes index 2 although it has
    // no sprite, so C is at 3.
    Sprite* c = l->getLetterForCharacter(3);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getPosition(), Vec2(2 * 22 + 10 + 11, 16)); // the space advances 10

    // An operation and the condition that must hold after it. The cases share one label and run in
    // order, so a later condition may rely on what an earlier operation left behind.
    struct Case {
        const char* name;
        std::function<void()> op;
        std::function<bool()> holds;
    };
    auto letter = [l](int i) { return l->getLetterForCharacter(static_cast<std::size_t>(i)); };
    // Opacities are clamped to 0..255 and lose their fraction: 127.9 becomes 127, 300 becomes 255,
    // -5 becomes 0 and 64.5 becomes 64.
    const std::vector<Case> cases = {
        {"scale of C", [&] { l->setCharScale(3, 2); }, [&] { return letter(3)->getScale() == 2; }},
        {"opacity cut to an integer", [&] { l->setCharOpacity(0, 127.9f); },
         [&] { return letter(0)->getOpacity() == 127; }},
        {"opacity above 255", [&] { l->setCharOpacity(0, 300); },
         [&] { return letter(0)->getOpacity() == 255; }},
        {"opacity below 0", [&] { l->setCharOpacity(0, -5); }, [&] { return letter(0)->getOpacity() == 0; }},
        {"opacity 1", [&] { l->setCharOpacity(0, 1); }, [&] { return letter(0)->getOpacity() == 1; }},
        {"rotation", [&] { l->setCharRotation(1, 45); }, [&] { return letter(1)->getRotation() == 45; }},
        {"the space and bad indices are ignored",
         [&] {
             // Index 2 is the space, 4 is one past the end and -1 lies before the start. None may
             // change a letter, so C still has the scale of 2 from the first case.
             l->setCharScale(2, 5);
             l->setCharScale(4, 5);
             l->setCharScale(-1, 5);
         },
         [&] { return letter(0)->getScale() == 1 && letter(3)->getScale() == 2; }},
        {"all scales", [&] { l->setAllCharsScale(0.5f); },
         [&] { return letter(0)->getScale() == 0.5f && letter(3)->getScale() == 0.5f; }},
        {"all opacities", [&] { l->setAllCharsOpacity(64.5f); },
         [&] { return letter(1)->getOpacity() == 64 && letter(3)->getOpacity() == 64; }},
        {"all rotations", [&] { l->setAllCharsRotation(-30); },
         [&] { return letter(3)->getRotation() == -30; }},
        {"all positions",
         [&] {
             // C stood at x = 65, so a shift of 5 takes it to 70, and every letter drops from y =
             // 16 to 14.
             l->offsetAllCharsPositionBy({5, -2});
         },
         [&] {
             return letter(0)->getPosition() == Vec2(16, 14) && letter(3)->getPosition() == Vec2(70, 14);
         }},
    };
    for (const Case& t : cases) {
        t.op();
        EXPECT_TRUE(t.holds()) << t.name;
    }

    // Letter 1 starts from the shifted height of 14, so a rise of 10 ends at 24. The same action
    // aimed at the space must not spill over to C.
    l->runActionOnSpriteAtIndex(1, MoveBy::create(0.1f, {0, 10}));
    l->runActionOnSpriteAtIndex(2, MoveBy::create(0.1f, {0, 10})); // the space: nothing
    wait(0.2);
    EXPECT_EQ(letter(1)->getPositionY(), 24);
    EXPECT_EQ(letter(3)->getPositionY(), 14);
}

TEST_F(OVLabelBMFontAnimatedTest, StaggersCountEveryCharacter) {
    // The letters begin at scale 0 and a scale action of no duration sets them to 1, so each one
    // pops up in the frame its wait ends. In "AB D" a step is 0.3 / 3 = 0.1 s, or 6 frames. The
    // space uses up its turn, so D appears at frame 18 and not 12. Reversed, D comes first, the
    // turn at frame 6 passes unseen, and B follows at 12.
    struct Case {
        const char* text;
        float spread;
        bool reverse;
        // After these frames, which letters have popped up (x), not yet (.)
        // or are missing (space); the call-back's frame, or -1 for none.
        std::vector<std::pair<int, std::string>> after;
        int callbackFrame;
    };
    // Letter i waits spread / (n - 1) * i; 0.2 / 4 = 0.05 s = 3 frames.
    const std::vector<Case> cases = {
        {"ABCDE", 0.2f, false, {{1, "x...."}, {3, "xx..."}, {11, "xxxx."}, {12, "xxxxx"}}, 12},
        {"ABCDE", 0.2f, true, {{1, "....x"}, {3, "...xx"}, {11, ".xxxx"}, {12, "xxxxx"}}, 12},
        {"AB D", 0.3f, false, {{1, "x. ."}, {6, "xx ."}, {17, "xx ."}, {18, "xx x"}}, 18},
        {"AB D", 0.3f, true, {{1, ".. x"}, {11, ".. x"}, {12, ".x x"}, {18, "xx x"}}, 18},
        {"AB ", 0.2f, false, {{1, "x. "}, {6, "xx "}}, 6}, // the ending moves to the last letter there is
        {"A", 0.2f, false, {{30, "."}}, -1},               // fewer than two letters: nothing runs
        {"  ", 0.2f, false, {{30, "  "}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.reverse ? " reversed" : ""));
        OVLabelBMFontAnimated* l = makeLabel(c.text);
        l->setAllCharsScale(0);
        int frame = 0, calledAt = -1, calls = 0;
        auto callback = [&] {
            // Stores the frame number in which the call-back arrived, for comparison with the
            // frame the last letter appears in.
            calledAt = frame;
            ++calls;
        };
        if (c.reverse) {
            l->runActionOnAllSpritesSequentiallyReverse(ScaleTo::create(0, 1), c.spread, false, callback);
        } else {
            l->animateInTypewriter(c.spread, false, callback);
        }
        for (const auto& [at, pattern] : c.after) {
            while (frame < at) {
                // The count goes up before the step, so a call-back fired during the step sees the
                // number of the frame being run. The other order would report one too few.
                ++frame;
                frames(1);
            }
            std::string seen;
            for (std::size_t i = 0; i < l->getCharacterCount(); ++i) {
                Sprite* s = l->getLetterForCharacter(i);
                // A character without a sprite is written as a space, which keeps the pattern
                // lined up with the text.
                seen += !s ? ' ' : (s->getScale() == 1 ? 'x' : '.');
            }
            EXPECT_EQ(seen, pattern) << "after frame " << at;
        }
        // The extra half second gives a second call time to show up. The count may be 0, as texts
        // with fewer than two letters run nothing.
        wait(0.5);
        EXPECT_EQ(calledAt, c.callbackFrame);
        EXPECT_LE(calls, 1);
        l->removeFromParent();
    }
}

TEST_F(OVLabelBMFontAnimatedTest, RunOnAllEndsOnTheLastLetterAndRemovesTheLabel) {
    Ref<OVLabelBMFontAnimated> l = makeLabel("ABC"); // held: it takes itself away
    int calls = 0;
    // All letters move together here, with no stagger. The flag asks for the label to be removed
    // at the end, and the call-back must fire once for the label, not once for each letter.
    l->runActionOnAllSprites(MoveBy::create(0.5f, {0, 20}), true, [&calls] { ++calls; });
    wait(0.25);
    EXPECT_EQ(l->getLetterForCharacter(0)->getPositionY(), l->getLetterForCharacter(2)->getPositionY());
    EXPECT_EQ(l->getParent(), scene);
    // This brings the total to 0.55 s, just past the action's 0.5 s.
    wait(0.3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(l->getParent(), nullptr); // the whole label, not one letter

    OVLabelBMFontAnimated* m = makeLabel("AB");
    m->runActionOnAllSprites(MoveBy::create(1, {0, 20}));
    wait(0.5);
    m->stopActionsOnAllSprites();
    // The height is read after the stop, halfway through the move, and must not change during the
    // following second. Without the removal flag the label stays on the scene.
    const float y = m->getLetterForCharacter(0)->getPositionY();
    wait(1);
    EXPECT_EQ(m->getLetterForCharacter(0)->getPositionY(), y);
    EXPECT_EQ(m->getParent(), scene);
}

TEST_F(OVLabelBMFontAnimatedTest, TypedTextShowsOneMoreCharacterPerInterval) {
    struct Case {
        const char* text;
        float interval;
        float returned;
        std::vector<std::pair<int, const char*>> shownAfterFrames;
    };
    // The first character appears after one interval, not at once, and the old text is gone from
    // the start. The returned value is the interval times the number of characters. The two-byte
    // letter counts as one: three characters at 0.05 s give 0.15, and it is never shown half
    // written.
    const std::vector<Case> cases = {
        {"ABC", 0.1f, 0.3f, {{0, ""}, {5, ""}, {6, "A"}, {12, "AB"}, {18, "ABC"}, {40, "ABC"}}},
        {"A\xc3\xa9"
         "B",
         0.05f,
         0.15f,
         {{3, "A"},
          {6, "A\xc3\xa9"},
          {9, "A\xc3\xa9"
              "B"}}},
        {"A B", 0.1f, 0.3f, {{6, "A"}, {12, "A "}, {18, "A B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OVLabelBMFontAnimated* l = makeLabel("ZZZZ");
        EXPECT_FLOAT_EQ(l->setAnimationString(c.text, c.interval), c.returned);
        int frame = 0;
        for (const auto& [at, shown] : c.shownAfterFrames) {
            // The table gives frames counted from the start, so only the difference to the
            // previous check is run.
            frames(at - frame);
            frame = at;
            EXPECT_EQ(l->getString(), shown) << "after frame " << at;
        }
        l->removeFromParent();
    }
    OVLabelBMFontAnimated* l = makeLabel("KEEP");
    // An empty text takes no time and leaves the label as it was, unlike a real one, which blanks
    // it first. A null string is ignored in the same way.
    EXPECT_EQ(l->setAnimationString("", 0.1f), 0);
    wait(0.5);
    EXPECT_EQ(l->getString(), "KEEP");
    l->setCurString(nullptr);
    EXPECT_EQ(l->getString(), "KEEP");
}

TEST_F(OVLabelBMFontAnimatedTest, CannedAnimations) {
    // The stage is 720 x 1280, so D is that at scale 1.
    struct Case {
        const char* name;
        std::function<void(OVLabelBMFontAnimated*)> run;
        // Checked right after the call, then `seconds` later.
        std::function<void(OVLabelBMFontAnimated*)> atStart;
        double seconds;
        std::function<void(OVLabelBMFontAnimated*)> later;
    };
    auto L = [](OVLabelBMFontAnimated* l, int i) {
        return l->getLetterForCharacter(static_cast<std::size_t>(i));
    };
    // Builds a check that all three letters of "ABC" are displaced from their resting places by
    // the same offset. A zero offset therefore means that everything has come home.
    auto allAt = [L](Vec2 offset) {
        return [L, offset](OVLabelBMFontAnimated* l) {
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(L(l, i)->getPositionX(), place(i).x + offset.x, 1e-3) << "letter " << i;
                EXPECT_NEAR(L(l, i)->getPositionY(), place(i).y + offset.y, 1e-3) << "letter " << i;
            }
        };
    };
    auto nothing = [](OVLabelBMFontAnimated*) {};
    // Most cases spread their start over 0.2 s, so in "ABC" each letter sets off 0.1 s after the
    // one before and the last one 0.2 s late. The times are chosen around that delay: at 1.1 s the
    // first flyer has landed and the last has not, while at 1.25 s all have. Several animations
    // appear twice, once in mid-course to show the order of the letters and once later to show
    // that they end where they began.
    const std::vector<Case> cases = {
        {"fly in from the left", [](auto* l) { l->animateInFlyInFromLeft(0.2f); }, allAt({-720, 0}), 1.25,
         allAt({0, 0})},
        {"fly in from the left: letter 2 starts 0.2 s late", [](auto* l) { l->animateInFlyInFromLeft(0.2f); },
         nothing, 1.1,
         [L](auto* l) {
             EXPECT_NEAR(L(l, 0)->getPositionX(), place(0).x, 1e-3);
             EXPECT_LT(L(l, 2)->getPositionX(), place(2).x - 0.5f);
         }},
        {"fly in from the right", [](auto* l) { l->animateInFlyInFromRight(0.2f); }, allAt({720, 0}), 1.25,
         allAt({0, 0})},
        {"fly in from the right: letter 0 starts last", [](auto* l) { l->animateInFlyInFromRight(0.2f); },
         nothing, 1.1,
         [L](auto* l) {
             // Coming from the right, the order is reversed: C leads and A is the one still on its
             // way.
             EXPECT_NEAR(L(l, 2)->getPositionX(), place(2).x, 1e-3);
             EXPECT_GT(L(l, 0)->getPositionX(), place(0).x + 0.5f);
         }},
        {"fly in from the top", [](auto* l) { l->animateInFlyInFromTop(0.2f); }, allAt({0, 1280}), 1.25,
         allAt({0, 0})},
        {"fly in from the bottom", [](auto* l) { l->animateInFlyInFromBottom(0.2f); }, allAt({0, -1280}),
         1.25, allAt({0, 0})},
        {"drop from the top", [](auto* l) { l->animateInDropFromTop(0.2f); }, allAt({0, 1280}), 1.25,
         allAt({0, 0})},
        {"swell: letter 0 at its largest after 0.2 s", [](auto* l) { l->animateInSwell(0.2f); }, nothing, 0.2,
         [L](auto* l) {
             // One swell takes 0.2 s up and 0.2 s down. At 0.2 s letter 0 is at its peak while
             // letter 2 is only about to start; at 0.4 s letter 0 is back and letter 2 peaks.
             EXPECT_FLOAT_EQ(L(l, 0)->getScale(), 1.5f);
             EXPECT_LT(L(l, 2)->getScale(), 1.01f); // starts at 0.2 s
         }},
        {"swell: letter 0 back to 1 after 0.4 s", [](auto* l) { l->animateSwell(0.2f); }, nothing, 0.4,
         [L](auto* l) {
             EXPECT_FLOAT_EQ(L(l, 0)->getScale(), 1);
             EXPECT_FLOAT_EQ(L(l, 2)->getScale(), 1.5f);
         }},
        {"fly in at scale 2 travels half as far",
         [](auto* l) {
             // Letters move in the label's own units, so at scale 2 a screen of 720 is only 360 of
             // them. The scale has to be set before the animation, which places the letters
             // straight away.
             l->setScale(2);
             l->animateInFlyInFromLeft(0.2f);
         },
         allAt({-360, 0}), 1.25, allAt({0, 0})},
        {"reveal from the left", [](auto* l) { l->animateInRevealFromLeft(0.5f); },
         [L](auto* l) {
             // The first letter is visible and lifted above the others, which start out
             // transparent at its x position and slide out from there. Afterwards its order must
             // return to 0.
             EXPECT_EQ(L(l, 0)->getOpacity(), 255);
             EXPECT_EQ(L(l, 0)->getLocalZOrder(), 10);
             EXPECT_EQ(L(l, 2)->getOpacity(), 0);
             EXPECT_EQ(L(l, 2)->getPosition(), Vec2(place(0).x, place(2).y));
         },
         0.55,
         [L](auto* l) {
             EXPECT_EQ(L(l, 0)->getLocalZOrder(), 0);
             EXPECT_EQ(L(l, 2)->getOpacity(), 255);
             EXPECT_NEAR(L(l, 2)->getPositionX(), place(2).x, 1e-3);
         }},
        {"jump: letter 0 at the top of its hop", [](auto* l) { l->animateJump(0.2f, 30); }, nothing, 0.25,
         [L](auto* l) {
             // The hop lasts 0.5 s and is a parabola, so letter 0 is highest at 0.25 s. Letter 2
             // has then been going for 0.05 s, a tenth of its hop, which gives 30 * 4 * 0.1 * 0.9
             // = 10.8.
             EXPECT_NEAR(L(l, 0)->getPositionY(), place(0).y + 30, 1e-3);
             EXPECT_NEAR(L(l, 2)->getPositionY(), place(2).y + 30 * 4 * 0.1f * 0.9f,
                         1e-2); // 0.05 of 0.5 s in
         }},
        {"jump: all down again", [](auto* l) { l->animateJump(0.2f, 30); }, nothing, 0.75, allAt({0, 0})},
        {"stretch: out by the factor", [](auto* l) { l->animateStretchElastic(0.2f, 0.5f, 2); }, nothing, 0.2,
         [L](auto* l) {
             // (x - width / 4) * factor with a width of 66.
             EXPECT_NEAR(L(l, 0)->getPositionX(), (11 - 16.5f) * 2, 1e-3);
             // For the last letter this is 38.5 * 2 = 77, and for the first -5.5 * 2 = -11, so the
             // word spreads out both ways from a quarter of its width.
             EXPECT_NEAR(L(l, 2)->getPositionX(), (55 - 16.5f) * 2, 1e-3);
         }},
        {"stretch: and back", [](auto* l) { l->animateStretchElastic(0.2f, 0.5f, 2); }, nothing, 0.75,
         allAt({0, 0})},
        {"spin", [](auto* l) { l->animateInSpin(1, 2); },
         [L](auto* l) {
             // All letters start at the middle of the word, which is 66 / 2 = 33.
             EXPECT_EQ(L(l, 0)->getPosition(), Vec2(33, 16));
             EXPECT_EQ(L(l, 0)->getOpacity(), 0);
         },
         1.05,
         [L, allAt](auto* l) {
             allAt({0, 0})(l);
             // Two turns are 720 degrees. The letters turn by the same amount the other way, which
             // cancels the label's rotation and keeps them upright.
             EXPECT_FLOAT_EQ(l->getRotation(), 720);
             EXPECT_FLOAT_EQ(L(l, 1)->getRotation(), -720);
             EXPECT_EQ(L(l, 1)->getOpacity(), 255);
         }},
        {"rainbow: letter 2 a step behind letter 0", [](auto* l) { l->animateRainbow(0.2f); }, nothing, 0.4,
         [L](auto* l) {
             // Each tint takes 0.2 s. At 0.4 s letter 0 has reached the second colour, while
             // letter 2, which began 0.2 s later, has just reached the first.
             EXPECT_EQ(L(l, 0)->getColor(), Color3B(255, 153, 51));
             EXPECT_EQ(L(l, 2)->getColor(), Color3B(255, 0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVLabelBMFontAnimated* l = makeLabel("ABC");
        c.run(l);
        // No frame has run yet, so this sees only what the call itself set up. Letters that were
        // placed a frame late would fail here.
        c.atStart(l);
        wait(c.seconds);
        c.later(l);
        l->removeFromParent();
    }
}

TEST_F(OVLabelBMFontAnimatedTest, RainbowTintsEveryFifthOfASecond) {
    OVLabelBMFontAnimated* l = makeLabel("AB");
    l->animateRainbow(0.2f);
    const std::vector<Color3B> colours = {{255, 0, 0}, {255, 153, 51}, {255, 255, 0},  {0, 255, 0},
                                          {0, 0, 255}, {102, 0, 204},  {255, 51, 255}, {255, 255, 255}};
    // Each check falls at the end of a tint, when the colour is exactly the target. The eight
    // steps cover 1.6 s and finish on white, the letters' normal colour.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        frames(12); // 0.2 s
        EXPECT_EQ(l->getLetterForCharacter(0)->getColor(), colours[i]) << i;
    }
}

TEST_F(OVLabelBMFontAnimatedTest, FlyPastCrossesTheScreenThenGoes) {
    Ref<OVLabelBMFontAnimated> l = makeLabel("ABC"); // held: it takes itself away
    l->flyPastAndRemove();
    // The letters are moved one screen to the left within the call itself, before any frame runs.
    EXPECT_NEAR(l->getLetterForCharacter(0)->getPositionX(), place(0).x - 720, 1e-3);
    // Letter 2 starts at once; 0.5 s in, 0.45 s of the middle stretch: 720 - 18 + 18, swollen.
    wait(0.95);
    Sprite* last = l->getLetterForCharacter(2);
    // The three offsets, -720 + 702 + 18, cancel out, so halfway through its flight the letter
    // passes over its own resting place at x = 55.
    EXPECT_NEAR(last->getPositionX(), place(2).x - 720 + (720 - 18) + 18, 0.5);
    EXPECT_NEAR(last->getScale(), 1.5f, 1e-3);
    wait(0.95); // letter 2 is done: two screens further, back to size
    EXPECT_NEAR(last->getPositionX(), place(2).x + 720, 1e-3);
    EXPECT_EQ(last->getPositionY(), place(2).y);
    EXPECT_FLOAT_EQ(last->getScale(), 1);
    EXPECT_EQ(l->getParent(), scene);
    // The checks now stand at 2.55 s and then 2.65 s, either side of the moment letter 0 ends at
    // 0.7 + 1.9 = 2.6 s. The label may go only when its last letter is done.
    wait(0.65); // letter 0 started 0.7 s late and ends at 2.6 s
    EXPECT_EQ(l->getParent(), scene);
    wait(0.1);
    EXPECT_EQ(l->getParent(), nullptr);
}

TEST_F(OVLabelBMFontAnimatedTest, VortexCirclesLettersIntoPlaceWithGhosts) {
    OVLabelBMFontAnimated* l = makeLabel("ABCD");
    // Set to something other than full before the start, to show that the label returns to its own
    // opacity and that the ghosts take theirs from it.
    l->setOpacity(200);
    // r = 5 for every letter: each moving letter's chain lasts r / 10 + duration = 1.5 s.
    OVRandomHelper::setScriptedValues(std::vector<int>(16, 1 << 30));
    l->animateInVortex(1, 1);
    std::vector<OVLabelBMFontAnimated*> ghosts;
    // The ghosts are added to the scene beside the label, not inside it, so they are whatever
    // other children the scene now has.
    for (Node* n : scene->getChildren())
        if (n != l) ghosts.push_back(dynamic_cast<OVLabelBMFontAnimated*>(n));
    ASSERT_EQ(ghosts.size(), 3u);
    EXPECT_EQ(l->getOpacity(), 0);
    for (auto* g : ghosts) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getString(), "ABCD");
        EXPECT_EQ(g->getWidth(), 2 * l->getContentSize().width);
        EXPECT_EQ(g->getPosition(), l->getPosition());
    }
    // One turn: letters 0 and 2 make no loop; 1 (left of the middle) sets
    // off upwards, 3 (right of it) downwards.
    auto at = [l](int i) { return l->getLetterForCharacter(static_cast<std::size_t>(i))->getPosition(); };
    // Two frames are enough to show which way each letter sets off, before the circle turns it
    // round.
    frames(2);
    EXPECT_EQ(at(0), place(0));
    EXPECT_EQ(at(2), place(2));
    EXPECT_GT(at(1).y, place(1).y);
    EXPECT_LT(at(3).y, place(3).y);
    EXPECT_LT(at(3).x, place(3).x);
    frames(13);
    EXPECT_EQ(l->getOpacity(), 200);
    // The ghosts grow fainter one after another: 200 divided by 2, 4 and 6 gives 100, 50 and 33
    // with the fraction cut. By now 15 frames, or 0.25 s, have passed and the label is visible
    // again.
    EXPECT_EQ(ghosts[0]->getOpacity(), 100);
    EXPECT_EQ(ghosts[1]->getOpacity(), 50);
    EXPECT_EQ(ghosts[2]->getOpacity(), 33);
    // This reaches 1.45 s, just short of the 1.5 s that a chain lasts, so letter 3 must still be
    // moving. The next 0.1 s takes it past the end.
    wait(1.2);
    EXPECT_GT(l->getLetterForCharacter(3)->getNumberOfRunningActions(), 0u);
    wait(0.1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(at(i).x, place(i).x, 1e-2) << i;
        EXPECT_NEAR(at(i).y, place(i).y, 1e-2) << i;
    }
    // The total is now 3.05 s, just beyond three times the duration of 1 s.
    wait(1.5); // the ghosts go after three times the duration, the label stays
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(l->getParent(), scene);
}

TEST_F(OVLabelBMFontAnimatedTest, VortexLoopCountsFollowTheLetterIndex) {
    // Three turns give letters 0 ... 9 the loops 2, 3, 2, 4, 2, 3, 2, 3, 2, 4.
    // With r = 0 every chain lasts the duration, so at a share p of it (after
    // the chain's sine ease-out) a letter of L loops is back in its place
    // exactly when p * L is whole.
    OVLabelBMFontAnimated* l = makeLabel("ABCDEFGHIJ");
    OVRandomHelper::setScriptedValues(std::vector<int>(10, 0));
    const float duration = 2;
    l->animateInVortex(false, false, duration, 3);
    struct Case {
        double share;
        const char* backInPlace; // one mark per letter
    };
    // At a quarter only the letters with 4 loops have made whole turns, which are 3 and 9. At a
    // third it is those with 3 loops: 1, 5 and 7. At a half both 2 and 4 loops come out whole, so
    // all the others are home.
    const std::vector<Case> cases = {
        {0.25, "...x.....x"},
        {1.0 / 3, ".x...x.x.."},
        {0.5, "x.xxx.x.xx"},
    };
    double now = 0;
    for (const Case& c : cases) {
        // Inverts the ease-out, in which the share is the sine of a quarter turn times t /
        // duration. For a share of 0.5 the arcsine is a sixth of pi, so t = 2 / 3 s.
        const double t = duration * std::asin(c.share) * 2 / M_PI;
        // A single step lands on the exact moment, which would usually fall between two frames.
        // The step takes a difference, hence the running time kept in now.
        driver.step(static_cast<float>(t - now));
        now = t;
        std::string seen;
        for (int i = 0; i < 10; ++i) {
            const Vec2 p = l->getLetterForCharacter(static_cast<std::size_t>(i))->getPosition();
            const float off = std::fabs(p.x - place(i).x) + std::fabs(p.y - place(i).y);
            // A letter within 0.01 is home and one more than 1 away is clearly not. Anything
            // between becomes a question mark, which matches no expected pattern and so fails
            // instead of being rounded either way.
            seen += off < 0.01f ? 'x' : (off > 1 ? '.' : '?');
        }
        EXPECT_EQ(seen, c.backInPlace) << "at " << c.share;
    }
}

TEST_F(OVLabelBMFontAnimatedTest, BadTextsAndArgumentsAreHarmless) {
    // The list mixes ordinary calls with zero durations, negative times and turns, and null
    // actions. There is nothing to compare afterwards: a run passes if it gets through its frames
    // without a crash.
    const std::vector<std::function<void(OVLabelBMFontAnimated*)>> runs = {
        [](auto* l) { l->animateInTypewriter(0.2f, true, [] {}); },
        [](auto* l) { l->animateInFlyInFromLeft(0.2f); },
        [](auto* l) { l->animateInFlyInFromRight(0.2f); },
        [](auto* l) { l->animateInFlyInFromTop(0.2f); },
        [](auto* l) { l->animateInFlyInFromBottom(0.2f); },
        [](auto* l) { l->animateInDropFromTop(0.2f); },
        [](auto* l) { l->animateInSwell(0.2f); },
        [](auto* l) { l->animateSwell(-1); },
        [](auto* l) { l->flyPastAndRemove(); },
        [](auto* l) { l->animateInRevealFromLeft(0); },
        [](auto* l) { l->animateJump(0.2f, 30); },
        [](auto* l) { l->animateStretchElastic(0, 0, 0); },
        [](auto* l) { l->animateInSpin(0, -2); },
        [](auto* l) { l->animateInVortex(1, 1); },
        [](auto* l) { l->animateInVortex(true, true, 0, 0); },
        [](auto* l) { l->animateInVortex(false, false, 1, -3); },
        [](auto* l) { l->animateRainbow(0.2f); },
        [](auto* l) { l->runActionOnAllSprites(nullptr, true, [] {}); },
        [](auto* l) { l->runActionOnAllSpritesSequentially(nullptr, 0.2f); },
        [](auto* l) { l->setAnimationString("AB", -1); },
    };
    // No letters, one letter, characters without any sprite, and a gap between two letters.
    // Between them they reach the cases where a stagger has no second letter to divide by or no
    // sprite to act on.
    for (const char* text : {"", "A", "   ", "A B"}) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(std::string("\"") + text + "\" animation " + std::to_string(i));
            Ref<OVLabelBMFontAnimated> l = makeLabel(text); // some take themselves away
            l->setScale(0);                                 // D falls back to the visible size
            runs[i](l);
            // Long enough for the slowest of these to finish, such as ghosts that stay for three
            // times a duration of 1 s, so that their clean-up is exercised too.
            wait(3.5);
            // An animation that has already removed its label leaves it without a parent, so only
            // the remaining ones are taken off here.
            if (l->getParent()) l->removeFromParent();
        }
    }
    // A one-letter jump has no stagger: it hops at once.
    OVLabelBMFontAnimated* one = makeLabel("A");
    // Half of the 0.5 s hop is 0.25 s, so the letter must be at its full height of 30 by then. Any
    // delay before the start would leave it lower.
    one->animateJump(0.2f, 30);
    wait(0.25);
    EXPECT_NEAR(one->getLetterForCharacter(0)->getPositionY(), place(0).y + 30, 1e-3);
}

} // namespace
