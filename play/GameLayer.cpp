// The play scene's construction, resources, entering and leaving, background and stars.
#include "play/GameLayer.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/foundation/OVLanguageHelper.h"
#include "kit/foundation/OVRandomHelper.h"
#include "kit/foundation/OVResValue.h"
#include "model/CurrentGameUser.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/GameLayerLayout.h"
#include "play/GameoverLayer.h"

using engine::Size;
using engine::Vec2;

namespace {

// Builds the scene in two stages: initWithGame creates the bars and the board, with the top bar
// parked out of sight, and entering the stage slides that bar in and has the board bring up its
// jewels. Both bars stay locked from showJewels until didShowJewels, which then opens at most one
// dialog. The gradient follows the record's combo count, so showBackground needs game_ to be set
// first. Delays run as actions of the layer, and every drifting star ends its own sequence by
// starting its successor.
constexpr const GameLayerLayout& L = kGameLayerLayout;

constexpr const char* kLoadedSheets[] = {
    "GameLayer/GameLayer.plist", "GameLayer/TopInforLayer.plist", "MainMenu/CommonResources.plist",
    "GameLayer/goldNumer.plist", "GameLayer/recycledPrice.plist", "GameLayer/comboNumber.plist",
};
constexpr const char* kLoadedArmatures[] = {
    "GameLayer/JewelParticle/JewelMaker/Jewel maker.ExportJson",
    "GameLayer/JewelParticle/BigBang.ExportJson",
    "GameLayer/JewelParticle/Recycled/recycled.ExportJson",
    "GameLayer/JewelParticle/BigBang_Wait.ExportJson",
    "GameLayer/DiamondBonus/DiamondBonus.ExportJson",
    "GameLayer/JewelParticle/DiamondBonusPop/DiamondBonusPop.ExportJson",
    "GameLayer/JewelParticle/HammerEliminate/HammerEliminate.ExportJson",
};
constexpr const char* kDigitsSheet = "MainMenu/MainMenuNum.plist";
// What the roads home unload; the other sheets and the armature data stay.
constexpr const char* kUnloadedSheets[] = {
    "GameLayer/GameLayer.plist",   "GameLayer/TopInforLayer.plist", "GameLayer/recycledPrice.plist",
    "GameLayer/comboNumber.plist", "GameLayer/BottomLayer.plist",
};
// The textures behind kUnloadedSheets, pair by pair under the same base names. A sheet added to
// one list needs its partner in the other, since unloadResources drops frames and textures in
// separate steps.
constexpr const char* kUnloadedTextures[] = {
    "GameLayer/GameLayer.pvr.ccz",   "GameLayer/TopInforLayer.pvr.ccz", "GameLayer/recycledPrice.pvr.ccz",
    "GameLayer/comboNumber.pvr.ccz", "GameLayer/BottomLayer.pvr.ccz",
};
constexpr const char* kStarFrame = "CommonResources/triangleStar.png";

// The top bar and the board share 3, so between those two the order of the addChild calls in
// initWithGame decides which is drawn later. The pause, alert and help dialogs use 4 and above and
// so cover everything here.
enum ZOrder : int {
    kBackgroundZ = 0,
    kStarZ = 1,
    kPropsBarZ = 2,
    kTopBarZ = 3,
    kBoardZ = 3,
};

} // namespace

// Looked up afresh on each call instead of being stored. It can be null, so callers test it before
// use.
GameUser* GameLayer::user() {
    return currentGameUser();
}

bool GameLayer::chineseLanguage() {
    const orvantis::OVLanguageType language = orvantis::OVLanguageHelper::getCurrentLanguage();
    return language == orvantis::kOVLanguageChineseSimplified ||
           language == orvantis::kOVLanguageChineseTraditional;
}

// Kinds without a case of their own share 404, so only one of them can be open at a time. Each
// value returned here is also listed in kHelpTagsInOrder; a new tag missing from that list would
// leave its dialog deaf to the back key.
int GameLayer::helpTagForKind(int kind) {
    switch (kind) {
    case GuideTypeMaxJewel:
        return 405;
    case GuideTypeMagicJewel:
        return 508;
    case GuideTypeHammers:
        return 509;
    case GuideTypeRevoke:
        return 510;
    default:
        return 404;
    }
}

