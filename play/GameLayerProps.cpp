// The props in the play scene: for recycle, hammer and undo the play scene decides whether the press
// teaches, is free, is paid, is refused or offers a rewarded video, charges and reports it, runs the
// recycle bin's animations, the first-use guides and the help dialogs.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/nodes/Armature.h"
#include "guides/GuideLayer.h"
#include "guides/PropGuideLayer.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVGameCommon.h"
#include "kit/bridge/OVUmengHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/GameLayer.h"
#include "play/GameLayerLayout.h"
#include "rewards/PropVideoLayer.h"

using engine::Vec2;

namespace {

// Shared timing table; this file takes the bin's life and open frame and the delay after a video
// from it.
constexpr const GameLayerLayout& L = kGameLayerLayout;

constexpr const char* kBinArmature = "recycled";
// The channel that never offers the recycle for a video.
constexpr int kNoVideoRecycleChannel = 11;

enum ZOrder : int {
    kBinOpenZ = 2,
    kBinZ = 3,
};

// Sends one event, "Tools", with the prop as the key and the stage as the value, for example
// UseRecycled = Press. A press is reported before the gold is checked and a success after the
// charge, so the gap between the two shows refused presses.
void reportTools(const char* prop, const char* what) {
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create(what), prop);
    orvantis::OVUmengHelper::event("Tools", attributes);
}

} // namespace

// ---- recycle ----

void GameLayer::bottomLayerRecycleButtonAction() {
    recycledCallBack(false);
}

// Recycle and undo call this first, so a hammer chosen earlier can't stay armed and strike at the
// next touch. It costs nothing, as gold is taken when the hammer hits.
void GameLayer::dropChosenHammer() {
    if (!propsBar_ || !propsBar_->getDidSelectedHammer()) return;
    if (board_) board_->hiddenHammerSprite();
    propsBar_->showHammersItem();
}

// Foretells whether recycledCallBack would really recycle, without changing anything. The two must
// use the same conditions: lesson already shown, and either the free use still open or enough
// gold. With a price of 50 and 30 gold the answer is yes while the free use is open and no
// afterwards; with exactly 50 gold it is yes.
bool GameLayer::recycleWouldHappen() const {
    GameUser* u = user();
    if (!u || !u->getDidGuideRecycled()) return false;
    const int price = game_ ? game_->getRecyclePrice() : 0;
    return u->getGoldNumber() >= price || !u->getDidUsedRecycled();
}

// The one path for a pressed button and for a piece dropped on the bin. It either teaches, refuses
// (perhaps offering a video) or recycles, and the first two return before the board is touched.
// fromBin only chooses which board call and which bin animation are used.
void GameLayer::recycledCallBack(bool fromBin) {
    GameUser* u = user();
    if (!u) return;
    dropChosenHammer();
    if (!u->getDidGuideRecycled()) {
        // The lesson uses up this press: the flag is set before the guide opens, so the next press
        // goes on to the real recycle.
        if (propsBar_) propsBar_->hiddenPropRedPoint(PropIDRecycle);
        u->setDidGuideRecycled(true);
        // The first use after the lesson is free.
        if (u->getDidUsedRecycled()) u->setDidUsedRecycled(false);
        showGuideLayer(orvantis::OVNumber::create(static_cast<int>(GuideTypeRecycle)));
        return;
    }
    // getDidUsedRecycled stands for "the free use is gone", so false here means this recycle costs
    // nothing.
    const bool paid = u->getDidUsedRecycled();
    if (paid) reportTools("UseRecycled", "Press");
    const int price = game_ ? game_->getRecyclePrice() : 0;
    if (paid && u->getGoldNumber() < price) {
        // Too little gold ends the press either way. The video is offered on top of that if the
        // channel allows it, this game has not had its recycle video and an ad is ready.
        if (orvantis::OVGameCommon::getChannel() != kNoVideoRecycleChannel && game_ &&
            !game_->getDidRecycledVideo() && orvantis::OVAdController::isVideoAdAvailable())
            showPropVideoLayer(orvantis::OVNumber::create(static_cast<int>(GuideTypeRecycle)));
        return;
    }
    const Vec2 p = propsBar_ ? propsBar_->getRecyclePosition() : Vec2{};
    // The stored last move no longer fits once the waiting piece is replaced, so it is dropped
    // before the board acts, and the undo button is redrawn to match.
    if (propsBar_ && game_) {
        game_->removeAllLastJewelsData();
        propsBar_->showRevokeItem();
    }
    if (board_) {
        // A piece dropped on the bin is already there and the bin stands open, so it is eliminated
        // and the lid closes. From the button, the board runs its own recycle action and the bin
        // plays its whole animation.
        if (fromBin) {
            board_->eliminatedWaitingJewels(p);
            showRecycleOpenParticalResume();
        } else {
            board_->recycledWaitingJewelsAction(p);
            showRecycleParticle();
        }
    }
    // The free use ends here: it is marked as spent, with no charge, no use counted and no success
    // reported.
    if (!paid) {
        u->setDidUsedRecycled(true);
        return;
    }
    // The price was read before the use is counted, so the amount checked above is the amount
    // taken, even if counting changes the next price. The label is refreshed after the count for
    // the same reason.
    u->addGoldNumber(-price);
    if (game_) {
        game_->countUsedRecycleData();
        game_->addUsedRecycleCount(1);
    }
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendRecycle, -price);
    if (topBar_) topBar_->updateGoldLabel();
    if (propsBar_) propsBar_->updateRecyclePriceLabel();
    reportTools("UseRecycled", "Success");
}

