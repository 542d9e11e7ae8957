#pragma once
// The stage the guide tests stand on: the dialog stage fitted to a frame, the recording
// analytics sink, the events and gold changes it heard, the finger moves that pick up, turn and
// drop the waiting piece of a board, and the sprite-sheet loads and unloads since a mark.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/EngineDictionary.h"
#include "engine/base/ScopedInstall.h"
#include "engine/core/Clock.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/Image.h"
#include "kit/bridge/OVAnalyticsSink.h"
#include "kit/interface/LayerAlertBase.h"
#include "kit/interface/OVScrollPageLayer.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/board/JewelLayer.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace guidestest {

using interfacetest::kHomeFrame;
using interfacetest::kTabletFrame;
// A tall phone: resolution type 8, for which some screens write lengths of their own.
inline constexpr engine::Size kTallFrame{768, 1536};

// The golden file of a screen on a frame: "guides/data/<stem>_<width>x<height>.txt".
inline std::string goldenFile(const std::string& stem, engine::Size frame) {
    return "guides/data/" + stem + "_" + std::to_string(int(frame.width)) + "x" +
           std::to_string(int(frame.height)) + ".txt";
}
// The frames' names in the tests run on each of them.
inline std::string frameName(const testing::TestParamInfo<engine::Size>& info) {
    return info.param.width == kHomeFrame.width       ? "Home"
           : info.param.height == kTabletFrame.height ? "Tablet"
                                                      : "Tall";
}

class GuideStage {
  public:
    explicit GuideStage(engine::Size frame = kHomeFrame, int fps = 60) : stage_(frame, fps) {
        engine::SpriteFrameCache::getInstance()->getRecord().clear();
        engine::TextureCache::getInstance()->getRecord().clear();
    }

