// The inventory of the game's assets. Every scene plays headless on the real
// assets, found the way the product finds them, while the caches and players
// record every picture, sheet, frame name, font, particle file, armature and
// skeleton (with the movements played) and sound asked for. A covered scene
// fails when anything it asked for fell back to a placeholder or a missing
// file. The scenes whose screens are not built yet are listed as such. The
// whole list (the art's work list) is printed, and written to the file named
// by BRILLAMOND_INVENTORY_OUT when that is set.
//
// A screen that lands becomes a scene here: a row of kScenes with a play
// function that builds and drives the screen (and its entry in
// support/ScreenResources.h, where one stood in for it, goes).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/EngineArray.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/AssetInventory.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SkeletonAnimation.h"
#include "engine/render/RecordingRenderer.h"
#include "home/MainMenuLayer.h"
#include "home/SplashLayer.h"
#include "kit/interface/OVLabelSpriteFrame.h"
#include "model/DataSource.h"
#include "model/GameData.h"
#include "model/GameSound.h"
#include "play/board/JewelLayer.h"
#include "tests/inventory/InventoryScenes.h"
#include "tests/inventory/support/ProductAssets.h"
#include "tests/inventory/support/SampleArtDialog.h"
#include "tests/inventory/support/ScreenResources.h"
#include "tests/kit/interface/support/DialogStage.h"
#include "tests/play/board/support/HeadlessGameDriver.h"
#include "tests/play/board/support/RecordingJewelLayerDelegate.h"

