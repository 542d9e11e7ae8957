// The home screen as built: its layout on each screen class, the records button, the daily
// bonus and rating place, the gold counter, the lucky-wheel badge, the stars and the buttons.
#include "home/MainMenuLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/EngineArray.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "home/HistoryRecordLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "home/dialogs/SettingLayer.h"
#include "model/IconData.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"
#include "tests/home/support/HomeStage.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using hometest::frameOf;
using hometest::HomeStage;

// The screen's own nodes, one line each; the level badge and the number labels show as one line
// (their insides belong to their own classes).
std::string homeDump(const Node* node, int depth = 0) {
    std::string line = interfacetest::dumpLayout(node, 0);
    std::string out =
        std::string(static_cast<std::size_t>(depth) * 2, ' ') + line.substr(0, line.find('\n') + 1);
    if (engine::objectCast<orvantis::OVLabelSpriteFrame>(node) || engine::objectCast<LevelProgressNode>(node))
        return out;
    for (const Node* child : node->getChildren())
        out += homeDump(child, depth + 1);
    return out;
}

// A finished game with a holder icon, for the history.
GameData* finishedGame(int score, int icon) {
    GameData* game = GameData::create();
    game->setScore(score);
    game->setIsGameOver(true);
    game->getHRDatas()->setIconDatas(IconData::create(icon));
    return game;
}

void giveHistory(std::initializer_list<GameData*> games) {
    engine::EngineArray* history = engine::EngineArray::create();
    for (GameData* g : games)
        history->addObject(g);
    HomeStage::user()->setHistoryRecordArray(history);
}

// The frame names of a sprite and its sprite children, in order.
std::vector<std::string> framesUnder(const Node* node) {
    std::vector<std::string> out{frameOf(node)};
    for (const Node* child : node->getChildren())
        if (!frameOf(child).empty()) out.push_back(frameOf(child));
    return out;
}

// A red dot sits centred at (0.9, 0.75) of its button's size.
void expectRedDotPlace(const Node* item, const Node* dot) {
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NEAR(dot->getPositionX(), 0.9f * item->getContentSize().width, 0.01f);
    EXPECT_NEAR(dot->getPositionY(), 0.75f * item->getContentSize().height, 0.01f);
}

struct GoldenCase {
    const char* name;
    Size frame;
    bool returning; // records, today's bonus collected, gold and a high score
};

class MainMenuLayerGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// Every position, frame, anchor, z-order and tint of the screen at rest, pinned per screen class.
TEST_P(MainMenuLayerGoldenTest, AtRest) {
    const GoldenCase& c = GetParam();
    HomeStage home(c.frame);
    if (c.returning) {
        HomeStage::user()->addGoldNumber(1234);
        HomeStage::user()->setHighScore(5678);
        giveHistory({finishedGame(5678, 7), finishedGame(40, 2)});
        home.serverTimeArrives();
        HomeStage::user()->setNextDailyBonusTime();
        HomeStage::user()->setCollectedDailyBonus(true);
    }
    MainMenuLayer* layer = home.enterHome();
    ASSERT_NE(layer, nullptr);
    const std::string size = std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height));
    EXPECT_TRUE(interfacetest::matchesGolden(homeDump(layer),
                                             std::string("home/data/home_") + c.name + "_" + size + ".txt"));
    home.screenshot(std::string("home_") + c.name + "_" + size);
}

// A tall phone: the third screen class of the layout.
constexpr Size kTallFrame{768, 1536};

std::string goldenCaseName(const ::testing::TestParamInfo<GoldenCase>& info) {
    const Size frame = info.param.frame;
    const char* screen = frame.width == interfacetest::kHomeFrame.width       ? "Home"
                         : frame.height == interfacetest::kTabletFrame.height ? "Tablet"
                                                                              : "Tall";
    return std::string(info.param.name) + screen;
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, MainMenuLayerGoldenTest,
                         ::testing::Values(GoldenCase{"new", interfacetest::kHomeFrame, false},
                                           GoldenCase{"new", interfacetest::kTabletFrame, false},
                                           GoldenCase{"new", kTallFrame, false},
                                           GoldenCase{"returning", interfacetest::kHomeFrame, true}),
                         goldenCaseName);

