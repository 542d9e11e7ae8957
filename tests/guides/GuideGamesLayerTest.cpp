// The how-to-play game played through real touches on the home frame: the drops the board
// takes and refuses, the turns and the hints that follow them, the analytics events of a first
// run, the one-time gift, the end page and the Play button, and the board released from inside
// its own merge step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guides/GuideGamesLayer.h"
#include "tests/guides/support/GuideStage.h"

namespace {

using guidestest::GuideStage;

// The home screen's side of the game.
struct HomeDouble : GuideGamesLayerDelegate {
    int plays = 0;
    void guideGamesLayerPlayGameButtonAction() override { ++plays; }
};

// As the home screen opens it: anchored at the origin, tag 403, z 100.
GuideGamesLayer* open(GuideStage& s, GuideGamesLayerDelegate* home) {
    GuideGamesLayer* layer = GuideGamesLayer::createWithType(GuideTypePlayStage1);
    if (!layer) return nullptr;
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    layer->setDelegate(home);
    layer->setTag(403);
    s.stage().host()->addChild(layer, 100);
    s.stage().advance(0.5);
    return layer;
}

std::string frameOf(const engine::Sprite* sprite) {
    return sprite && sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getName() : "-";
}

// Drops the stage-1 piece between the 4s and lets the merge run.
void playStage1(GuideStage& s, GuideGamesLayer* layer) {
    JewelLayer* board = layer->getBoard();
    s.drop(board, GuideStage::pieceCentreFor(board, 2, 3, 1, false));
    s.stage().advance(2.0);
}

// Turns the stage-2 piece once and drops it with its 4 on (2, 3) and its 5 on (2, 2).
void playStage2(GuideStage& s, GuideGamesLayer* layer) {
    JewelLayer* board = layer->getBoard();
    s.tapPiece(board);
    s.stage().advance(0.5);
    s.drop(board, GuideStage::pieceCentreFor(board, 2, 3, 2, true));
    s.stage().advance(2.0);
}

const std::vector<std::string> kFirstRunEvents{
    "{Guide: PalyGameNormalMerge_Display}", "{Guide: PalyGameNormalMerge_Press}",
    "{Guide: PalyGameHigherMerge_Display}", "{Guide: PalyGameHigherMerge_Press}",
    "{Guide: PalyGameEnd_Display}",         "{Guide: PalyGameEnd_Press}"};

TEST(GuideGamesLayerTest, AFirstRunSendsSixEventsPaysTheGiftOnceAndHandsOver) {
    GuideStage s;
    GameUser* user = s.user();
    const int gold = user->getGoldNumber();
    HomeDouble home;
    GuideGamesLayer* layer = open(s, &home);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getStage(), GuideTypePlayStage1);
    EXPECT_EQ(frameOf(layer->getDescriptionPicture()), "GuideGameLayer/normalMerge.png");
    EXPECT_EQ(s.events("Guide"), std::vector<std::string>{kFirstRunEvents[0]});

    // A drop beside the gap flies back: the stage stays.
    JewelLayer* board = layer->getBoard();
    s.drop(board, GuideStage::pieceCentreFor(board, 2, 2, 1, false));
    s.stage().advance(1.0);
    EXPECT_EQ(layer->getStage(), GuideTypePlayStage1);
    EXPECT_EQ(board->getGame()->getJewels()->count(), 2u);

    // The right drop: the hand hides as soon as the group is found, before the merge runs.
    s.drop(board, GuideStage::pieceCentreFor(board, 2, 3, 1, false));
    int frames = 0;
    for (; layer->getHand()->isVisible() && frames < 120; ++frames)
        s.stage().step();
    EXPECT_LT(frames, 120);
    EXPECT_EQ(layer->getStage(), GuideTypePlayStage1);
    EXPECT_EQ(layer->getBoard(), board);
    EXPECT_EQ(board->getJewelsSprite()->count(), 0u) << "the group has just left the board's table";
    s.stage().advance(2.0);
    ASSERT_EQ(layer->getStage(), GuideTypePlayStage2);
    EXPECT_NE(layer->getBoard(), board);
    EXPECT_EQ(frameOf(layer->getDescriptionPicture()), "GuideGameLayer/HigherMerge.png");
    EXPECT_TRUE(layer->getTapMarker()->isVisible());

    // Flat, the piece does not fit the guide: it flies back.
    board = layer->getBoard();
    s.drop(board, GuideStage::pieceCentreFor(board, 2, 3, 2, false));
    s.stage().advance(1.0);
    EXPECT_EQ(layer->getStage(), GuideTypePlayStage2);

