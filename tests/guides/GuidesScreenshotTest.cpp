// Screenshots of every guide screen at rest on the home frame, drawn off screen and saved into
// the tests' picture folder (interfacetest::shotsFolder()), to be looked at; nothing is compared.
// The how-to-play game
// at each stage, the help dialog of each kind, the props help on each page and the first-use
// guide of each prop over a stand-in for the play scene.
#if BRILLAMOND_OFFSCREEN_SHOTS
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/ScopedInstall.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/LayerColor.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "guides/GuideGamesLayer.h"
#include "guides/GuideLayer.h"
#include "guides/GuideToolsBoxLayer.h"
#include "guides/PropGuideLayer.h"
#include "tests/guides/support/GuideStage.h"
#include "tests/kit/interface/support/StageScreenshot.h"

namespace {

using guidestest::GuideStage;

std::string shotPath(const std::string& name) {
    return (interfacetest::shotsFolder() / name).string();
}

// A camera on a stage: each shot draws one frame of the scene as it stands.
class Camera {
  public:
    explicit Camera(GuideStage& s)
        : s_(s), target_(static_cast<int>(s.stage().fit().frame().width),
                         static_cast<int>(s.stage().fit().frame().height)) {
        if (!target_.isValid()) return;
        target_.renderer()->setClearColor(engine::Color4B(0, 0, 0, 255));
        target_.renderer()->fitToView(*engine::Director::getInstance()->getOpenGLView());
        s_.driver().setRenderer(target_.renderer());
    }
    ~Camera() { s_.driver().setRenderer(nullptr); }
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    bool isValid() const { return target_.isValid(); }
    void shoot(const std::string& name) {
        target_.renderer()->beginFrame();
        s_.driver().step(0);
        target_.renderer()->endFrame();
        EXPECT_TRUE(target_.renderer()->saveScreenshot(shotPath(name))) << name;
    }

  private:
    GuideStage& s_;
    engine::SdlOffscreenTarget target_;
};

TEST(GuidesScreenshot, TheHowToPlayGameAtEachStage) {
    engine::ScopedInstall<&engine::LabelTTF::installMeasureHook> metrics({});
    GuideStage s;
    s.addHelpPictures();
    s.user()->setDidSendGoldNewUser(false);
    Camera camera(s);
    ASSERT_TRUE(camera.isValid());
    GuideGamesLayer* layer = GuideGamesLayer::createWithType(GuideTypePlayStage1);
    ASSERT_NE(layer, nullptr);
    layer->setTag(403);
    s.stage().host()->addChild(layer, 100);
    s.advance(0.5);
    camera.shoot("guide_games_stage1.png");
    s.drop(layer->getBoard(), GuideStage::pieceCentreFor(layer->getBoard(), 2, 3, 1, false));
    s.advance(2.0);
    camera.shoot("guide_games_stage2.png");
    s.tapPiece(layer->getBoard());
    s.advance(0.5);
    camera.shoot("guide_games_stage2_turned.png");
    s.drop(layer->getBoard(), GuideStage::pieceCentreFor(layer->getBoard(), 2, 3, 2, true));
    s.advance(2.0);
    camera.shoot("guide_games_end.png");
}

TEST(GuidesScreenshot, TheHelpDialogOfEachKind) {
    engine::ScopedInstall<&engine::LabelTTF::installMeasureHook> metrics({});
    for (GuideTypes kind : {GuideTypeRecycle, GuideTypeMaxJewel, GuideTypeLevel, GuideTypeMagicJewel,
                            GuideTypeHammers, GuideTypeRevoke}) {
        GuideStage s;
        s.addHelpPictures();
        Camera camera(s);
        ASSERT_TRUE(camera.isValid());
        GuideLayer* dialog = GuideLayer::create(kind);
        ASSERT_NE(dialog, nullptr);
        s.stage().show(dialog, 20, 404);
        // Into the demo's script, past the show animation.
        s.advance(1.5);
        camera.shoot("guide_layer_kind" + std::to_string(kind) + ".png");
    }
}

TEST(GuidesScreenshot, ThePropsHelpOnEachPage) {
    engine::ScopedInstall<&engine::LabelTTF::installMeasureHook> metrics({});
    GuideStage s;
    s.addHelpPictures();
    Camera camera(s);
    ASSERT_TRUE(camera.isValid());
    GuideToolsBoxLayer* dialog = GuideToolsBoxLayer::create();
    ASSERT_NE(dialog, nullptr);
    s.stage().show(dialog, 5, 409);
    s.advance(1.5);
    camera.shoot("guide_tools_box_page0.png");
    for (int page = 1; page <= 2; ++page) {
        const engine::Vec2 middle = dialog->getPageLayer()->convertToWorldSpace(
            {dialog->getPageLayer()->getContentSize().width / 2,
             dialog->getPageLayer()->getContentSize().height / 2});
        s.swipe(middle, {-200, 0});
        s.advance(1.5);
        camera.shoot("guide_tools_box_page" + std::to_string(page) + ".png");
    }
}

TEST(GuidesScreenshot, TheFirstUseGuideOfEachProp) {
    engine::ScopedInstall<&engine::LabelTTF::installMeasureHook> metrics({});
    for (PropID prop : {PropIDRecycle, PropIDHammers, PropIDRevoke}) {
        GuideStage s;
        Camera camera(s);
        ASSERT_TRUE(camera.isValid());
        // Something bright under the shadow, as the play scene would be.
        const engine::Size win = s.stage().winSize();
        s.stage().host()->addChild(
            engine::LayerColor::create(engine::Color4B(60, 120, 180, 255), win.width, win.height), 0);
        PropGuideLayer* guide = PropGuideLayer::create(prop);
        ASSERT_NE(guide, nullptr);
        guide->setTag(514);
        guide->showInNode(s.stage().host(), 5);
        s.advance(0.6);
        camera.shoot("prop_guide_" + std::to_string(prop) + ".png");
    }
}

} // namespace
#endif
