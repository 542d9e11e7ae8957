// A new player's first run through the desktop front end's own loop (DesktopGame, headless, fixed
// step): the splash, the consent, the how-to-play game played through, home, into a game and back, quit with
// the back key; then a second run in the same writable folder that finds what the first one kept. And the
// same first run with its game played to the end: pieces dragged onto the board until it is full, the
// game-over panel and its way home, then a next run that finds the game in the records and plays another.
// The taps, drags and keys are real input events, read by the runner as a window's would be.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopGame.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "guides/GuideGamesLayer.h"
#include "home/MainMenuLayer.h"
#include "home/dialogs/GDPRLayer.h"
#include "home/dialogs/UserNameLayer.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameUser.h"
#include "model/JewelData.h"
#include "play/AlertLayer.h"
#include "play/GameLayer.h"
#include "play/GameoverLayer.h"
#include "play/HomeSceneMaker.h"
#include "play/PauseLayer.h"
#include "play/board/JewelLayer.h"
#include "rewards/LuckySpinLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/engine/support/TempDir.h"
#include "tests/guides/support/GuideStage.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;

template <class T> T* findIn(Node* node) {
    if (!node) return nullptr;
    if (T* hit = dynamic_cast<T*>(node)) return hit;
    for (Node* child : node->getChildren())
        if (T* hit = findIn<T>(child)) return hit;
    return nullptr;
}

Node* findTagged(Node* node, int tag) {
    if (!node) return nullptr;
    for (Node* child : node->getChildren()) {
        if (child->getTag() == tag && dynamic_cast<engine::MenuItem*>(child)) return child;
        if (Node* hit = findTagged(child, tag)) return hit;
    }
    return nullptr;
}

template <class T> T* onStage() {
    return findIn<T>(Director::getInstance()->getRunningScene());
}

// World point to the frame's pixels (top-left origin), the inverse of what the runner reads.
Vec2 toPixels(Vec2 world) {
    engine::GLView* view = Director::getInstance()->getOpenGLView();
    const Vec2 origin = view->convertFromFramePixels(Vec2(0, 0));
    const Vec2 unit = view->convertFromFramePixels(Vec2(1, 1)) - origin;
    return Vec2((world.x - origin.x) / unit.x, (world.y - origin.y) / unit.y);
}

