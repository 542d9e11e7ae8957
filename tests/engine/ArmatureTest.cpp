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

} // namespace
