#pragma once
// Saves what a dialog stage shows as a PNG, drawn once on an off-screen target
// of the stage's frame (builds without the desktop back end save nothing), into
// shotsFolder(). The pictures are for people to look at; nothing compares them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/Director.h"
#include "tests/kit/interface/support/DialogStage.h"

#ifdef BRILLAMOND_SCREENSHOTS
#include "engine/sdl/SdlOffscreenTarget.h"
#endif

namespace interfacetest {

// Where every test saves its pictures: BRILLAMOND_SHOTS_DIR, else "shots" in the build folder.
inline std::filesystem::path shotsFolder() {
    const char* dir = std::getenv("BRILLAMOND_SHOTS_DIR");
#ifdef BRILLAMOND_BINARY_DIR
    const std::filesystem::path fallback = std::filesystem::path(BRILLAMOND_BINARY_DIR) / "shots";
#else
    const std::filesystem::path fallback = std::filesystem::temp_directory_path() / "brillamond-shots";
#endif
    const std::filesystem::path folder = dir && *dir ? std::filesystem::path(dir) : fallback;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

inline void saveStageScreenshot(DialogStage& stage, const std::string& name,
                                std::optional<engine::Color4B> clear = std::nullopt) {
#ifdef BRILLAMOND_SCREENSHOTS
    const std::filesystem::path folder = shotsFolder();
    const engine::Size frame = stage.fit().frame();
    engine::SdlOffscreenTarget target(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!target.isValid()) return;
    if (clear) target.renderer()->setClearColor(*clear);
    target.renderer()->fitToView(*engine::Director::getInstance()->getOpenGLView());
    stage.driver().setRenderer(target.renderer());
    target.renderer()->beginFrame();
    stage.driver().step(0);
    target.renderer()->endFrame();
    EXPECT_TRUE(target.renderer()->saveScreenshot((folder / (name + ".png")).string()));
    stage.driver().setRenderer(nullptr);
#else
    (void)stage;
    (void)name;
    (void)clear;
#endif
}

} // namespace interfacetest