engine::Scene* GameLayer::sceneWithGame(GameData* game) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // A layer that fails its set-up still leaves a scene, only an empty one, so a non-null result
    // does not prove that the game is there.
    if (GameLayer* layer = createWithGame(game)) scene->addChild(layer);
    return scene;
}

GameLayer* GameLayer::createWithGame(GameData* game) {
    // The frames have to be cached before initWithGame builds the parts. This runs even for a null
    // game, whose set-up then fails.
    loadResources();
    return engine::createWith<GameLayer>([game](GameLayer* layer) { return layer->initWithGame(game); });
}

GameLayer::~GameLayer() {
    // The parts are reference-counted and may outlive this layer; clearing the delegates keeps
    // them from calling into a destroyed object. Any of the three is null when the set-up stopped
    // early.
    if (board_) board_->setDelegate(nullptr);
    if (topBar_) topBar_->setDelegate(nullptr);
    if (propsBar_) propsBar_->setDelegate(nullptr);
}

void GameLayer::loadResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kLoadedSheets)
        frames->addSpriteFramesWithFile(sheet);
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file : kLoadedArmatures)
        armatures->addArmatureFileInfo(file);
    frames->addSpriteFramesWithFile(kDigitsSheet);
}

void GameLayer::unloadResources() {
    // The wait ends first, so its pending action cannot bring up the gift box once the sheets are
    // gone.
    stopGiftBoxSilently();
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kUnloadedSheets)
        frames->removeSpriteFramesFromFile(sheet);
    auto* textures = engine::TextureCache::getInstance();
    for (const char* texture : kUnloadedTextures)
        textures->removeTextureForKey(texture);
}

bool GameLayer::initWithGame(GameData* game) {
    if (!OVAdLayer::init() || !game) return false;
    game_ = game;
    // The user's flag is only ever copied over when it is true; a first-play mark already in the
    // record is not cleared here.
    if (GameUser* u = user(); u && u->getIsFirstPalyGame()) game->setIsFirstPlay(true);

    // Comes after game_ is set, because the record picks the gradient. A background that cannot be
    // built does not fail the set-up, and the next showBackground tries again.
    showBackground();
    const Size win = engine::Director::getInstance()->getWinSize();

    topBar_ = TopInfoLayer::create(game);
    board_ = JewelLayer::createWithData(game);
    propsBar_ = BottomLayer::create(game);
    if (!topBar_ || !board_ || !propsBar_) return false;

    topBar_->setDelegate(this);
    topBar_->setAnchorPoint({0.5f, 0.5f});
    // Parks the bar above the window for the slide in onEnter. With a window 1136 high and a bar
    // 100 high the centre lies at 1236 and the lower edge at 1186, which is 50 out of sight.
    topBar_->setPosition(win.width / 2, win.height + topBar_->getContentSize().height);
    addChild(topBar_.get(), kTopBarZ);

    board_->setAnchorPoint({0, 0});
    board_->setPosition(0, 0);
    board_->setDelegate(this);
    addChild(board_.get(), kBoardZ);

    propsBar_->setDelegate(this);
    propsBar_->setAnchorPoint({0.5f, 0.5f});
    propsBar_->setPosition(win.width / 2, orvantis::resNumber(L.propsBarY8, L.propsBarY76, L.propsBarY76));
    addChild(propsBar_.get(), kPropsBarZ);

    // Without this the layer gets no key events and onKeyPressed never sees the back key.
    setKeypadEnabled(true);
    return true;
}

// ---- entering the stage ----

void GameLayer::onEnter() {
    // The stage can be entered more than once. The slide simply restarts, and showJewels builds
    // the jewels on the first entry only.
    OVAdLayer::onEnter();
    showTopInforLayer();
    showJewels();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &GameLayer::goldNumberChanged, kGoldNumChangedNotification);
    center->addObserver(this, &GameLayer::startCheckGiftBoxEnable, kStartCheckGiftBoxNotification);
    center->addObserver(this, &GameLayer::stopCheckGiftBoxEnable, kStopCheckGiftBoxNotification);
    center->addObserver(this, &GameLayer::propVideoCompleted, kPropVideoCompletedNotification);
    center->addObserver(this, &GameLayer::propGuideCompleted, kPropGuideCompletedNotification);
    if (GameSound* sound = GameSound::sharedGameSound()) sound->fadeToBackground(SoundBackgroundMain, 0.8f);
}

