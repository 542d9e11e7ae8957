/*
 * Sends requests through sprites, fonts, particles, armatures, skeletons and audio while the
 * shared inventory records, then compares its lines with an expected list. The lines come in the
 * order of first request, each telling whether the asset was found. What is asked for before
 * start() or after stop() must leave no trace. The audio engine borrows a recording back end for
 * the test and has to give it up before the test ends.
 */
#include "engine/nodes/AssetInventory.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/NodesTestSupport.h"

using namespace engine;
using engine::testing::NodesTest;

namespace {

using AssetInventoryTest = NodesTest;

// Every kind of request reports whether it was served; repeats count on one line.
TEST_F(AssetInventoryTest, EveryCacheAndPlayerReportsWhatItWasAskedFor) {
    RecordingAudioBackend audio;
    AudioEngine::installBackend(&audio);
    auto* inventory = AssetInventory::getInstance();
    Sprite::createWithSpriteFrameName("before/recording.png");
    inventory->start();
    // The sheet counts as found although its texture is missing: each file is reported on its own,
    // and the texture line comes first.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gone.plist");
    Sprite::createWithSpriteFrameName("flip/none.png");
    Sprite::createWithSpriteFrameName("flip/none.png");
    Sprite::create("nothing.png");
    // The third request for the same frame, now from another class; it must join the entry made by
    // the two sprites.
    Scale9Sprite::createWithSpriteFrameName("flip/none.png");
    LabelBMFont::create("12", "digits.fnt");
    LabelBMFont::create("12", "missing.fnt");
    ParticleSystemQuad::create("glow.plist");
    ParticleSystemQuad::create("none.plist");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("flip.ExportJson");
    Armature* flip = Armature::create("flip");
    flip->getAnimation()->play("blink");
    flip->getAnimation()->play("jump");
    Armature::create("nobody");
    SkeletonAnimation* box = SkeletonAnimation::createWithFile("box.json", "box.atlas");
    box->setAnimation(0, "stand", true);
    box->setAnimation(0, "fly", true);
    // An image name asked for as an effect: the line tells that the file was found, not that it
    // holds a sound.
    AudioEngine::getInstance()->playEffect("dot.png");
    AudioEngine::getInstance()->playEffect("quiet.wav");
    AudioEngine::getInstance()->playBackgroundMusic("none.mp3");
    inventory->stop();
    Sprite::createWithSpriteFrameName("after/recording.png");

    const std::vector<std::string> expected{
        "texture MISSING sheet.pvr.ccz",
        "sheet found sheet.plist",
        "sheet MISSING gone.plist",
        "frame MISSING flip/none.png",
        "texture MISSING nothing.png",
        "font found digits.fnt",
        "texture MISSING digits.png",
        "font MISSING missing.fnt",
        "particle found glow.plist",
        "texture found dot.png",
        "particle MISSING none.plist",
        "texture found flip0.png",
        "sheet found flip0.plist",
        "armature-file found flip.ExportJson",
        "armature found flip",
        "movement found flip/blink",
        "movement MISSING flip/jump",
        "armature MISSING nobody",
        "skeleton found box.json",
        "skeleton-animation found box.json/stand",
        "skeleton-animation MISSING box.json/fly",
        "effect found dot.png",
        "effect MISSING quiet.wav",
        "music MISSING none.mp3",
    };
    const auto lines = inventory->lines();
    // The texture of the skeleton's atlas page comes with it, between the file and its animations.
    std::vector<std::string> seen;
    // Only a repeat of this one texture line is dropped. A repeat of any other line would stay in
    // the list and fail the comparison.
    for (const auto& l : lines)
        if (l != "texture found flip0.png" || std::find(seen.begin(), seen.end(), l) == seen.end())
            seen.push_back(l);
    EXPECT_EQ(seen, expected);
    for (const auto& e : inventory->entries())
        if (e.name == "flip/none.png") {
            // Two requests by Sprite and one by Scale9Sprite.
            EXPECT_EQ(e.missing, 3);
            EXPECT_EQ(e.found, 0);
        }
    // One for each MISSING line above; entries are counted here, not requests, so the three for
    // flip/none.png add one.
    EXPECT_EQ(inventory->missingEntries().size(), 12u);
    inventory->start(); // a new recording starts empty
    EXPECT_TRUE(inventory->entries().empty());
    inventory->stop();
    // The back end is a local variable, so it is taken out before it goes out of scope; destroying
    // the engine then keeps its state from reaching other tests.
    AudioEngine::installBackend(nullptr);
    AudioEngine::destroyInstance();
}

} // namespace