// Follows a dragged piece. Entering the bin opens it and tells the board; leaving puts the board's
// state back and starts the closing. getDidOpen tells the two apart, and while binClosing_ is set
// moves are ignored, because recycleOpenParticalDone is about to remove the armature.
void GameLayer::jewelLayerMovingTouched(engine::Point point) {
    if (!propsBar_ || binClosing_ || !board_ || !board_->getIsLock()) return;
    if (!propsBar_->getDidOpen()) {
        if (propsBar_->recycledContainsTouchPoint(point)) {
            showRecycleOpenParticale();
            board_->movingTouchedRecycle();
        }
    } else if (!propsBar_->recycledContainsTouchPoint(point)) {
        board_->recoveryOriginState();
        showRecycleOpenParticalResume();
    }
}

// Settles a drag that ends while the bin is open. Outside the bin the piece goes home and the lid
// closes.
void GameLayer::jewelLayerMovingTouchedEnd(engine::Point point) {
    if (!propsBar_ || !propsBar_->getDidOpen()) return;
    if (!propsBar_->recycledContainsTouchPoint(point)) {
        if (board_) board_->cleanStateAndBackToOrigin();
        showRecycleOpenParticalResume();
        return;
    }
    // Decided first: the piece goes back only when the press teaches, offers a video or is refused.
    if (recycleWouldHappen()) {
        recycledCallBack(true);
        return;
    }
    if (board_) board_->cleanStateAndBackToOrigin();
    showRecycleOpenParticalResume();
    recycledCallBack(true);
}

// Plays the bin's full animation in place of the button's own picture. While one is running a
// second call does nothing, so two recycles within 0.8 s share one animation and one clean-up.
void GameLayer::showRecycleParticle() {
    if (binArmature_ || !propsBar_) return;
    propsBar_->hiddenRecycleItem();
    engine::Armature* bin = engine::Armature::create(kBinArmature);
    if (!bin) return;
    bin->setAnchorPoint({0.5f, 0.5f});
    // The props bar gives its position in world coordinates, and the armature is a child of this
    // layer, so the point is converted first.
    bin->setPosition(convertToNodeSpace(propsBar_->getRecyclePosition()));
    addChild(bin, kBinZ);
    if (bin->getAnimation()) bin->getAnimation()->play(kBinArmature, -1, 0);
    binArmature_ = bin;
    runAfter(L.binLife, [this] { recycleParticalDone(); });
}

void GameLayer::recycleParticalDone() {
    if (binArmature_) {
        binArmature_->stopAllActions();
        binArmature_->removeFromParent();
        // Cleared so that the guard in showRecycleParticle lets the next animation start.
        binArmature_ = nullptr;
    }
    if (propsBar_) {
        propsBar_->showRecycleItem();
        propsBar_->setDidOpen(false);
    }
}

// Shows the bin held open under a dragged piece. It has its own field, apart from binArmature_,
// because it lasts as long as the drag and not a fixed time; showRecycleOpenParticalResume ends
// it.
void GameLayer::showRecycleOpenParticale() {
    if (binOpenArmature_ || !propsBar_) return;
    propsBar_->hiddenRecycleItem();
    engine::Armature* bin = engine::Armature::create(kBinArmature);
    if (!bin) return;
    bin->setAnchorPoint({0.5f, 0.5f});
    bin->setPosition(convertToNodeSpace(propsBar_->getRecyclePosition()));
    addChild(bin, kBinOpenZ);
    if (engine::ArmatureAnimation* animation = bin->getAnimation()) {
        // The bin stands open at its ninth frame.
        animation->playWithIndex(0);
        // Pausing here leaves the rest of the movement, the closing, to be played by resume().
        animation->gotoAndPause(L.binOpenFrame);
    }
    binOpenArmature_ = bin;
}

