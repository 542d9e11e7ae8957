/*
 * Plays the running game with random input drawn from one seed and stops at the first broken rule.
 * run() repeats step(), which picks a weighted action, lets some frames pass and calls check(); at
 * intervals, and once at the end, watchdog() makes sure that the screen still answers. Gold is
 * checked against ledger_, which absorb() builds from the analytics records, so absorb() has to
 * run before gold is compared. A false result carries a failure up to run(), while fail() keeps
 * its text together with the recent history.
 */
#include "tests/monkey/Monkey.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "home/MainMenuLayer.h"
#include "host/HostValue.h"
#include "kit/interface/LayerAlertBase.h"
#include "model/DataSource.h"
#include "model/JewelData.h"
#include "play/GameLayer.h"
#include "play/board/JewelLayer.h"
#include "play/board/JewelSprite.h"
#include "rewards/DailyBonusLayer.h"
#include "rewards/LuckySpinLayer.h"

namespace monkeytest {

namespace {

using engine::Node;
using engine::Vec2;

constexpr int kVideoPlatform = 5;

// Null as long as no shared data source exists, which is a normal state at the start; Purse::now()
// and checkGold() both allow for it.
GameUser* user() {
    return DataSource::hasSharedDataSource() ? DataSource::sharedDataSource()->getGameUser() : nullptr;
}

// Visible all the way up to the scene.
bool shown(const Node* n) {
    // The loop also ends on a null node, so null counts as shown. Callers test for a missing node
    // themselves.
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Visits a parent before its children. The visitor must not add or remove nodes, because the loop
// is still going over the child list; the visitors here only read and collect, and touches are
// sent after the walk has ended.
template <class F> void walk(Node* n, F& f) {
    if (!n) return;
    f(n);
    for (Node* c : n->getChildren())
        walk(c, f);
}

// The middle is taken in the node's own space and then converted, so the positions of its parents
// are included. A node of 100 by 40 starts from the local point (50,20).
Vec2 centreOf(const Node* n) {
    const engine::Size s = n->getContentSize();
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

// Fractions are cut off, so (12.9,7.2) becomes "(12,7)". poke() also uses this text to tell
// buttons apart, and two centres that fall into the same whole numbers count as one button.
std::string point(Vec2 p) {
    std::ostringstream out;
    out << "(" << static_cast<int>(p.x) << "," << static_cast<int>(p.y) << ")";
    return out.str();
}

// What a player sees of the rewards, for a report that must pay nothing.
struct Purse {
    int gold = 0;
    int spins = 0;
    int giftVideos = 0;
    int giftWatching = 0;
    bool spinning = false; // the wheel turns (its prize is paid when it stops)
    // Compares all five fields. A wheel that has begun to turn makes two purses differ even while
    // gold and spins are still equal.
    bool operator==(const Purse&) const = default;
    static Purse now() {
        Purse p;
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto visit = [&p](Node* n) {
            if (auto* wheel = engine::objectCast<LuckySpinLayer>(n); wheel && wheel->getIsSpinning())
                p.spinning = true;
        };
        walk(scene, visit);
        // Without a profile the numbers stay 0, so two snapshots taken before the data exists are
        // equal.
        if (GameUser* u = user()) {
            p.gold = u->getGoldNumber();
            p.spins = u->getLuckSpinCount();
            p.giftVideos = u->getVideoPlayCountOfGift();
            p.giftWatching = u->getOpenGiftWatchingCount();
        }
        return p;
    }
    std::string text() const {
        return "gold " + std::to_string(gold) + ", spins " + std::to_string(spins) + ", gift videos " +
               std::to_string(giftVideos) + "/" + std::to_string(giftWatching) +
               (spinning ? ", the wheel turning" : "");
    }
};

} // namespace

Monkey::Monkey(MonkeyGame& game, std::uint64_t seed, Mix mix)
    : game_(game), seed_(seed), random_(seed), mix_(mix) {}

// The number in front is the count of finished steps, so all notes of one step share it. The
// oldest line is dropped once more than kHistory are held.
void Monkey::note(std::string what) {
    history_.push_back(std::to_string(stats_.steps) + ": " + std::move(what));
    if (history_.size() > kHistory) history_.pop_front();
}

// Always returns false, so a check can report and leave in one statement. A later failure does not
// replace the first one, whose history is the one that matters.
bool Monkey::fail(const std::string& what) {
    if (!failure_.empty()) return false;
    std::ostringstream out;
    out << "monkey seed " << seed_ << " failed at step " << stats_.steps << ": " << what << "\n";
    // The counter holds finished steps, so one is added to take in the step under way: a failure
    // after 41 finished steps asks for a replay of 42.
    out << "replay: BRILLAMOND_MONKEY_SEED=" << seed_ << " BRILLAMOND_MONKEY_STEPS=" << (stats_.steps + 1)
        << " monkey_tests --gtest_filter=Monkey.Replay\nlast steps:\n";
    for (const std::string& h : history_)
        out << "  " << h << "\n";
    failure_ = out.str();
    return false;
}

std::vector<engine::MenuItem*> Monkey::buttons() const {
    std::vector<engine::MenuItem*> out;
    const engine::Size win = game_.winSize();
    auto visit = [&](Node* n) {
        auto* item = engine::objectCast<engine::MenuItem>(n);
        if (!item || !item->isEnabled() || !shown(item)) return;
        // Only the direct parent is asked. An item in a disabled menu is left out even if the item
        // itself is enabled, while an item outside a menu is kept.
        auto* menu = engine::objectCast<engine::Menu>(item->getParent());
        if (menu && !menu->isEnabled()) return;
        const Vec2 c = centreOf(item);
        // A tap goes to the centre, so an item whose centre lies outside the window cannot be hit,
        // even if part of it is visible.
        if (c.x < 0 || c.y < 0 || c.x > win.width || c.y > win.height) return;
        out.push_back(item);
    };
    walk(engine::Director::getInstance()->getRunningScene(), visit);
    return out;
}

Vec2 Monkey::randomPoint() {
    const engine::Size win = game_.winSize();
    // Values inside braces are evaluated from left to right, so x is drawn before y and the same
    // seed gives the same point.
    return {static_cast<float>(random_.uniform(0, win.width)),
            static_cast<float>(random_.uniform(0, win.height))};
}

void Monkey::tap(Vec2 at) {
    game_.driver().tap(at);
}

void Monkey::drag(Vec2 from, Vec2 to, int moves) {
    engine::SceneDriver& d = game_.driver();
    d.touchDown(from);
    game_.frames(1);
    for (int i = 1; i <= moves; ++i) {
        // Runs from 1/moves up to 1, so the last move lands on the target: four moves go to 0.25,
        // 0.5, 0.75 and 1. A frame after each one lets the game handle them separately.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        d.touchMove(from + (to - from) * t);
        game_.frames(1);
    }
    // About one drag in twenty ends as a cancelled touch instead of a release, which reaches the
    // game through a different path.
    if (random_.chance(0.05))
        d.touchCancel(to);
    else
        d.touchUp(to);
}

bool Monkey::tapSomeButton() {
    std::vector<engine::MenuItem*> items = buttons();
    // False tells step() that nothing was tapped, and it then taps a random point instead.
    if (items.empty()) return false;
    engine::MenuItem* item = items[static_cast<std::size_t>(random_.below(static_cast<int>(items.size())))];
    const Vec2 at = centreOf(item);
    // The note is written before the tap, because the tap may run the button's action and take the
    // item off the screen.
    note("tap button " + item->getDescription() + " tag " + std::to_string(item->getTag()) + " at " +
         point(at));
    tap(at);
    return true;
}

// Drops the waiting piece so that its first jewel lands on cell x,y. The caller says whether the
// piece is aimed as lying or upright; the piece itself is not turned here, so an aim that does not
// fit its present turn is possible.
void Monkey::dropPiece(JewelLayer* layer, int x, int y, bool upright) {
    engine::SceneDriver& d = game_.driver();
    const Vec2 at = layer->convertToWorldSpace(layer->getWaitingJewelsPosition());
    // With no waiting sprite the piece counts as a single jewel, which needs no shift of its
    // centre.
    const std::size_t jewels = layer->getWaitingJewelSprite() ? layer->getWaitingJewelSprite()->count() : 1;
    const Vec2 cell = layer->getWorldPosistion(x, y);
    const float tile = layer->getGameTileSize();
    // The piece's centre where its first jewel lands on the cell: a flat pair reaches right, an
    // upright one down. The finger holds the piece below it by the lift.
    Vec2 centre = cell;
    // With a tile of 60 and the cell at (100,200), a flat pair is centred at (130,200) and an
    // upright one at (100,170).
    if (jewels >= 2) centre = upright ? Vec2(cell.x, cell.y - tile / 2) : Vec2(cell.x + tile / 2, cell.y);
    note("drop the piece from " + point(at) + " on cell " + std::to_string(x) + "," + std::to_string(y) +
         (upright ? " upright" : ""));
    // The board may go while the finger holds the piece (its game ended, its scene left).
    engine::Ref<JewelLayer> held(layer);
    d.touchDown(at);
    // A short pull upwards starts the drag, and the wait gives the lifted piece time to reach its
    // place under the finger before the offset is read.
    d.touchMove({at.x, at.y + 40});
    game_.wait(0.4);
    // The offset is taken off the height, so the finger goes where the piece's centre, not the
    // fingertip, meets the target. A layer that has left the scene during the wait is not asked
    // for its offset.
    const Vec2 finger{centre.x, centre.y - (layer->isRunning() ? layer->getCurOffsetY() : 0)};
    d.touchMove(finger);
    game_.frames(1);
    d.touchUp(finger);
}

bool Monkey::boardMove() {
    auto* layer = game_.driver().findFirst<JewelLayer>();
    // Needs a visible board with a game. On false, step() makes a random swipe in its place.
    if (!layer || !layer->getGame() || !shown(layer)) return false;
    // Two in ten turns are a tap on the piece, two are a loose drag towards a cell and six are an
    // aimed drop.
    const int kind = random_.below(10);
    if (kind < 2) {
        note("tap the piece");
        tap(layer->convertToWorldSpace(layer->getWaitingJewelsPosition()));
    } else if (kind < 4) {
        // A sloppy drag from the piece.
        const Vec2 from = layer->convertToWorldSpace(layer->getWaitingJewelsPosition());
        const Vec2 to = layer->getWorldPosistion(random_.below(5), random_.below(5));
        note("drag the piece " + point(from) + " to " + point(to));
        drag(from, to, random_.between(2, 8));
    } else {
        dropPiece(layer, random_.below(5), random_.below(5), random_.chance(0.5));
    }
    return true;
}

bool Monkey::serverReply() {
    MonkeyServerTime* service = game_.serverTime();
    // Replies are given only to a request that is waiting; otherwise nothing happens and step()
    // notes that nothing was asked.
    if (!service || !MonkeyServerTime::loading()) return false;
    using Reply = MonkeyServerTime::Reply;
    // The body carries milliseconds while the clock here counts seconds: 1.5 becomes 1500, written
    // without a fraction.
    const auto stamp = [](double seconds) {
        return "{\"servertimestamp\":" + std::to_string(static_cast<long long>(seconds * 1000.0)) + "}";
    };
    const int kind = random_.below(10);
    std::string what;
    Reply reply;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
        reply = Reply::ok(stamp(game_.now()));
        what = "good";
        break;
    case 4: {
        // The server's clock may be up to 6 hours behind the game's or up to 30 hours ahead,
        // enough to cross a day in either direction.
        const double skew = random_.uniform(-6, 30) * 3600;
        reply = Reply::ok(stamp(game_.now() + skew));
        what = "off by " + std::to_string(static_cast<int>(skew / 3600)) + " h";
        break;
    }
    case 5:
        reply = Reply::withStatus(500);
        what = "status 500";
        break;
    case 6:
        reply = Reply::garbage();
        what = "not HTTP";
        break;
    case 7:
        reply = Reply::closed();
        what = "closed";
        break;
    case 8: {
        // The bodies are, in turn, a text in place of the number, broken JSON, a number beyond the
        // range of a 64-bit integer, a negative time, nothing at all and an object without the
        // expected key.
        const char* bodies[] = {"{\"servertimestamp\":\"soon\"}", "[1,2", "{\"servertimestamp\":1e300}",
                                "{\"servertimestamp\":-5}",       "",     "{\"other\":1}"};
        const int b = random_.below(6);
        reply = Reply::ok(bodies[b]);
        what = std::string("garbage body '") + bodies[b] + "'";
        break;
    }
    default:
        // Late: the request stays on its way a while longer.
        note("server time: no reply yet");
        // Counts as a completed action although nothing is delivered. The request stays open, so a
        // later step can answer it.
        return true;
    }
    note("server time: " + what);
    service->deliver(std::move(reply));
    ++stats_.serverReplies;
    return true;
}

bool Monkey::deliverVideo() {
    if (!game_.videoShowing()) return false;
    host::TestHost& host = game_.host();
    const auto report = [&host](const char* native) {
        host.fireHelperNative(native, {host::HostValue::ofInt(kVideoPlatform)});
    };
    ++stats_.videos;
    // Out of ten videos, five complete normally, two report completion twice, two close early and
    // one stays silent.
    const int outcome = random_.below(10);
    // The video is ended before its reports are sent, so the game's handlers run when it is no
    // longer showing.
    game_.endVideo();
    if (outcome < 5) {
        note("video completes");
        report("videoAdsDidShow");
        report("videoAdsCompleted");
        report("videoAdsDidDismiss");
        unreportedVideo_ = false;
    } else if (outcome < 7) {
        note("video completes, reported twice");
        report("videoAdsDidShow");
        report("videoAdsCompleted");
        // Books the reward of the first completion and handles a requested exit before the
        // snapshot. Only the second report then lies between the two purses, and it must change
        // nothing.
        if (!absorb()) return false;
        const Purse before = Purse::now();
        report("videoAdsCompleted");
        const Purse after = Purse::now();
        if (!(before == after))
            return fail("a second report of one video paid again: " + before.text() + " became " +
                        after.text());
        report("videoAdsDidDismiss");
        unreportedVideo_ = false;
    } else if (outcome < 9) {
        note("video closed early");
        report("videoAdsDidShow");
        report("videoAdsDidDismiss");
        // Its completion may still come, late, and pay once.
        unreportedVideo_ = true;
    } else {
        note("video never reports");
        // Remembers that one completion is still owed, so strayReport() lets the next late one
        // pay.
        unreportedVideo_ = true;
    }
    return true;
}

bool Monkey::strayReport() {
    // False has two meanings here: a video is showing, or a check has failed. step() tells them
    // apart by looking at failure_.
    if (game_.videoShowing()) return false;
    if (!absorb()) return false;
    const Purse before = Purse::now();
    note(unreportedVideo_ ? "late completion of a silent video" : "completion report without a video");
    game_.host().fireHelperNative("videoAdsCompleted", {host::HostValue::ofInt(kVideoPlatform)});
    // A completion owed by an earlier video may pay, so the purses are compared only when none is
    // owed.
    if (!unreportedVideo_) {
        const Purse after = Purse::now();
        if (!(before == after))
            return fail("a completion with no video paid: " + before.text() + " became " + after.text());
    }
    // The debt is settled by this one report. Another completion without a new video must leave
    // the purse as it was.
    unreportedVideo_ = false;
    return true;
}

// Starts the game again after an exit and compares the loaded gold with what was booked before.
// The ledger is not reset, so it carries on across launches.
bool Monkey::restartGame() {
    note("the game exits; started again");
    // Records still waiting belong to the old run and must be booked before the expected gold is
    // read. absorb() may itself have led here; the exit request has been taken by then, which
    // keeps the two from calling each other without end.
    if (DataSource::hasSharedDataSource() && !absorb()) return false;
    const long expected = ledger_;
    // Remembered from before the relaunch: if the ledger had not begun, there is no earlier amount
    // to compare with.
    const bool hadData = ledgerStarted_;
    if (!game_.relaunch()) return fail("the game did not start again");
    ++stats_.relaunches;
    game_.wait(1.0);
    if (hadData) {
        GameUser* u = DataSource::sharedDataSource()->getGameUser();
        if (u->getGoldNumber() != expected)
            return fail("after the exit's save the next start has gold " +
                        std::to_string(u->getGoldNumber()) + ", saved " + std::to_string(expected));
    }
    return true;
}

// Books the waiting gold records into the ledger and then handles an exit request. Since this can
// relaunch the game, pointers to nodes found before the call must be looked up again after it.
bool Monkey::absorb() {
    const std::vector<orvantis::OVAnalyticsRecord> records = game_.takeAnalytics();
    long sum = 0;
    for (const auto& r : records) {
        // Only gold records with a reason and an amount count; the amount is the second argument
        // and is negative when gold is spent.
        if (r.operation != "goldExpendEvent" || r.args.size() < 2) continue;
        const long amount = std::strtol(r.args[1].c_str(), nullptr, 10);
        sum += amount;
        note("analytics: gold " + r.args[1] + " for reason " + r.args[0] + " (gold now " +
             std::to_string(user() ? user()->getGoldNumber() : -1) + ")");
        if (amount > 0) stats_.goldEarned += amount;
        // Subtracting the negative amount keeps goldSpent a positive total: -30 adds 30.
        if (amount < 0) stats_.goldSpent -= amount;
    }
    if (!ledgerStarted_ && DataSource::hasSharedDataSource()) {
        ledgerStarted_ = true;
        // The profile already contains the gold of the records just read, so their sum is taken
        // out here and added again below. With 150 gold and records of +50, the ledger starts at
        // 100 and ends at 150.
        ledger_ = user()->getGoldNumber() - sum;
    }
    ledger_ += sum;
    if (game_.takeExitRequest()) return restartGame();
    return true;
}

// Compares the profile with the ledger, which is meaningful only right after absorb(); check()
// keeps that order. Without a profile there is nothing to compare.
bool Monkey::checkGold() {
    GameUser* u = user();
    if (!u) return true;
    ++stats_.goldChecks;
    if (u->getGoldNumber() < 0) return fail("gold is negative: " + std::to_string(u->getGoldNumber()));
    // The daily bonus reports both of its halves at the claim and pays the second one at the
    // end of its doubling animation: until then the profile may hold less than the report.
    if (auto* bonus = game_.driver().findFirst<DailyBonusLayer>();
        bonus && bonus->getCollectingBonus() && !bonus->getSecondCreditDone() && u->getGoldNumber() < ledger_)
        return true;
    // A difference in either direction fails. The exception above covers only gold that is still
    // to come, so a surplus during the bonus animation ends up here too.
    if (u->getGoldNumber() != ledger_)
        return fail("gold " + std::to_string(u->getGoldNumber()) + " but analytics account for " +
                    std::to_string(ledger_));
    return true;
}

bool Monkey::checkBoard() {
    auto* layer = game_.driver().findFirst<JewelLayer>();
    if (!layer || !layer->getGame() || !layer->getJewelsSprite()) return true;
    // While the board is locked, merging, or its piece is being dragged or turned, records and
    // pictures may differ for a time. Such moments are skipped and do not count as board checks.
    if (layer->getIsLock() || layer->getIsMerging() || layer->getIsDragging() || layer->getIsRotating())
        return true;
    ++stats_.boardChecks;
    auto* records = layer->getGame()->getJewels();
    auto* sprites = layer->getJewelsSprite();
    if (!records) return true;
    // Equal counts together with a picture for every record below also rule out a leftover picture
    // without a record.
    if (records->count() != sprites->count())
        return fail("the board holds " + std::to_string(records->count()) + " jewels but shows " +
                    std::to_string(sprites->count()));
    for (const auto& e : records->entries()) {
        auto* j = engine::objectCast<JewelData>(e.object.get());
        auto* s = sprites->objectForKeyAs<JewelSprite>(e.key);
        // Both the key and the stored position must match. A sprite without a parent is still in
        // the dictionary but no longer on the screen, so it fails as well.
        if (!j || !s || s->getValue() != j->getValue() || s->getPosX() != j->getPosX() ||
            s->getPosY() != j->getPosY() || !s->getParent())
            return fail("the board's cell " + e.key.strKey() + " shows something else than its record");
    }
    return true;
}

bool Monkey::check(const char* where) {
    // Must come first: it books the records that checkGold() relies on, and a relaunch inside it
    // changes the scene that the later checks look at.
    if (!absorb()) return false;
    (void)where;
    if (!checkGold() || !checkBoard()) return false;
    // Games: entries into the play scene.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Games are counted only at a change of scene, and only when the previous scene was not a
    // game. Going from one game scene straight to another adds nothing.
    if (scene != lastScene_) {
        lastScene_ = scene;
        const bool inGame = game_.driver().findFirst<GameLayer>() != nullptr;
        if (inGame && !inGame_) ++stats_.games;
        inGame_ = inGame;
    }
    return true;
}

// Describes the visible tree as text, so that poke() can compare the screen before and after an
// input. Hidden branches are left out, and the sign after a menu item changes when the item is
// enabled or disabled.
std::string Monkey::signature() const {
    std::ostringstream out;
    auto visit = [&](Node* n) {
        if (!shown(n)) return;
        out << n->getDescription() << '#' << n->getTag() << ' ' << n->getDebugInfo();
        if (auto* item = engine::objectCast<engine::MenuItem>(n)) out << (item->isEnabled() ? "+" : "-");
        out << '\n';
    };
    walk(engine::Director::getInstance()->getRunningScene(), visit);
    return out.str();
}

// The home screen's dialogs in the order its back key takes them, and whether the key closes each.
bool Monkey::checkBackClosable() {
    auto* home = game_.driver().findFirst<MainMenuLayer>();
    if (!home) return true;
    struct Entry {
        int tag;
        bool closable;
    };
    const Entry chain[] = {
        {MainMenuLayer::kGuideGamesTag, false}, {MainMenuLayer::kGDPRTag, false},
        {MainMenuLayer::kDailyBonusTag, true},  {MainMenuLayer::kLevelHelpTag, true},
        {MainMenuLayer::kGuideToolsTag, true},  {MainMenuLayer::kRateUsTag, true},
        {MainMenuLayer::kLanguageTag, true},    {MainMenuLayer::kSettingTag, true},
        {MainMenuLayer::kLuckySpinTag, true},
    };
    // Only the first open dialog in the order is judged, because each path after finding one
    // returns. Those behind it wait for a later call.
    for (const Entry& e : chain) {
        Node* open = home->getChildByTag(e.tag);
        if (!open) continue;
        // The back key is not expected to close this one, and it hides the rest of the order, so
        // no key is pressed.
        if (!e.closable) return true;
        auto* dialog = engine::objectCast<orvantis::LayerAlertBase>(open);
        if (!dialog) {
            // The wheel is a plain layer: closed by the back key only while idle.
            auto* wheel = engine::objectCast<LuckySpinLayer>(open);
            // A wheel that turns, appears or goes away may refuse the key, so only a resting one
            // is tested.
            if (!wheel || wheel->getCurrentStatus() != LuckySpinStatusIdle || wheel->getIsShowing() ||
                wheel->getIsDismissing())
                return true;
            // The reference keeps the wheel alive after the screen lets go of it, so its parent
            // can still be read.
            engine::Ref<Node> held(wheel);
            note("watchdog: back key on the idle wheel");
            game_.driver().pressBack();
            game_.wait(2.0);
            if (wheel->getParent()) return fail("the back key left the idle wheel open on the home screen");
            ++stats_.backClosed;
            return true;
        }
        // While the daily bonus is being collected the dialog may stay open, so the key is not
        // tried.
        if (auto* bonus = engine::objectCast<DailyBonusLayer>(dialog); bonus && bonus->getCollectingBonus())
            return true;
        engine::Ref<Node> held(dialog);
        note("watchdog: back key on " + dialog->getDescription());
        game_.driver().pressBack();
        game_.wait(2.0);
        // Closing means leaving the tree, not just starting to: a dialog that still has a parent
        // after two seconds fails, and the text lists the other tagged children of the home
        // screen.
        if (dialog->getParent()) {
            std::string others;
            for (Node* c : home->getChildren())
                if (c->getTag() != Node::INVALID_TAG)
                    others += " " + c->getDescription() + "#" + std::to_string(c->getTag());
            return fail("the back key left " + dialog->getDescription() +
                        " open on the home screen (showing " + std::to_string(dialog->getIsShowing()) +
                        ", dismissing " + std::to_string(dialog->getIsDismissing()) +
                        "; on the home screen:" + others + ")");
        }
        ++stats_.backClosed;
        return true;
    }
    return true;
}

// Lets the game settle, tests the back key on the home screen's dialogs and then requires some
// input to change the screen. Pending videos are finished first, so that waiting for one is not
// mistaken for a stuck screen.
bool Monkey::watchdog() {
    ++stats_.watchdogs;
    // Videos that would report do so; the rest stay silent.
    if (game_.videoShowing() && !deliverVideo()) return false;
    game_.wait(kSettleSeconds);
    if (!check("settled") || !checkBackClosable() || !check("back")) return false;
    bool changed = false;
    // The two results are separate: false means a check failed, while changed says whether the
    // screen answered.
    if (!poke(changed)) return false;
    if (changed) return true;
    std::string state = game_.videoShowing() ? "a video is showing" : "no video is showing";
    if (auto* wheel = game_.driver().findFirst<LuckySpinLayer>())
        state += "; the wheel's status is " + std::to_string(static_cast<int>(wheel->getCurrentStatus()));
    return fail("nothing on screen answers the back key or any touch after the animations settled (" + state +
                "):\n" + game_.driver().dumpTree());
}

bool Monkey::poke(bool& changed) {
    // Set before anything is tried, so every early return with true counts as an answer; only the
    // very end takes it back.
    changed = true;
    // Taken once and used for every comparison below, so the inputs are measured against the same
    // settled screen.
    const std::string before = signature();
    note("watchdog: back key");
    game_.driver().pressBack();
    game_.wait(1.5);
    // Leaving the game is an answer to the key. The request is taken before check() can do it,
    // because absorb() would restart the game and leave the signatures of two launches to be
    // compared.
    if (game_.takeExitRequest()) return restartGame();
    if (!check("watchdog")) return false;
    if (signature() != before) return true;
    // Every button on screen once, in a random order (a button's place stands for it).
    std::vector<std::string> tried;
    for (int i = 0; i < 40; ++i) {
        // The list is built anew on each turn, since the tap before may have removed items.
        // Positions already tried are dropped, and the limit of 40 ends the loop even if new ones
        // keep appearing.
        std::vector<engine::MenuItem*> items = buttons();
        std::erase_if(items, [&](engine::MenuItem* m) {
            return std::find(tried.begin(), tried.end(), point(centreOf(m))) != tried.end();
        });
        if (items.empty()) break;
        engine::MenuItem* item =
            items[static_cast<std::size_t>(random_.below(static_cast<int>(items.size())))];
        const Vec2 at = centreOf(item);
        tried.push_back(point(at));
        note("watchdog: tap " + item->getDescription() + " tag " + std::to_string(item->getTag()) + " at " +
             point(at));
        tap(at);
        game_.wait(1.5);
        if (!check("watchdog")) return false;
        if (signature() != before) return true;
    }
    // A board on screen: its piece dropped on every cell, lying and upright, in each of its four turns.
    for (int pass = 0; pass < 4; ++pass) {
        auto* layer = game_.driver().findFirst<JewelLayer>();
        if (!layer || !layer->getGame() || !shown(layer)) break;
        // The first pass uses the piece as it lies; each later one taps it first to turn it.
        if (pass > 0) {
            note("watchdog: tap the piece");
            tap(layer->convertToWorldSpace(layer->getWaitingJewelsPosition()));
            game_.wait(0.5);
            if (!check("watchdog")) return false;
            if (signature() != before) return true;
        }
        std::vector<int> cells(25);
        for (int c = 0; c < 25; ++c)
            cells[static_cast<std::size_t>(c)] = c;
        // Shuffles the cells from the end, swapping each with itself or one before it. The numbers
        // come from random_, so the order can be replayed from the seed.
        for (int c = 24; c > 0; --c)
            std::swap(cells[static_cast<std::size_t>(c)],
                      cells[static_cast<std::size_t>(random_.below(c + 1))]);
        for (int c : cells) {
            for (bool upright : {false, true}) {
                // Looked up again before each drop, because the check after the previous one may
                // have relaunched the game. If the board is gone, the break leaves only the inner
                // loop and the next cell looks again.
                layer = game_.driver().findFirst<JewelLayer>();
                if (!layer || !layer->getGame()) break;
                // Cells are numbered along rows of five: 13 gives x 3 and y 2.
                dropPiece(layer, c % 5, c / 5, upright);
                game_.wait(1.0);
                if (!check("watchdog")) return false;
                if (signature() != before) return true;
            }
        }
    }
    for (int i = 0; i < 10; ++i) {
        const Vec2 at = randomPoint();
        note("watchdog: tap " + point(at));
        tap(at);
        game_.wait(1.0);
        if (!check("watchdog")) return false;
        if (signature() != before) return true;
    }
    // Reached only when the key, the buttons, the drops and the random taps have all left the
    // signature as it was.
    changed = false;
    return true;
}

bool Monkey::step() {
    // The position in this list is the case number in the switch below, so both have to change
    // together.
    const int weights[] = {mix_.tapButton,
                           mix_.tapRandom,
                           mix_.drag,
                           mix_.boardMove,
                           mix_.longPress,
                           mix_.back,
                           mix_.backgroundForeground,
                           mix_.clockJump,
                           mix_.wait,
                           mix_.serverReply,
                           mix_.video,
                           mix_.strayReport};
    int total = 0;
    for (int w : weights)
        total += w;
    int pick = random_.below(total);
    int kind = 0;
    // Walks through the weights until the pick falls inside one. With weights 5, 3 and 2, a pick
    // of 6 leaves 1 after the first and stops at the second. A weight of 0 is never chosen, and
    // the sum has to be above 0.
    while (pick >= weights[kind])
        pick -= weights[kind++];
    switch (kind) {
    case 0:
        if (tapSomeButton()) break;
        [[fallthrough]];
    case 1: {
        const Vec2 at = randomPoint();
        note("tap " + point(at));
        tap(at);
        break;
    }
    // Stands before case 2 so that a board move without a board can fall through to the swipe.
    case 3:
        if (boardMove()) break;
        [[fallthrough]];
    case 2: {
        const Vec2 from = randomPoint(), to = randomPoint();
        const int moves = random_.between(1, 12);
        note("swipe " + point(from) + " to " + point(to) + " in " + std::to_string(moves) + " moves");
        drag(from, to, moves);
        break;
    }
    case 4: {
        const Vec2 at = randomPoint();
        const int frames = random_.between(20, 90);
        note("long press " + point(at) + " for " + std::to_string(frames) + " frames");
        game_.driver().touchDown(at);
        game_.frames(frames);
        game_.driver().touchUp(at);
        break;
    }
    case 5:
        note("back key");
        game_.driver().pressBack();
        break;
    case 6: {
        // Three in ten absences last from a minute to three days, the others at most 30 seconds.
        // The clock is moved between leaving and returning, so the game meets the whole gap when
        // it comes back.
        const double away = random_.chance(0.3) ? random_.uniform(60, 3 * 86400) : random_.uniform(0, 30);
        note("background for " + std::to_string(static_cast<int>(away)) + " s, then foreground");
        game_.background();
        game_.jumpClock(away);
        game_.foreground();
        break;
    }
    case 7: {
        const double jump =
            random_.chance(0.5) ? random_.between(1, 30) * 3600.0 : random_.between(1, 3) * 86400.0;
        note("clock jumps " + std::to_string(static_cast<int>(jump / 3600)) + " h");
        game_.jumpClock(jump);
        break;
    }
    case 8: {
        const double seconds = random_.uniform(0.2, 4);
        note("wait " + std::to_string(seconds) + " s");
        game_.wait(seconds);
        break;
    }
    case 9:
        if (!serverReply()) note("server time: nothing asked");
        break;
    case 10:
        // With no video on the screen this action only changes whether one is available; a showing
        // video gets its outcome instead.
        if (!game_.videoShowing()) {
            game_.setVideoReady(random_.chance(0.7));
            note(std::string("video ") + (game_.videoReady() ? "ready" : "not ready"));
        } else if (!deliverVideo()) {
            return false;
        }
        break;
    default:
        if (!strayReport()) {
            // Sorts out the two meanings of false: a recorded failure ends the run, a showing
            // video is only noted.
            if (!failure_.empty()) return false;
            note("stray report: a video is showing");
        }
        break;
    }
    if (!failure_.empty()) return false;
    game_.frames(kFramesPerStep);
    game_.host().clearRecord();
    ++stats_.steps;
    if (!check("step")) return false;
    // The step has been counted and checked by now, so the watchdog runs after each full group of
    // kWatchdogEvery steps.
    if (stats_.steps % kWatchdogEvery == 0) return watchdog();
    return true;
}

bool Monkey::run(long steps) {
    // Begins the ledger before the first action if the profile already exists; otherwise the first
    // absorb() that finds one does it.
    if (!check("start")) return false;
    for (long i = 0; i < steps; ++i)
        if (!step()) return false;
    // Runs once more whatever the number of steps, so a screen that got stuck after the last
    // regular watchdog is still found.
    return watchdog();
}

} // namespace monkeytest
