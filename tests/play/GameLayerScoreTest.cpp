// Move scoring in the play scene, through real drops on scripted boards: the score added with its
// multiplier (n! for n merges), the pop-up's first and final number and where it stands, the praise
// word, the "X" multiplier label, the combo counter and the sounds, move by move; the high score
// only when beaten; placements counted. Then the multiplier's arithmetic to the largest int, and the
// praise table for moves no board here can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "kit/foundation/OVResValue.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/GameSound.h"
#include "tests/play/support/PlayStage.h"

namespace {

using playtest::Jewel;
using playtest::PlayStage;

std::string effect(SoundEffect e) {
    return GameSound::fileWithSoundEffect(e);
}

// What the scene shows of one move, frame by frame after the drop.
struct MoveSeen {
    std::vector<std::string> popups;      // texts of the score pop-up, in order, each once
    std::vector<std::string> praise;      // praise pictures shown
    std::vector<std::string> multipliers; // "X%d" labels shown
    std::vector<std::string> combos;      // combo counter digits shown
    engine::Vec2 popupAt{};               // where the pop-up first stood
    float popupScale = 0;                 // its largest scale before the combo's stretch
    int popupFrame = -1, scoreSoundFrame = -1;
    std::vector<std::string> sounds; // combo and score sounds, in order
};

void addOnce(std::vector<std::string>& list, const std::string& s) {
    if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

MoveSeen watchMove(PlayStage& play, double seconds) {
    MoveSeen seen;
    GameLayer* layer = play.layer();
    const int frames = static_cast<int>(seconds * play.driver().getFrameRate());
    play.clearSounds();
    std::size_t heard = 0;
    for (int f = 0; f < frames; ++f) {
        play.frame();
        if (engine::Node* popup = layer->getScorePopup()) {
            auto* label = engine::objectCast<orvantis::OVLabelSpriteFrame>(popup);
            if (seen.popupFrame < 0) {
                seen.popupFrame = f;
                seen.popupAt = popup->getPosition();
            }
            if (label) {
                if (seen.popups.empty() || seen.popups.back() != label->getString())
                    seen.popups.push_back(label->getString());
                if (seen.popups.size() == 1) seen.popupScale = std::max(seen.popupScale, popup->getScaleX());
            }
        }
        if (engine::Node* combo = layer->getComboNode())
            if (auto* digits = engine::objectCast<orvantis::OVLabelSpriteFrame>(combo->getChildByTag(100)))
                addOnce(seen.combos, digits->getString());
        for (engine::Node* child : layer->getChildren()) {
            if (auto* label = engine::objectCast<orvantis::OVLabelSpriteFrame>(child);
                label && label->getString().rfind("X", 0) == 0)
                addOnce(seen.multipliers, label->getString());
            if (auto* sprite = engine::objectCast<engine::Sprite>(child);
                sprite && sprite->getSpriteFrame()) {
                const std::string name = sprite->getSpriteFrame()->getName();
                if (name.rfind("TopInforLayer/", 0) == 0 && name.find("_En.png") != std::string::npos)
                    addOnce(seen.praise, name.substr(14, name.size() - 14 - 7));
            }
        }
        const std::vector<std::string> played = play.effects();
        for (; heard < played.size(); ++heard) {
            const std::string& s = played[heard];
            if (s.find("combo") != std::string::npos || s == effect(SoundEffectGetScore))
                seen.sounds.push_back(s);
            if (s == effect(SoundEffectGetScore) && seen.scoreSoundFrame < 0) seen.scoreSoundFrame = f;
        }
    }
    return seen;
}

// Around the cell (2, 2) that the single dropped jewel lands on: a pair of 1s on its left, 2s on its
// right, 3s above and 4s below, so that a dropped 1 merges up to four times in a row.
std::vector<Jewel> chainBoard(int merges) {
    const std::vector<Jewel> pairs[] = {
        {{1, 2, JewelsValue1}, {0, 2, JewelsValue1}},
        {{3, 2, JewelsValue2}, {4, 2, JewelsValue2}},
        {{2, 3, JewelsValue3}, {2, 4, JewelsValue3}},
        {{2, 1, JewelsValue4}, {2, 0, JewelsValue4}},
    };
    std::vector<Jewel> board;
    for (int i = 0; i < merges; ++i)
        board.insert(board.end(), pairs[i].begin(), pairs[i].end());
    return board;
}

struct MoveCase {
    const char* name;
    std::vector<Jewel> board;
    JewelsValue dropped;
    int added;                       // to the game's score
    std::vector<std::string> popups; // first the move's score, then with a combo the total
    std::vector<std::string> praise; // the word, if any
    std::vector<std::string> multipliers;
    std::vector<std::string> combos; // the counter's digits
    std::vector<std::string> sounds; // combo sounds, then the score sound
    bool big;                        // the pop-up grows to the big scale (and waits longer)
    bool atTheMergeCell;             // else at (2, 2) lowered by half a tile
};

TEST(GameLayerScore, EachMoveAddsItsScoreTimesTheFactorialOfItsMergesAndShowsIt) {
    const std::string score = effect(SoundEffectGetScore);
    const MoveCase cases[] = {
        {"one merge of three 1s", chainBoard(1), JewelsValue1, 3, {"A3"}, {}, {}, {}, {score}, false, true},
        {"two merges",
         chainBoard(2),
         JewelsValue1,
         18,
         {"A9", "A18"},
         {"cool"},
         {"X2"},
         {"1"},
         {effect(SoundEffectCombo1), score},
         false,
         false},
        {"three merges",
         chainBoard(3),
         JewelsValue1,
         108,
         {"A18", "A108"},
         {"good"},
         {"X6"},
         {"1", "2"},
         {effect(SoundEffectCombo1), effect(SoundEffectCombo2), score},
         false,
         false},
        {"four merges",
         chainBoard(4),
         JewelsValue1,
         720,
         {"A30", "A720"},
         {"excellent"},
         {"X24"},
         {"1", "2", "3"},
         {effect(SoundEffectCombo1), effect(SoundEffectCombo2), effect(SoundEffectCombo3), score},
         false,
         false},
        {"a merge of 6s is a big move",
         {{1, 2, JewelsValue6}, {0, 2, JewelsValue6}},
         JewelsValue6,
         18,
         {"A18"},
         {},
         {},
         {},
         {score},
         true,
         true},
        {"five jewels at once earn praise without a combo",
         {{1, 2, JewelsValue1}, {0, 2, JewelsValue1}, {3, 2, JewelsValue1}, {4, 2, JewelsValue1}},
         JewelsValue1,
         5,
         {"A5"},
         {"cool"},
         {},
         {},
         {score},
         true,
         true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayStage play;
        PlayStage::finishedGames(1);
        GameLayer* layer = play.start(playtest::scriptedGame(c.board, {c.dropped}));
        ASSERT_TRUE(play.drop(2, 2));
        const MoveSeen seen = watchMove(play, 5);
        EXPECT_EQ(layer->getGame()->getScore(), c.added);
        EXPECT_EQ(seen.popups, c.popups);
        EXPECT_EQ(seen.praise, c.praise);
        EXPECT_EQ(seen.multipliers, c.multipliers);
        EXPECT_EQ(seen.combos, c.combos);
        EXPECT_EQ(seen.sounds, c.sounds);
        // The score sound 0.2 s after the pop-up.
        EXPECT_EQ(seen.scoreSoundFrame - seen.popupFrame, 12);
        const engine::Vec2 cell = layer->convertToNodeSpace(layer->getBoard()->getWorldPosistion(2, 2));
        const float lowered = c.atTheMergeCell ? 0 : GameData::getGameTileSize() * 0.5f;
        EXPECT_FLOAT_EQ(seen.popupAt.x, cell.x);
        EXPECT_FLOAT_EQ(seen.popupAt.y, cell.y - lowered);
        EXPECT_NEAR(seen.popupScale, orvantis::resNumber(c.big ? 1.3f : 1.0f), 0.05f);
        EXPECT_EQ(layer->getScorePopup(), nullptr) << "the pop-up has gone";
        EXPECT_EQ(layer->getComboNode(), nullptr) << "the counter has gone";
        EXPECT_EQ(layer->getGame()->getComboNum(), std::max(0, static_cast<int>(c.combos.size())));
        EXPECT_EQ(layer->getGame()->getPlacedCount(), 1);
    }
}

TEST(GameLayerScore, ThreeLargestJewelsExplodeForUnbelievableOrFantastic) {
    struct Case {
        std::vector<Jewel> board;
        const char* word;
    };
    const Case cases[] = {
        {{{1, 2, JewelsValueMax}, {0, 2, JewelsValueMax}}, "fantastic"},
        {{{1, 2, JewelsValueMax}, {0, 2, JewelsValueMax}, {3, 2, JewelsValueMax}}, "unbelievable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        PlayStage play;
        PlayStage::finishedGames(1);
        GameLayer* layer = play.start(playtest::scriptedGame(c.board, {JewelsValueMax}));
        ASSERT_TRUE(play.drop(2, 2));
        const MoveSeen seen = watchMove(play, 5);
        EXPECT_EQ(seen.praise, std::vector<std::string>{c.word});
        ASSERT_EQ(seen.popups.size(), 1u);
        EXPECT_EQ(seen.popups[0], "A" + std::to_string(layer->getGame()->getScore())) << "no multiplier";
        EXPECT_EQ(layer->getGame()->getExplosionNum(), 1);
    }
}

TEST(GameLayerScore, TheHighScoreMovesOnlyWhenBeaten) {
    for (int high : {2, 3, 4}) {
        SCOPED_TRACE(high);
        PlayStage play;
        PlayStage::finishedGames(1);
        PlayStage::user()->setHighScore(high);
        GameLayer* layer = play.start(playtest::scriptedGame(chainBoard(1), {JewelsValue1}));
        ASSERT_TRUE(play.drop(2, 2));
        play.run(3);
        EXPECT_EQ(layer->getGame()->getScore(), 3);
        EXPECT_EQ(PlayStage::user()->getHighScore(), std::max(high, 3));
        EXPECT_EQ(layer->getGame()->getIsNewRecord(), high < 3) << "an equal score is no record";
        EXPECT_EQ(layer->getTopBar()->getHighScoreLabel()->getString(), std::to_string(std::max(high, 3)));
    }
}

TEST(GameLayerScore, TheMultiplierIsTheFactorialKeptToTheLargestInt) {
    struct Case {
        int combo, multiple;
    };
    const Case multiples[] = {{-5, 1},           {-1, 1},  {0, 1},          {1, 2},        {2, 6},
                              {3, 24},           {4, 120}, {11, 479001600}, {12, INT_MAX}, {40, INT_MAX},
                              {INT_MAX, INT_MAX}};
    for (const Case& c : multiples)
        EXPECT_EQ(GameLayer::getScoreMultiple(c.combo), c.multiple) << c.combo;
    // From about eleven merges in one move a 32-bit product leaves the int range.
    EXPECT_EQ(GameLayer::multipliedScore(50, 10), 1995840000);
    EXPECT_EQ(GameLayer::multipliedScore(54, 10), INT_MAX);
    EXPECT_EQ(GameLayer::multipliedScore(1, 12), INT_MAX);
    EXPECT_EQ(GameLayer::multipliedScore(600, 9), INT_MAX);
    EXPECT_EQ(GameLayer::multipliedScore(0, 40), 0);
}

TEST(GameLayerScore, AHugeMoveKeepsTheScoreAtTheLargestInt) {
    PlayStage play;
    PlayStage::finishedGames(1);
    GameLayer* layer = play.start(playtest::scriptedGame({}, {JewelsValue1}));
    EliminatedAttrbute a;
    a.comboCount = 14;
    a.score = 500;
    a.mergedCount = 15;
    a.eliminatedCount = 45;
    a.posX = 2;
    a.posY = 2;
    a.value = 6;
    layer->jewelLayerDidEliminateJewels(a);
    layer->jewelLayerDidEliminateJewels(a);
    EXPECT_EQ(layer->getGame()->getScore(), INT_MAX);
    EXPECT_EQ(PlayStage::user()->getHighScore(), INT_MAX);
    const MoveSeen seen = watchMove(play, 3);
    EXPECT_EQ(seen.popups, (std::vector<std::string>{"A500", "A" + std::to_string(INT_MAX)}));
    EXPECT_EQ(seen.multipliers, std::vector<std::string>{"X" + std::to_string(INT_MAX)});
    EXPECT_EQ(seen.praise, std::vector<std::string>{"amazing"});
}

TEST(GameLayerScore, ThePraiseWordByMove) {
    struct Case {
        int combo, eliminated, value;
        const char* word; // none when null
    };
    const Case cases[] = {
        {0, 3, 3, nullptr},     {0, 4, 5, nullptr},        {0, 5, 2, "cool"},      {1, 6, 3, "cool"},
        {2, 9, 4, "good"},      {3, 12, 5, "excellent"},   {4, 15, 6, "amazing"},  {9, 30, 6, "amazing"},
        {0, 3, 7, "fantastic"}, {0, 4, 7, "unbelievable"}, {2, 3, 7, "fantastic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.combo << " " << c.eliminated << " " << c.value);
        PlayStage play;
        GameLayer* layer = play.start(playtest::scriptedGame({}, {JewelsValue1}));
        EliminatedAttrbute a;
        a.comboCount = c.combo;
        a.score = 10;
        a.eliminatedCount = c.eliminated;
        a.value = c.value;
        layer->jewelLayerDidEliminateJewels(a);
        const MoveSeen seen = watchMove(play, 3);
        EXPECT_EQ(seen.praise, c.word ? std::vector<std::string>{c.word} : std::vector<std::string>{});
    }
}

} // namespace
