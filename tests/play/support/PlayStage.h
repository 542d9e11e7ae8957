#pragma once
// The stage the play scene's tests stand on: the dialog stage (home frame unless told otherwise)
// with the play scene running as the director's scene, a test host that answers the video
// questions (a video ready and starting, unless a test says otherwise), the video reports fired
// through the natives as the app sends them, the recording analytics sink, English, a device clock
// the test moves, a home scene installed for the roads home, the digit frames of the scene's labels,
// the finger moves of a player (drop the waiting piece on a cell, turn it, tap a node), the gold
// ledger of the analytics and an off-screen screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/bridge/OVJniNativeMethods.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "model/GameUser.h"
#include "model/JewelData.h"
#include "play/AlertLayer.h"
#include "play/GameLayer.h"
#include "play/GameoverLayer.h"
#include "play/HomeSceneMaker.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/kit/interface/support/StageScreenshot.h"
#include "tests/play/board/support/ScriptedGame.h"

namespace playtest {

// The scene the roads home lead to in these tests.
class HomeDouble : public engine::Layer {
  public:
    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        if (scene) scene->addChild(engine::createDefault<HomeDouble>());
        return scene;
    }
    std::string getDescription() const override { return "HomeDouble"; }
};

// One jewel of a scripted board.
using Jewel = Cell;

// A board of `count` jewels, row by row from the bottom, in values that never form a group of three
// (1 2 / 3 4 in a 2 x 2 pattern); `largest` of them (the first ones) are largest jewels.
inline std::vector<Jewel> filledBoard(int count, int largest = 0) {
    std::vector<Jewel> out;
    for (int i = 0; i < count; ++i) {
        const int x = i % 5, y = i / 5;
        JewelsValue v = static_cast<JewelsValue>(1 + (x % 2) + 2 * (y % 2));
        if (i < largest) v = i % 2 ? JewelsValue5 : JewelsValueMax;
        out.push_back({x, y, v});
    }
    return out;
}

class PlayStage {
  public:
    explicit PlayStage(engine::Size frame = interfacetest::kHomeFrame, int fps = 60)
        : clock_([this](long long& sec, long& usec) {
              sec = static_cast<long long>(now_);
              usec = static_cast<long>((now_ - static_cast<double>(sec)) * 1e6);
              return true;
          }),
          stage_(frame, fps) {
        orvantis::OVJniNativeMethods::registerNatives();
        orvantis::OVAdController::resetForTesting();
        orvantis::OVRandomHelper::seedForTesting(24);
        savedLanguage_ = orvantis::OVLanguageHelper::getCurrentLanguage();
        orvantis::OVLanguageHelper::setCurrentLanguage(orvantis::kOVLanguageEnglish);
        host_.define("isVideoAdAvailable", "()Z", host::HostValue::ofBool(true));
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        host_.define("prepareVideoAds", "()V");
        host_.define("openRateUrl", "()V");
        addDigitFrames();
        // The profile first: it hears the server time from its creation on.
        user();
    }
    ~PlayStage() {
        // The scene's music stays with the process's sound otherwise.
        if (GameSound* sound = GameSound::sharedGameSound()) sound->stopBackground();
        orvantis::OVLanguageHelper::setCurrentLanguage(savedLanguage_);
        orvantis::OVRandomHelper::clearScriptedValues();
        orvantis::OVAdController::resetForTesting();
    }
    PlayStage(const PlayStage&) = delete;
    PlayStage& operator=(const PlayStage&) = delete;

    interfacetest::DialogStage& stage() { return stage_; }
    engine::SceneDriver& driver() { return stage_.driver(); }
    host::TestHost& host() { return host_; }
    static GameUser* user() { return DataSource::sharedDataSource()->getGameUser(); }

    // A profile that has finished `games` games (the continue alert and the gift box from 1 on).
    static void finishedGames(int games) {
        GameUser* u = user();
        u->addPlayGameCountForProp(games);
        u->setPlayGameCount(games);
        u->setIsFirstPalyGame(games == 0);
        u->setDidGuidePalyGame(true);
    }

    // The play scene of the game as the running scene (the game becomes the player's current game),
    // stepped until its board has been shown.
    GameLayer* start(GameData* game, double settle = 1.0) {
        user()->setCurrentGame(game);
        goldAtStart_ = user()->getGoldNumber();
        analytics_.records.clear();
        driver().runScene(GameLayer::sceneWithGame(game));
        driver().step(0);
        if (settle > 0) run(settle);
        return layer();
    }
    // The running scene's play layer (null once the scene has left for home).
    GameLayer* layer() { return driver().findFirst<GameLayer>(); }
    bool atHome() { return driver().findFirst<HomeDouble>() != nullptr; }

