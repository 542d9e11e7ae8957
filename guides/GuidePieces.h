#pragma once
// What the teaching screens share: their sprite sheets (the guide sheet and its language copy),
// the analytics event of one entry, the price tag of the prop demos, pictures with words in the
// current language, the profile and the window size.
#include <string>
#include <string_view>

#include "engine/base/Geometry.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "kit/foundation/OVLanguageType.h"

class GameUser;

class GuidePieces {
  public:
    GuidePieces() = delete;

    // The guide sheet and the texture it is drawn on.
    static constexpr const char* kGuideSheet = "MainMenu/GuideGameLayer.plist";
    static constexpr const char* kGuideTexture = "MainMenu/GuideGameLayer.pvr.ccz";
    // The sheets of the game and the props bar that the help dialogs load and leave loaded.
    static constexpr const char* kGameSheet = "GameLayer/GameLayer.plist";
    static constexpr const char* kBottomSheet = "GameLayer/BottomLayer.plist";
    static constexpr const char* kRecycledPriceSheet = "GameLayer/recycledPrice.plist";
    // Skeletal animations the demos play.
    static constexpr const char* kJewelMakerFile =
        "GameLayer/JewelParticle/JewelMaker/Jewel maker.ExportJson";
    static constexpr const char* kMagicJewelFile = "GameLayer/JewelParticle/MagicJewel/MagicJewel.ExportJson";
    static constexpr const char* kHammerEliminateFile =
        "GameLayer/JewelParticle/HammerEliminate/HammerEliminate.ExportJson";

    // The language copy of the guide sheet: Russian, Vietnamese, both Chinese, Portuguese and
    // German have their own, every other language reads the English one.
    static const char* languageSheet(orvantis::OVLanguageType language);
    // The texture of a language sheet: its name with ".pvr.ccz" in place of ".plist"; for
    // Simplified Chinese the texture its sheet names, when the sheet can be read.
    static std::string languageTexture(orvantis::OVLanguageType language);
    // The texture a sheet's metadata names, as the frame cache keys it; "" when the sheet or
    // the name is missing.
    static std::string textureNamedBy(const std::string& sheet);
    // Adds the guide sheet's frames, then the language copy's.
    static void loadGuideSheets(orvantis::OVLanguageType language);
    // Removes the frames and textures of the guide sheet and of the language copy.
    static void unloadGuideSheets(orvantis::OVLanguageType language);
    // The help dialogs' sheets: the guide sheet, the props bar's, the game's and the price
    // digits, then the language copy.
    static void loadHelpSheets(orvantis::OVLanguageType language);
    static void loadArmatureFile(const char* file);

    // Distance of a help dialog's title below the top: 40 for Chinese, 44 for Russian,
    // Vietnamese and Portuguese, 48 for the other languages (art units).
    static float titleBelowTop(orvantis::OVLanguageType language);

    // Sends the analytics event `name` with one entry {key: value}.
    static void sendEvent(const char* name, std::string_view key, std::string_view value);

    // A coin and the price "100" side by side, `gap` apart (art units), each anchored at its
    // left middle; the tag's height is the taller one's. Its opacity cascades.
    static engine::Node* priceTag(float gap);

    // The current language's frame of a prefix ("CommonResources/reward"), or its fall-back.
    static engine::Sprite* languagePicture(const char* prefix);

    // A full-window background picture: 1.6 on the tall screens of the 768-wide art, else 1.
    static float backgroundScale();

    static GameUser* gameUser();
    static engine::Size winSize();
};
