// The first-use prop guide, by direct calls as the play scene would make them: where the button
// and the arrow stand for each prop, the tap that sets exactly one flag and posts once with its
// prop, the touches it swallows, and its show and dismiss fades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "guides/GuideLayer.h"
#include "guides/PropGuideLayer.h"
#include "kit/foundation/OVNumber.h"
#include "tests/guides/support/GuideStage.h"

namespace {

using guidestest::GuideStage;

// The play scene's side: it hears the notification.
struct PlaySceneDouble {
    PlaySceneDouble() {
        engine::NotificationCenter::getInstance()->addObserver(
            this, PropGuideLayer::kNotificationPropGuideCompleted, [this](engine::EngineObject* o) {
                auto* n = engine::objectCast<orvantis::OVNumber>(o);
                posted.push_back(n ? n->intValue() : -1);
            });
    }
    ~PlaySceneDouble() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<int> posted;
};

struct TouchCounter : engine::Layer {
    int began = 0;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
};

PropGuideLayer* openGuide(GuideStage& s, PropID prop) {
    PropGuideLayer* guide = PropGuideLayer::create(prop);
    if (!guide) return nullptr;
    guide->setTag(514);
    guide->showInNode(s.stage().host(), 5);
    s.advance(0.5);
    return guide;
}

TEST(PropGuideLayerTest, TheTapSetsItsPropsFlagAndPostsOnceWithItsProp) {
    struct Case {
        PropID prop;
        bool recycled, hammers, revoke;
    };
    const Case cases[] = {{PropIDRecycle, true, false, false},
                          {PropIDHammers, false, true, false},
                          {PropIDRevoke, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        GuideStage s;
        PlaySceneDouble scene;
        GameUser* user = s.user();
        user->setDidGuideRecycled(false);
        user->setDidGuideHammers(false);
        user->setDidGuideRevoke(false);
        PropGuideLayer* guide = openGuide(s, c.prop);
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->getPropButton(), nullptr);
        EXPECT_EQ(guide->getPropButton()->getPropID(), c.prop);
        s.stage().clearSounds();
        s.stage().tap(guide->getPropButton());
        s.stage().tap(guide->getPropButton()); // a second tap is not taken
        s.step();
        EXPECT_EQ(scene.posted, std::vector<int>{static_cast<int>(c.prop)});
        EXPECT_EQ(user->getDidGuideRecycled(), c.recycled);
        EXPECT_EQ(user->getDidGuideHammmers(), c.hammers);
        EXPECT_EQ(user->getDidGuideRevoke(), c.revoke);
        EXPECT_EQ(s.stage().effectsPlayed(), std::vector<std::string>{"Sound/button.wav"});
        EXPECT_FALSE(guide->getMenu()->isEnabled());
        // It stays until its opener closes it.
        s.advance(1.0);
        EXPECT_EQ(guide->getParent(), s.stage().host());
        guide->dismiss();
        s.advance(0.2);
        EXPECT_EQ(s.stage().host()->getChildByTag(514), nullptr);
        EXPECT_EQ(scene.posted.size(), 1u);
    }
}

// What the play scene does on the notification, from inside the tap that posts it: it closes
// the overlay under tag 514 and opens the prop's help (kind 4, 11 or 12) under its tag.
TEST(PropGuideLayerTest, ThePlaySceneClosesItFromTheNotificationAndOpensThePropsHelp) {
    struct Case {
        PropID prop;
        GuideTypes kind;
        int tag;
    };
    for (const Case c :
         {Case{PropIDRecycle, GuideTypeRecycle, 404}, Case{PropIDHammers, GuideTypeHammers, 509},
          Case{PropIDRevoke, GuideTypeRevoke, 510}}) {
        SCOPED_TRACE(c.prop);
        GuideStage s;
        engine::Node* scene = s.stage().host();
        const auto kindOf = [](int prop) {
            return prop == PropIDRecycle   ? GuideTypeRecycle
                   : prop == PropIDHammers ? GuideTypeHammers
                                           : GuideTypeRevoke;
        };
        int heard = 0;
        engine::NotificationCenter::getInstance()->addObserver(
            &heard, PropGuideLayer::kNotificationPropGuideCompleted, [&](engine::EngineObject* o) {
                ++heard;
                if (auto* guide = engine::objectCast<PropGuideLayer>(scene->getChildByTag(514)))
                    guide->dismiss();
                auto* id = engine::objectCast<orvantis::OVNumber>(o);
                if (!id) return;
                const GuideTypes kind = kindOf(id->intValue());
                const int tag = kind == GuideTypeHammers ? 509 : kind == GuideTypeRevoke ? 510 : 404;
                if (GuideLayer* help = GuideLayer::create(kind)) s.stage().show(help, 20, tag);
            });
        PropGuideLayer* guide = openGuide(s, c.prop);
        ASSERT_NE(guide, nullptr);
        s.stage().tap(guide->getPropButton());
        s.advance(0.5);
        engine::NotificationCenter::getInstance()->removeAllObservers(&heard);
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(scene->getChildByTag(514), nullptr) << "closed by its opener";
        auto* help = engine::objectCast<GuideLayer>(scene->getChildByTag(c.tag));
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->getCurrentTypes(), c.kind);
    }
}