void GameLayer::onEnterTransitionDidFinish() {
    OVAdLayer::onEnterTransitionDidFinish();
    // The gift box is offered only if a video is available when its wait runs out, so loading is
    // asked for early.
    if (!orvantis::OVAdController::isVideoAdAvailable()) orvantis::OVAdController::prepareVideos();
    showTriangleStar();
}

void GameLayer::willChangeToAdUI() {
    // Both changes of layout make the same call, because showTopInforLayer works out its target
    // afresh from the current sizes.
    showTopInforLayer();
}

void GameLayer::willChangeToNormalUI() {
    showTopInforLayer();
}

void GameLayer::showTopInforLayer() {
    if (!topBar_) return;
    const Size win = engine::Director::getInstance()->getWinSize();
    const float height = topBar_->getContentSize().height;
    // The bar's centre goes topBarBelowTop bar heights under the window's top, and lower still by
    // the fringe. If the factor were 0.5, a bar 100 high in a window of 1136 without a fringe
    // would stop at 1086, its upper edge flush with the top.
    const Vec2 to{win.width / 2,
                  win.height - L.topBarBelowTop * height - orvantis::OVGameCommon::getiPhoneXFringeHeight()};
    // A slide may still be running, in or out; two moves at once would pull the bar to different
    // places.
    topBar_->stopAllActions();
    topBar_->runAction(engine::EaseExponentialInOut::create(engine::MoveTo::create(L.topBarSlide, to)));
}

void GameLayer::dismissTopInforLayer() {
    if (!topBar_) return;
    const Size win = engine::Director::getInstance()->getWinSize();
    topBar_->stopAllActions();
    // Ends at the very spot where initWithGame parked the bar, so showTopInforLayer can bring it
    // back.
    topBar_->runAction(engine::EaseExponentialInOut::create(engine::MoveTo::create(
        L.topBarSlide, {win.width / 2, win.height + topBar_->getContentSize().height})));
}

void GameLayer::showBackground() {
    if (!backgroundStack_) {
        backgroundStack_ = ColorLayerMultiplex::createWithPlaySceneGradients();
        if (!backgroundStack_) return;
        addChild(backgroundStack_, kBackgroundZ);
    }
    // Without a game the first gradient shows. A count of 10 gives index 1; for -10 the first
    // remainder is -1, adding 9 makes 8, and the last remainder leaves 8.
    const int count = game_ ? game_->getOperationComboCount() : 0;
    // A damaged record's negative count still names a gradient.
    const unsigned index = static_cast<unsigned>(((count % 9) + 9) % 9);
    // A switch dropped because a cross-fade is running is not queued; it is made up only when this
    // method is called again.
    if (index != backgroundStack_->getCurrentLayerIndex()) backgroundStack_->switchToLayer(index);
}

void GameLayer::showJewels() {
    // Entering again keeps the jewels built the first time.
    if (jewelsShown_ || !board_) return;
    jewelsShown_ = true;
    // Locked until didShowJewels, so neither bar can act on a board that is still filling.
    if (topBar_) topBar_->topInforLayerIsLock();
    if (propsBar_) propsBar_->bottomLayerIsLock();
    // The time the jewels need to appear. Zero or less means there is nothing to wait for, and the
    // finish follows within this same call.
    const float t = board_->showJewels();
    if (t <= 0) {
        didShowJewels();
        return;
    }
    runAfter(t, [this] { didShowJewels(); });
}

void GameLayer::didShowJewels() {
    // Uses board_ without a test: showJewels, which leads here, has already returned if there is
    // none.
    board_->showWaitingJewels();
    board_->checkShowWaitingMagicJewels();
    if (topBar_) topBar_->topInforLayerIsUnlock();
    if (propsBar_) propsBar_->bottomLayerIsUnlock();
    GameUser* u = user();
    if (game_ && game_->getIsNewGame()) {
        // Cleared before reporting, so a game counts as new only once.
        game_->setIsNewGame(false);
        if (u && u->getNewUserReports()) u->getNewUserReports()->reportOnGameLayer();
    }
    // At most one dialog opens, the first that is due. When the undo guide is due but there is
    // nothing to undo, that branch is still taken, so the rating dialog is not considered either.
    if (propsBar_ && propsBar_->propCheckIsGuide(PropIDRecycle)) {
        showPropGuideLayer(orvantis::OVNumber::create(static_cast<int>(PropIDRecycle)));
    } else if (propsBar_ && propsBar_->propCheckIsGuide(PropIDHammers)) {
        showPropGuideLayer(orvantis::OVNumber::create(static_cast<int>(PropIDHammers)));
    } else if (propsBar_ && propsBar_->propCheckIsGuide(PropIDRevoke)) {
        // Undo is taught only once there is something to undo.
        if (game_ && game_->checkRevokeIsEnable())
            showPropGuideLayer(orvantis::OVNumber::create(static_cast<int>(PropIDRevoke)));
    } else if (u && !u->getDidRateUs() && u->getPlayGameCount() != 0 &&
               orvantis::OVGameCommon::isInitiativeInviteRateUs() && u->getRateUsStandard() != 0 &&
               u->getPlayGameCount() % u->getRateUsStandard() == 0) {
        // Due at multiples of the standard: with 5, at 5, 10 and 15 games. A count of 0 is
        // excluded because 0 % 5 is also 0, and the standard is tested for zero before it divides.
        showRateLayer();
    }
}

