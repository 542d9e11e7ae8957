#pragma once
// Pictures of the prop buttons and the magic-jewel ring at known sizes (design units), for tests on
// the dialog stage.
#include <string>

#include "tests/kit/interface/support/DialogStage.h"

namespace piecetest {

struct PieceFrame {
    const char* name;
    int width;
    int height;
};

inline constexpr PieceFrame kPieceFrames[] = {
    {"BottomLayer/recycledBg.png", 72, 50},
    {"BottomLayer/recycled.png", 44, 44},
    {"BottomLayer/hammer.png", 44, 44},
    {"BottomLayer/hammerSelected.png", 46, 46},
    {"BottomLayer/revoke.png", 42, 42},
    {"BottomLayer/revokeUnable.png", 42, 42},
    {"CommonResources/gold.png", 18, 18},
    {"CommonResources/questionMark.png", 20, 24},
    {"GameLayer/magicJewelProgressBG.png", 68, 68},
    {"GameLayer/magicJewelCircleProgressUp.png", 66, 66},
    {"GameLayer/magicJewelProgress.png", 60, 60},
    {"GameLayer/magicJewelCircleProgress.png", 68, 68},
};

// The pictures above and the price digits "recycledPrice/recyPrice0.png" to "9" (10 x 14).
inline void addPieceFrames(interfacetest::DialogStage& stage) {
    for (const PieceFrame& f : kPieceFrames)
        stage.addFrame(f.name, f.width, f.height);
    for (char c = '0'; c <= '9'; ++c)
        stage.addFrame(std::string("recycledPrice/recyPrice") + c + ".png", 10, 14);
}

} // namespace piecetest