    // The scene's dialog under a tag, when it is one of T.
    template <class T> T* child(int tag) {
        GameLayer* l = layer();
        return l ? engine::objectCast<T>(l->getChildByTag(tag)) : nullptr;
    }
    AlertLayer* alert() { return child<AlertLayer>(GameLayer::kAlertTag); }
    GameoverLayer* panel() { return child<GameoverLayer>(GameLayer::kGameoverTag); }

    // Frames at the stage's rate for that long.
    void run(double seconds) { stage_.advance(seconds); }
    // Frames until the condition holds (at most `seconds`); whether it does.
    bool waitUntil(const std::function<bool()>& condition, double seconds = 20) {
        const int limit = static_cast<int>(seconds * driver().getFrameRate());
        for (int i = 0; i < limit && !condition(); ++i)
            frame();
        return condition();
    }
    void frame(int n = 1) { stage_.step(n); }
    // The device clock.
    void passTime(double seconds) { now_ += seconds; }

    // ---- a player's fingers ----
    engine::Vec2 waitingWorld() {
        JewelLayer* board = layer()->getBoard();
        return board->convertToWorldSpace(board->getWaitingJewelsPosition());
    }
    // Picks the waiting piece up, drags it so that its first jewel lies on (x, y) (a two-jewel piece
    // reaching right, or down when upright) and lets go. True when the board took the drop.
    bool drop(int x, int y, bool upright = false) {
        JewelLayer* board = layer()->getBoard();
        const int jewels = static_cast<int>(layer()->getGame()->getWaitingJewels()->count());
        engine::Vec2 centre = board->getWorldPosistion(x, y);
        const float tile = board->getGameTileSize();
        if (jewels > 1)
            centre = upright ? engine::Vec2(centre.x, centre.y - tile / 2)
                             : engine::Vec2(centre.x + tile / 2, centre.y);
        const engine::Vec2 from = waitingWorld();
        const int placedBefore = layer()->getGame()->getPlacedCount();
        driver().touchDown(from);
        driver().touchMove({from.x, from.y + 40});
        run(0.4);
        const engine::Vec2 finger(centre.x, centre.y - board->getCurOffsetY());
        driver().touchMove(finger);
        driver().touchUp(finger);
        return layer()->getGame()->getPlacedCount() != placedBefore || layer()->getGame()->getIsGuiding();
    }
    // Drags the waiting piece over a world point and lets go there (the bin, for instance).
    void dragPieceTo(engine::Vec2 world) {
        const engine::Vec2 from = waitingWorld();
        driver().touchDown(from);
        driver().touchMove({from.x, from.y + 40});
        run(0.4);
        driver().touchMove({world.x, world.y - layer()->getBoard()->getCurOffsetY()});
        frame();
        driver().touchMove(world);
        frame();
        driver().touchUp(world);
    }
    void turnPiece() {
        driver().tap(waitingWorld());
        run(0.3);
    }
    void tap(const engine::Node* node) { stage_.tap(node); }
    void tap(engine::Vec2 world) { driver().tap(world); }
    void tapCell(int x, int y) { driver().tap(layer()->getBoard()->getWorldPosistion(x, y)); }
    void pressBack() { driver().pressBack(); }
    // Drops waiting pieces on the first cells that take them until the board is full (the board
    // reports it: the alert or the end of the game follows); false when a drop is refused or the
    // board never settles.
    bool playUntilFull(int maxMoves = 60) {
        for (int move = 0; move < maxMoves; ++move) {
            if (!waitForBoard()) return layer() && layer()->getGame()->getIsGameOver();
            GameData* game = layer()->getGame();
            if (game->checkGameOver()) return true;
            const int n = static_cast<int>(game->getWaitingJewels()->count());
            auto isFree = [&](int x, int y) { return JewelData::isOnBoard(x, y) && !game->getJewel(x, y); };
            bool dropped = false;
            for (int y = 0; y < 5 && !dropped; ++y) {
                for (int x = 0; x < 5 && !dropped; ++x) {
                    if (!isFree(x, y)) continue;
                    if (n < 2) {
                        dropped = drop(x, y);
                    } else if (isFree(x + 1, y)) {
                        dropped = drop(x, y);
                    } else if (isFree(x, y - 1)) {
                        turnPiece();
                        dropped = drop(x, y, true);
                    }
                }
            }
            if (!dropped) return false;
            run(0.1);
            if (game->getIsGameOver()) return true;
        }
        return false;
    }

