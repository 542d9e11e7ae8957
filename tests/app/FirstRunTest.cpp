// A new player's first run through the desktop front end's own loop (DesktopGame, headless, fixed
// step): the splash, the consent, the how-to-play game played through, home, into a game and back, quit with
// the back key; then a second run in the same writable folder that finds what the first one kept. The taps
// and keys are real input events, read by the runner as a window's would be.
#include <gtest/gtest.h>

#include <SDL.h>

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
#include "engine/input/MenuItem.h"
#include "engine/scene/Scene.h"
#include "guides/GuideGamesLayer.h"
#include "home/MainMenuLayer.h"
#include "home/dialogs/GDPRLayer.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "model/AppInfo.h"
#include "model/DataSource.h"
#include "play/GameLayer.h"
#include "play/HomeSceneMaker.h"
#include "play/PauseLayer.h"
#include "play/board/JewelLayer.h"
#include "rewards/LuckySpinLayer.h"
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

// A drag of the how-to-play board's piece over three frames: pressed on the piece and lifted a
// little, carried until its first jewel stands over (x, y), let go there.
bool pickUp(Vec2& finger) {
    GuideGamesLayer* guide = onStage<GuideGamesLayer>();
    if (!guide || !guide->getBoard()) return false;
    const Vec2 at = waitingPiece(guide->getBoard());
    pushMouse(SDL_MOUSEBUTTONDOWN, toPixels(at));
    finger = Vec2(at.x, at.y + 40);
    pushMotion(toPixels(finger));
    return true;
}

bool carryTo(Vec2& finger, int x, int y, int jewels, bool upright) {
    GuideGamesLayer* guide = onStage<GuideGamesLayer>();
    if (!guide || !guide->getBoard()) return false;
    JewelLayer* board = guide->getBoard();
    const Vec2 centre = guidestest::GuideStage::pieceCentreFor(board, x, y, jewels, upright);
    finger = Vec2(centre.x, centre.y - board->getCurOffsetY());
    pushMotion(toPixels(finger));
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

TEST(FirstRun, ConsentHowToPlayAGameHomeQuitThenTheNextRunFindsItKept) {
    testsupport::TempDir dir;
    const std::string writable = dir / "writable/";
    GameData* playedGame = nullptr;
    Kept atExit;
    Vec2 finger;
    int goldAfterTutorial = -1;

    ScriptedRun first(
        writable,
        {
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
            {"pick up the first piece", after(0.5, [&] { return pickUp(finger); })},
            {"carry it between the 4s", after(0.4, [&] { return carryTo(finger, 2, 3, 1, false); })},
            {"let go", after(0, [&] { return letGo(finger); })},
            {"the second stage", after(0, [] { return guideAt(GuideTypePlayStage2) != nullptr; })},
            {"turn the piece with a tap", after(0.5,
                                                [] {
                                                    GuideGamesLayer* guide = guideAt(GuideTypePlayStage2);
                                                    if (guide) clickAt(waitingPiece(guide->getBoard()));
                                                    return guide != nullptr;
                                                })},
            {"pick it up", after(0.5, [&] { return pickUp(finger); })},
            {"carry it upright onto the 4", after(0.4, [&] { return carryTo(finger, 2, 3, 2, true); })},
            {"let it go", after(0, [&] { return letGo(finger); })},
            {"the end page, with the gift paid",
             after(0,
                   [&] {
                       if (!guideAt(GuideTypePlayEnd)) return false;
                       goldAfterTutorial = DataSource::sharedDataSource()->getGameUser()->getGoldNumber();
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
                                                           [&] {
                                                               GameLayer* play = onStage<GameLayer>();
                                                               if (!play ||
                                                                   Director::getInstance()->getNextScene())
                                                                   return false;
                                                               playedGame = play->getGame();
                                                               return true;
                                                           })},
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

} // namespace