// The records button: greyed and disabled with the default holder until the history has a game,
// then the best game's holder icon and the high score, with its idle wobble. A finished game still
// in the profile is stored when the screen is built, after the button's state was decided.
TEST(MainMenuLayer, RecordsButtonFollowsTheHistory) {
    struct Case {
        const char* what;
        bool history;
        bool finishedCurrentGame;
        bool enabled;
        const char* icon;
        std::size_t storedAfter;
    };
    const Case cases[] = {
        {"no games yet", false, false, false, "CommonResources/HRSmIcon1.png", 0},
        {"two games, the best first", true, false, true, "CommonResources/HRSmIcon7.png", 2},
        {"a first game just finished", false, true, false, "CommonResources/HRSmIcon1.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home;
        HomeStage::user()->setHighScore(930);
        if (c.history) giveHistory({finishedGame(930, 7), finishedGame(12, 3)});
        if (c.finishedCurrentGame) HomeStage::user()->setCurrentGame(finishedGame(930, 4));
        MainMenuLayer* layer = home.enterHome();
        ASSERT_NE(layer, nullptr);
        orvantis::OVMenuItemSprite* item = layer->getRecordsItem();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->getIdleNumber(), c.enabled ? MainMenuLayer::kRecordsIdleNumber : 0);
        Node* normal = item->getNormalImage();
        ASSERT_NE(normal, nullptr);
        std::vector<std::string> frames = framesUnder(normal);
        EXPECT_EQ(frames.front(), "MainMenuLayer/recordBg.png");
        EXPECT_NE(std::find(frames.begin(), frames.end(), c.icon), frames.end());
        auto* score = home.driver().findFirst<orvantis::OVLabelSpriteFrame>(normal);
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->getString(), "930");
        const engine::Color3B tint =
            c.enabled ? engine::Color3B{255, 255, 255} : engine::Color3B{140, 140, 140};
        EXPECT_EQ(normal->getColor(), tint);
        for (const Node* child : normal->getChildren())
            EXPECT_EQ(child->getColor(), tint);
        EXPECT_FLOAT_EQ(item->getSelectedImage()->getScale(), 0.93f);
        engine::EngineArray* history = HomeStage::user()->getHistoryRecordArray();
        EXPECT_EQ(history ? history->count() : 0u, c.storedAfter);
    }
}

// The daily-bonus and rating buttons share one place. Whichever shows, the other is hidden; the
// 1 s timer brings the bonus (with its red dot) once a new server day makes it collectable.
TEST(MainMenuLayer, DailyBonusAndRatingShareOnePlace) {
    HomeStage home;
    home.serverTimeArrives();
    // Collected earlier today: the next bonus is at the coming midnight.
    HomeStage::user()->setNextDailyBonusTime();
    HomeStage::user()->setCollectedDailyBonus(true);
    MainMenuLayer* layer = home.enterHome();
    ASSERT_NE(layer->getRateUsItem(), nullptr);
    EXPECT_TRUE(layer->getRateUsItem()->isVisible());
    EXPECT_EQ(layer->getDailyBonusItem(), nullptr);
    EXPECT_EQ(layer->getRateUsItem()->getPosition(),
              layer->getSettingItem()->getPosition() + Vec2(465 / 1.6f - 143 / 1.6f, 0));
    EXPECT_TRUE(layer->getIsUpdatingDailyBonus());

    home.run(5);
    EXPECT_EQ(layer->getDailyBonusItem(), nullptr) << "still today";
    // The server day turns while the screen is open: within a second the bonus replaces the rating.
    home.setNow(hometest::kDay0 + hometest::kDay + 1);
    home.run(1.02);
    ASSERT_NE(layer->getDailyBonusItem(), nullptr);
    EXPECT_TRUE(layer->getDailyBonusItem()->isVisible());
    EXPECT_FALSE(layer->getRateUsItem()->isVisible());
    Node* dot = layer->getDailyBonusItem()->getChildByTag(MainMenuLayer::kDailyBonusDotTag);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(frameOf(dot), "MainMenuLayer/redPoint.png");
    const Size item = layer->getDailyBonusItem()->getContentSize();
    EXPECT_EQ(dot->getPosition(), Vec2(0.9f * item.width, 0.75f * item.height));
    EXPECT_FALSE(layer->getIsUpdatingDailyBonus()) << "the timer stops once the bonus shows";

    // Collecting posts twice: the gold shows at once and the rating takes the place again.
    HomeStage::user()->addGoldNumber(100);
    HomeStage::user()->setNextDailyBonusTime();
    HomeStage::user()->setCollectedDailyBonus(true);
    engine::NotificationCenter::getInstance()->postNotification(
        MainMenuLayer::kNotificationDidCollectDailyBonus);
    EXPECT_EQ(layer->getGoldLabel()->getString(), "100");
    EXPECT_TRUE(layer->getRateUsItem()->isVisible());
    EXPECT_FALSE(layer->getDailyBonusItem()->isVisible());
    EXPECT_EQ(layer->getDailyBonusItem()->getChildByTag(MainMenuLayer::kDailyBonusDotTag), nullptr);
    EXPECT_FALSE(layer->getIsUpdatingDailyBonus()) << "the next build restarts the timer";
}

