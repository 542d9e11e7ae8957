// The props in the play scene, as a table pressed with real touches: recycle by its button and by a
// drop on the bin, hammer and undo, each taught (the first press only opens its help), free (the
// first use), paid, refused (too little gold) and, for recycle, paid by a rewarded video once per
// game. Each row checks what the player sees and gets: the help dialog, the gold, the price counter,
// the flags, the analytics and the board; the gold ledger holds in every row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "guides/GuideLayer.h"
#include "rewards/PropVideoLayer.h"
#include "tests/play/support/PlayStage.h"

namespace {

using playtest::Jewel;
using playtest::PlayStage;

// Recycle appears twice because two gestures reach the same prop: both values share one set of
// flags, one use count and one price, and only the bin rows also check whether the dragged piece
// flew back.
enum class Prop { RecycleButton, RecycleBin, Hammer, Undo };
enum class Stage { Taught, Free, Paid, Refused, Video, SecondShortfall };

// One press and all that must follow from it. Two facts steer the checks: used decides the changes
// on the board and to the undo, and a non-empty expends marks the use as paid, which decides the
// counter and the next price.
struct Row {
    const char* name;
    Prop prop;
    Stage stage;
    int gold;                         // before the press
    std::vector<std::string> expends; // gold reported
    // A refused press still reports Press without Success, while taught and free presses report
    // nothing.
    std::vector<std::string> tools;   // "Tools" events
    int helpTag;                      // the help dialog opened, 0 for none
    bool used;                        // the prop took effect
};

// The stage reports played sounds as file names, so the enum value is turned into one before it is
// compared.
std::string effect(SoundEffect e) {
    return GameSound::fileWithSoundEffect(e);
}

// Returns the first open dialog in list order, so with two open only the earlier tag is seen. No
// row expects 405 or 508; they are searched so that a wrong dialog fails the row instead of
// passing as none.
int helpOpen(GameLayer* layer) {
    for (int tag : {404, 405, 508, 509, 510})
        if (layer->getChildByTag(tag)) return tag;
    return 0;
}

// Puts the user's flags in the state that the stage starts from. Free means guided but not yet
// used; Paid and Refused mean guided and used, so that only the gold decides between them; Taught
// means not guided.
void setFlags(Prop prop, Stage stage) {
    GameUser* u = PlayStage::user();
    const bool taught = stage != Stage::Taught;
    // A free first use is left only in the free row (and after the lesson).
    const bool used = stage != Stage::Free && stage != Stage::Taught;
    switch (prop) {
    case Prop::RecycleButton:
    case Prop::RecycleBin:
        u->setDidGuideRecycled(taught);
        // In the taught row the flag starts as used, unlike for the hammer and the undo. The later
        // check that it is false then proves that the lesson cleared it; starting from false, that
        // check would pass even if nothing happened.
        u->setDidUsedRecycled(used || stage == Stage::Taught);
        break;
    case Prop::Hammer:
        u->setDidGuideHammers(taught);
        u->setDidUsedHammers(used);
        break;
    case Prop::Undo:
        u->setDidGuideRevoke(taught);
        u->setDidUsedRevoke(used);
        break;
    }
}

// Each row sets the flags, starts a scene, makes one drop, fixes the gold and only then presses.
// The order matters: the drop must be over before the gold, the ledger, the sounds and the jewel
// count are taken as the starting point.
TEST(GameLayerProps, EachPropIsTaughtThenFreeThenPaidOrRefused) {
    // The gold sits on the edges of the first price of 100: exactly 100 pays and 99 is refused.
    // Free rows start with 0 to show that the first use asks for no gold, and taught rows with 500
    // to show that the lesson takes none.
    const Row rows[] = {
        {"recycle button, taught", Prop::RecycleButton, Stage::Taught, 500, {}, {}, 404, false},
        {"recycle button, free", Prop::RecycleButton, Stage::Free, 0, {}, {}, 0, true},
        {"recycle button, paid",
         Prop::RecycleButton,
         Stage::Paid,
         500,
         {"7 -100"},
         {"{UseRecycled: Press}", "{UseRecycled: Success}"},
         0,
         true},
        {"recycle button, refused",
         Prop::RecycleButton,
         Stage::Refused,
         99,
         {},
         {"{UseRecycled: Press}"},
         0,
         false},
        {"recycle bin, taught", Prop::RecycleBin, Stage::Taught, 500, {}, {}, 404, false},
        {"recycle bin, free with no gold", Prop::RecycleBin, Stage::Free, 0, {}, {}, 0, true},
        {"recycle bin, paid",
         Prop::RecycleBin,
         Stage::Paid,
         100,
         {"7 -100"},
         {"{UseRecycled: Press}", "{UseRecycled: Success}"},
         0,
         true},
        {"recycle bin, refused", Prop::RecycleBin, Stage::Refused, 0, {}, {"{UseRecycled: Press}"}, 0, false},
        {"hammer, taught", Prop::Hammer, Stage::Taught, 500, {}, {}, 509, false},
        {"hammer, free", Prop::Hammer, Stage::Free, 0, {}, {}, 0, true},
        {"hammer, paid",
         Prop::Hammer,
         Stage::Paid,
         500,
         {"8 -100"},
         {"{Hammer: Press}", "{Hammer: Success}"},
         0,
         true},
        {"hammer, refused", Prop::Hammer, Stage::Refused, 99, {}, {"{Hammer: Press}"}, 0, false},
        {"undo, taught", Prop::Undo, Stage::Taught, 500, {}, {}, 510, false},
        {"undo, free", Prop::Undo, Stage::Free, 0, {}, {}, 0, true},
        {"undo, paid",
         Prop::Undo,
         Stage::Paid,
         100,
         {"9 -100"},
         {"{Undo: Press}", "{Undo: Success}"},
         0,
         true},
        {"undo, refused", Prop::Undo, Stage::Refused, 99, {}, {"{Undo: Press}"}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PlayStage play;
        PlayStage::finishedGames(4);
        setFlags(row.prop, row.stage);
        // With no video ready, a recycle short of gold ends in a plain refusal instead of the
        // video dialog that the next test expects.
        play.setVideoReady(false);
        GameLayer* layer =
            play.start(playtest::scriptedGame({{0, 0, JewelsValue3}, {2, 0, JewelsValue5}}, {JewelsValue1}));
        GameData* game = layer->getGame();
        BottomLayer* bar = layer->getPropsBar();
        // A first drop, so that there is something to undo.
        ASSERT_TRUE(play.drop(4, 4));
        ASSERT_TRUE(play.waitForBoard());
        // Later checks expect the undo to survive an unused prop and to vanish after a used one;
        // both mean something only if it was available here.
        ASSERT_TRUE(game->checkRevokeIsEnable());
        // Adds the difference, so the balance ends at the row's gold whatever it was: with 20 held
        // and 0 wanted, it adds -20.
        PlayStage::user()->addGoldNumber(row.gold - PlayStage::user()->getGoldNumber());
        // The top bar refreshes its gold label on this notification, so the label starts from the
        // row's balance even in rows where no gold is spent afterwards.
        engine::NotificationCenter::getInstance()->postNotification(GameLayer::kGoldNumChangedNotification);
        // Reset after the balance was set by hand, so that this adjustment is not counted as part
        // of the press.
        play.resetGoldLedger();
        play.clearSounds();
        // Three jewels by now: two from the script and the dropped one, all of different values so
        // that nothing merges. A used hammer or undo must leave two.
        const std::size_t jewels = game->getJewels()->count();

        switch (row.prop) {
        case Prop::RecycleButton:
            play.tap(bar->getRecycleButton());
            break;
        case Prop::RecycleBin:
            play.dragPieceTo(interfacetest::DialogStage::centreOf(bar->getBinArea()));
            break;
        // The hammer takes two touches: the button selects it, then a cell is struck. When taught
        // or refused it must not be selected, and the same touch on the jewel at (0, 0) must then
        // leave the board as it was.
        case Prop::Hammer:
            play.tap(bar->getHammerButton());
            play.run(0.1);
            EXPECT_EQ(bar->getDidSelectedHammer(), row.used);
            play.tapCell(0, 0);
            break;
        case Prop::Undo:
            play.tap(bar->getRevokeButton());
            break;
        }
        // Long enough for the prop's effects to end, since the checks below expect the board to be
        // unlocked and the hammer put down.
        play.run(2);

        EXPECT_EQ(helpOpen(layer), row.helpTag);
        EXPECT_EQ(play.goldExpends(), row.expends);
        EXPECT_EQ(play.events("Tools"), row.tools);
        EXPECT_TRUE(play.goldLedgerHolds());
        EXPECT_EQ(layer->getTopBar()->getGoldLabel()->getString(),
                  std::to_string(PlayStage::user()->getGoldNumber()));
        EXPECT_FALSE(layer->getBoard()->getIsLock()) << "the board takes touches again";
        const bool paid = !row.expends.empty();
        switch (row.prop) {
        case Prop::RecycleButton:
        case Prop::RecycleBin: {
            const std::vector<std::string> fx = play.effects();
            const bool recycled = std::find(fx.begin(), fx.end(), effect(SoundEffectRecycled)) != fx.end();
            EXPECT_EQ(recycled, row.used);
            if (row.prop == Prop::RecycleBin) {
                // Decided before anything moves: the piece flies back only when it stays.
                const bool returned =
                    std::find(fx.begin(), fx.end(), effect(SoundEffectUnputJewel)) != fx.end();
                EXPECT_EQ(returned, !row.used);
            }
            // A free use does not count: it leaves the count at 0 and the price at 100. The first
            // paid use makes them 1 and 200.
            EXPECT_EQ(game->getUsedRecycleCount(), paid ? 1 : 0);
            EXPECT_EQ(game->getRecyclePrice(), paid ? 200 : 100);
            EXPECT_EQ(PlayStage::user()->getDidGuideRecycled(), true);
            if (row.stage == Stage::Taught) {
                EXPECT_FALSE(PlayStage::user()->getDidUsedRecycled()) << "the next use is free";
            }
            if (row.stage == Stage::Free) {
                EXPECT_TRUE(PlayStage::user()->getDidUsedRecycled());
            }
            EXPECT_EQ(game->checkRevokeIsEnable(), !row.used) << "a recycle drops the undo";
            break;
        }
        case Prop::Hammer:
            EXPECT_EQ(game->getJewels()->count(), row.used ? jewels - 1 : jewels);
            EXPECT_EQ(game->getUsedHammersCount(), paid ? 1 : 0);
            EXPECT_EQ(game->getHammersPrice(), paid ? 200 : 100);
            EXPECT_FALSE(bar->getDidSelectedHammer());
            if (row.stage == Stage::Free) {
                EXPECT_TRUE(PlayStage::user()->getDidUsedHammers());
            }
            EXPECT_EQ(game->checkRevokeIsEnable(), !row.used) << "a hammer drops the undo";
            break;
        case Prop::Undo:
            EXPECT_EQ(game->getJewels()->count(), row.used ? jewels - 1 : jewels) << "the drop taken back";
            EXPECT_EQ(game->getUsedRevokeCount(), paid ? 1 : 0);
            EXPECT_EQ(game->getRevokePrice(), paid ? 200 : 100);
            if (row.stage == Stage::Free) {
                EXPECT_TRUE(PlayStage::user()->getDidUsedRevoke());
            }
            // The single drop has been taken back, so nothing is left to undo.
            EXPECT_EQ(game->checkRevokeIsEnable(), !row.used);
            break;
        }
    }
}

// Runs the same story for both gestures: a shortfall opens the dialog, the watched video recycles
// without gold, and a second shortfall opens no dialog.
TEST(GameLayerProps, ARecycleShortOfGoldIsPaidByOneVideoPerGame) {
    for (bool fromBin : {false, true}) {
        SCOPED_TRACE(fromBin ? "from the bin" : "by the button");
        PlayStage play;
        PlayStage::finishedGames(4);
        setFlags(Prop::RecycleButton, Stage::Paid);
        // Below the price of 100, so the press cannot be paid with gold.
        PlayStage::user()->addGoldNumber(30);
        GameLayer* layer = play.start(playtest::scriptedGame({{0, 0, JewelsValue3}}, {JewelsValue1}));
        GameData* game = layer->getGame();
        BottomLayer* bar = layer->getPropsBar();
        ASSERT_TRUE(play.drop(4, 4));
        ASSERT_TRUE(play.waitForBoard());
        play.resetGoldLedger();
        // The same gesture is needed twice, before and after the video; the wait gives the dialog
        // time to appear.
        auto press = [&] {
            if (fromBin)
                play.dragPieceTo(interfacetest::DialogStage::centreOf(bar->getBinArea()));
            else
                play.tap(bar->getRecycleButton());
            play.run(0.6);
        };
        press();
        auto* dialog = play.child<PropVideoLayer>(GameLayer::kPropVideoTag);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getKind(), GuideTypeRecycle);
        EXPECT_EQ(dialog->getLocalZOrder(), GameLayer::kPropVideoZ);
        play.clearSounds();
        play.tap(dialog->getVideoButton());
        play.run(0.5);
        play.watchVideo();
        // A short step catches the recycle under way, with the video marked as spent and the board
        // still locked; the longer run below lets it finish.
        play.run(0.05);
        EXPECT_TRUE(game->getDidRecycledVideo());
        EXPECT_TRUE(layer->getBoard()->getIsLock());
        play.run(2);
        EXPECT_EQ(play.child<PropVideoLayer>(GameLayer::kPropVideoTag), nullptr);
        const std::vector<std::string> fx = play.effects();
        EXPECT_NE(std::find(fx.begin(), fx.end(), effect(SoundEffectRecycled)), fx.end()) << "recycled";
        EXPECT_EQ(PlayStage::user()->getGoldNumber(), 30) << "no gold";
        EXPECT_EQ(game->getUsedRecycleCount(), 1) << "the price still rises";
        // Unlike a recycle that is free or paid with gold, which drops the undo.
        EXPECT_TRUE(game->checkRevokeIsEnable()) << "the video recycle keeps the undo";
        EXPECT_FALSE(layer->getBoard()->getIsLock());
        // A second shortfall in the same game is refused.
        press();
        EXPECT_EQ(play.child<PropVideoLayer>(GameLayer::kPropVideoTag), nullptr);
        EXPECT_TRUE(play.goldLedgerHolds());
    }
}

// The first-use guide answered: it goes, the prop's guide is marked done, its badge hides and its
// help dialog opens (recycle 404, hammer 509, undo 510).
TEST(GameLayerProps, TheAnsweredFirstUseGuideOpensThePropsHelp) {
    struct Case {
        PropID prop;
        int helpTag;
    };
    for (const Case c : {Case{PropIDRecycle, 404}, Case{PropIDHammers, 509}, Case{PropIDRevoke, 510}}) {
        SCOPED_TRACE(static_cast<int>(c.prop));
        PlayStage play;
        PlayStage::finishedGames(2);
        GameLayer* layer = play.start(playtest::scriptedGame(playtest::filledBoard(5), {JewelsValue1}));
        layer->showPropGuideLayer(orvantis::OVNumber::create(static_cast<int>(c.prop)));
        play.run(0.6);
        ASSERT_NE(layer->getChildByTag(GameLayer::kPropGuideTag), nullptr);
        EXPECT_EQ(layer->getChildByTag(GameLayer::kPropGuideTag)->getLocalZOrder(), GameLayer::kPropGuideZ);
        // Stands in for the player's answer: the notification carries the prop's id, which selects
        // the guide to mark and the help to open.
        engine::NotificationCenter::getInstance()->postNotification(
            GameLayer::kPropGuideCompletedNotification, orvantis::OVNumber::create(static_cast<int>(c.prop)));
        play.run(0.6);
        EXPECT_EQ(layer->getChildByTag(GameLayer::kPropGuideTag), nullptr);
        EXPECT_TRUE(PlayStage::user()->getPropWithID(c.prop)->getDidForcedGuide());
        EXPECT_EQ(helpOpen(layer), c.helpTag);
        EXPECT_EQ(layer->getChildByTag(c.helpTag)->getLocalZOrder(), GameLayer::kHelpZ);
    }
}

// The only jewel is at (0, 0), so the touch at (3, 3) strikes an empty cell: the hammer is put
// down, the jewel stays and the free use is kept.
TEST(GameLayerProps, AHammerTouchThatMissesDropsTheHammerForFree) {
    PlayStage play;
    PlayStage::finishedGames(4);
    setFlags(Prop::Hammer, Stage::Free);
    GameLayer* layer = play.start(playtest::scriptedGame({{0, 0, JewelsValue3}}, {JewelsValue1}));
    play.tap(layer->getPropsBar()->getHammerButton());
    play.run(0.1);
    ASSERT_TRUE(layer->getPropsBar()->getDidSelectedHammer());
    play.tapCell(3, 3);
    play.run(0.5);
    EXPECT_FALSE(layer->getPropsBar()->getDidSelectedHammer());
    EXPECT_EQ(layer->getGame()->getJewels()->count(), 1u);
    EXPECT_FALSE(PlayStage::user()->getDidUsedHammers()) << "the free use is still there";
}

// Follows one unbroken drag through open, closing, closed and open again, stepping single frames
// after the moves so that each state is seen as soon as it starts.
TEST(GameLayerProps, TheBinOpensUnderTheDraggedPieceAndClosesBeforeItOpensAgain) {
    PlayStage play;
    PlayStage::finishedGames(4);
    setFlags(Prop::RecycleButton, Stage::Paid);
    GameLayer* layer = play.start(playtest::scriptedGame({}, {JewelsValue1}));
    BottomLayer* bar = layer->getPropsBar();
    const engine::Vec2 bin = interfacetest::DialogStage::centreOf(bar->getBinArea());
    const engine::Vec2 from = play.waitingWorld();
    play.driver().touchDown(from);
    // A small move first lifts the piece, so that the drag is under way before it reaches the bin.
    play.driver().touchMove({from.x, from.y + 40});
    play.run(0.4);
    play.driver().touchMove(bin);
    play.frame();
    EXPECT_NE(layer->getBinOpenArmature(), nullptr);
    EXPECT_TRUE(bar->getDidOpen());
    play.driver().touchMove({bin.x + 200, bin.y + 200});
    play.frame();
    EXPECT_TRUE(layer->getBinClosing());
    play.driver().touchMove(bin);
    play.frame();
    EXPECT_TRUE(layer->getBinClosing()) << "it does not open while it closes";
    // The finger rests on the bin while the closing ends, yet the bin stays closed: it takes a new
    // move to open it, which is why the next one shifts by a single unit.
    play.run(0.8);
    EXPECT_EQ(layer->getBinOpenArmature(), nullptr);
    EXPECT_FALSE(bar->getDidOpen());
    play.driver().touchMove({bin.x + 1, bin.y});
    play.frame();
    EXPECT_NE(layer->getBinOpenArmature(), nullptr) << "open again after its closing";
    // Let go away from the bin; the board must still end up unlocked.
    play.driver().touchUp({bin.x + 200, bin.y + 200});
    play.run(1.5);
    EXPECT_FALSE(layer->getBoard()->getIsLock());
}

} // namespace