    playStage2(s, layer);
    ASSERT_EQ(layer->getStage(), GuideTypePlayEnd);
    EXPECT_EQ(user->getGoldNumber(), gold + GuideGamesLayer::kGift);
    EXPECT_TRUE(user->getDidSendGoldNewUser());
    EXPECT_FALSE(user->getDidGuidePalyGame());
    EXPECT_NE(layer->getRewardRow(), nullptr);
    EXPECT_FALSE(layer->getHand()->isVisible());
    // The end page shows the board as the merge left it: a 5 on (2, 3), no piece.
    EXPECT_EQ(layer->getBoard()->getGame()->getJewel(2, 3)->getValue(), JewelsValue5);
    EXPECT_EQ(layer->getBoard()->getGame()->getWaitingJewels()->count(), 0u);

    s.stage().clearSounds();
    s.stage().tap(layer->getMenu()->getChildren().front());
    s.stage().step();
    EXPECT_EQ(home.plays, 1);
    EXPECT_TRUE(user->getDidGuidePalyGame());
    EXPECT_EQ(s.stage().effectsPlayed(), std::vector<std::string>{"Sound/button.wav"});
    EXPECT_EQ(s.events("Guide"), kFirstRunEvents);
    EXPECT_EQ(s.goldExpends(), (std::vector<std::pair<int, int>>{{1, 200}}));
    // The layer waits for the home screen to replace the scene.
    EXPECT_EQ(layer->getParent(), s.stage().host());
    EXPECT_EQ(s.analyticsCount(), 7u) << "six events and one gold change, nothing else";
}

TEST(GuideGamesLayerTest, ASecondRunFromTheSettingsPaysNothingSendsNothingAndPlayCloses) {
    GuideStage s;
    GameUser* user = s.user();
    {
        HomeDouble home;
        GuideGamesLayer* first = open(s, &home);
        ASSERT_NE(first, nullptr);
        playStage1(s, first);
        playStage2(s, first);
        s.stage().tap(first->getMenu()->getChildren().front());
        s.stage().step();
        first->removeFromParent(); // the home screen's scene change
    }
    const int gold = user->getGoldNumber();
    s.clearRecords();

    HomeDouble home;
    engine::Ref<GuideGamesLayer> again(open(s, &home)); // held to look at it once it is gone
    ASSERT_NE(again, nullptr);
    playStage1(s, again.get());
    playStage2(s, again.get());
    ASSERT_EQ(again->getStage(), GuideTypePlayEnd);
    EXPECT_EQ(again->getRewardRow(), nullptr);
    EXPECT_EQ(user->getGoldNumber(), gold);
    s.stage().clearSounds();
    s.stage().tap(again->getMenu()->getChildren().front());
    s.stage().step();
    EXPECT_EQ(again->getParent(), nullptr) << "a guided player's Play only closes the layer";
    EXPECT_EQ(home.plays, 0);
    EXPECT_EQ(s.analyticsCount(), 0u);
    EXPECT_EQ(s.stage().effectsPlayed(), std::vector<std::string>{"Sound/button.wav"});
}

// Closed on the end page before Play: the next run sends its events again but pays nothing,
// and the end text stands where the missing reward row leaves room.
TEST(GuideGamesLayerTest, AGiftPaidBeforeIsNotPaidAgainAndMovesTheEndText) {
    GuideStage s;
    GameUser* user = s.user();
    const float h = s.stage().winSize().height;
    struct Case {
        bool paidBefore;
        float endTextBelowTop; // design units on the home frame: the art's over 1.6
    };
    for (const Case c : {Case{false, 550 / 1.6f}, Case{true, 576 / 1.6f}}) {
        SCOPED_TRACE(c.paidBefore);
        user->setDidSendGoldNewUser(c.paidBefore);
        const int gold = user->getGoldNumber();
        s.clearRecords();
        GuideGamesLayer* layer = open(s, nullptr);
        ASSERT_NE(layer, nullptr);
        playStage1(s, layer);
        playStage2(s, layer);
        ASSERT_EQ(layer->getStage(), GuideTypePlayEnd);
        EXPECT_NEAR(layer->getDescriptionPicture()->getPositionY(), h - c.endTextBelowTop, 0.01);
        EXPECT_EQ(user->getGoldNumber(), gold + (c.paidBefore ? 0 : 200));
        EXPECT_EQ(layer->getRewardRow() != nullptr, !c.paidBefore);
        EXPECT_EQ(s.events("Guide").size(), 5u);
        EXPECT_EQ(s.goldExpends().size(), c.paidBefore ? 0u : 1u);
        // Without a delegate the first Play sends its event and sets the flag; the layer stays.
        s.stage().tap(layer->getMenu()->getChildren().front());
        s.stage().step();
        EXPECT_TRUE(user->getDidGuidePalyGame());
        EXPECT_EQ(layer->getParent(), s.stage().host());
        layer->dismiss();
        EXPECT_EQ(layer->getParent(), nullptr);
        user->setDidGuidePalyGame(false);
    }
}