namespace {

using engine::AssetInventory;
using interfacetest::DialogStage;
using inventorytest::ScopedProductAssets;

using inventorytest::Run;

engine::Vec2 centre(const DialogStage& stage) {
    const engine::Size w = stage.winSize();
    return {w.width / 2, w.height / 2};
}

struct Scene {
    const char* name;
    // Null: the screens are not built yet; the scene is listed, not played.
    void (*play)(Run&);
    // Strict: its art is drawn, so anything missing fails. A scene whose art is
    // still being drawn is played and listed, and fails only on its own problems.
    bool strict = true;
};

// --- board ------------------------------------------------------------------------------

void wholeGames(Run& run) {
    inventorytest::loadPlaySceneResources();
    for (unsigned seed : {3u, 11u, 2024u}) {
        playtest::HeadlessGameDriver games(run.stage.driver(), run.stage.scene());
        const auto result = games.play(seed);
        if (!result.finished)
            run.problems.push_back("the game of seed " + std::to_string(seed) + " did not end");
        for (const auto& f : result.failures)
            run.problems.push_back(f);
        for (engine::Node* n : std::vector<engine::Node*>(run.stage.scene()->getChildren()))
            if (engine::objectCast<JewelLayer>(n)) n->removeFromParent();
    }
}

// A board of every value with a piece waiting, on the stage with a recording host.
JewelLayer* boardOfEveryValue(Run& run, playtest::RecordingJewelLayerDelegate& host) {
    GameData* game = GameData::create();
    game->removeAllJewels();
    int v = 1;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if ((x + y) % 2 == 0)
                game->addJewel(JewelData::create(static_cast<JewelsValue>(v++ % 8 + 1), x, y));
    game->removeAllWaitingJewels();
    game->getWaitingJewels()->setObject(JewelData::create(JewelsValue2, 0, 0), JewelData::keyFromPos(0, 0));
    game->getWaitingJewels()->setObject(JewelData::create(JewelsValue5, 1, 0), JewelData::keyFromPos(1, 0));
    JewelLayer* layer = JewelLayer::createWithData(game);
    if (!layer) {
        run.problems.push_back("the board was not made");
        return nullptr;
    }
    layer->setDelegate(&host);
    run.stage.host()->addChild(layer);
    layer->showJewels();
    layer->showWaitingJewels();
    // A player who has seen the how-to-play game but never placed a piece gets the hand after a while.
    if (DataSource* data = DataSource::sharedDataSource()) data->getGameUser()->setDidGuidePalyGame(true);
    layer->showHandsAction();
    run.stage.advance(2.5);
    return layer;
}

void propsAndEndMoves(Run& run) {
    inventorytest::loadPlaySceneResources();
    playtest::RecordingJewelLayerDelegate host;
    JewelLayer* layer = boardOfEveryValue(run, host);
    if (!layer) return;
    // The hammer's hint on every jewel, then a blow on one of each value.
    layer->showHammerSprite();
    run.stage.advance(0.5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            if (layer->existWithPos(x, y) && (x + y) % 4 == 0) {
                layer->touchOnJewelsForHammers(layer->getWorldPosistion(x, y));
                run.stage.advance(0.3);
            }
    layer->hiddenHammerSprite();
    run.stage.advance(1.0);
    // The magic jewel's blast, a recycle by the button, the end bonus and the way out of a full board.
    for (const auto& e : layer->getGame()->getJewels()->entries())
        if (auto* j = engine::objectCast<JewelData>(e.object.get()); j && j->getValue() == JewelsValueMagic) {
            layer->eliminateMagicJewels(j);
            break;
        }
    run.stage.advance(2.0);
    layer->recycledWaitingJewelsAction(
        {run.stage.winSize().width * 0.8f, run.stage.winSize().height * 0.15f});
    run.stage.advance(1.5);
    layer->showLastBonus();
    run.stage.advance(2.5);
    layer->removeFromParent();

    GameData* full = GameData::create();
    full->removeAllJewels();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            full->addJewel(JewelData::create(static_cast<JewelsValue>((x + 2 * y) % 5 + 1), x, y));
    JewelLayer* over = JewelLayer::createWithData(full);
    over->setDelegate(&host);
    run.stage.host()->addChild(over);
    over->showJewels();
    over->showWaitingJewels();
    run.stage.advance(0.5);
    over->setIsGameOver(true);
    over->continueGame();
    run.stage.advance(2.0);
}

// --- interface kit ----------------------------------------------------------------------

void dialogPieces(Run& run) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("MainMenu/CommonResources.plist");
    auto* dialog = inventorytest::SampleArtDialog::create();
    if (!dialog) {
        run.problems.push_back("the dialog was not made");
        return;
    }
    run.stage.show(dialog, 5);
    run.stage.settle(dialog);
    run.stage.tap(centre(run.stage));
    run.stage.advance(0.5);
}

void numberLabels(Run& run) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"GameLayer/GameLayer.plist", "GameLayer/goldNumer.plist", "GameLayer/comboNumber.plist",
          "GameLayer/recycledPrice.plist", "MainMenu/MainMenuNum.plist"})
        frames->addSpriteFramesWithFile(sheet);
    struct Label {
        const char* format;
        const char* prefix;
        const char* texture;
    };
    const Label labels[] = {
        {"%s", "GameLayer/number/score", "GameLayer/GameLayer.pvr.ccz"},
        {"A%s", "GameLayer/number/scoreSM", "GameLayer/GameLayer.pvr.ccz"},
        {"%s", "goldNumer/gold", "GameLayer/goldNumer.pvr.ccz"},
        {"%s", "comboNumber/combo", "GameLayer/comboNumber.pvr.ccz"},
        {"X%s", "comboNumber/combo", "GameLayer/comboNumber.pvr.ccz"},
        {"%s", "recycledPrice/recyPrice", "GameLayer/recycledPrice.pvr.ccz"},
        {"%s", "MainMenuNum/score", "MainMenu/MainMenuNum.pvr.ccz"},
        {"%s", "MainMenuNum/gold", "MainMenu/MainMenuNum.pvr.ccz"},
    };
    for (const Label& l : labels) {
        const std::string text =
            engine::formatString(l.format, orvantis::OVLabelSpriteFrame::countNumberDigits(1234567890));
        auto* label = orvantis::OVLabelSpriteFrame::create(text.c_str(), l.prefix, l.texture);
        if (!label) {
            run.problems.push_back(std::string("no label of ") + l.prefix);
            continue;
        }
        run.stage.host()->addChild(label);
    }
    run.stage.step(2);
}