// Without the server time the bonus button shows without its dot; the time's arrival brings the
// dot within a second. Collectable at build, the dot shows at once and the timer stops at its first tick.
TEST(MainMenuLayer, DailyBonusDotComesWithTheServerTime) {
    {
        HomeStage home;
        MainMenuLayer* layer = home.enterHome();
        ASSERT_NE(layer->getDailyBonusItem(), nullptr);
        EXPECT_EQ(layer->getRateUsItem(), nullptr);
        EXPECT_EQ(layer->getDailyBonusItem()->getChildByTag(MainMenuLayer::kDailyBonusDotTag), nullptr);
        home.run(3);
        EXPECT_TRUE(layer->getIsUpdatingDailyBonus());
        home.serverTimeArrives();
        home.run(1.02);
        expectRedDotPlace(layer->getDailyBonusItem(),
                          layer->getDailyBonusItem()->getChildByTag(MainMenuLayer::kDailyBonusDotTag));
        EXPECT_FALSE(layer->getIsUpdatingDailyBonus());
    }
    {
        HomeStage home;
        home.serverTimeArrives();
        MainMenuLayer* layer = home.enterHome();
        EXPECT_NE(layer->getDailyBonusItem()->getChildByTag(MainMenuLayer::kDailyBonusDotTag), nullptr);
        EXPECT_TRUE(layer->getIsUpdatingDailyBonus());
        engine::Ref<orvantis::OVMenuItemSprite> first(layer->getDailyBonusItem());
        home.run(1.02);
        EXPECT_FALSE(layer->getIsUpdatingDailyBonus());
        EXPECT_NE(layer->getDailyBonusItem(), first.get()) << "the button was built again";
        EXPECT_EQ(first->getParent(), nullptr);
        EXPECT_NE(layer->getDailyBonusItem()->getChildByTag(MainMenuLayer::kDailyBonusDotTag), nullptr);
    }
}

// A gold change from any dialog shows at once; the coin stays where it is.
TEST(MainMenuLayer, GoldCounterFollowsTheNotificationAndKeepsItsCoinInPlace) {
    HomeStage home;
    HomeStage::user()->addGoldNumber(7);
    MainMenuLayer* layer = home.enterHome();
    ASSERT_EQ(layer->getGoldLabel()->getString(), "7");
    Node* node = layer->getGoldNode();
    const Vec2 where = node->getPosition();
    const Size size = node->getContentSize();
    HomeStage::user()->addGoldNumber(123450);
    engine::NotificationCenter::getInstance()->postNotification(MainMenuLayer::kNotificationGoldNumChanged);
    EXPECT_EQ(layer->getGoldLabel()->getString(), "123457");
    EXPECT_EQ(node->getPosition(), where);
    EXPECT_EQ(node->getContentSize(), size);
    EXPECT_EQ(layer->getGoldLabel()->getAnchorPoint(), Vec2(1.0f, 0.5f));
    // Leaving the stage ends the observing.
    engine::Ref<MainMenuLayer> keep(layer);
    layer->removeFromParent();
    HomeStage::user()->addGoldNumber(1);
    engine::NotificationCenter::getInstance()->postNotification(MainMenuLayer::kNotificationGoldNumChanged);
    EXPECT_EQ(layer->getGoldLabel()->getString(), "123457");
}