// Each tap turns the piece a quarter: at 90 degrees it fits and the drag hint shows, at 180,
// 270 and 360 the tap hint is back.
TEST(GuideGamesLayerTest, TheHintsFollowTheTurnsOfTheStage2Piece) {
    GuideStage s;
    GuideGamesLayer* layer = open(s, nullptr);
    ASSERT_NE(layer, nullptr);
    playStage1(s, layer);
    ASSERT_EQ(layer->getStage(), GuideTypePlayStage2);
    JewelLayer* board = layer->getBoard();
    struct Turn {
        float angle;
        bool rotated;
        const char* description;
    };
    const Turn turns[] = {{90, true, "GuideGameLayer/normalMerge.png"},
                          {180, false, "GuideGameLayer/HigherMerge.png"},
                          {270, false, "GuideGameLayer/HigherMerge.png"},
                          {360, false, "GuideGameLayer/HigherMerge.png"},
                          {90, true, "GuideGameLayer/normalMerge.png"}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.angle);
        s.tapPiece(board);
        s.stage().advance(0.5);
        EXPECT_EQ(board->getCurAngle(), t.angle);
        EXPECT_EQ(layer->getRotated(), t.rotated);
        EXPECT_EQ(frameOf(layer->getDescriptionPicture()), t.description);
        EXPECT_EQ(layer->getTapMarker()->isVisible(), !t.rotated);
        EXPECT_EQ(layer->getWhiteCircle()->isVisible(), !t.rotated);
        // Turned, the hand drags up toward the board; otherwise it presses where it stands.
        const engine::Vec2 before = layer->getHand()->getPosition();
        s.stage().advance(0.5);
        EXPECT_EQ(layer->getHand()->getPosition().y > before.y, t.rotated);
    }
    // At 180 degrees the 5 stands on (2, 3): refused.
    s.tapPiece(board);
    s.stage().advance(0.5);
    ASSERT_EQ(board->getCurAngle(), 180);
    s.drop(board, GuideStage::pieceCentreFor(board, 2, 4, 2, true));
    s.stage().advance(1.0);
    EXPECT_EQ(layer->getStage(), GuideTypePlayStage2);
}

// The hints loop on their own cycles: the dragging hand's 1.7 s (1.0 s up, 0.2 s at the top,
// hidden back at the start for 0.2 s, shown there for 0.3 s), the pressing hand's 1.2 s, the
// tap marker's 0.8 s bob and the white circle's 1.2 s pulse. Sampled ten cycles in, so that a
// step of the wrong length shows as drift.
TEST(GuideGamesLayerTest, TheHintsRunTheirCycles) {
    GuideStage s;
    const engine::Size win = s.stage().winSize();
    const float w = win.width, h = win.height;
    // Lengths of the home frame: the art's over 1.6.
    const engine::Vec2 handStart{w / 2, h / 2 - 448 / 1.6f};
    const float handTop = h / 2 + 140 / 1.6f;
    const float tapY = h / 2 - 360 / 1.6f, bob = 10 / 1.6f;
    const float ring = 0.4f, ringTop = 4.3f / 1.6f * ring;

    GuideGamesLayer* stage1 = GuideGamesLayer::createWithType(GuideTypePlayStage1);
    ASSERT_NE(stage1, nullptr);
    s.stage().host()->addChild(stage1, 100);
    struct Drag {
        double at; // seconds after the tenth cycle began
        bool visible;
        float y;
    };
    const Drag drags[] = {{0.5, true, (handStart.y + handTop) / 2},
                          {1.1, true, handTop},
                          {1.3, false, handStart.y},
                          {1.55, true, handStart.y}};
    double now = 0;
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.at);
        s.advance(10 * 1.7 + d.at - now);
        now = 10 * 1.7 + d.at;
        EXPECT_EQ(stage1->getHand()->isVisible(), d.visible);
        EXPECT_NEAR(stage1->getHand()->getPositionX(), handStart.x, 0.01);
        EXPECT_NEAR(stage1->getHand()->getPositionY(), d.y, 7) << "one frame's move is about 6";
    }
    stage1->dismiss();

    GuideGamesLayer* stage2 = GuideGamesLayer::createWithType(GuideTypePlayStage2);
    ASSERT_NE(stage2, nullptr);
    s.stage().host()->addChild(stage2, 100);
    struct Hints {
        double at; // seconds after the start
        float handScale, tapY;
        float ringScale;
        int ringOpacity;
    };
    const Hints hints[] = {
        {12.3, 1.15f, tapY + bob, ring + (ringTop - ring) / 2, 128},
        {12.9, 1.15f, tapY + bob / 3, ringTop, 0},
        {13.55, 1.175f, tapY + bob / 6, ring + (ringTop - ring) * 0.35f / 0.6f, 106},
    };
    now = 0;
    for (const Hints& e : hints) {
        SCOPED_TRACE(e.at);
        s.advance(e.at - now);
        now = e.at;
        EXPECT_NEAR(stage2->getHand()->getScale(), e.handScale, 0.01);
        EXPECT_NEAR(stage2->getHand()->getPositionY(), handStart.y, 0.01);
        EXPECT_NEAR(stage2->getTapMarker()->getPositionY(), e.tapY, 0.4);
        EXPECT_NEAR(stage2->getWhiteCircle()->getScale(), e.ringScale, 0.02);
        EXPECT_NEAR(stage2->getWhiteCircle()->getOpacity(), e.ringOpacity, 8);
    }
}