// --- sound ------------------------------------------------------------------------------

void soundTable(Run& run) {
    GameSound* sound = GameSound::sharedGameSound();
    sound->preloadEffectOnEnterGame();
    for (int n = 0; n <= 40; ++n)
        if (GameSound::fileWithSoundEffect(SoundEffect(n))) sound->playEffect(SoundEffect(n), false);
    for (int m = 2; m <= 8; ++m)
        sound->playMergeEffect(m);
    sound->playBackground(SoundBackgroundMain);
    run.stage.advance(0.5);
}

// --- what the screens play, by the names their code asks for ------------------------------

void effectsOfTheScreens(Run& run) {
    auto* data = engine::ArmatureDataManager::getInstance();
    for (const auto& a : inventorytest::armaturesTheScreensPlay()) {
        data->addArmatureFileInfo(a.file);
        for (const std::string& movement : a.movements) {
            engine::Armature* armature = engine::Armature::create(a.armature);
            armature->setPosition(centre(run.stage));
            run.stage.host()->addChild(armature);
            armature->getAnimation()->play(movement, -1, 0);
            run.stage.advance(0.4);
            armature->removeFromParent();
        }
    }
    auto* box = engine::SkeletonAnimation::createWithFile(inventorytest::kMysteryBoxSkeleton,
                                                          inventorytest::kMysteryBoxAtlas);
    box->setPosition(centre(run.stage));
    run.stage.host()->addChild(box);
    for (const std::string& animation : inventorytest::mysteryBoxAnimations()) {
        box->setAnimation(0, animation, false);
        run.stage.advance(0.4);
    }
    for (const std::string& file : inventorytest::particleFilesTheScreensStart()) {
        auto* p = engine::ParticleSystemQuad::create(file);
        p->setPosition(centre(run.stage));
        run.stage.host()->addChild(p);
        run.stage.advance(0.5);
    }
}

// --- splash and home ----------------------------------------------------------------------

// The first run's road: the splash, its loading, the fade into the home screen, a while there.
void splashToHome(Run& run) {
    engine::Scene* splash = SplashLayer::scene();
    if (!splash) {
        run.problems.push_back("the splash scene was not made");
        return;
    }
    run.stage.driver().runScene(splash);
    run.stage.advance(SplashLayer::kLoadDelay + SplashLayer::kFadeDuration + 0.2);
    if (!run.stage.driver().findFirst<MainMenuLayer>())
        run.problems.push_back("the home screen did not follow");
    run.stage.advance(3.0);
}

// The home screen of a returning player: records, the rating button, the stars and the wheel.
void homeScreen(Run& run) {
    GameUser* user = DataSource::sharedDataSource()->getGameUser();
    engine::EngineArray* history = engine::EngineArray::create();
    GameData* best = GameData::create();
    best->setScore(1234);
    history->addObject(best);
    user->setHistoryRecordArray(history);
    user->setCollectedDailyBonus(true);
    run.stage.driver().runScene(MainMenuLayer::scene(false));
    run.stage.advance(3.0);
}