void pushMouse(Uint32 type, Vec2 pixel) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(std::lround(pixel.x));
    e.button.y = int(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

// A press and release on the middle of the node, as a mouse click in the window.
void click(Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 pixel = toPixels(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    pushMouse(SDL_MOUSEBUTTONDOWN, pixel);
    pushMouse(SDL_MOUSEBUTTONUP, pixel);
}

void pushEscape() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

// The foreground's server-time request (to endpoints that refuse at once here) has ended. The
// date kit is shared by the whole test run, and the runner's end drops replies not yet handled:
// a run quits only after it, so that no request outlives the run.
bool serverTimeSettled() {
    return !orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime();
}

void pushMotion(Vec2 pixel) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(std::lround(pixel.x));
    e.motion.y = int(std::lround(pixel.y));
    SDL_PushEvent(&e);
}

void clickAt(Vec2 world) {
    pushMouse(SDL_MOUSEBUTTONDOWN, toPixels(world));
    pushMouse(SDL_MOUSEBUTTONUP, toPixels(world));
}

// The how-to-play game when it stands at `stage`, else null.
GuideGamesLayer* guideAt(GuideTypes stage) {
    GuideGamesLayer* guide = onStage<GuideGamesLayer>();
    return guide && guide->getStage() == stage && guide->getBoard() ? guide : nullptr;
}

Vec2 waitingPiece(JewelLayer* board) {
    return guidestest::GuideStage::waitingWorld(board);
}

// A drag of a board's piece over three frames: pressed on the piece and lifted a little, carried
// until its first jewel stands over (x, y), let go there.
void pickUp(JewelLayer* board, Vec2& finger) {
    const Vec2 at = waitingPiece(board);
    pushMouse(SDL_MOUSEBUTTONDOWN, toPixels(at));
    finger = Vec2(at.x, at.y + 40);
    pushMotion(toPixels(finger));
}

void carryTo(JewelLayer* board, Vec2& finger, int x, int y, int jewels, bool upright) {
    const Vec2 centre = guidestest::GuideStage::pieceCentreFor(board, x, y, jewels, upright);
    finger = Vec2(centre.x, centre.y - board->getCurOffsetY());
    pushMotion(toPixels(finger));
}

bool pickUp(Vec2& finger) {
    GuideGamesLayer* guide = onStage<GuideGamesLayer>();
    if (!guide || !guide->getBoard()) return false;
    pickUp(guide->getBoard(), finger);
    return true;
}

bool carryTo(Vec2& finger, int x, int y, int jewels, bool upright) {
    GuideGamesLayer* guide = onStage<GuideGamesLayer>();
    if (!guide || !guide->getBoard()) return false;
    carryTo(guide->getBoard(), finger, x, y, jewels, upright);
    return true;
}

bool letGo(Vec2 finger) {
    pushMouse(SDL_MOUSEBUTTONUP, toPixels(finger));
    return true;
}

// A run of the front end driven by a script of steps: each is called once a frame until it
// answers true, then the next one takes over. A run that has not finished its script within the
// game-time limit is closed (and the test fails on the step it stood at).
class ScriptedRun {
  public:
    using Step = std::function<bool(double elapsed)>;

    ScriptedRun(const std::string& writable, std::vector<std::pair<std::string, Step>> steps)
        : steps_(std::move(steps)) {
        options_.headless = true;
        options_.frame = {540, 960};
        // Long enough for any script; the run ends on the game's own exit.
        options_.after = kLimit;
        options_.writableDir = writable;
        options_.assetsDir = std::string(BRILLAMOND_SOURCE_DIR) + "/assets";
        settings_.gdprCountry = true;
    }

    int run() {
        engine::ScopedInstall<&HomeSceneMaker::install> home{nullptr};
        DesktopGame game(options_, settings_);
        game.desktopHost().setLogger([this](const std::string& line) { log_ += line + "\n"; });
        game.setFrameHook([this](double elapsed) {
            if (next_ < steps_.size() && steps_[next_].second(elapsed)) ++next_;
        });
        const int status = game.run();
        DataSource::purgeSharedDataSource();
        return status;
    }
    // The game asked the host to end the application (not the time limit).
    bool exited() const { return log_.find("exit requested") != std::string::npos; }
    const std::string& hostLog() const { return log_; }
    // The step the script stood at when the run ended ("" when it went through).
    std::string unfinished() const { return next_ < steps_.size() ? steps_[next_].first : ""; }

  private:
    static constexpr double kLimit = 120;
    engine::DesktopOptions options_;
    host::DesktopHost::Settings settings_;
    std::vector<std::pair<std::string, Step>> steps_;
    std::size_t next_ = 0;
    std::string log_;
};

// Waits `seconds` of game time from the step's first call, then acts once.
ScriptedRun::Step after(double seconds, std::function<bool()> act) {
    auto since = std::make_shared<double>(-1);
    return [since, seconds, act = std::move(act)](double elapsed) {
        if (*since < 0) *since = elapsed;
        return elapsed - *since >= seconds && act();
    };
}

struct Kept {
    int gold = -1, level = -1, highScore = -1, records = -1;
    std::size_t jewels = 0, waiting = 0;
    int placed = -1;
    bool operator==(const Kept&) const = default;
};

Kept keptNow() {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    Kept k;
    k.gold = user->getGoldNumber();
    k.level = user->getCurrentLevel();
    k.highScore = user->getHighScore();
    k.records = user->getHistoryRecordArray() ? int(user->getHistoryRecordArray()->count()) : 0;
    if (GameData* game = user->getCurrentGame()) {
        k.jewels = game->getJewels() ? game->getJewels()->count() : 0;
        k.waiting = game->getWaitingJewels() ? game->getWaitingJewels()->count() : 0;
        k.placed = game->getPlacedCount();
    }
    return k;
}

using Steps = std::vector<std::pair<std::string, ScriptedRun::Step>>;

// What a first run saw on its way into its first game.
struct IntoTheFirstGame {
    Vec2 finger;
    int goldAfterTutorial = -1;
    GameData* game = nullptr;
};

// A new player's way into the first game: the consent opens by itself and is accepted, Play opens
// the how-to-play game, played as a person does (the 4 dropped between the two 4s, the 4-5 piece
// turned with a tap and dropped upright, Play on the end page), then the play scene with the
// current game.
Steps consentAndHowToPlayIntoAGame(IntoTheFirstGame& seen) {
    return {
        {"the consent opens by itself on the home screen",
         after(0,
               [] {
                   GDPRLayer* consent = onStage<GDPRLayer>();
                   return consent && consent->getTag() == MainMenuLayer::kGDPRTag;
               })},
        {"accept the consent", after(1.0,
                                     [] {
                                         GDPRLayer* consent = onStage<GDPRLayer>();
                                         Node* accept = findTagged(consent, GDPRLayer::kAcceptItemTag);
                                         if (accept) click(accept);
                                         return accept != nullptr;
                                     })},
        {"the consent closes", after(0, [] { return onStage<GDPRLayer>() == nullptr; })},
        {"press Play", after(0.5,
                             [] {
                                 MainMenuLayer* home = onStage<MainMenuLayer>();
                                 if (home) click(home->getPlayItem());
                                 return home != nullptr;
                             })},
        // The how-to-play game, played as a person does: drop the 4 between the two 4s, then
        // turn the 4-5 piece with a tap and drop it upright, then Play on the end page.
        {"the how-to-play game opens before the first game",
         after(0, [] { return guideAt(GuideTypePlayStage1) != nullptr; })},
        {"pick up the first piece", after(0.5, [&seen] { return pickUp(seen.finger); })},
        {"carry it between the 4s", after(0.4, [&seen] { return carryTo(seen.finger, 2, 3, 1, false); })},
        {"let go", after(0, [&seen] { return letGo(seen.finger); })},
        {"the second stage", after(0, [] { return guideAt(GuideTypePlayStage2) != nullptr; })},
        {"turn the piece with a tap", after(0.5,
                                            [] {
                                                GuideGamesLayer* guide = guideAt(GuideTypePlayStage2);
                                                if (guide) clickAt(waitingPiece(guide->getBoard()));
                                                return guide != nullptr;
                                            })},
        {"pick it up", after(0.5, [&seen] { return pickUp(seen.finger); })},
        {"carry it upright onto the 4", after(0.4, [&seen] { return carryTo(seen.finger, 2, 3, 2, true); })},
        {"let it go", after(0, [&seen] { return letGo(seen.finger); })},
        {"the end page, with the gift paid",
         after(0,
               [&seen] {
                   if (!guideAt(GuideTypePlayEnd)) return false;
                   seen.goldAfterTutorial = DataSource::sharedDataSource()->getGameUser()->getGoldNumber();
                   return true;
               })},
        {"Play on the end page", after(0.5,
                                       [] {
                                           GuideGamesLayer* guide = guideAt(GuideTypePlayEnd);
                                           if (!guide || !guide->getMenu() ||
                                               guide->getMenu()->getChildren().empty())
                                               return false;
                                           click(guide->getMenu()->getChildren().front());
                                           return true;
                                       })},
        {"the play scene gets the current game", after(0,
                                                       [&seen] {
                                                           GameLayer* play = onStage<GameLayer>();
                                                           if (!play ||
                                                               Director::getInstance()->getNextScene())
                                                               return false;
                                                           seen.game = play->getGame();
                                                           return true;
                                                       })},
    };
}

// The node and every parent visible, and its menu taking touches.
bool pressable(const engine::MenuItem* item) {
    for (const Node* n = item; n; n = n->getParent())
        if (!n->isVisible()) return false;
    const auto* menu = item ? dynamic_cast<const engine::Menu*>(item->getParent()) : nullptr;
    return item && item->isEnabled() && menu && menu->isEnabled();
}

// The node's box lies inside the window.
bool onScreen(const Node* node) {
    const engine::Size size = node->getContentSize();
    const Vec2 low = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 high = node->convertToWorldSpace(Vec2(size.width, size.height));
    const engine::Size win = Director::getInstance()->getWinSize();
    return size.width > 0 && size.height > 0 && low.x >= 0 && low.y >= 0 && high.x <= win.width &&
           high.y <= win.height;
}

// A whole game played with the mouse, one frame at a time: the waiting piece is dropped on the
// first free place in reading order from the bottom row (flat where the cell to its right is free,
// else upright, turned first by a tap), the board is left to settle, and the next piece follows,
// until the board is full and the game ends (the continue alert or the game-over panel is up). A
// drop the board refuses moves on to the next place.
class BoardPlayer {
  public:
    // One frame; true once the game has ended (or no place took the piece).
    bool frame(double now) {
        GameLayer* play = onStage<GameLayer>();
        if (!play || !play->getBoard() || !play->getGame() || Director::getInstance()->getNextScene())
            return false;
        if (play->getChildByTag(GameLayer::kAlertTag) || play->getChildByTag(GameLayer::kGameoverTag))
            return true;
        JewelLayer* board = play->getBoard();
        GameData* game = play->getGame();
        if (now < readyAt_) return false;
        switch (phase_) {
        case Phase::Choose: {
            if (board->getIsLock() || game->getIsGameOver()) return false;
            const std::vector<Place> places = freePlaces(game);
            if (places.empty()) return false;
            if (skip_ >= places.size()) {
                stuck_ = true;
                return true;
            }
            place_ = places[skip_];
            placedBefore_ = game->getPlacedCount();
            turns_ = 0;
            phase_ = Phase::Turn;
            return false;
        }
        case Phase::Turn:
            if (board->getIsLock()) return false;
            if (place_.upright != upright(game) && turns_ < 4) {
                clickAt(waitingPiece(board));
                ++turns_;
                readyAt_ = now + 0.3;
                return false;
            }
            pickUp(board, finger_);
            phase_ = Phase::Carry;
            readyAt_ = now + 0.4;
            return false;
        case Phase::Carry:
            carryTo(board, finger_, place_.x, place_.y, pieceSize(game), place_.upright);
            phase_ = Phase::Release;
            return false;
        case Phase::Release:
            letGo(finger_);
            phase_ = Phase::Settle;
            readyAt_ = now + 0.1;
            return false;
        case Phase::Settle:
            if (board->getIsLock() && !game->getIsGameOver()) return false;
            if (game->getPlacedCount() != placedBefore_) {
                ++moves_;
                skip_ = 0;
            } else {
                ++skip_;
            }
            phase_ = Phase::Choose;
            return false;
        }
        return false;
    }
    int moves() const { return moves_; }
    bool stuck() const { return stuck_; }

  private:
    enum class Phase { Choose, Turn, Carry, Release, Settle };
    struct Place {
        int x = 0, y = 0;
        bool upright = false;
    };
    static int pieceSize(GameData* game) { return int(game->getWaitingJewels()->count()); }
    // A two-jewel piece turned a quarter (or three quarters) reaches downwards.
    static bool upright(GameData* game) {
        return pieceSize(game) > 1 && std::lround(game->getCurTotalAngle() / 90) % 2 != 0;
    }
    static std::vector<Place> freePlaces(GameData* game) {
        auto isFree = [game](int x, int y) { return JewelData::isOnBoard(x, y) && !game->getJewel(x, y); };
        std::vector<Place> places;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                if (!isFree(x, y)) continue;
                if (pieceSize(game) < 2 || isFree(x + 1, y)) places.push_back({x, y, false});
                if (pieceSize(game) > 1 && isFree(x, y - 1)) places.push_back({x, y, true});
            }
        return places;
    }

    Phase phase_ = Phase::Choose;
    Place place_;
    Vec2 finger_;
    double readyAt_ = 0;
    int placedBefore_ = 0, turns_ = 0, moves_ = 0;
    std::size_t skip_ = 0;
    bool stuck_ = false;
};

