#pragma once
// What the home dialogs share: their analytics events (a name with one entry
// {key: value}), the button click, the player profile, the window size and
// pictures with words in the current language.
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"

class GameUser;

class HomeDialogCommon {
  public:
    static void sendEvent(const char* name, std::string_view key, std::string_view value);
    // Sound effect 1, when effects are on.
    static void playClick();
    // The profile of the shared data source (made on first use), or null.
    static GameUser* gameUser();
    static engine::Size winSize();
    // A sprite of the prefix's frame in the current language (the English one
    // when that language has none), or null.
    static engine::Sprite* languagePicture(const char* prefix);
};
