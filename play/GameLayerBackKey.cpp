// The play scene's gift-box offer (a wait of 150 s of play, then the props bar's gift box, the pick
// and the opened box), the pause dialog, and the back key's walk through the open dialogs.
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineString.h"
#include "engine/input/KeyCode.h"
#include "guides/GuideLayer.h"
#include "home/dialogs/RateUsLayer.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVUmengHelper.h"
#include "model/DataSource.h"
#include "model/GameUser.h"
#include "play/AlertLayer.h"
#include "play/GameLayer.h"
#include "play/GameoverLayer.h"
#include "play/PauseLayer.h"
#include "rewards/OpenGiftBoxLayer.h"
#include "rewards/PickGiftBoxLayer.h"
#include "rewards/PropVideoLayer.h"

namespace {

// The help dialogs the back key closes, in its order.
constexpr int kHelpTagsInOrder[] = {404, 405, 508, 509, 510};

} // namespace

// ---- the gift-box wait ----

void GameLayer::startCheckGiftBoxEnable(engine::EngineObject*) {
    GameUser* u = user();
    if (!u) return;
    u->checkOpenGiftBoxEnable();
    // Arms only when at most 9 gift videos have been played (9 still passes, 10 does not), at
    // least one game counts for props, and no wait is marked as running. The last test keeps
    // repeated notifications from stacking waits.
    if (u->getVideoPlayCountOfGift() > 9 || u->getPlayGameCountForProp() < 1 || giftBoxWaitRunning_) return;
    giftBoxWaitRunning_ = true;
    auto* wait = engine::Sequence::create(
        {engine::DelayTime::create(kGiftBoxWait), engine::CallFunc::create([this] { showGiftBox(); })});
    if (!wait) return;
    // The tag is how stopCheckGiftBoxEnable finds this action among the layer's others.
    wait->setTag(kGiftBoxWaitTag);
    runAction(wait);
}

void GameLayer::stopCheckGiftBoxEnable(engine::EngineObject*) {
    // The mark can be set with no action left, when the wait ran out on a full board; stopping
    // then merely clears the mark, which lets a later start arm again.
    if (!giftBoxWaitRunning_) return;
    stopActionByTag(kGiftBoxWaitTag);
    giftBoxWaitRunning_ = false;
}

void GameLayer::stopGiftBoxSilently() {
    // The wait goes first, so it cannot bring the box back after it has been hidden.
    stopCheckGiftBoxEnable(nullptr);
    if (propsBar_) {
        // Posting is switched off before the box is hidden, so that the hiding is not announced.
        // This method does not switch it on again.
        propsBar_->setPostNotification(false);
        propsBar_->forceHiddenVideoGiftBox();
    }
}

void GameLayer::stopCheckGiftBoxGameOver() {
    stopGiftBoxSilently();
}

void GameLayer::showGiftBox() {
    // On a full board the wait stays marked as running: nothing arms it again until it is stopped.
    if (board_ && board_->getIsGameOver()) return;
    // The wait has run out (its action ends here).
    giftBoxWaitRunning_ = false;
    // No video means no offer: another full wait begins instead. That works only because the mark
    // was cleared just above, since startCheckGiftBoxEnable refuses while it is set.
    if (!orvantis::OVAdController::isVideoAdAvailable()) {
        startCheckGiftBoxEnable(nullptr);
        return;
    }
    if (propsBar_) propsBar_->showVideoGiftBox();
}

void GameLayer::bottomLayerVideoGiftBoxAction() {
    showPickVideoGiftBoxLayer();
    // The press is reported even if no new pick opened, for instance because one was already up.
    auto* attributes = engine::EngineDictionary::create();
    attributes->setObject(engine::EngineString::create("Press"), "GiftBox");
    orvantis::OVUmengHelper::event("GiftBox", attributes);
}

void GameLayer::showPickVideoGiftBoxLayer() {
    // A second press while the pick is open changes nothing.
    if (getChildByTag(kPickGiftBoxTag)) return;
    PickGiftBoxLayer* pick = PickGiftBoxLayer::create();
    if (!pick) return;
    pick->setTag(kPickGiftBoxTag);
    pick->setDelegate(this);
    pick->showInNode(this, kPickGiftBoxZ);
}

