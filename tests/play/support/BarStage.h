#pragma once
// What the tests of the play scene's bars stand on: the dialog stage with every picture of the
// bars at a known size, small stand-ins for the play scene as the bars' host (each records what it
// is told into one ordered log, with the gift-box notifications between), and a game record with
// a chosen number of board jewels.
#include <string>
#include <vector>

#include "engine/base/EngineString.h"
#include "engine/base/NotificationCenter.h"
#include "model/GameData.h"
#include "model/JewelData.h"
#include "play/BottomLayer.h"
#include "play/BottomLayerDelegate.h"
#include "play/ScoreLabelDelegate.h"
#include "play/TopInfoLayerDelegate.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/board/support/PieceFrames.h"

namespace bartest {

// Registers the bars' pictures and digit frames with the stage, at sizes in design units.
inline void addBarPictures(interfacetest::DialogStage& stage) {
    piecetest::addPieceFrames(stage);
    stage.addFrame("CommonResources/highScoreCup.png", 30, 28);
    stage.addFrame("GameLayer/giftBox.png", 70, 66);
    stage.addFrame("GameLayer/giftBoxPoint.png", 18, 18);
    stage.addFrame("TopInforLayer/paused.png", 48, 50);
    for (char c = '0'; c <= '9'; ++c) {
        stage.addFrame(std::string("goldNumer/gold") + c + ".png", 16, 22);
        stage.addFrame(std::string("GameLayer/number/score") + c + ".png", 22, 30);
    }
    stage.addFrame("GameLayer/number/score-.png", 14, 30);
}

// One ordered record of what the play scene would hear from its bars.
struct HostLog {
    std::vector<std::string> calls;
    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call;
        return n;
    }
    void clear() { calls.clear(); }
};

// The play scene as host of the props bar.
class BottomHost : public BottomLayerDelegate {
  public:
    explicit BottomHost(HostLog& log) : log_(log) {}
    void bottomLayerRecycleButtonAction() override { log_.calls.push_back("recycle"); }
    void bottomLayerMagicJewelIsFullAcrion() override { log_.calls.push_back("magicJewelIsFull"); }
    void bottomLayerMagicJewelItemsAction() override { log_.calls.push_back("magicJewelItems"); }
    void bottomLayerHammerAction() override { log_.calls.push_back("hammer"); }
    void bottomLayerRevokeAction() override { log_.calls.push_back("revoke"); }
    void bottomLayerVideoGiftBoxAction() override { log_.calls.push_back("videoGiftBox"); }

  private:
    HostLog& log_;
};

// The play scene as host of the top bar.
class TopHost : public TopInfoLayerDelegate {
  public:
    explicit TopHost(HostLog& log) : log_(log) {}
    void topInforLayerPauseButtonAction() override { log_.calls.push_back("pause"); }

  private:
    HostLog& log_;
};

// A counting label's host (the game-over panel in the product).
class ScoreHost : public ScoreLabelDelegate {
  public:
    void ScoreLabelDelegate_DisplayScoreActionDone() override { ++done; }
    int done = 0;
};

// The two gift-box notifications, logged as "post <name>" while it lives.
class GiftBoxNotifications {
  public:
    explicit GiftBoxNotifications(HostLog& log) : log_(log) {
        auto* center = engine::NotificationCenter::getInstance();
        for (const char* name :
             {BottomLayer::kStartCheckGiftBoxNotification, BottomLayer::kStopCheckGiftBoxNotification}) {
            const std::string entry = std::string("post ") + name;
            center->addObserver(this, name,
                                [this, entry](engine::EngineObject*) { log_.calls.push_back(entry); });
        }
    }
    ~GiftBoxNotifications() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    GiftBoxNotifications(const GiftBoxNotifications&) = delete;
    GiftBoxNotifications& operator=(const GiftBoxNotifications&) = delete;

  private:
    HostLog& log_;
};

inline const std::string kStartPosted = std::string("post ") + BottomLayer::kStartCheckGiftBoxNotification;
inline const std::string kStopPosted = std::string("post ") + BottomLayer::kStopCheckGiftBoxNotification;

// A new game whose board holds `jewels` jewels of value 1 in the first cells, row by row.
inline GameData* gameWithJewels(int jewels) {
    GameData* game = GameData::create();
    for (int i = 0; i < jewels; ++i)
        game->addJewel(JewelData::create(JewelsValue1, i % JewelData::kBoardSize, i / JewelData::kBoardSize));
    return game;
}

} // namespace bartest
