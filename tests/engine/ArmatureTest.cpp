#include "engine/nodes/Armature.h"

#include "engine/nodes/SkeletonAnimation.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using ArmatureTest = NodesTest;

TEST_F(ArmatureTest, RecordsWhatItWasAskedToPlay) {
    Placeholder::loadSizeTable("recycled 120 90\n");
    auto* data = ArmatureDataManager::getInstance();
    ASSERT_TRUE(data->addArmatureFileInfo("bin.ExportJson"));
    EXPECT_FALSE(data->addArmatureFileInfo("gone.ExportJson"));

    Armature* a = Armature::create("recycled");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isKnown());
    EXPECT_EQ(a->getContentSize(), Size(120, 90));
    ArmatureAnimation* anim = a->getAnimation();
    EXPECT_EQ(anim->getMovementCount(), 2u);

    anim->play("open"); // the file says once
    EXPECT_FALSE(anim->isLooping());
    anim->play("idle");        // the file says loop
    anim->play("open", -1, 1); // the caller says loop
    anim->play("nothing");     // unknown: ignored
    EXPECT_EQ(anim->getCurrentMovementID(), "open");
    anim->playWithIndex(0);
    anim->gotoAndPause(9);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(a->getDebugInfo(), "recycled paused open");
    anim->resume();
    EXPECT_EQ(a->getDebugInfo(), "recycled playing open");
    anim->playWithIndex(5);
    anim->stop();
    EXPECT_EQ(anim->getLog(), (std::vector<std::string>{"play open once", "play idle loop", "play open loop",
                                                        "missing nothing", "play open once", "gotoAndPause 9",
                                                        "resume", "missing index 5", "stop"}));

    a->setColor({120, 120, 120});
    render(a);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec.describe(0), "quad recycled (0,0 120x90) 120,120,120,255");

    data->removeArmatureFileInfo("bin.ExportJson");
    EXPECT_EQ(data->getRecord().lines(),
              (std::vector<std::string>{"load bin.ExportJson", "placeholder gone.ExportJson",
                                        "unload bin.ExportJson"}));
    Armature* unknown = Armature::create("recycled"); // file gone: an inert stand-in
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->isKnown());
    unknown->getAnimation()->play("anything");
    EXPECT_EQ(unknown->getAnimation()->getLog(), std::vector<std::string>{"play anything loop"});
}

TEST_F(ArmatureTest, SkeletonTracksAndSize) {
    SkeletonAnimation* missing = SkeletonAnimation::createWithFile("none.json", "none.atlas");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isLoaded());
    EXPECT_EQ(missing->getContentSize(), Placeholder::kDefaultSize);
    EXPECT_TRUE(missing->setAnimation(0, "BigBang", false));
    ASSERT_NE(missing->getCurrent(0), nullptr);
    EXPECT_EQ(missing->getCurrent(0)->animation, "BigBang");
    missing->setMix("BigBang", "Rest", 0.1f);
    EXPECT_FLOAT_EQ(missing->getMix("BigBang", "Rest"), 0.1f);
    EXPECT_EQ(missing->getMix("Rest", "BigBang"), 0);
    missing->clearTracks();
    EXPECT_EQ(missing->getCurrent(0), nullptr);
    EXPECT_EQ(missing->getLog(),
              (std::vector<std::string>{"set 0 BigBang once", "mix BigBang Rest 0.1", "clear"}));
}

// An export with frames draws them on the frame time: a loop wraps, a movement
// played once rests on its last frame, a paused one holds its frame.
TEST_F(ArmatureTest, DrawsTheFramesOfTheMovementPlaying) {
    auto* data = ArmatureDataManager::getInstance();
    ASSERT_TRUE(data->addArmatureFileInfo("flip.ExportJson"));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSheetLoaded("flip0.plist"));
    Armature* a = Armature::create("flip");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(8, 8));
    // The texture rect's x tells the frame: a at 0, b at 8, c at 16.
    auto shownX = [&] {
        render(a);
        return rec.size() == 1 ? rec.at(0).textureRect.origin.x : -1.0f;
    };
    EXPECT_EQ(shownX(), 0) << "before anything plays, the first frame";
    ArmatureAnimation* anim = a->getAnimation();
    anim->play("blink");
    const struct {
        float dt;
        float x;
    } blink[] = {{0.05f, 0}, {0.06f, 8}, {0.1f, 0}, {0.1f, 8}, {0.15f, 0}};
    for (const auto& step : blink) {
        a->update(step.dt);
        EXPECT_EQ(shownX(), step.x);
    }
    anim->play("once");
    EXPECT_EQ(shownX(), 0);
    a->update(0.25f);
    EXPECT_EQ(shownX(), 16);
    a->update(5);
    EXPECT_EQ(shownX(), 16) << "rests on its last frame";
    EXPECT_TRUE(anim->isPlaying());
    anim->play("once");
    anim->gotoAndPause(1);
    a->update(1);
    EXPECT_EQ(shownX(), 8);
    anim->setSpeedScale(2);
    anim->resume();
    a->update(0.05f);
    EXPECT_EQ(shownX(), 16) << "twice as fast";
    EXPECT_EQ(rec.describe(0), "quad flip0.png (0,0 8x8) 255,255,255,255");

    // The caller's "once" wins over a movement that loops by itself.
    anim->play("blink", -1, 0);
    a->update(0.35f);
    EXPECT_EQ(shownX(), 8) << "rests on its last frame instead of wrapping";
    // A movement without frames of a drawn armature shows the rest frame, not a placeholder.
    anim->play("still");
    EXPECT_EQ(shownX(), 0);

    data->removeArmatureFileInfo("flip.ExportJson");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->isSheetLoaded("flip0.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("flip/again.png"), nullptr);
}

// A skeleton with frames draws atlas regions (trimmed ones placed by their offset),
// and hands over to the animation queued behind one played once.
TEST_F(ArmatureTest, SkeletonDrawsAtlasRegionsOnItsTracks) {
    SkeletonAnimation* s = SkeletonAnimation::createWithFile("box.json", "box.atlas", 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(24, 20));
    ASSERT_NE(s->getCurrentFrame(), nullptr);
    EXPECT_EQ(s->getCurrentFrame()->getName(), "closed") << "the file's set-up frame";
    render(s);
    ASSERT_EQ(rec.size(), 1u);
    // The 8 x 8 region stands at the lower right of its 12 x 10 picture, at twice the size,
    // in a node anchored at its centre.
    EXPECT_EQ(rec.at(0).transform.apply(rec.at(0).rect.origin), Vec2(-4, -10));
    EXPECT_EQ(rec.at(0).transform.apply({rec.at(0).rect.getMaxX(), rec.at(0).rect.getMaxY()}), Vec2(12, 6));

    EXPECT_TRUE(s->setAnimation(0, "pop", false));
    EXPECT_TRUE(s->addAnimation(0, "stand", true));
    EXPECT_EQ(s->getCurrentFrame()->getName(), "open");
    s->update(0.12f); // "pop" lasts 0.1 s: "stand" takes over 0.02 s in
    EXPECT_EQ(s->getCurrent(0)->animation, "stand");
    EXPECT_EQ(s->getCurrentFrame()->getName(), "closed");
    s->update(0.1f);
    EXPECT_EQ(s->getCurrentFrame()->getName(), "open");
    s->update(0.1f);
    EXPECT_EQ(s->getCurrentFrame()->getName(), "closed") << "a loop wraps";
    EXPECT_FALSE(s->setAnimation(0, "nothing", true));
}

} // namespace
