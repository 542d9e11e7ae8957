#pragma once
// The board stage with the board on it: a simulated clock, known sprite frames for every
// picture the board uses, scripted boards and the finger moves that pick up, turn and drop
// the waiting piece.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/EngineString.h"
#include "model/GameData.h"
#include "play/board/JewelLayer.h"
#include "tests/play/board/support/BoardStage.h"
#include "tests/play/board/support/RecordingJewelLayerDelegate.h"
#include "tests/play/board/support/ScriptedGame.h"

namespace playtest {

class JewelLayerStage : public BoardStage {
  protected:
    explicit JewelLayerStage(int fps = 1000) : BoardStage(fps) {}

    void SetUp() override {
        BoardStage::SetUp();
        for (const char* name : {"GameLayer/rotateCircle.png", "CommonResources/hands.png",
                                 "GameLayer/jewelShadow.png", "GameLayer/directionLight.png",
                                 "CommonResources/questionMark.png", "BottomLayer/hammerTips.png"})
            addFrame(name, kTileEdge);
        // The largest jewel's one-time hint would add a child to the first 7 shown.
        user()->setDidGuideMaxJewel(true);
        log_.setClock(&now_);
    }

    // Whole frames at the stage's rate; the clock moves before each frame, so a report made
    // inside a frame carries that frame's end time.
    void advance(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * fps_));
        for (int i = 0; i < frames; ++i) {
            now_ += 1.0 / fps_;
            driver_.step(1.0f / static_cast<float>(fps_));
        }
    }

    static GameData* makeGame(const std::vector<Cell>& board, const std::vector<JewelsValue>& piece) {
        return scriptedGame(board, piece);
    }

    // The board on the stage with the recording host, its jewels shown and its piece popped in.
    JewelLayer* makeLayer(GameData* game) {
        layer_ = JewelLayer::createWithData(game);
        if (!layer_) return nullptr;
        layer_->setDelegate(&log_);
        scene_->addChild(layer_);
        layer_->showJewels();
        layer_->showWaitingJewels();
        advance(0.35);
        log_.clear();
        return layer_;
    }

    float tile() const { return layer_->getGameTileSize(); }
    engine::Vec2 cellWorld(int x, int y) const { return layer_->getWorldPosistion(x, y); }
    engine::Vec2 waitingWorld() const {
        return layer_->convertToWorldSpace(layer_->getWaitingJewelsPosition());
    }

    // Where the piece's centre must be for its first jewel to land on (x, y): flat pieces reach
    // to the right, upright ones (turned once) downwards.
    engine::Vec2 pieceCentreFor(int x, int y, int jewels, bool upright = false) const {
        engine::Vec2 c = cellWorld(x, y);
        if (jewels < 2) return c;
        return upright ? engine::Vec2(c.x, c.y - tile() / 2) : engine::Vec2(c.x + tile() / 2, c.y);
    }

    // Finger down on the waiting piece and moved far enough to pick it up, then held until the lift ends.
    void pickUp() {
        const engine::Vec2 at = waitingWorld();
        driver_.touchDown(at);
        driver_.touchMove({at.x, at.y + 40});
        advance(0.4);
    }
    // Moves the held piece so that its centre stands at the point.
    void holdPieceAt(engine::Vec2 centre) {
        touchAt_ = {centre.x, centre.y - layer_->getCurOffsetY()};
        driver_.touchMove(touchAt_);
    }
    void release() { driver_.touchUp(touchAt_); }
    // Pick-up, drag and release with the piece's centre at the point; the clock's value at the release.
    double dropAt(engine::Vec2 centre) {
        pickUp();
        holdPieceAt(centre);
        log_.clear();
        release();
        return now_;
    }
    void tapPiece() { driver_.tap(waitingWorld()); }

    // The board as "x_y=v" in the record's order, and the sprites in theirs.
    std::string recordBoard() const {
        std::string out;
        for (const auto& e : layer_->getGame()->getJewels()->entries()) {
            auto* j = engine::objectCast<JewelData>(e.object.get());
            if (!out.empty()) out += " ";
            out += e.key.strKey() + "=" + std::to_string(j ? j->getValue() : -1);
        }
        return out;
    }
    // Sprites and records agree cell by cell and value by value.
    ::testing::AssertionResult spritesMatchRecord() const {
        auto* records = layer_->getGame()->getJewels();
        auto* sprites = layer_->getJewelsSprite();
        if (records->count() != sprites->count())
            return ::testing::AssertionFailure()
                   << records->count() << " records but " << sprites->count() << " sprites";
        for (const auto& e : records->entries()) {
            auto* j = engine::objectCast<JewelData>(e.object.get());
            auto* s = sprites->objectForKeyAs<JewelSprite>(e.key);
            if (!j || !s || s->getValue() != j->getValue() || s->getPosX() != j->getPosX() ||
                s->getPosY() != j->getPosY())
                return ::testing::AssertionFailure() << "cell " << e.key.strKey() << " differs";
        }
        return ::testing::AssertionSuccess();
    }

    JewelLayer* layer_ = nullptr;
    RecordingJewelLayerDelegate log_;
    double now_ = 0;
    engine::Vec2 touchAt_{};
};

} // namespace playtest
