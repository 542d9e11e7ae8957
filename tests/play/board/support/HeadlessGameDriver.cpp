/*
 * Runs the turn loop of a simulated game and the small host that listens to the board. The loop
 * never asks the board whether a move worked: it sends touches, steps frames and reads the host's
 * counters, which the board's reports change. Random draws come from one seed, and time is counted
 * in frames. Failed checks are gathered as text, and the loop stops early only when a further move
 * would make no sense.
 */
#include "tests/play/board/support/HeadlessGameDriver.h"

#include <ctime>
#include <random>

#include "engine/base/EngineString.h"
#include "kit/foundation/OVRandomHelper.h"
#include "model/GameData.h"
#include "play/board/JewelLayer.h"
#include "tests/play/board/support/RecordingJewelLayerDelegate.h"

namespace playtest {

namespace {

// The least a host does: count placements, keep the score, note the full board; and log
// every report.
class BareHost : public RecordingJewelLayerDelegate {
  public:
    explicit BareHost(GameData* game) : game_(game) {}

    // The host, not the board, raises the record's placement count here; play() compares that
    // count with its own moves. Calling the base first keeps the report in the log.
    void jewelLayerDidFixJewelsPosition() override {
        RecordingJewelLayerDelegate::jewelLayerDidFixJewelsPosition();
        ++fixes;
        game_->addPlacedCount(1);
    }
    void jewelLayerDidEliminateJewels(EliminatedAttrbute a) override {
        RecordingJewelLayerDelegate::jewelLayerDidEliminateJewels(a);
        ++results;
        explosions += a.explosionCount;
        score += a.score;
        game_->addScore(a.score);
    }
    void jewelLayerGameover() override {
        RecordingJewelLayerDelegate::jewelLayerGameover();
        over = true;
    }
    void jewelLayerTouchBegan(engine::Point p) override {
        RecordingJewelLayerDelegate::jewelLayerTouchBegan(p);
        ++touches;
    }

    int fixes = 0;
    int results = 0;
    int explosions = 0;
    int score = 0;
    int touches = 0;
    // Stays true once set; it ends both the wait for the unlock and the turn loop.
    bool over = false;

  private:
    GameData* game_;
};

// The cell of the piece's first jewel. A second jewel lies at x + 1 when flat and at y - 1 when
// upright, so {2, 3, true} covers 2_3 and 2_2.
struct Place {
    int x, y;
    bool upright;
};

std::string boardText(GameData* game) {
    std::string out;
    // Rows run from y = 4 down because y grows upwards. A top row with a 3 at x = 0 and a 1 at x =
    // 2 reads "3 . 1 . .".
    for (int y = 4; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) {
            JewelData* j = game->getJewel(x, y);
            out += x ? " " : "";
            out += j ? std::to_string(j->getValue()) : ".";
        }
        out += "\n";
    }
    return out;
}

} // namespace

