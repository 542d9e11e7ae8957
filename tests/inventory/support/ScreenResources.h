#pragma once
// What the screens load, by the names their code asks for, for the scenes of
// the inventory whose screens are not built yet: the board stands in the play
// scene's resources, and the effects the screens play are played by name.
// A screen that lands replaces its entries here by the screen itself.
#include <string>
#include <vector>

#include "engine/nodes/ArmatureDataManager.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace inventorytest {

// The sheets and armature files the play scene and its two bars load when they are built.
inline void loadPlaySceneResources() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"GameLayer/GameLayer.plist", "GameLayer/TopInforLayer.plist", "MainMenu/CommonResources.plist",
          "GameLayer/goldNumer.plist", "GameLayer/recycledPrice.plist", "GameLayer/comboNumber.plist",
          "MainMenu/MainMenuNum.plist", "GameLayer/BottomLayer.plist"})
        frames->addSpriteFramesWithFile(sheet);
    auto* armatures = engine::ArmatureDataManager::getInstance();
    for (const char* file :
         {"GameLayer/JewelParticle/JewelMaker/Jewel maker.ExportJson",
          "GameLayer/JewelParticle/BigBang.ExportJson",
          "GameLayer/JewelParticle/Recycled/recycled.ExportJson",
          "GameLayer/JewelParticle/BigBang_Wait.ExportJson", "GameLayer/DiamondBonus/DiamondBonus.ExportJson",
          "GameLayer/JewelParticle/DiamondBonusPop/DiamondBonusPop.ExportJson",
          "GameLayer/JewelParticle/HammerEliminate/HammerEliminate.ExportJson",
          "GameLayer/JewelParticle/MagicJewel/MagicJewel.ExportJson"})
        armatures->addArmatureFileInfo(file);
}

// An armature the screens play, with the movements they ask for.
struct PlayedArmature {
    const char* file;
    const char* armature;
    std::vector<std::string> movements;
};

inline std::vector<PlayedArmature> armaturesTheScreensPlay() {
    std::vector<std::string> hammer;
    for (int v = 1; v <= 8; ++v)
        hammer.push_back("JewelEliminate" + std::to_string(v));
    return {
        {"GameLayer/JewelParticle/JewelMaker/Jewel maker.ExportJson", "Jewel maker", {"Jewel maker"}},
        {"GameLayer/JewelParticle/BigBang.ExportJson", "BigBang", {"BigBang", "BigBangGuide"}},
        {"GameLayer/JewelParticle/BigBang_Wait.ExportJson", "BigBang_Wait", {"BigBang_Wait"}},
        {"GameLayer/JewelParticle/MagicJewel/MagicJewel.ExportJson",
         "MagicJewel",
         {"MagicJewel_full", "MagicJewel_Bomb", "MagicJewel_get"}},
        {"GameLayer/JewelParticle/HammerEliminate/HammerEliminate.ExportJson", "HammerEliminate", hammer},
        {"GameLayer/JewelParticle/DiamondBonusPop/DiamondBonusPop.ExportJson",
         "DiamondBonusPop",
         {"DiamondBonusPop"}},
        {"GameLayer/DiamondBonus/DiamondBonus.ExportJson", "DiamondBonus", {"DiamondBonus"}},
        {"GameLayer/JewelParticle/Recycled/recycled.ExportJson", "recycled", {"recycled"}},
        {"GameLayer/JewelParticle/jewelwork_eff/jewelwork_eff01.ExportJson",
         "jewelwork_eff01",
         {"jewelwork_eff01"}},
        {"MainMenu/Particle/LevelUp/LevelUp.ExportJson", "LevelUp", {"LevelUp"}},
        {"GameLayer/JewelParticle/OpenGiftBox/OpenGiftBox.ExportJson",
         "OpenGiftBox",
         {"PrepareOpen", "Open", "AlwaysOpening"}},
    };
}

// The skeleton and the particle files the screens start.
inline constexpr const char* kMysteryBoxSkeleton = "MainMenu/Particle/MysteryBox/mysteryBox.json";
inline constexpr const char* kMysteryBoxAtlas = "MainMenu/Particle/MysteryBox/mysteryBox.atlas";
inline const std::vector<std::string>& mysteryBoxAnimations() {
    static const std::vector<std::string> names{"mysteryBox_Standing", "mysteryBox_Opening",
                                                "mysteryBox_Opened"};
    return names;
}
inline const std::vector<std::string>& particleFilesTheScreensStart() {
    static const std::vector<std::string> files{"GameLayer/JewelParticle/MagicJewel/MagicJewel_Eff.plist",
                                                "GameLayer/JewelParticle/jewelwork_eff/jewelwork2_eff.plist"};
    return files;
}

} // namespace inventorytest