void GameLayer::showRecycleOpenParticalResume() {
    if (!binOpenArmature_ || binClosing_) return;
    // Set for the 0.8 s of the closing, so that several callers can ask for it and just one
    // delayed clean-up is started.
    binClosing_ = true;
    if (auto* bin = engine::objectCast<engine::Armature>(binOpenArmature_); bin && bin->getAnimation())
        bin->getAnimation()->resume();
    runAfter(L.binLife, [this] { recycleOpenParticalDone(); });
}

void GameLayer::recycleOpenParticalDone() {
    if (binOpenArmature_) {
        binOpenArmature_->stopAllActions();
        binOpenArmature_->removeFromParent();
        binOpenArmature_ = nullptr;
    }
    if (propsBar_) {
        propsBar_->showRecycleItem();
        propsBar_->setDidOpen(false);
    }
    // Cleared last, when the armature is gone and the bar counts as closed, so the next drag
    // starts from a clean state.
    binClosing_ = false;
}

// ---- the free recycle by video ----

void GameLayer::showPropVideoLayer(orvantis::OVNumber* kind) {
    // The number carries a GuideTypes value. A dialog that is still open blocks a second one.
    if (!kind || getChildByTag(kPropVideoTag)) return;
    PropVideoLayer* dialog = PropVideoLayer::create(static_cast<GuideTypes>(kind->intValue()));
    if (!dialog) return;
    dialog->setTag(kPropVideoTag);
    dialog->showInNode(this, kPropVideoZ);
}

// Gives the reward for a watched video. The object must be a number holding a GuideTypes value;
// with anything else the method leaves before it closes the dialog or marks a video as used.
void GameLayer::propVideoCompleted(engine::EngineObject* object) {
    auto* kind = engine::objectCast<orvantis::OVNumber>(object);
    if (!kind) return;
    if (auto* dialog = engine::objectCast<PropVideoLayer>(getChildByTag(kPropVideoTag)))
        dialog->dismiss(true);
    switch (kind->intValue()) {
    case GuideTypeRecycle:
        if (game_) game_->setDidRecycledVideo(true);
        if (board_) {
            // The board is held locked for the 0.2 s before the recycle, so no move can slip in
            // between, and its game-over state is lifted because a new piece is coming.
            board_->jewelLayerIsLock();
            board_->setIsGameOver(false);
        }
        runAfter(L.videoRecycleDelay, [this] { recycledWatchingVideoAction(); });
        break;
    case GuideTypeHammers:
        if (game_) game_->setDidHammersVideo(true);
        if (propsBar_) propsBar_->showHammersSelected();
        if (board_) board_->showHammerSprite();
        break;
    case GuideTypeRevoke:
        if (game_) {
            game_->setDidRevokeVideo(true);
            game_->addUsedRevokeCount(1);
        }
        if (board_) board_->revokeAction();
        break;
    default:
        break;
    }
}

// Recycles without taking gold or sending the expense event. The use is still counted like a paid
// one, which is why the price label is refreshed afterwards.
void GameLayer::recycledWatchingVideoAction() {
    if (board_) board_->recycledWaitingJewelsAction(propsBar_ ? propsBar_->getRecyclePosition() : Vec2{});
    showRecycleParticle();
    if (game_) {
        game_->countUsedRecycleData();
        game_->addUsedRecycleCount(1);
    }
    if (topBar_) topBar_->updateGoldLabel();
    if (propsBar_) propsBar_->updateRecyclePriceLabel();
}

// ---- hammer ----

void GameLayer::bottomLayerHammerAction() {
    GameUser* u = user();
    if (!game_ || !u) return;
    if (!u->getDidGuideHammmers()) {
        u->setDidGuideHammers(true);
        if (propsBar_) propsBar_->hiddenPropRedPoint(PropIDHammers);
        showGuideLayer(orvantis::OVNumber::create(static_cast<int>(GuideTypeHammers)));
        return;
    }
    // With no jewels on the board there is nothing to strike, and such a press is not reported
    // either.
    if (!game_->getJewels() || game_->getJewels()->count() == 0) return;
    const bool paid = u->getDidUsedHammers();
    if (paid) reportTools("Hammer", "Press");
    if (paid && u->getGoldNumber() < game_->getHammersPrice()) return;
    if (propsBar_) propsBar_->showHammersSelected();
    if (board_) board_->showHammerSprite();
}