HeadlessGameDriver::Result HeadlessGameDriver::play(unsigned seed, int maxMoves) {
    Result r;
    const std::clock_t cpuStart = std::clock();
    orvantis::OVRandomHelper::seedForTesting(seed);
    // A generator of its own, so choosing places uses up none of the helper's draws.
    std::mt19937 choices(seed);

    engine::Ref<GameData> game(GameData::create());
    BareHost host(game.get());
    engine::Ref<JewelLayer> layer(JewelLayer::createWithData(game.get()));
    if (!game || !layer) {
        r.failures.push_back("set-up failed");
        return r;
    }
    layer->setDelegate(&host);
    scene_->addChild(layer.get());
    layer->showJewels();
    layer->showWaitingJewels();

    const float dt = driver_.frameTime();
    double seconds = 0;
    host.setClock(&seconds);
    auto frame = [&] {
        driver_.step(dt);
        ++r.frames;
        // Derived from the frame count, so rounding errors don't pile up. It changes after the
        // step, so a report made inside the third frame at 60 frames a second is stamped 2/60, or
        // 0.033.
        seconds = static_cast<double>(r.frames) / driver_.getFrameRate();
    };
    // Keeps the first 20 failures, so a fault repeated on every move can't flood the result.
    auto fail = [&](const std::string& what) {
        if (r.failures.size() < 20)
            r.failures.push_back(engine::formatString("seed %u move %d: ", seed, r.moves) + what);
    };
    const engine::Vec2 waiting = layer->convertToWorldSpace(layer->getWaitingJewelsPosition());
    const float tile = layer->getGameTileSize();

    for (;;) {
        // Wait for the board, trying a touch on the piece once while it is locked.
        bool probed = false;
        int waited = 0;
        // A full board ends the wait too, even if the lock is never released.
        while (layer->getIsLock() && !host.over) {
            if (!probed) {
                probed = true;
                const int touches = host.touches;
                driver_.touchDown(waiting);
                driver_.touchMove({waiting.x, waiting.y + 60});
                driver_.touchUp({waiting.x, waiting.y + 60});
                if (host.touches != touches || layer->getIsDragging()) fail("a touch was taken while locked");
            }
            frame();
            // Gives up on the 601st frame, about ten seconds at 60 frames a second. This break
            // leaves only the inner loop; the same test below then ends the game.
            if (++waited > 60 * 10) {
                fail("the board stayed locked");
                break;
            }
        }
        if (waited > 60 * 10) break;

        // Invariants after the move.
        engine::EngineDictionary* records = game->getJewels();
        engine::EngineDictionary* sprites = layer->getJewelsSprite();
        // Equal counts plus a matching sprite for each record rule out leftover sprites as well as
        // missing ones.
        if (records->count() != sprites->count())
            fail(engine::formatString("%zu records, %zu sprites", records->count(), sprites->count()));
        for (const auto& e : records->entries()) {
            auto* j = engine::objectCast<JewelData>(e.object.get());
            auto* s = sprites->objectForKeyAs<JewelSprite>(e.key);
            if (!j || !s || s->getValue() != j->getValue() || j->getKey() != e.key.strKey())
                fail("sprite and record differ at " + e.key.strKey());
            if (j && (j->getValue() < JewelsValue1 || j->getValue() > JewelsValueMagic))
                fail(engine::formatString("value %d at %s", j->getValue(), e.key.strKey().c_str()));
        }
        if (game->getPlacedCount() != r.moves)
            fail(engine::formatString("placed count %d after %d moves", game->getPlacedCount(), r.moves));
        // Tested after the checks above, so the final full board is checked too.
        if (host.over) break;
        if (r.moves >= maxMoves) {
            fail("the game did not end");
            break;
        }

        // A legal place for the piece.
        const int n = static_cast<int>(game->getWaitingJewels()->count());
        // The board test comes first, so neighbours such as x = 5 or y = -1 are rejected without a
        // lookup.
        auto isFree = [&](int x, int y) { return JewelData::isOnBoard(x, y) && !game->getJewel(x, y); };
        // A free cell can give two entries for a pair, one flat and one upright. The fixed scan
        // order lets the same seed pick the same places again.
        std::vector<Place> places;
        for (int x = 0; x < 5; ++x) {
            for (int y = 0; y < 5; ++y) {
                if (!isFree(x, y)) continue;
                if (n < 2) {
                    places.push_back({x, y, false});
                    continue;
                }
                if (isFree(x + 1, y)) places.push_back({x, y, false});
                if (isFree(x, y - 1)) places.push_back({x, y, true});
            }
        }
        if (n < 1 || n > 2 || places.empty()) {
            fail(engine::formatString("no place for a piece of %d", n));
            break;
        }
        const Place p = places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(choices)];
        if (p.upright) {
            // The turn needs time: 15 frames are a quarter of a second at 60 frames a second, and
            // the angle is read only after them.
            driver_.tap(waiting);
            for (int i = 0; i < 15; ++i)
                frame();
            if (layer->getCurAngle() != 90) fail("the tap did not turn the piece");
        }
        // A pair's centre lies half a tile from its first jewel, to the right when flat and below
        // when upright.
        engine::Vec2 centre = layer->getWorldPosistion(p.x, p.y);
        if (n == 2)
            centre = p.upright ? engine::Vec2(centre.x, centre.y - tile / 2)
                               : engine::Vec2(centre.x + tile / 2, centre.y);

        const int fixes = host.fixes;
        driver_.touchDown(waiting);
        driver_.touchMove({waiting.x, waiting.y + 40});
        // Holds the finger still for 20 frames while the piece lifts, before its offset is read.
        for (int i = 0; i < 20; ++i)
            frame();
        // The held piece floats above the finger by the current offset. For a centre at y = 300
        // and an offset of 50, the finger goes to 250.
        const engine::Vec2 finger(centre.x, centre.y - layer->getCurOffsetY());
        driver_.touchMove(finger);
        driver_.touchUp(finger);
        // No frame runs between the release and this test, so the placement must be reported
        // during touchUp itself, exactly once.
        if (host.fixes != fixes + 1) {
            fail(engine::formatString("the drop at %d_%d was refused", p.x, p.y));
            break;
        }
        ++r.moves;
    }

    r.finished = host.over;
    r.merges = host.results;
    r.explosions = host.explosions;
    r.score = host.score;
    r.board = boardText(game.get());
    r.log = host.dump();
    // The host is a local object, so the layer must drop its pointer before play() returns.
    layer->setDelegate(nullptr);
    layer->removeFromParent();
    driver_.step(0);
    r.cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    return r;
}

} // namespace playtest
