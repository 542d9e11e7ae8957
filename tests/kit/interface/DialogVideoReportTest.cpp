// A dialog on the base that offers a rewarded video, fed the host's reports in
// every order the host may send them: late, twice or never. None of them may
// leave the dialog stuck, its menu locked for good, or the reward paid twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/bridge/OVVideoAdCallback.h"
#include "tests/kit/interface/SampleDialog.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace {

using interfacetest::DialogLog;
using interfacetest::DialogStage;
using interfacetest::SampleDialog;
using orvantis::OVVideoAdCallback;

constexpr int kTag = 512;
constexpr orvantis::OVVideoAdsPlatform kPlatform = orvantis::kOVVideoAdsPlatformAdmob;

// Video state as the dialogs keep it: 0 none, 1 on screen, 2 completed.
class VideoOfferDialog : public SampleDialog {
  public:
    // The counter belongs to the caller and must outlive the dialog. The button is added after
    // init, because it goes into the menu and is placed by the visible size that the base
    // provides.
    static VideoOfferDialog* create(DialogLog* log, int* paid) {
        return engine::createWith<VideoOfferDialog>([&](VideoOfferDialog* d) {
            d->paid_ = paid;
            if (!d->init(log, nullptr, 153)) return false;
            d->video_ = orvantis::OVMenuItemSprite::createWithNormal(
                d->redefineNodeRect(kCloseFrame, false), d->redefineNodeRect(kCloseFrame, true), d,
                &VideoOfferDialog::videoButtonAction, true);
            d->video_->setPosition(d->getVisibleSize().width / 2, 200);
            d->getMenu()->addChild(d->video_, 1);
            return true;
        });
    }
    // The dialog listens only while it is on stage. Since onExit removes its observers, a report
    // that arrives after it has gone reaches no handler and pays nothing.
    void onEnter() override {
        SampleDialog::onEnter();
        auto* center = engine::NotificationCenter::getInstance();
        center->addObserver(this, &VideoOfferDialog::videoCompleted,
                            orvantis::kNotificationVideoAdsCompleted);
        center->addObserver(this, &VideoOfferDialog::videoDismissed,
                            orvantis::kNotificationVideoAdsDidDismiss);
    }
    void onExit() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        SampleDialog::onExit();
    }
    void videoButtonAction(engine::EngineObject*) {
        // The state is tested before the host is asked, so a tap during a video does not request
        // another one. If no video can be shown, neither the state nor the menu changes.
        if (state_ != 0 || !orvantis::OVAdController::showVideoAd()) return;
        state_ = 1;
        // The menu stays locked until a dismissal report unlocks it or the dialog closes.
        layerIsLock();
    }
    // The reward is paid on completion and not on dismissal. Moving to state 2 is what makes a
    // repeated completion return early.
    void videoCompleted(engine::EngineObject*) {
        if (state_ != 1) return; // a second completion is ignored
        state_ = 2;
        ++*paid_;
    }
    // In state 0 neither branch applies, so a dismissal with no video running does nothing. A
    // repeated dismissal in state 2 calls dismiss again, and the test checks that at most one
    // closing is counted.
    void videoDismissed(engine::EngineObject*) {
        if (state_ == 2) {
            dismiss(true); // paid: the dialog closes
        } else if (state_ == 1) {
            state_ = 0; // closed before the end: the offer is back
            layerUnlock();
        }
    }
    int state() const { return state_; }
    orvantis::OVMenuItemSprite* videoButton() const { return video_; }

  private:
    int* paid_ = nullptr;
    int state_ = 0;
    orvantis::OVMenuItemSprite* video_ = nullptr;
};

enum Step { Tap, Completed, Dismissed, Back, Frames };

class DialogVideoReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        orvantis::OVAdController::resetForTesting();
        // The dialog's close button and video button are both built from this frame, so it is
        // added before any dialog is created.
        stage_.addFrame(SampleDialog::kCloseFrame, 50, 50);
        // The signature means no arguments and a boolean result. The host says yes every time, so
        // a tap in state 0 starts a video.
        host_.define("showVideoAd", "()Z", host::HostValue::ofBool(true));
        // The dialog is looked up by its tag at each press, so a press after it has gone does
        // nothing. It calls dismiss directly and so works while the menu is locked.
        stage_.onBack([this] {
            if (auto* d = engine::objectCast<orvantis::LayerAlertBase>(stage_.host()->getChildByTag(kTag)))
                d->dismiss(true);
        });
    }
    void TearDown() override { orvantis::OVAdController::resetForTesting(); }

    DialogStage stage_;
    host::TestHost host_;
    // Declared after the host it points to, so it is destroyed first.
    host::ScopedHost scoped_{&host_};
    DialogLog log_;
    int paid_ = 0;
};

TEST_F(DialogVideoReportTest, ReportsInAnyOrderPayAtMostOnceAndLeaveNothingStuck) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int paid;
        bool closed; // the dialog has gone at the end
    };
    // In "completion twice" the tap sets state 1, the first completion sets state 2 and pays 1,
    // and the second finds state 2 and returns. In "closed early, then watched" the first
    // dismissal returns to state 0, which lets the second tap start a video that pays.
    const Case cases[] = {
        {"watched to the end", {Tap, Completed, Dismissed, Frames}, 1, true},
        {"completion twice", {Tap, Completed, Completed, Dismissed, Dismissed, Frames}, 1, true},
        {"closed early", {Tap, Dismissed, Frames}, 0, false},
        {"closed early, then watched", {Tap, Dismissed, Tap, Completed, Dismissed, Frames}, 1, true},
        {"no report at all: the back key still closes", {Tap, Frames, Back, Frames}, 0, true},
        {"reports after the dialog went", {Tap, Back, Frames, Completed, Dismissed, Completed}, 0, true},
        {"a report before any video", {Completed, Dismissed, Frames}, 0, false},
        {"taps while the video shows", {Tap, Tap, Tap, Completed, Dismissed, Frames}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_ = {};
        paid_ = 0;
        VideoOfferDialog* d = VideoOfferDialog::create(&log_, &paid_);
        stage_.show(d, 11, kTag);
        // The steps start only once the dialog has settled, so that the first tap meets a menu
        // that is ready.
        ASSERT_TRUE(stage_.settle(d));
        // The position is read once up front, and the steps do not use the dialog pointer, since a
        // step may close the dialog.
        const engine::Vec2 video = DialogStage::centreOf(d->videoButton());
        for (Step s : c.steps) {
            switch (s) {
            case Tap:
                stage_.tap(video);
                break;
            case Completed:
                OVVideoAdCallback::videoAdsCompleted(kPlatform);
                break;
            case Dismissed:
                OVVideoAdCallback::videoAdsDidDismiss(kPlatform);
                break;
            case Back:
                stage_.pressBack();
                break;
            case Frames:
                // One second of frames lets a closing that has begun run to its end before the
                // result is checked.
                stage_.advance(1.0);
                break;
            }
        }
        EXPECT_EQ(paid_, c.paid);
        // The old pointer may no longer be valid, so the dialog is looked up again by its tag.
        // Null means it has gone.
        auto* open = engine::objectCast<VideoOfferDialog>(stage_.host()->getChildByTag(kTag));
        EXPECT_EQ(open == nullptr, c.closed);
        if (open) {
            // Still up: settled, and its menu answers again.
            EXPECT_FALSE(open->getIsShowing() || open->getIsDismissing());
            EXPECT_EQ(open->state(), 0);
            EXPECT_TRUE(open->getMenu()->isEnabled());
            // A dialog that is still open is removed so that the next row can show its own under
            // the same tag.
            open->dismiss(false);
        }
        EXPECT_LE(log_.dismissalsDone, 1);
        stage_.step();
    }
}

} // namespace