TEST(FirstRun, ConsentHowToPlayAGameHomeQuitThenTheNextRunFindsItKept) {
    testsupport::TempDir dir;
    const std::string writable = dir / "writable/";
    IntoTheFirstGame seen;
    GameData*& playedGame = seen.game;
    const int& goldAfterTutorial = seen.goldAfterTutorial;
    Kept atExit;

    Steps steps = consentAndHowToPlayIntoAGame(seen);
    steps.insert(
        steps.end(),
        {
            // In the play scene the back key pauses; the pause dialog's home button goes home.
            {"pause with the back key", after(1.0,
                                              [] {
                                                  pushEscape();
                                                  return true;
                                              })},
            {"home from the pause dialog", after(0.8,
                                                 [] {
                                                     PauseLayer* pause = onStage<PauseLayer>();
                                                     if (!pause || !pause->getHomeButton()) return false;
                                                     click(pause->getHomeButton());
                                                     return true;
                                                 })},
            {"the home screen again",
             after(0, [] { return onStage<MainMenuLayer>() && !Director::getInstance()->getNextScene(); })},
            // Consent given and a video ready: on this second entry the lucky wheel opens by itself,
            // once in the run; the back key closes it.
            {"the lucky wheel opens by itself", after(0,
                                                      [] {
                                                          LuckySpinLayer* wheel = onStage<LuckySpinLayer>();
                                                          return wheel && wheel->getTag() ==
                                                                              MainMenuLayer::kLuckySpinTag;
                                                      })},
            {"close it with the back key", after(MainMenuLayer::kShowLockDuration + 0.2,
                                                 [] {
                                                     pushEscape();
                                                     return true;
                                                 })},
            {"the wheel closes", after(0, [] { return onStage<LuckySpinLayer>() == nullptr; })},
            {"quit with the back key after the show lock", after(MainMenuLayer::kShowLockDuration + 0.2,
                                                                 [&] {
                                                                     if (!serverTimeSettled()) return false;
                                                                     atExit = keptNow();
                                                                     pushEscape();
                                                                     return true;
                                                                 })},
        });
    ScriptedRun first(writable, std::move(steps));
    ASSERT_EQ(first.run(), 0);
    ASSERT_EQ(first.unfinished(), "");
    EXPECT_TRUE(first.exited()) << first.hostLog();
    ASSERT_TRUE(std::filesystem::exists(writable + DataSource::kUserDataFile));
    EXPECT_GE(atExit.placed, 0) << "a game was running at exit";
    EXPECT_EQ(goldAfterTutorial, GuideGamesLayer::kGift) << "the tutorial's gift";
    EXPECT_EQ(atExit.gold, GuideGamesLayer::kGift);

    Kept found;
    bool consented = false, tutored = false, firstLaunch = true, dialogOpened = true;
    ScriptedRun second(
        writable,
        {
            {"the home screen",
             after(0, [] { return onStage<MainMenuLayer>() && !Director::getInstance()->getNextScene(); })},
            {"read what was kept, quit", after(MainMenuLayer::kShowLockDuration + 0.2,
                                               [&] {
                                                   if (!serverTimeSettled()) return false;
                                                   DataSource* source = DataSource::sharedDataSource();
                                                   found = keptNow();
                                                   consented =
                                                       source->getGameUser()->getDidPrivacyPolicyAccept();
                                                   tutored = source->getGameUser()->getDidGuidePalyGame();
                                                   firstLaunch = source->getAppInfo()->getIsFirstLaunch();
                                                   dialogOpened =
                                                       onStage<GDPRLayer>() || onStage<GuideGamesLayer>();
                                                   pushEscape();
                                                   return true;
                                               })},
        });
    ASSERT_EQ(second.run(), 0);
    ASSERT_EQ(second.unfinished(), "");
    EXPECT_TRUE(second.exited()) << second.hostLog();
    EXPECT_NE(playedGame, nullptr);
    EXPECT_TRUE(found == atExit) << "gold " << found.gold << "/" << atExit.gold << ", level " << found.level
                                 << "/" << atExit.level << ", high score " << found.highScore << "/"
                                 << atExit.highScore << ", records " << found.records << "/" << atExit.records
                                 << ", game jewels " << found.jewels << "/" << atExit.jewels << " waiting "
                                 << found.waiting << "/" << atExit.waiting << " placed " << found.placed
                                 << "/" << atExit.placed;
    EXPECT_TRUE(consented);
    EXPECT_TRUE(tutored);
    EXPECT_FALSE(firstLaunch);
    EXPECT_FALSE(dialogOpened) << "the second run asks for neither the consent nor the tutorial";
}