// The button stands where the prop sits on the props bar: the recycle measured from the left
// edge, the hammer and revoke from the right; the arrow above it.
TEST(PropGuideLayerTest, TheButtonAndArrowStandOnTheirPropsPlace) {
    struct Case {
        PropID prop;
        float x; // art units from the left, or from the right when negative
        float arrowX;
    };
    const Case cases[] = {{PropIDRecycle, 73, 68}, {PropIDHammers, -186, -186}, {PropIDRevoke, -68, -68}};
    for (engine::Size frame : {guidestest::kHomeFrame, guidestest::kTabletFrame}) {
        GuideStage s(frame);
        // Type 7 (the home frame) and type 6 share their heights; type 8's are written apart.
        const float buttonY = 86, arrowY = 136;
        const float W = s.stage().winSize().width;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << frame.width << " prop " << c.prop);
            PropGuideLayer* guide = PropGuideLayer::create(c.prop);
            ASSERT_NE(guide, nullptr);
            const auto at = [W](float x) { return x >= 0 ? x / 1.6f : W + x / 1.6f; };
            EXPECT_NEAR(guide->getPropButton()->getPositionX(), at(c.x), 0.01);
            EXPECT_NEAR(guide->getPropButton()->getPositionY(), buttonY / 1.6f, 0.01);
            EXPECT_NEAR(guide->getArrow()->getPositionX(), at(c.arrowX), 0.01);
            EXPECT_NEAR(guide->getArrow()->getPositionY(), arrowY / 1.6f, 0.01);
            EXPECT_NE(guide->getPropButton()->getRedPointSprite(), nullptr);
            // The arrow bounces: 10 up and to 1.2 in 0.5 s, back in 0.5 s.
            guide->showInNode(s.stage().host(), 5);
            s.advance(0.5);
            EXPECT_NEAR(guide->getArrow()->getPositionY(), (arrowY + 10) / 1.6f, 0.01);
            EXPECT_NEAR(guide->getArrow()->getScale(), 1.2f, 0.001);
            s.advance(0.5);
            EXPECT_NEAR(guide->getArrow()->getPositionY(), arrowY / 1.6f, 0.01);
            guide->dismiss();
            s.advance(0.2);
        }
    }
}