// The lucky-wheel dot: added at a 2 s tick while a spin is left and a video is ready, never in the
// first second; it stays when the video stops being ready and goes when the spins run out.
TEST(MainMenuLayer, LuckyWheelDotFollowsSpinsAndVideos) {
    HomeStage home;
    home.setVideoReady(true);
    MainMenuLayer* layer = home.enterHome();
    auto dot = [&] { return layer->getLuckySpinItem()->getChildByTag(MainMenuLayer::kLuckySpinDotTag); };
    // The lock of the first second: a tick there adds nothing.
    layer->updateLuckSpinItemStatus(0);
    EXPECT_EQ(dot(), nullptr);
    home.run(1.9);
    EXPECT_EQ(dot(), nullptr);
    home.run(0.2);
    ASSERT_NE(dot(), nullptr);
    EXPECT_EQ(frameOf(dot()), "MainMenuLayer/redPoint.png");
    expectRedDotPlace(layer->getLuckySpinItem(), dot());
    home.setVideoReady(false);
    home.run(2);
    EXPECT_NE(dot(), nullptr) << "a showing dot stays while spins are left";
    HomeStage::user()->addLuckySpinCount(GameUser::kMaxLuckSpinCountOfDay);
    home.run(2);
    EXPECT_EQ(dot(), nullptr);
    // Spins back, but no video: no dot.
    HomeStage::user()->addLuckySpinCount(-GameUser::kMaxLuckSpinCountOfDay);
    home.run(2);
    EXPECT_EQ(dot(), nullptr);
    home.setVideoReady(true);
    home.run(2);
    EXPECT_NE(dot(), nullptr);
}

// The wheel on the lucky-wheel button turns twice every 3 s, with no pause between turns; a banner
// switch moves the gold counter back to where it was built (the banner takes no room here).
TEST(MainMenuLayer, WheelTurnsEveryThreeSecondsAndTheGoldStaysPutOnBannerSwitches) {
    HomeStage home;
    MainMenuLayer* layer = home.enterHome();
    Node* wheel = nullptr;
    for (Node* child : layer->getLuckySpinItem()->getNormalImage()->getChildren())
        if (frameOf(child) == "MainMenuLayer/spinItem.png") wheel = child;
    ASSERT_NE(wheel, nullptr);
    home.run(1.0);
    const float early = wheel->getRotation();
    EXPECT_GT(std::abs(early), 1.0f) << "turning";
    home.run(3.0);
    EXPECT_NEAR(wheel->getRotation(), early, 1.0f) << "the same point of the next turn";

    const Vec2 built = layer->getGoldNode()->getPosition();
    layer->willChangeToAdUI();
    home.run(0.5);
    EXPECT_EQ(layer->getGoldNode()->getPosition(), built);
    layer->willChangeToNormalUI();
    home.run(0.5);
    EXPECT_EQ(layer->getGoldNode()->getPosition(), built);
}