// What a whole game showed on its way to the game-over panel and home.
struct WholeGame {
    BoardPlayer player;
    int goldBeforeGame = -1, goldAtPanel = -1, rewardGold = -1, goldBeforeBox = -1, goldAfterBox = -1;
    int score = -1, jewelsAtEnd = -1;
    bool alertDeclined = false, panelOnScreen = false, nameEntryClosed = false;
    int boxGold() const { return goldBeforeBox >= 0 ? goldAfterBox - goldBeforeBox : 0; }
};

GameUser* profile() {
    return DataSource::sharedDataSource()->getGameUser();
}

// A game in the play scene played to its end with the mouse: the board fills, the continue alert
// (when one comes) is declined with the back key, the game-over panel pays its reward and shows on
// screen, its dialogs (the bonus box of a level gained, the name entry of a new record) are
// answered with the mouse, its home button goes home, and the lucky wheel that opens by itself on
// that entry (consent given, a video ready) is closed with the back key.
Steps wholeGameToThePanelAndHome(WholeGame& seen) {
    return {
        {"the board takes touches", after(0.5,
                                          [&seen] {
                                              GameLayer* play = onStage<GameLayer>();
                                              if (!play || Director::getInstance()->getNextScene() ||
                                                  play->getBoard()->getIsLock())
                                                  return false;
                                              seen.goldBeforeGame = profile()->getGoldNumber();
                                              return true;
                                          })},
        {"fill the board until the game ends", [&seen](double now) { return seen.player.frame(now); }},
        {"decline the continue alert, when it comes",
         after(0,
               [&seen] {
                   GameLayer* play = onStage<GameLayer>();
                   if (!play || seen.player.stuck()) return false;
                   if (play->getChildByTag(GameLayer::kGameoverTag)) return true;
                   auto* alert = engine::objectCast<AlertLayer>(play->getChildByTag(GameLayer::kAlertTag));
                   if (!alert || alert->getIsShowing() || alert->getIsLock()) return false;
                   pushEscape();
                   seen.alertDeclined = true;
                   return true;
               })},
        {"the game-over panel, its reward paid",
         after(0,
               [&seen] {
                   GameLayer* play = onStage<GameLayer>();
                   auto* panel =
                       play ? engine::objectCast<GameoverLayer>(play->getChildByTag(GameLayer::kGameoverTag))
                            : nullptr;
                   if (!panel) return false;
                   seen.goldAtPanel = profile()->getGoldNumber();
                   seen.rewardGold = panel->getRewardGold();
                   seen.score = play->getGame()->getScore();
                   seen.jewelsAtEnd = int(play->getGame()->getJewels()->count());
                   return true;
               })},
        {"answer the panel's dialogs",
         [&seen](double) {
             GameoverLayer* panel = onStage<GameoverLayer>();
             if (!panel) return false;
             if (auto* box = engine::objectCast<MysteryBoxLayer>(
                     panel->getChildByTag(GameoverLayer::kMysteryBoxTag))) {
                 if (seen.goldBeforeBox < 0) seen.goldBeforeBox = profile()->getGoldNumber();
                 if (box->getClaimItem() && pressable(box->getClaimItem()))
                     click(box->getClaimItem());
                 else if (box->getOpenItem() && pressable(box->getOpenItem()))
                     click(box->getOpenItem());
                 return false;
             }
             if (seen.goldBeforeBox >= 0 && seen.goldAfterBox < 0)
                 seen.goldAfterBox = profile()->getGoldNumber();
             if (auto* entry =
                     engine::objectCast<UserNameLayer>(panel->getChildByTag(GameoverLayer::kUserNameTag))) {
                 if (!seen.nameEntryClosed && !entry->getIsShowing() && entry->getCloseButton() &&
                     pressable(entry->getCloseButton())) {
                     click(entry->getCloseButton());
                     seen.nameEntryClosed = true;
                 }
                 return false;
             }
             return !panel->getDidCheckUILayer();
         }},
        {"the panel on screen, home pressed", after(0.5,
                                                    [&seen] {
                                                        GameoverLayer* panel = onStage<GameoverLayer>();
                                                        if (!panel || panel->getIsShowing() ||
                                                            panel->getIsLock() || !panel->getBackButton() ||
                                                            !pressable(panel->getBackButton()))
                                                            return false;
                                                        seen.panelOnScreen = panel->getPanel() &&
                                                                             onScreen(panel->getPanel()) &&
                                                                             onScreen(panel->getBackButton());
                                                        click(panel->getBackButton());
                                                        return true;
                                                    })},
        {"the home screen again",
         after(0, [] { return onStage<MainMenuLayer>() && !Director::getInstance()->getNextScene(); })},
        {"the lucky wheel opens by itself", after(0,
                                                  [] {
                                                      LuckySpinLayer* wheel = onStage<LuckySpinLayer>();
                                                      return wheel &&
                                                             wheel->getTag() == MainMenuLayer::kLuckySpinTag;
                                                  })},
        {"close it with the back key", after(MainMenuLayer::kShowLockDuration + 0.2,
                                             [] {
                                                 pushEscape();
                                                 return true;
                                             })},
        {"the wheel closes", after(0, [] { return onStage<LuckySpinLayer>() == nullptr; })},
    };
}

