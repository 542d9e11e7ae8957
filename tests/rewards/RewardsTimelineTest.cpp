// The boxes' animations as golden timelines sampled every 0.05 s of game
// time: the bonus box's glows, drop, card turn, buttons, coins and closing
// for a plain claim, and the spin box's light steps and coin flight. A
// changed duration, delay, scale or path shows up as a changed line.
// BRILLAMOND_UPDATE_GOLDEN=1 rewrites the golden files.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/nodes/Sprite.h"
#include "rewards/LuckSpinBoxLayer.h"
#include "rewards/MysteryBoxLayer.h"
#include "tests/rewards/support/RewardsStage.h"

namespace {

using interfacetest::dumpNumber;
using rewardstest::RewardsStage;

constexpr int kSampleFrames = 3; // 0.05 s at 60 frames per second

// Puts a node's look into one short token: "-" for no node, "hidden", or the position followed by
// the scale. An even scale is written once, an uneven one as x/y, and opacity is added only when
// it is not full, so 128 appends "@128".
std::string look(const engine::Node* n) {
    if (!n) return "-";
    // A hidden node gives no more than this word, so whatever moves or scales while it is hidden
    // leaves no trace in the golden file.
    if (!n->isVisible()) return "hidden";
    std::ostringstream out;
    out << "(" << dumpNumber(n->getPositionX()) << "," << dumpNumber(n->getPositionY()) << ")";
    if (n->getScaleX() != n->getScaleY())
        out << "x" << dumpNumber(n->getScaleX()) << "/" << dumpNumber(n->getScaleY());
    else
        out << "x" << dumpNumber(n->getScaleX());
    if (n->getOpacity() != 255) out << "@" << int(n->getOpacity());
    return out.str();
}

// The coins of a container: sprites of the coin frame.
std::vector<engine::Node*> coinsIn(engine::Node* container, const char* frame) {
    // Looks at direct children only and keeps their order in the container. The pointers are not
    // owned and a coin may be removed by a later step, so callers collect them anew for each
    // sample.
    std::vector<engine::Node*> coins;
    for (engine::Node* n : container->getChildren())
        if (auto* s = engine::objectCast<engine::Sprite>(n);
            s && s->getSpriteFrame() && s->getSpriteFrame()->getName() == frame)
            coins.push_back(n);
    return coins;
}

TEST(RewardsTimelineTest, MysteryBoxPlainClaim) {
    RewardsStage s;
    s.user()->addCurrentLevel(4);
    MysteryBoxLayer* box = s.panel()->showMysteryBox(1);
    ASSERT_NE(box, nullptr);
    std::ostringstream out;
    // 360 frames, or 6 s, are only the upper bound; the loop normally ends when the box leaves the
    // panel.
    for (int frame = 0; frame <= 6 * 60; ++frame) {
        // This check must come first in the loop: once the panel no longer holds the box, the raw
        // pointer used below may be dangling.
        if (!s.panel()->mysteryBox()) {
            out << dumpNumber(frame / 60.0f) << "s gone, checks " << s.panel()->checks << "\n";
            break;
        }
        // Both taps fall on sampled frames, as 84 and 168 divide by 3, and come before the
        // sampling, so that frame's line already shows what the tap changed at once.
        if (frame == 84) s.stage().tap(box->getOpenItem());   // 1.4 s
        if (frame == 168) s.stage().tap(box->getClaimItem()); // 2.8 s
        if (frame % kSampleFrames == 0) {
            const std::vector<engine::Node*> coins =
                coinsIn(box->getBackgroundContainer(), "MysteryBoxLayer/gold.png");
            MySteryBoxProduct* card = box->getCard();
            out << dumpNumber(frame / 60.0f) << "s shadow " << int(box->getShadow()->getOpacity()) << " big "
                << look(box->getBigLight()) << " light " << look(box->getLight()) << " box "
                << look(box->getBox()) << " card " << look(card) << " back " << look(card->getBack())
                << " front " << look(card->getFront()) << " open " << look(box->getOpenItem()) << " claim "
                << look(box->getClaimItem()) << " video " << look(box->getVideoClaimItem()) << " coins "
                << coins.size();
            // The first and last coin are enough to show the flight and the stagger between coins
            // without listing each one.
            if (!coins.empty()) out << " " << look(coins.front()) << " " << look(coins.back());
            out << " changed " << s.goldChanges() << "\n";
        }
        // Stepping comes after the sample, so the line for 0 s shows the box before any time has
        // passed.
        s.stage().step();
    }
    EXPECT_TRUE(interfacetest::matchesGolden(out.str(), "rewards/data/mystery_box_timeline.txt"));
}

TEST(RewardsTimelineTest, LuckSpinBoxRunAndCoins) {
    RewardsStage s;
    // The draw is fixed before the box is shown, because the free run starts with the show and
    // needs no tap.
    RewardsStage::forceDraw(68);
    LuckSpinBoxLayer* box = s.panel()->showLuckSpinBox();
    ASSERT_NE(box, nullptr);
    std::ostringstream out;
    out << "steps at frames:";
    int frame = 0;
    float lastStep = 0;
    // The limit of 1200 frames, 20 s, keeps a run that never stops from hanging the test; the
    // frame number written after the loop would then give it away.
    for (; box->getIsSpinning() && frame < 1200; ++frame) {
        // Writes a frame number only when the light has moved on, so the gaps between the numbers
        // are the pace of the run.
        if (box->getStepCount() != lastStep) {
            lastStep = box->getStepCount();
            out << " " << frame;
        }
        s.stage().step();
    }
    out << " " << frame << "\nstopped at step " << dumpNumber(box->getStepCount()) << " on prize "
        << box->getBonusIndex() << "\n";
    // The clock starts again at the stop: k runs from 0 to 120, which gives 41 samples over the 2
    // s after the light has settled.
    for (int k = 0; k <= 2 * 60; ++k) {
        if (k % kSampleFrames == 0) {
            const std::vector<engine::Node*> coins =
                coinsIn(box->getBackgroundContainer(), "CommonResources/goldBig.png");
            out << dumpNumber(k / 60.0f) << "s status " << box->getSpinStatus() << " winner "
                << look(box->getSpinItem(box->getBonusIndex())) << " coins " << coins.size();
            // Here every coin is written out, so a changed path of a single one shows.
            for (engine::Node* c : coins)
                out << " " << look(c);
            out << " changed " << s.goldChanges() << "\n";
        }
        s.stage().step();
    }
    EXPECT_TRUE(interfacetest::matchesGolden(out.str(), "rewards/data/luck_spin_box_timeline.txt"));
}

} // namespace