// The stage change takes the stage-1 board off the screen and lets it go while it still
// reports from its own merge step; it lives on only as long as its step runs.
TEST(GuideGamesLayerTest, TheStage1BoardIsReleasedFromInsideItsMergeStep) {
    GuideStage s;
    GuideGamesLayer* layer = open(s, nullptr);
    ASSERT_NE(layer, nullptr);
    engine::Ref<JewelLayer> old(layer->getBoard());
    playStage1(s, layer);
    ASSERT_EQ(layer->getStage(), GuideTypePlayStage2);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->getDelegate(), nullptr);
    EXPECT_EQ(old->getReferenceCount(), 1u) << "only this test holds it now";
    EXPECT_EQ(layer->getBoard()->getDelegate(), layer);
}

// The layer takes every touch its board and button leave: nothing below it reacts.
struct TouchCounter : engine::Layer {
    int began = 0;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++began;
        return true;
    }
};

TEST(GuideGamesLayerTest, TouchesBesideTheBoardEndAtTheLayer) {
    GuideStage s;
    auto* below = engine::createDefault<TouchCounter>();
    ASSERT_NE(below, nullptr);
    below->setTouchEnabled(true);
    s.stage().host()->addChild(below, 0);
    GuideGamesLayer* layer = open(s, nullptr);
    ASSERT_NE(layer, nullptr);
    const engine::Size win = s.stage().winSize();
    for (const engine::Vec2 at : {engine::Vec2(20, 20), engine::Vec2(win.width - 20, win.height - 20),
                                  layer->getBoard()->getWorldPosistion(0, 0)})
        s.stage().tap(at);
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(layer->getStage(), GuideTypePlayStage1);
}

// The layer's own pieces at each stage (the board stands for itself in one line): stage 1,
// stage 2 before and after the turn, the end page of a first run and that of a later run.
std::string stageDump(GuideGamesLayer* layer) {
    std::string out = engine::SceneDriver::describe(layer) + "\n";
    for (const engine::Node* child : layer->getChildren())
        out += engine::objectCast<JewelLayer>(const_cast<engine::Node*>(child))
                   ? "  " + engine::SceneDriver::describe(child) + " (the board)\n"
                   : interfacetest::dumpLayout(child, 1);
    return out;
}

class GuideGamesGoldenTest : public testing::TestWithParam<engine::Size> {};

TEST_P(GuideGamesGoldenTest, EveryStageAtRest) {
    GuideStage s(GetParam());
    s.addHelpPictures();
    GuideGamesLayer* layer = open(s, nullptr);
    ASSERT_NE(layer, nullptr);
    std::string dumps = "== stage 1\n" + stageDump(layer);
    playStage1(s, layer);
    dumps += "== stage 2\n" + stageDump(layer);
    s.tapPiece(layer->getBoard());
    s.stage().advance(0.5);
    dumps += "== stage 2 turned\n" + stageDump(layer);
    s.drop(layer->getBoard(), GuideStage::pieceCentreFor(layer->getBoard(), 2, 3, 2, true));
    s.stage().advance(2.0);
    dumps += "== end page\n" + stageDump(layer);
    // Closed there, and run again: the gift was paid, so no reward row and the end text lower.
    layer->dismiss();
    layer = open(s, nullptr);
    ASSERT_NE(layer, nullptr);
    playStage1(s, layer);
    playStage2(s, layer);
    dumps += "== end page, the gift paid before\n" + stageDump(layer);
    const std::string file = guidestest::goldenFile("guide_games", GetParam());
    EXPECT_TRUE(interfacetest::matchesGolden(dumps, file));
}

// The tall phone (resolution type 8) has lengths of its own.
INSTANTIATE_TEST_SUITE_P(Frames, GuideGamesGoldenTest,
                         testing::Values(guidestest::kHomeFrame, guidestest::kTabletFrame,
                                         guidestest::kTallFrame),
                         guidestest::frameName);

} // namespace