// Twenty stars rise behind the buttons: each starts below the bottom edge and fades to nothing
// while it shrinks, turns and rises, then gives way to a new one.
TEST(MainMenuLayer, StarsRiseAndFadeOneAfterAnother) {
    struct Case {
        const char* what;
        int g; // the generator's raw value behind r
        float scale, opacity, seconds, riseFraction;
    };
    // r = g / 2^31.
    const Case cases[] = {
        {"a small r", 214748365, 0.6f, 102, 8, 0.1f},      // r = 0.1
        {"a middle r", 1073741824, 0.6f, 127, 8, 0.5f},    // r = 0.5
        {"a large r", 1932735283, 0.9f, 229, 13.5f, 0.6f}, // r = 0.9
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home;
        MainMenuLayer* layer = home.enterHome();
        const Size win = layer->getWinSize();
        const std::vector<Node*> before(layer->getChildren().begin(), layer->getChildren().end());
        // r, then the x (half the width), then the wait before the next star.
        orvantis::OVRandomHelper::setScriptedValues({c.g, 1073741824, 0});
        layer->triangleStars(nullptr);
        ASSERT_EQ(layer->getChildrenCount(), before.size() + 1);
        Node* star = nullptr;
        for (Node* child : layer->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end()) star = child;
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(frameOf(star), "CommonResources/triangleStar.png");
        EXPECT_EQ(star->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(star->getPositionX(), win.width / 2);
        EXPECT_FLOAT_EQ(star->getPositionY(), -star->getContentSize().height / 2);
        EXPECT_NEAR(star->getScale(), c.scale, 1e-4);
        EXPECT_EQ(int(star->getOpacity()), int(c.opacity));
        engine::Ref<Node> keep(star);
        home.run(c.seconds / 2);
        EXPECT_GT(star->getPositionY(), 0);
        EXPECT_LT(star->getOpacity(), c.opacity);
        home.run(c.seconds / 2 - 1.0 / 60);
        EXPECT_NE(star->getParent(), nullptr);
        home.run(2.0 / 60);
        // At the end: at its height, invisible, shrunk and turned; then replaced by a new star.
        EXPECT_NEAR(star->getPositionY(), c.riseFraction * win.height, 0.5f);
        EXPECT_EQ(star->getParent(), nullptr);
        EXPECT_NEAR(star->getRotation(), 2000, 0.5f) << "turned by 2000 degrees, not the short way";
        EXPECT_NEAR(star->getScale(), 0, 1e-3);
    }
    // Twenty loops start, each after a wait of up to 6 s.
    HomeStage home;
    MainMenuLayer* layer = home.enterHome();
    auto stars = [&] {
        int n = 0;
        for (const Node* child : layer->getChildren())
            n += frameOf(child) == "CommonResources/triangleStar.png";
        return n;
    };
    EXPECT_EQ(stars(), 0);
    home.run(6.05);
    EXPECT_EQ(stars(), MainMenuLayer::kStarCount);
    home.run(30);
    EXPECT_LE(stars(), MainMenuLayer::kStarCount);
    EXPECT_GE(stars(), MainMenuLayer::kStarCount - 8) << "each star is replaced after its rise";
}

// Each button plays the click and opens its dialog under its tag and z-order; a press while that
// dialog is open only clicks.
TEST(MainMenuLayer, ButtonsOpenTheirDialogsOnce) {
    struct Case {
        const char* what;
        orvantis::OVMenuItemSprite* (MainMenuLayer::*item)() const;
        int tag;
        int z;
        bool (*isDialog)(Node*);
        bool collected; // today's bonus collected: the rating button shows
    };
    const Case cases[] = {
        {"settings", &MainMenuLayer::getSettingItem, 400, 2,
         [](Node* n) { return engine::objectCast<SettingLayer>(n) != nullptr; }, false},
        {"lucky wheel", &MainMenuLayer::getLuckySpinItem, 413, 8,
         [](Node* n) { return engine::objectCast<LuckySpinLayer>(n) != nullptr; }, false},
        {"daily bonus", &MainMenuLayer::getDailyBonusItem, 410, 6,
         [](Node* n) { return engine::objectCast<DailyBonusLayer>(n) != nullptr; }, false},
        {"rate us", &MainMenuLayer::getRateUsItem, 402, 3,
         [](Node* n) { return engine::objectCast<RateUsLayer>(n) != nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HomeStage home;
        HomeStage::makeReturningPlayer();
        if (c.collected) {
            home.serverTimeArrives();
            HomeStage::user()->setNextDailyBonusTime();
            HomeStage::user()->setCollectedDailyBonus(true);
        }
        MainMenuLayer* layer = home.enterHome();
        home.pastShowLock();
        ASSERT_NE((layer->*c.item)(), nullptr);
        home.clearSounds();
        home.tap((layer->*c.item)());
        Node* dialog = layer->getChildByTag(c.tag);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(c.isDialog(dialog));
        EXPECT_EQ(dialog->getLocalZOrder(), c.z);
        EXPECT_EQ(home.effects(), std::vector<std::string>{"Sound/button.wav"});
        if (auto* settings = engine::objectCast<SettingLayer>(dialog)) {
            EXPECT_EQ(settings->getAnimationType(), orvantis::kAlertAnimationTypeScale);
            EXPECT_EQ(settings->getDelegate(), layer);
        }
        if (auto* rate = engine::objectCast<RateUsLayer>(dialog)) {
            EXPECT_FALSE(rate->getFromGameLayer());
        }
        // The open dialog takes the screen's touches; a second opening is only the click.
        home.clearSounds();
        (layer->*c.item)()->activate();
        int count = 0;
        for (Node* child : layer->getChildren())
            count += c.isDialog(child);
        EXPECT_EQ(count, 1);
    }
}

// Once the best rating went to the store, the rating button opens the store page instead.
TEST(MainMenuLayer, RatingButtonGoesToTheStoreAfterTheBestRating) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    HomeStage::user()->setDidRateHighestStar(true);
    home.serverTimeArrives();
    HomeStage::user()->setNextDailyBonusTime();
    HomeStage::user()->setCollectedDailyBonus(true);
    MainMenuLayer* layer = home.enterHome();
    home.pastShowLock();
    home.tap(layer->getRateUsItem());
    EXPECT_EQ(home.host().callsOf("openRateUrl").size(), 1u);
    EXPECT_EQ(layer->getChildByTag(MainMenuLayer::kRateUsTag), nullptr);
}

// The records button leaves once: the screen's own sheet goes, its timers stop, the records' new
// mark is seen, and the records scene fades in; after that it does nothing, not even the click.
TEST(MainMenuLayer, RecordsButtonLeavesForTheRecordsSceneOnce) {
    HomeStage home;
    HomeStage::makeReturningPlayer();
    giveHistory({finishedGame(300, 2)});
    MainMenuLayer* layer = home.enterHome();
    auto* textures = engine::TextureCache::getInstance();
    textures->addImage(MainMenuLayer::kMainMenuTexture);
    home.pastShowLock();
    home.clearSounds();
    home.tap(layer->getRecordsItem());
    EXPECT_EQ(home.effects(), std::vector<std::string>{"Sound/button.wav"});
    EXPECT_TRUE(layer->getIsLeavingScene());
    EXPECT_TRUE(HomeStage::user()->getDidSHowHRNew());
    EXPECT_FALSE(layer->getIsUpdatingDailyBonus());
    EXPECT_EQ(textures->getTextureForKey(MainMenuLayer::kMainMenuTexture), nullptr);
    ASSERT_NE(home.pendingFade(), nullptr);
    EXPECT_FLOAT_EQ(home.pendingFade()->getDuration(), 0.5f);
    EXPECT_NE(home.driver().findFirst<HistoryRecordLayer>(home.incomingScene()), nullptr);
    home.clearSounds();
    layer->getRecordsItem()->activate();
    layer->historyRecordAction(nullptr);
    EXPECT_TRUE(home.effects().empty());
    home.run(0.6);
    EXPECT_NE(home.driver().findFirst<HistoryRecordLayer>(), nullptr);
}

// Leaving unloads only the screen's own sheet and texture and stops both timers.
TEST(MainMenuLayer, UnloadingKeepsTheSharedSheets) {
    HomeStage home;
    MainMenuLayer* layer = home.enterHome();
    auto* textures = engine::TextureCache::getInstance();
    textures->addImage(MainMenuLayer::kMainMenuTexture);
    textures->addImage(MainMenuLayer::kNumberTexture);
    layer->unloadResources();
    EXPECT_EQ(textures->getTextureForKey(MainMenuLayer::kMainMenuTexture), nullptr);
    EXPECT_NE(textures->getTextureForKey(MainMenuLayer::kNumberTexture), nullptr);
    EXPECT_FALSE(layer->getIsUpdatingDailyBonus());
    home.setVideoReady(true);
    home.run(4.1);
    EXPECT_EQ(layer->getLuckySpinItem()->getChildByTag(MainMenuLayer::kLuckySpinDotTag), nullptr)
        << "the badge timer stopped";
}

// A button node of two frames: centred, cascading opacity, tinted when pressed; null for a missing name.
TEST(MainMenuLayer, ButtonNodeOfIcon) {
    HomeStage home;
    MainMenuLayer* layer = home.enterHome();
    EXPECT_EQ(layer->buttonNodeOfIcon(nullptr, "MainMenuLayer/gearIcon.png", false), nullptr);
    EXPECT_EQ(layer->buttonNodeOfIcon("MainMenuLayer/itemBG.png", nullptr, true), nullptr);
    engine::Sprite* pressed =
        layer->buttonNodeOfIcon("MainMenuLayer/itemBG.png", "MainMenuLayer/gearIcon.png", true);
    ASSERT_NE(pressed, nullptr);
    ASSERT_EQ(pressed->getChildrenCount(), 1u);
    Node* icon = pressed->getChildren()[0];
    EXPECT_EQ(icon->getLocalZOrder(), 1);
    EXPECT_EQ(icon->getPosition(),
              Vec2(pressed->getContentSize().width / 2, pressed->getContentSize().height / 2));
    EXPECT_TRUE(pressed->isCascadeOpacityEnabled());
    EXPECT_EQ(pressed->getColor(), (engine::Color3B{220, 220, 220}));
    EXPECT_EQ(icon->getColor(), (engine::Color3B{220, 220, 220}));
}

} // namespace
