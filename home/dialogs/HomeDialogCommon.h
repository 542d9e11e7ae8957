#pragma once
// What the home dialogs share: their analytics events (a name with one entry
// {key: value}), the button click, the player profile, the window size,
// pictures with words in the current language, pressed copies of pictures,
// the back button's face, and the name field with its blinking cursor.
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/input/EditBox.h"
#include "engine/nodes/Sprite.h"
#include "kit/interface/OVMenuItemSprite.h"

class GameUser;
class HRData;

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

    // Pressed pictures are second copies shrunk to this.
    static constexpr float kPressedScale = 0.93f;
    // A copy of a frame's picture shrunk for its pressed look, or null.
    static engine::Sprite* pressedCopy(const std::string& frame);
    // The back button's face: the background frame with the back icon centred
    // on it; the pressed face is scaled 0.93. Null when a picture is missing.
    static engine::Node* backButtonImage(const char* backgroundFrame, bool pressed);

    // At most this many characters (code points) in a name.
    static constexpr int kMaxNameLength = 12;
    // The one-line name field of a record holder: "Arial" at 43 layout units,
    // orange, the done key, at most 12 characters, told to `delegate`. A name
    // never defined starts from what was typed last time. Null when it cannot be made.
    static engine::EditBox* createNameField(engine::EditBoxDelegate* delegate, const HRData* holder);
    // A name's save button is white and enabled, or grey (180) and disabled while the field is empty.
    static constexpr engine::Color3B kSaveEnabledTint{255, 255, 255};
    static constexpr engine::Color3B kSaveDisabledTint{180, 180, 180};
    static void setSaveEnabled(orvantis::OVMenuItemSprite* save, bool enabled);
    // The field's text changed: the save button follows whether it is empty.
    static void saveFollowsText(orvantis::OVMenuItemSprite* save, const std::string& text);
    // The empty field's cursor: fades out over 0.4 s, waits 0.2 s, fades in over 0.4 s, for ever.
    static void blinkForever(engine::Node* cursor);
};