void GameLayer::jewelLayerTouchBegan(engine::Point point) {
    // Touches made without a chosen hammer end here, so ordinary play is not affected.
    if (!propsBar_ || !propsBar_->getDidSelectedHammer()) return;
    // The choice is cleared before the outcome is known: one touch uses it up, hit or miss.
    propsBar_->showHammersItem();
    playEffect(SoundEffectButton);
    GameUser* u = user();
    if (board_ && board_->touchOnJewelsForHammers(point) && u) {
        if (u->getDidUsedHammers()) {
            // Read before the use is counted, as with recycle. Whether the gold suffices was
            // checked when the hammer was chosen.
            const int price = game_ ? game_->getHammersPrice() : 0;
            if (game_) game_->addUserdHammersCount(1);
            u->addGoldNumber(-price);
            orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendHammer, -price);
            reportTools("Hammer", "Success");
        } else {
            u->setDidUsedHammers(true);
        }
        // The board has changed in a way the stored last move doesn't know, so undo is withdrawn
        // after a hit; a miss keeps it.
        if (game_) game_->removeAllLastJewelsData();
    }
    if (board_) board_->hiddenHammerSprite();
    propsBar_->showRevokeItem();
    propsBar_->updateHammerGoldLabel();
    if (topBar_) topBar_->updateGoldLabel();
}

// ---- undo ----

void GameLayer::bottomLayerRevokeAction() {
    GameUser* u = user();
    if (!game_ || !u) return;
    dropChosenHammer();
    if (!u->getDidGuideRevoke()) {
        if (propsBar_) propsBar_->hiddenPropRedPoint(PropIDRevoke);
        u->setDidGuideRevoke(true);
        showGuideLayer(orvantis::OVNumber::create(static_cast<int>(GuideTypeRevoke)));
        return;
    }
    // As with recycle, a false flag means a free use. The free undo just sets the flag and skips
    // the charge, the count and the success report.
    const bool paid = u->getDidUsedRevoke();
    if (paid) reportTools("Undo", "Press");
    const int price = game_->getRevokePrice();
    if (paid && u->getGoldNumber() < price) return;
    if (board_) board_->revokeAction();
    if (!paid) {
        u->setDidUsedRevoke(true);
        return;
    }
    u->addGoldNumber(-price);
    orvantis::OVUmengHelper::goldExpendEvent(orvantis::kGoldExpendRevoke, -price);
    game_->addUsedRevokeCount(1);
    if (propsBar_) propsBar_->updateRevokeGoldLabel();
    if (topBar_) topBar_->updateGoldLabel();
    reportTools("Undo", "Success");
}

// The stored move is dropped once it has been taken back, so the same move can't be undone twice,
// and the button is redrawn from the emptied data.
void GameLayer::jewelLayerRevokeActionDone() {
    if (game_) {
        game_->removeAllLastJewelsData();
        game_->setUsingRevokeTools(true);
    }
    if (propsBar_) propsBar_->showRevokeItem();
}

// ---- first-use guides and help dialogs ----

void GameLayer::showPropGuideLayer(orvantis::OVNumber* id) {
    if (!id || getChildByTag(kPropGuideTag)) return;
    PropGuideLayer* guide = PropGuideLayer::create(static_cast<PropID>(id->intValue()));
    if (!guide) return;
    guide->setTag(kPropGuideTag);
    guide->showInNode(this, kPropGuideZ);
}

void GameLayer::propGuideCompleted(engine::EngineObject* object) {
    // Dismissed before the object is checked, so the dialog closes even if no prop number came
    // with it.
    if (auto* guide = engine::objectCast<PropGuideLayer>(getChildByTag(kPropGuideTag))) guide->dismiss();
    auto* id = engine::objectCast<orvantis::OVNumber>(object);
    if (!id) return;
    const int prop = id->intValue();
    if (GameUser* u = user())
        if (Prop* p = u->getPropWithID(prop)) p->setDidForcedGuide(true);
    if (propsBar_) propsBar_->hiddenPropRedPoint(static_cast<PropID>(prop));
    // PropID and GuideTypes are separate enumerations, so the number can't be passed on as it is.
    // Whatever is neither recycle nor hammers counts as undo.
    const int kind = prop == PropIDRecycle   ? GuideTypeRecycle
                     : prop == PropIDHammers ? GuideTypeHammers
                                             : GuideTypeRevoke;
    showGuideLayer(orvantis::OVNumber::create(kind));
}

void GameLayer::showGuideLayer(orvantis::OVNumber* kind) {
    if (!kind) return;
    // Each kind of help is looked up under the tag that helpTagForKind gives it, which stops the
    // same help from opening twice.
    const int tag = helpTagForKind(kind->intValue());
    if (getChildByTag(tag)) return;
    GuideLayer* help = GuideLayer::create(static_cast<GuideTypes>(kind->intValue()));
    if (!help) return;
    help->setTag(tag);
    help->showInNode(this, kHelpZ, true);
}

void GameLayer::bottomLayerMagicJewelItemsAction() {
    showGuideLayer(orvantis::OVNumber::create(static_cast<int>(GuideTypeMagicJewel)));
}

void GameLayer::bottomLayerMagicJewelIsFullAcrion() {
    if (board_) board_->checkShowWaitingMagicJewels();
}
