// The ad-aware base layer on a running scene: one switch per change of the
// banner, the ad layout from the start when a banner is up, and no
// notification reaching it (or what its subclass observed) once it has left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "host/HostRegistry.h"
#include "host/HostValue.h"
#include "host/TestHost.h"
#include "kit/bridge/OVAdController.h"
#include "kit/interface/OVAdLayer.h"
#include "tests/kit/interface/support/DialogStage.h"

namespace {

using interfacetest::DialogStage;
using orvantis::OVAdController;

class Other {
  public:
    virtual ~Other() = default;
    int unused = 0;
};

// A screen whose second base comes first, so that its own address differs from the layer's.
class SampleScreen : public Other, public orvantis::OVAdLayer {
  public:
    static SampleScreen* create(std::vector<std::string>* log) {
        return engine::createWith<SampleScreen>([log](SampleScreen* s) {
            s->log_ = log;
            return s->init();
        });
    }
    void onEnter() override {
        OVAdLayer::onEnter();
        engine::NotificationCenter::getInstance()->addObserver(this, &SampleScreen::goldChanged,
                                                               "NotificationGoldNumChanged");
    }
    void willChangeToAdUI() override { log_->emplace_back("ad"); }
    void willChangeToNormalUI() override { log_->emplace_back("normal"); }
    void goldChanged(engine::EngineObject*) { log_->emplace_back("gold"); }

  private:
    std::vector<std::string>* log_ = nullptr;
};

class OVAdLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OVAdController::resetForTesting();
        host_.define("isDisplayingBannerAd", "()Z", host::HostValue::ofBool(false));
    }
    void TearDown() override { OVAdController::resetForTesting(); }
    void post(const char* name) { engine::NotificationCenter::getInstance()->postNotification(name); }

    DialogStage stage_;
    host::TestHost host_;
    host::ScopedHost scoped_{&host_};
    std::vector<std::string> log_;
};

TEST_F(OVAdLayerTest, SwitchesOncePerChangeOfTheBanner) {
    SampleScreen* screen = SampleScreen::create(&log_);
    stage_.scene()->addChild(screen);
    EXPECT_TRUE(log_.empty());
    post(orvantis::kNotificationWillDismissBannerAd); // already normal
    OVAdController::postWillShowBannerAdNotification();
    OVAdController::postWillShowBannerAdNotification();
    post(orvantis::kNotificationWillDismissBannerAd);
    post(orvantis::kNotificationWillDismissBannerAd);
    OVAdController::postWillShowBannerAdNotification();
    EXPECT_EQ(log_, (std::vector<std::string>{"ad", "normal", "ad"}));
}

TEST_F(OVAdLayerTest, EntersInTheAdLayoutWhileTheHostShowsABanner) {
    host_.answer("isDisplayingBannerAd", "()Z", host::HostValue::ofBool(true));
    SampleScreen* screen = SampleScreen::create(&log_);
    EXPECT_TRUE(log_.empty()); // set-up alone does not ask
    stage_.scene()->addChild(screen);
    EXPECT_EQ(log_, std::vector<std::string>{"ad"});
    OVAdController::postWillShowBannerAdNotification();
    EXPECT_EQ(log_.size(), 1u);
}

TEST_F(OVAdLayerTest, NothingReachesItAfterItLeftTheStage) {
    engine::Ref<SampleScreen> screen = SampleScreen::create(&log_);
    stage_.scene()->addChild(screen);
    OVAdController::postWillShowBannerAdNotification();
    post("NotificationGoldNumChanged");
    ASSERT_EQ(log_, (std::vector<std::string>{"ad", "gold"}));
    screen->removeFromParent();
    log_.clear();
    post(orvantis::kNotificationWillDismissBannerAd);
    OVAdController::postWillShowBannerAdNotification();
    post("NotificationGoldNumChanged");
    EXPECT_TRUE(log_.empty());
    // It keeps its ad layout: back on the stage with no banner, only a dismiss brings it home.
    stage_.scene()->addChild(screen);
    EXPECT_TRUE(log_.empty());
    post(orvantis::kNotificationWillDismissBannerAd);
    EXPECT_EQ(log_, std::vector<std::string>{"normal"});
    screen->removeFromParent();
    EXPECT_FALSE(engine::NotificationCenter::getInstance()->hasObserver(
        static_cast<orvantis::OVAdLayer*>(screen.get()), orvantis::kNotificationWillShowBannerAd));
}

TEST_F(OVAdLayerTest, AGoneScreenIsNotCalledByLateNotifications) {
    // Removed and destroyed within the frame: AddressSanitizer would see a late call.
    SampleScreen* screen = SampleScreen::create(&log_);
    stage_.scene()->addChild(screen);
    screen->removeFromParent();
    stage_.step();
    OVAdController::postWillShowBannerAdNotification();
    post("NotificationGoldNumChanged");
    EXPECT_TRUE(log_.empty());
}

} // namespace