    ~GuideStage() {
        for (const auto& [plist, texture] : sheets_) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
            engine::TextureCache::getInstance()->removeTextureForKey(texture);
        }
    }
    GuideStage(const GuideStage&) = delete;
    GuideStage& operator=(const GuideStage&) = delete;

    // A sheet (with no frames) and its texture as if loaded, so that its unloading shows.
    void preloadSheet(const std::string& plist, const std::string& texture) {
        engine::Image* image = engine::Image::create();
        std::vector<std::uint8_t> pixels(16, 255);
        image->initWithRawData(pixels.data(), pixels.size(), 2, 2);
        engine::Texture2D* tex = engine::TextureCache::getInstance()->addImage(image, texture);
        engine::EngineDictionary* sheet = engine::EngineDictionary::create();
        sheet->setObject(engine::EngineDictionary::create(), "frames");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(sheet, tex, plist);
        sheets_.emplace_back(plist, texture);
    }
    // The help dialogs' backgrounds at their size on the screen whatever the dialog base scales
    // them by, and the digits of the level, the prices and the gold.
    void addHelpPictures() {
        const float scale = orvantis::LayerAlertBase::backgroundScale();
        // A stand-in left by an earlier test would win over the picture.
        for (const char* name : {"MainMenu/SettingLayerBG.pvr.ccz", "MainMenu/SettingLayerBGBig.pvr.ccz"})
            engine::TextureCache::getInstance()->removeTextureForKey(name);
        stage_.addPicture("MainMenu/SettingLayerBG.pvr.ccz", static_cast<int>(390 / scale),
                          static_cast<int>(420 / scale));
        stage_.addPicture("MainMenu/SettingLayerBGBig.pvr.ccz", static_cast<int>(390 / scale),
                          static_cast<int>(530 / scale));
        for (char c = '0'; c <= '9'; ++c) {
            stage_.addFrame(std::string("GuideGameLayer/Level/") + c + ".png", 18, 26);
            stage_.addFrame(std::string("recycledPrice/recyPrice") + c + ".png", 10, 14);
            stage_.addFrame(std::string("goldNumer/gold") + c + ".png", 16, 24);
        }
    }

    // Frames, with the time of day moving on with them (the page layers time flicks on it).
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clockUs_ += 1000000 / stage_.driver().getFrameRate();
            stage_.step();
        }
    }
    void advance(double seconds) {
        step(static_cast<int>(std::lround(seconds * stage_.driver().getFrameRate())));
    }
    // A finger swipe from `from` by `travel`, one move per frame, then the release.
    void swipe(engine::Vec2 from, engine::Vec2 travel, int moves = 10) {
        driver().touchDown(from);
        for (int i = 1; i <= moves; ++i) {
            step();
            driver().touchMove(from + travel * (static_cast<float>(i) / static_cast<float>(moves)));
        }
        step();
        driver().touchUp(from + travel);
    }

    // Pulls the first page away from its edge (the finger from the view's left end 405 to the
    // right, 3 a move, staying on the window) and answers how far the pages followed while the
    // finger was still down; then lets go and lets them settle.
    float pullPastFirstPage(orvantis::OVScrollPageLayer* pages) {
        const engine::Vec2 from = pages->convertToWorldSpace({4, pages->getContentSize().height / 2});
        const float rest = pages->getContainer()->getPositionX();
        driver().touchDown(from);
        for (int i = 1; i <= 135; ++i) {
            step();
            driver().touchMove(from + engine::Vec2(3.0f * static_cast<float>(i), 0));
        }
        const float pulled = pages->getContainer()->getPositionX() - rest;
        step();
        driver().touchUp(from + engine::Vec2(405, 0));
        advance(1.0);
        return pulled;
    }

    interfacetest::DialogStage& stage() { return stage_; }
    engine::SceneDriver& driver() { return stage_.driver(); }
    GameUser* user() const { return DataSource::sharedDataSource()->getGameUser(); }

    // The values of the events {name: value} sent under `name`, in order.
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "event" && r.args.size() == 2 && r.args[0] == name) out.push_back(r.args[1]);
        return out;
    }
    // Every gold change reported, as (reason, amount).
    std::vector<std::pair<int, int>> goldExpends() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& r : analytics_.records)
            if (r.operation == "goldExpendEvent" && r.args.size() == 2)
                out.emplace_back(std::stoi(r.args[0]), std::stoi(r.args[1]));
        return out;
    }
    std::size_t analyticsCount() const { return analytics_.records.size(); }
    void clearRecords() {
        analytics_.records.clear();
        stage_.clearSounds();
    }

    // Sheet and texture unloads since the stage began (or the last clear), as "unload NAME".
    static std::vector<std::string> unloads() {
        std::vector<std::string> out;
        for (const auto* record : {&engine::SpriteFrameCache::getInstance()->getRecord(),
                                   &engine::TextureCache::getInstance()->getRecord()})
            for (const std::string& line : record->lines())
                if (line.rfind("unload", 0) == 0) out.push_back(line);
        return out;
    }
    static std::vector<std::string> sheetLoads() {
        std::vector<std::string> out;
        for (const std::string& line : engine::SpriteFrameCache::getInstance()->getRecord().lines())
            if (line.rfind("unload", 0) != 0) out.push_back(line);
        return out;
    }
    static void clearCacheRecords() {
        engine::SpriteFrameCache::getInstance()->getRecord().clear();
        engine::TextureCache::getInstance()->getRecord().clear();
    }

    // --- Finger moves on a board ---------------------------------------------------------
    static engine::Vec2 waitingWorld(JewelLayer* board) {
        return board->convertToWorldSpace(board->getWaitingJewelsPosition());
    }
    // Where the piece's centre must be for its first jewel to land on (x, y): flat pieces
    // reach to the right, upright ones (turned once) downwards.
    static engine::Vec2 pieceCentreFor(JewelLayer* board, int x, int y, int jewels, bool upright) {
        const engine::Vec2 c = board->getWorldPosistion(x, y);
        const float tile = board->getGameTileSize();
        if (jewels < 2) return c;
        return upright ? engine::Vec2(c.x, c.y - tile / 2) : engine::Vec2(c.x + tile / 2, c.y);
    }
    // Picks the piece up, carries it until its centre stands at `centre` and lets go there.
    void drop(JewelLayer* board, engine::Vec2 centre) {
        const engine::Vec2 at = waitingWorld(board);
        driver().touchDown(at);
        driver().touchMove({at.x, at.y + 40});
        stage_.advance(0.4);
        const engine::Vec2 finger{centre.x, centre.y - board->getCurOffsetY()};
        driver().touchMove(finger);
        stage_.step();
        driver().touchUp(finger);
    }
    void tapPiece(JewelLayer* board) { driver().tap(waitingWorld(board)); }

  private:
    long long clockUs_ = 1700000000LL * 1000000;
    engine::ScopedInstall<&engine::Clock::installSource> scopedClock_{[this](long long& sec, long& usec) {
        sec = clockUs_ / 1000000;
        usec = static_cast<long>(clockUs_ % 1000000);
        return true;
    }};
    interfacetest::DialogStage stage_;
    std::vector<std::pair<std::string, std::string>> sheets_;
    orvantis::OVRecordingAnalyticsSink analytics_;
    engine::ScopedInstall<&orvantis::OVAnalyticsSink::install> scopedSink_{&analytics_};
};

} // namespace guidestest
