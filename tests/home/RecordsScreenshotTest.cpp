// Screenshots of the records scene with ten records, and of a record's
// details over it, drawn off screen on the home frame and saved into the
// tests' picture folder (interfacetest::shotsFolder()), to be looked at; nothing is compared.
#if BRILLAMOND_OFFSCREEN_SHOTS
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/ScopedInstall.h"
#include "engine/core/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/sdl/SdlOffscreenTarget.h"
#include "tests/home/dialogs/support/RecordDetailsSupport.h"
#include "tests/home/support/RecordsStage.h"
#include "tests/kit/interface/support/StageScreenshot.h"

namespace {

std::string shotPath(const std::string& name) {
    return (interfacetest::shotsFolder() / name).string();
}

TEST(RecordsScreenshot, TenRecordsAndTheDetailsOfOne) {
    // The empty hook is installed before the stage exists, so it is already in force when the
    // scene builds its labels, and it stays until after the stage is destroyed.
    engine::ScopedInstall<&engine::LabelTTF::installMeasureHook> metrics({});
    recordstest::RecordsStage r;
    recorddetailstest::addRecordNumberFrames(r.stage());
    // The first values run from seven digits down to two, and only the first and third entries
    // carry a text, so one picture shows wide and narrow rows, with and without it.
    r.setHistory({{1234567, 2, "Ann"},
                  {250000, 5},
                  {99999, 9, "Kay Lee"},
                  {45678, 1},
                  {12345, 3},
                  {5000, 4},
                  {1000, 6},
                  {999, 7},
                  {100, 8},
                  {10, 1}});
    const engine::Size frame = r.stage().fit().frame();
    engine::SdlOffscreenTarget target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    ASSERT_TRUE(target.isValid());
    target.renderer()->setClearColor(engine::Color4B(0, 0, 0, 255));
    target.renderer()->fitToView(*engine::Director::getInstance()->getOpenGLView());
    r.driver().setRenderer(target.renderer());
    // A step of zero draws the current state without moving time on, so the picture shows the
    // scene exactly as it settled. A failed save is reported with its file name and does not stop
    // the test.
    const auto shoot = [&](const std::string& name) {
        target.renderer()->beginFrame();
        r.driver().step(0);
        target.renderer()->endFrame();
        EXPECT_TRUE(target.renderer()->saveScreenshot(shotPath(name))) << name;
    };

    r.openAndSettle();
    shoot("records_ten.png");
    r.tapRow(2);
    ASSERT_NE(r.details(), nullptr);
    r.settle(r.details());
    shoot("records_details.png");
    // The target is declared after the stage and so is destroyed first; detaching its renderer
    // here keeps the driver from holding a dangling pointer during the stage's teardown.
    r.driver().setRenderer(nullptr);
}

} // namespace
#endif