void GameLayer::goldNumberChanged(engine::EngineObject*) {
    if (topBar_) topBar_->updateGoldLabel();
    if (auto* panel = engine::objectCast<GameoverLayer>(getChildByTag(kGameoverTag))) panel->reloadGoldData();
}

// ---- drifting stars ----

void GameLayer::showTriangleStar() {
    // Each pass starts an independent chain that keeps one star going; the random delays stop them
    // from rising in step.
    for (int i = 0; i < L.stars; ++i)
        runAfter(L.starFirstDelay * orvantis::OVRandomHelper::random0_1(),
                 [this] { showTriangleStarSecond(); });
}

void GameLayer::showTriangleStarSecond() {
    triangleStars(nullptr);
}

void GameLayer::triangleStars(engine::Node* previous) {
    // The star that has just finished is taken away before its successor is made. A first star has
    // no predecessor and passes null.
    if (previous) previous->removeFromParent();
    const Size win = engine::Director::getInstance()->getWinSize();
    // One random number sets size, opacity, duration and height together, so within the limits a
    // larger star is also brighter, slower to vanish and climbs further.
    const float r = orvantis::OVRandomHelper::random0_1();
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(kStarFrame);
    // Ends this chain for good, since only a star's own sequence starts the next one.
    if (!star) return;
    star->setAnchorPoint({0.5f, 0.5f});
    const float x = win.width * orvantis::OVRandomHelper::random0_1();
    // Just below the bottom edge, by half the unscaled height.
    star->setPosition(x, -star->getContentSize().height / 2);
    star->setScale(std::max(r, L.starMinScale));
    star->setOpacity(static_cast<std::uint8_t>(255 * std::max(r, L.starMinOpacity)));
    addChild(star, kStarZ);
    // The shortest time is a floor: with a longest of 10 and a shortest of 4, r = 0.2 gives 2 and
    // is raised to 4.
    const float d = std::max(L.starLongest * r, L.starShortest);
    // The height is r of the window, held between two fractions. With limits of 0.3 and 0.8 and a
    // window of 1000, r = 0.9 gives 800 and r = 0.1 gives 300.
    const float top = std::max(std::min(r, L.starHighest) * win.height, L.starLowest * win.height);
    // The four changes share the duration d, so the star reaches its height just as it has shrunk
    // and faded to nothing. After a random pause it hands itself to triangleStars to be replaced.
    star->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(d, 0), engine::MoveTo::create(d, {x, top}),
                                engine::FadeOut::create(d), engine::RotateTo::create(d, L.starTurn)}),
         engine::DelayTime::create(L.starNextDelay * orvantis::OVRandomHelper::random0_1()),
         engine::CallFuncN::create([this](engine::Node* node) { triangleStars(node); })}));
}

void GameLayer::playEffect(SoundEffect effect) {
    if (GameSound* sound = GameSound::sharedGameSound()) sound->playEffect(effect, false);
}

// ---- small helpers ----

Vec2 GameLayer::cellCentre(int x, int y) const {
    // Converted from world space so that effects added to this layer land on the cell. Without a
    // board the result is (0, 0), which a caller cannot tell from a real position.
    return board_ ? convertToNodeSpace(board_->getWorldPosistion(x, y)) : Vec2{};
}

void GameLayer::runAfter(float delay, std::function<void()> fn) {
    // Several delays can run side by side. They carry no tag, so stopActionByTag cannot cancel a
    // single one.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))}));
}
