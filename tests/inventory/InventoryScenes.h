#pragma once
// The scenes of the inventory, each played on a dialog stage fitted to the
// desktop's default frame with the real assets and a recording renderer: the
// screens built so far, driven through their states.
#include <string>
#include <vector>

#include "tests/kit/interface/support/DialogStage.h"

namespace inventorytest {

struct Run {
    interfacetest::DialogStage& stage;
    std::vector<std::string> problems; // what went wrong in the scene itself (not the art)

    void problem(const std::string& what) { problems.push_back(what); }
};

// The play scene's pieces: the bars, the gradients, the prop buttons and the magic-jewel ring.
void playBars(Run& run);
// The continue alert, the pause dialog and the level badge in its three variants.
void playDialogs(Run& run);
// The level-up bonus box and the lucky spin box over the game-over panel.
void gameOverRewards(Run& run);
// The gift-box pick, the opened gift box with its video track and the free prop by video.
void playRewards(Run& run);
// The daily bonus and the lucky wheel over the home screen.
void homeRewards(Run& run);
// The icon chooser, the name entry after a new best record and the rating dialog.
void recordDialogs(Run& run);
// The settings, the language chooser and the privacy consent.
void settingsDialogs(Run& run);
// The records scene with ten records, a record's details and the icon chooser from them.
void recordsScene(Run& run);
// The how-to-play game, the help dialogs, the props help and the first-use guides of the props.
void guideScenes(Run& run);
// The play scene with every jewel value, its pause dialog and its game-over panel.
void playScene(Run& run);

} // namespace inventorytest