TEST(PropGuideLayerTest, EveryTouchBesideTheButtonIsSwallowed) {
    GuideStage s;
    PlaySceneDouble scene;
    auto* below = engine::createDefault<TouchCounter>();
    ASSERT_NE(below, nullptr);
    below->setTouchEnabled(true);
    s.stage().host()->addChild(below, 0);
    PropGuideLayer* guide = openGuide(s, PropIDHammers);
    ASSERT_NE(guide, nullptr);
    const engine::Size win = s.stage().winSize();
    const engine::Vec2 button = interfacetest::DialogStage::centreOf(guide->getPropButton());
    // The board, the other props' places, the corners.
    for (const engine::Vec2 at :
         {engine::Vec2(win.width / 2, win.height / 2), engine::Vec2(73 / 1.6f, button.y),
          engine::Vec2(win.width - 68 / 1.6f, button.y), engine::Vec2(1, 1),
          engine::Vec2(win.width - 1, win.height - 1)})
        s.stage().tap(at);
    EXPECT_EQ(below->began, 0);
    EXPECT_TRUE(scene.posted.empty());
    EXPECT_TRUE(guide->getMenu()->isEnabled());
}

// The shadow fades to 178 and the content in over 0.4 s, the button answering only then; the
// dismiss fades both out in 0.1 s. Neither is taken while the other runs.
TEST(PropGuideLayerTest, ShowAndDismissFadeAndRefuseEachOther) {
    GuideStage s;
    PlaySceneDouble scene;
    engine::Ref<PropGuideLayer> guide(PropGuideLayer::create(PropIDRecycle)); // held past its removal
    ASSERT_NE(guide, nullptr);
    guide->showInNode(s.stage().host(), 5);
    EXPECT_TRUE(guide->getIsBusy());
    guide->dismiss();
    guide->showInNode(s.stage().host(), 6);
    EXPECT_EQ(guide->getLocalZOrder(), 5);
    s.step(12); // 0.2 s
    EXPECT_NEAR(guide->getShadow()->getOpacity(), 89, 2);
    EXPECT_NEAR(guide->getContent()->getOpacity(), 127, 2);
    s.stage().tap(guide->getPropButton());
    EXPECT_TRUE(scene.posted.empty()) << "the button answers only after the fade";
    s.step(13);
    EXPECT_FALSE(guide->getIsBusy());
    EXPECT_EQ(guide->getShadow()->getOpacity(), PropGuideLayer::kShownShadowOpacity);
    EXPECT_EQ(guide->getContent()->getOpacity(), 255);
    EXPECT_TRUE(guide->getMenu()->isEnabled());

    guide->dismiss();
    guide->dismiss();
    EXPECT_FALSE(guide->getMenu()->isEnabled());
    s.step(3);
    EXPECT_EQ(guide->getParent(), s.stage().host());
    s.step(4);
    EXPECT_EQ(guide->getParent(), nullptr);
    EXPECT_TRUE(scene.posted.empty());
}

// Each prop's overlay on each screen class (the tall phone has heights of its own), 0.75 s
// after it was shown: faded in, the arrow on its way back down.
class PropGuideGoldenTest : public testing::TestWithParam<engine::Size> {};

TEST_P(PropGuideGoldenTest, EachPropShown) {
    std::string dumps;
    for (PropID prop : {PropIDRecycle, PropIDHammers, PropIDRevoke}) {
        GuideStage s(GetParam());
        PropGuideLayer* guide = PropGuideLayer::create(prop);
        ASSERT_NE(guide, nullptr);
        guide->setTag(514);
        guide->showInNode(s.stage().host(), 5);
        s.advance(0.75);
        dumps += "== prop " + std::to_string(prop) + "\n" + s.stage().dump(guide);
    }
    const std::string file = guidestest::goldenFile("prop_guide", GetParam());
    EXPECT_TRUE(interfacetest::matchesGolden(dumps, file));
}

INSTANTIATE_TEST_SUITE_P(Frames, PropGuideGoldenTest,
                         testing::Values(guidestest::kHomeFrame, guidestest::kTabletFrame,
                                         guidestest::kTallFrame),
                         guidestest::frameName);

} // namespace
