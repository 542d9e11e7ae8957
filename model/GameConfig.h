#pragma once
// The process-wide prop table, read once from the asset "EncryptConfig/PropConfig.plist".
#include <string>

#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"
#include "model/PropConfig.h"

class GameConfig : public engine::EngineObject {
  public:
    static constexpr const char* kPropConfigFile = "EncryptConfig/PropConfig.plist";

    // The shared holder, made on first use with no table; never destroyed.
    static GameConfig* sharedGameConfig();
    // A separate holder (autoreleased) that reads its table from another file.
    static GameConfig* createWithFile(const std::string& path);

    // Reads the table once; a missing or unreadable asset leaves it empty for good.
    void initPropCfgData();
    // The entry of prop 1, 2 or 3 (by position in the asset), or null.
    PropConfig* getPropCfgWithID(int id);

    // Tools for an enciphered configuration that the game does not use yet:
    // writes an empty archive "GameCfg.bin" to the writable folder, and reads
    // the asset "EncryptConfig/GameCfg.bin" (dropping what it holds). True on success.
    static bool encryptGameConfig();
    static bool decryptGameConfig();

  protected:
    GameConfig() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    std::string file_ = kPropConfigFile;
    engine::Ref<engine::EngineDictionary> propTable_;
};