const Scene kScenes[] = {
    {"board: seeded whole games", wholeGames},
    {"board: props, the magic jewel and the end moves", propsAndEndMoves},
    {"interface kit: a dialog from the picture builders", dialogPieces},
    {"interface kit: every digit label", numberLabels},
    {"sound: the effect table and the music", soundTable},
    {"effects the screens play by name", effectsOfTheScreens},
    {"play scene's bars, gradients, prop buttons and magic-jewel ring", inventorytest::playBars},
    {"continue alert, pause dialog and level badges", inventorytest::playDialogs},
    {"level-up bonus box and lucky spin box", inventorytest::gameOverRewards},
    {"gift-box pick, opened gift box and free prop by video", inventorytest::playRewards},
    {"daily bonus and lucky wheel", inventorytest::homeRewards},
    {"icon chooser, name entry and rating", inventorytest::recordDialogs},
    {"settings, language chooser and privacy consent", inventorytest::settingsDialogs},
    {"records scene and record details", inventorytest::recordsScene},
    {"guides: the how-to-play game, the help dialogs, the props help and the prop guides",
     inventorytest::guideScenes},
    {"play scene and game-over panel", inventorytest::playScene},
    {"splash scene and the first home screen", splashToHome},
    {"home screen of a returning player", homeScreen},
};

struct SceneRecord {
    std::string name;
    bool covered = false;
    bool strict = false;
    std::vector<AssetInventory::Entry> entries;
    std::vector<std::string> problems;
};

SceneRecord record(const Scene& scene) {
    SceneRecord out{scene.name, scene.play != nullptr, scene.strict, {}, {}};
    if (!scene.play) return out;
    DialogStage stage;
    ScopedProductAssets assets;
    engine::RecordingRenderer renderer;
    stage.driver().setRenderer(&renderer);
    AssetInventory::getInstance()->start();
    Run run{stage, {}};
    scene.play(run);
    AssetInventory::getInstance()->stop();
    stage.driver().setRenderer(nullptr);
    out.entries = AssetInventory::getInstance()->entries();
    out.problems = run.problems;
    return out;
}

std::string listing(const SceneRecord& r) {
    std::ostringstream out;
    out << "== " << r.name
        << (!r.covered ? " (not covered yet)"
            : r.strict ? ""
                       : " (art being drawn)")
        << "\n";
    for (const auto& e : r.entries)
        out << "  " << AssetInventory::kindName(e.kind) << (e.ok() ? " found " : " MISSING ") << e.name
            << "\n";
    return out.str();
}

class AssetInventoryTest : public ::testing::TestWithParam<std::size_t> {};

// Each covered scene: nothing it asks for may be missing.
TEST_P(AssetInventoryTest, NothingTheSceneAsksForIsMissing) {
    const Scene& scene = kScenes[GetParam()];
    if (!scene.play) GTEST_SKIP() << scene.name << ": not covered yet";
    const SceneRecord r = record(scene);
    EXPECT_TRUE(r.problems.empty()) << ::testing::PrintToString(r.problems);
    EXPECT_FALSE(r.entries.empty()) << "the scene asked for nothing";
    std::string missing;
    for (const auto& e : r.entries)
        if (!e.ok()) missing += std::string("  ") + AssetInventory::kindName(e.kind) + " " + e.name + "\n";
    if (!scene.strict) {
        if (!missing.empty()) GTEST_SKIP() << r.name << ": art still being drawn for:\n" << missing;
        return;
    }
    EXPECT_TRUE(missing.empty()) << r.name << " fell back to placeholders or missing files for:\n" << missing;
}

INSTANTIATE_TEST_SUITE_P(Scenes, AssetInventoryTest, ::testing::Range<std::size_t>(0, std::size(kScenes)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string n;
                             for (const char* c = kScenes[info.param].name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// The work list: every scene's assets, what is missing, and the scenes not covered yet.
TEST(AssetInventory, WorkList) {
    std::ostringstream out;
    int missing = 0, uncovered = 0;
    for (const Scene& scene : kScenes) {
        const SceneRecord r = record(scene);
        out << listing(r);
        uncovered += r.covered ? 0 : 1;
        for (const auto& e : r.entries)
            missing += e.ok() ? 0 : 1;
    }
    out << "== " << missing << " missing, " << uncovered << " scenes not covered yet\n";
    std::cout << out.str();
    if (const char* path = std::getenv("BRILLAMOND_INVENTORY_OUT"); path && *path)
        std::ofstream(path) << out.str();
    SUCCEED();
}

} // namespace