void GameLayer::pickGiftBoxLayerSelectedItemAction(int touchedIndex, int bonus) {
    // Only the first choice counts; a further one while the opened box is up is ignored.
    if (getChildByTag(kOpenGiftBoxTag)) return;
    if (auto* pick = engine::objectCast<PickGiftBoxLayer>(getChildByTag(kPickGiftBoxTag))) pick->dismiss();
    OpenGiftBoxLayer* box = OpenGiftBoxLayer::create(touchedIndex, bonus);
    if (!box) return;
    box->setTag(kOpenGiftBoxTag);
    // One z-order above the pick, so the box covers it while it is being dismissed.
    box->showInNode(this, kOpenGiftBoxZ, true);
}

// ---- pause ----

void GameLayer::topInforLayerPauseButtonAction() {
    showPauseLayer();
}

void GameLayer::showPauseLayer() {
    // Neither a second pause nor one over the continue alert. The other dialogs are not checked
    // here; keyBackPressed deals with them before it gets this far.
    if (getChildByTag(kAlertTag) || getChildByTag(kPauseTag)) return;
    PauseLayer* pause = PauseLayer::create();
    if (!pause) return;
    pause->setDelegate(this);
    pause->setTag(kPauseTag);
    pause->showInNode(this, kPauseZ, true);
}

// ---- the back key ----

void GameLayer::onKeyPressed(int keyCode, engine::Event*) {
    if (keyCode == engine::KeyCode::BACK) keyBackPressed();
}

// Each press serves at most one dialog, the first found in the order below, and opens the pause
// dialog when none is left. The order of the tests is therefore the order in which stacked dialogs
// close.
void GameLayer::keyBackPressed() {
    // A playing video owns the key.
    if (orvantis::OVAdController::videoAdBackPressed()) return;
    // A move is running.
    if (board_ && board_->getIsLock() && !board_->getIsGameOver()) return;
    // The prop guide swallows the key and cannot be backed out of.
    if (getChildByTag(kPropGuideTag)) return;
    // Fetched early because a locked panel blocks every dialog below. Its own turn comes later,
    // after the pause, rating and level-help dialogs, whose higher z-orders put them in front of
    // it.
    auto* panel = engine::objectCast<GameoverLayer>(getChildByTag(kGameoverTag));
    if (panel && panel->getIsLock()) return;
    if (auto* pause = engine::objectCast<PauseLayer>(getChildByTag(kPauseTag))) {
        pause->dismiss(true);
        return;
    }
    if (auto* rate = engine::objectCast<RateUsLayer>(getChildByTag(kRateTag))) {
        rate->dismissAction(false);
        return;
    }
    if (auto* help = engine::objectCast<GuideLayer>(getChildByTag(kLevelHelpTag))) {
        help->dismiss(true);
        return;
    }
    if (panel) {
        // The name dialog gets the first chance to close and uses up the press if it does. The
        // panel leaves for home only when neither test holds.
        if (panel->userNameLayerDismiss() || panel->getDidCheckUILayer()) return;
        panel->backHomeAction();
        return;
    }
    if (auto* alert = engine::objectCast<AlertLayer>(getChildByTag(kAlertTag))) {
        // A locked alert still uses up the press, so nothing behind it reacts.
        if (!alert->getIsLock()) alert->keybackDismiss();
        return;
    }
    for (int tag : kHelpTagsInOrder) {
        // Stops at the first help dialog found; with 404 and 508 both open, one press closes 404
        // and the next 508.
        if (auto* help = engine::objectCast<GuideLayer>(getChildByTag(tag))) {
            help->dismiss(true);
            return;
        }
    }
    // The pick stays until a box is chosen; the key is swallowed.
    if (getChildByTag(kPickGiftBoxTag)) return;
    if (auto* box = engine::objectCast<OpenGiftBoxLayer>(getChildByTag(kOpenGiftBoxTag))) {
        if (!box->getIsLock()) box->dismiss(true);
        return;
    }
    if (auto* dialog = engine::objectCast<PropVideoLayer>(getChildByTag(kPropVideoTag))) {
        if (!dialog->getIsLock()) dialog->dismiss(false);
        return;
    }
    // The lock test near the top lets a locked board through once the game is over, so that the
    // end dialogs can be closed. This one stops such a board from getting a pause dialog.
    if (board_ && board_->getIsLock()) return;
    showPauseLayer();
}