// What every whole game must have shown.
void expectAWholeGame(const WholeGame& game, const std::string& which) {
    SCOPED_TRACE(which);
    EXPECT_FALSE(game.player.stuck()) << game.player.moves() << " pieces placed";
    EXPECT_EQ(game.jewelsAtEnd, 25) << "the game ended on a full board";
    EXPECT_GE(game.player.moves(), 13) << "at most two jewels a piece";
    EXPECT_GT(game.score, 0);
    EXPECT_TRUE(game.panelOnScreen);
    EXPECT_GE(game.rewardGold, 20) << "the panel pays at least 20";
    EXPECT_EQ(game.goldAtPanel, game.goldBeforeGame + game.rewardGold);
    if (game.goldBeforeBox >= 0) {
        EXPECT_GT(game.goldAfterBox, game.goldBeforeBox) << "the bonus box paid";
    }
}

// The first game after the how-to-play game played to its end with the mouse (it ends with no
// continue alert); the next run finds it in the records, the high score its score, the gold the panel
// paid, and no game to go on with: Play starts a new one, which is played to its end too, the
// continue alert declined this time, and goes into the records beside the first.
TEST(FirstRun, AWholeGameToTheGameOverPanelThenTheNextRunFindsItInTheRecords) {
    testsupport::TempDir dir;
    const std::string writable = dir / "writable/";
    // The same pieces every run.
    orvantis::OVRandomHelper::seedForTesting(28);
    IntoTheFirstGame seen;
    WholeGame firstGame, secondGame;
    Kept atExit;

    Steps steps = consentAndHowToPlayIntoAGame(seen);
    for (auto& step : wholeGameToThePanelAndHome(firstGame))
        steps.push_back(std::move(step));
    steps.push_back({"quit with the back key", after(MainMenuLayer::kShowLockDuration + 0.2, [&] {
                         if (!serverTimeSettled()) return false;
                         atExit = keptNow();
                         pushEscape();
                         return true;
                     })});
    ScriptedRun first(writable, std::move(steps));
    ASSERT_EQ(first.run(), 0);
    ASSERT_EQ(first.unfinished(), "") << firstGame.player.moves() << " pieces placed";
    EXPECT_TRUE(first.exited()) << first.hostLog();
    expectAWholeGame(firstGame, "the first game");
    EXPECT_FALSE(firstGame.alertDeclined) << "the very first game ends with no continue alert";
    EXPECT_TRUE(firstGame.nameEntryClosed) << "the first score is a new record";
    EXPECT_EQ(firstGame.goldBeforeGame, GuideGamesLayer::kGift);
    EXPECT_EQ(atExit.gold, firstGame.goldAtPanel + firstGame.boxGold());
    EXPECT_EQ(atExit.highScore, firstGame.score);
    EXPECT_EQ(atExit.records, 1);

    Kept found;
    int recordScore = -1, newGameJewels = -1;
    bool keptAGame = false, keptGameOver = false;
    std::vector<int> recordScores;
    Steps again = {
        {"the home screen",
         after(0, [] { return onStage<MainMenuLayer>() && !Director::getInstance()->getNextScene(); })},
        {"read what was kept, press Play",
         after(MainMenuLayer::kShowLockDuration + 0.2,
               [&] {
                   MainMenuLayer* home = onStage<MainMenuLayer>();
                   if (!home || !serverTimeSettled()) return false;
                   found = keptNow();
                   GameData* kept = profile()->getCurrentGame();
                   keptAGame = kept != nullptr;
                   keptGameOver = kept && kept->getIsGameOver();
                   if (found.records > 0)
                       if (auto* record = engine::objectCast<GameData>(
                               profile()->getHistoryRecordArray()->objectAtIndex(0)))
                           recordScore = record->getScore();
                   click(home->getPlayItem());
                   return true;
               })},
        {"a new game in the play scene", after(0,
                                               [&] {
                                                   GameLayer* play = onStage<GameLayer>();
                                                   if (!play || Director::getInstance()->getNextScene())
                                                       return false;
                                                   newGameJewels = int(play->getGame()->getJewels()->count());
                                                   return true;
                                               })},
    };
    for (auto& step : wholeGameToThePanelAndHome(secondGame))
        again.push_back(std::move(step));
    again.push_back({"quit with the back key", after(MainMenuLayer::kShowLockDuration + 0.2, [&] {
                         if (!serverTimeSettled()) return false;
                         atExit = keptNow();
                         for (engine::EngineObject* object : *profile()->getHistoryRecordArray())
                             if (auto* record = engine::objectCast<GameData>(object))
                                 recordScores.push_back(record->getScore());
                         pushEscape();
                         return true;
                     })});
    ScriptedRun second(writable, std::move(again));
    ASSERT_EQ(second.run(), 0);
    ASSERT_EQ(second.unfinished(), "") << secondGame.player.moves() << " pieces placed";
    EXPECT_TRUE(second.exited()) << second.hostLog();
    EXPECT_EQ(found.gold, firstGame.goldAtPanel + firstGame.boxGold()) << "the gold the panel paid";
    EXPECT_EQ(found.records, 1);
    EXPECT_EQ(recordScore, firstGame.score) << "the finished game is the record";
    EXPECT_EQ(found.highScore, firstGame.score);
    EXPECT_TRUE(!keptAGame || (keptGameOver && found.jewels == 25u)) << "no game to go on with";
    EXPECT_EQ(newGameJewels, 0) << "Play starts a new game";

    expectAWholeGame(secondGame, "the second game");
    EXPECT_TRUE(secondGame.alertDeclined) << "from the second game on the full board offers to go on";
    EXPECT_EQ(secondGame.goldBeforeGame, found.gold);
    EXPECT_EQ(atExit.gold, secondGame.goldAtPanel + secondGame.boxGold());
    EXPECT_EQ(atExit.highScore, std::max(firstGame.score, secondGame.score));
    std::vector<int> expected = {firstGame.score, secondGame.score};
    std::sort(expected.rbegin(), expected.rend());
    EXPECT_EQ(recordScores, expected) << "both games in the records, the best first";
}

} // namespace
