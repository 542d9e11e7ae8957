#pragma once
// One entry of the prop table: a prop and the played-games count that unlocks it.
#include "engine/base/EngineDictionary.h"
#include "engine/base/EngineObject.h"

class PropConfig : public engine::EngineObject {
  public:
    // An entry read from an asset dictionary ("PropID", "UnlockLevel"); null for null.
    static PropConfig* create(engine::EngineDictionary* entry);

    // Reads both values (0 when missing); false for null.
    virtual bool init(engine::EngineDictionary* entry);

    int getPropID() const { return propID_; }
    int getUnlockLevel() const { return unlockLevel_; }

  protected:
    PropConfig() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    int propID_ = 0;
    int unlockLevel_ = 0;
};
