#pragma once
// The two screen classes the play pieces' golden dumps are taken on, as a parameter list:
// GoldenCase{frame, file} for the home frame and the tablet frame, named "Home" and "Tablet".
#include <gtest/gtest.h>

#include <string>

#include "tests/kit/interface/support/DialogStage.h"

namespace playtest {

struct GoldenCase {
    engine::Size frame;
    std::string golden; // below tests/
};

// "<area>/<stem>_540x960.txt" and "<area>/<stem>_768x1024.txt".
inline ::testing::internal::ParamGenerator<GoldenCase> screenClasses(const std::string& area,
                                                                     const std::string& stem) {
    return ::testing::Values(GoldenCase{interfacetest::kHomeFrame, area + "/" + stem + "_540x960.txt"},
                             GoldenCase{interfacetest::kTabletFrame, area + "/" + stem + "_768x1024.txt"});
}

inline std::string screenClassName(const ::testing::TestParamInfo<GoldenCase>& info) {
    return info.index == 0 ? "Home" : "Tablet";
}

} // namespace playtest