    // Waits (at most `seconds`) until the board takes touches again.
    bool waitForBoard(double seconds = 10) {
        const int limit = static_cast<int>(seconds * driver().getFrameRate());
        for (int i = 0; i < limit && layer() && layer()->getBoard()->getIsLock(); ++i)
            frame();
        return layer() && !layer()->getBoard()->getIsLock();
    }

    // ---- videos, as the app reports them ----
    void setVideoReady(bool ready) {
        host_.answer("isVideoAdAvailable", "()Z", host::HostValue::ofBool(ready));
    }
    void setVideoStarts(bool starts) { host_.answer("showVideoAd", "()Z", host::HostValue::ofBool(starts)); }
    void videoShown() { host_.fireHelperNative("videoAdsDidShow", {host::HostValue::ofInt(5)}); }
    void videoCompleted() { host_.fireHelperNative("videoAdsCompleted", {host::HostValue::ofInt(5)}); }
    void videoDismissed() { host_.fireHelperNative("videoAdsDidDismiss", {host::HostValue::ofInt(5)}); }
    void videoCached() { host_.fireHelperNative("videoAdsDidCache", {host::HostValue::ofInt(5)}); }
    // A video from start to end: shown, completed, closed.
    void watchVideo() {
        videoShown();
        videoCompleted();
        videoDismissed();
    }
    int videosStarted() const { return static_cast<int>(host_.callsOf("showVideoAd").size()); }

    // ---- analytics ----
    // The gold changes reported since the scene started, as "reason amount".
    std::vector<std::string> goldExpends() const {
        std::vector<std::string> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "goldExpendEvent" && r.args.size() == 2)
                out.push_back(r.args[0] + " " + r.args[1]);
        return out;
    }
    // Gold now, less the gold at the start plus every reported change: 0 when nothing was lost or
    // paid twice.
    ::testing::AssertionResult goldLedgerHolds() const {
        long long reported = 0;
        for (const auto& r : analytics_.records)
            if (r.operation == "goldExpendEvent" && r.args.size() == 2)
                reported += std::atoll(r.args[1].c_str());
        const long long now = user()->getGoldNumber();
        if (now == goldAtStart_ + reported) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "gold " << now << " but " << goldAtStart_
                                             << " at the start and " << reported << " reported";
    }
    // The events called `name` since the scene started, as "{key: value}".
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "event" && r.args.size() == 2 && r.args[0] == name) out.push_back(r.args[1]);
        return out;
    }
    void clearAnalytics() { analytics_.records.clear(); }
    void resetGoldLedger() {
        goldAtStart_ = user()->getGoldNumber();
        analytics_.records.clear();
    }

    // Effect files played since the last clear ("Sound/getScore.wav" and the like).
    std::vector<std::string> effects() const { return stage_.effectsPlayed(); }
    void clearSounds() { stage_.clearSounds(); }

    // Saves the frame as a PNG into interfacetest::shotsFolder() (builds without the desktop
    // back end save nothing).
    void screenshot(const std::string& name) {
        interfacetest::saveStageScreenshot(stage_, name, engine::Color4B(0, 0, 0, 255));
    }

  private:
    void addDigitFrames() {
        struct Digits {
            const char* prefix;
            const char* chars;
            int w, h;
        };
        const Digits sets[] = {
            {"GameLayer/number/scoreSM", "0123456789A", 20, 28},
            {"GameLayer/number/score", "0123456789-", 22, 30},
            {"comboNumber/combo", "0123456789X", 24, 32},
            {"goldNumer/gold", "0123456789", 16, 22},
            {"recycledPrice/recyPrice", "0123456789", 9, 12},
            {"GameoverLayer/number/S", "0123456789", 30, 42},
            {"GameoverLayer/number/B", "0123456789", 14, 20},
            {"GameoverLayer/reward", "0123456789", 14, 20},
            {"MainMenuNum/gold", "0123456789", 14, 20},
            {"MainMenuNum/score", "0123456789", 14, 20},
            {"LevelProgress/Level/", "0123456789L", 12, 16},
        };
        for (const Digits& d : sets)
            for (const char* c = d.chars; *c; ++c)
                stage_.addFrame(std::string(d.prefix) + *c + ".png", d.w, d.h);
    }

    double now_ = 1714521600 + 12 * 3600; // 2024-05-01 12:00 UTC
    engine::ScopedInstall<&engine::Clock::installSource> clock_;
    interfacetest::DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scopedHost_{&host_};
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> sink_{&analytics_};
    engine::ScopedInstall<&HomeSceneMaker::install> home_{[] { return HomeDouble::scene(); }};
    orvantis::OVLanguageType savedLanguage_ = orvantis::kOVLanguageEnglish;
    long long goldAtStart_ = 0;
};

} // namespace playtest
