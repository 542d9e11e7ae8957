#pragma once
// One of the three props the player can use in a game, with its lock state.
#include <string>

#include "kit/foundation/OVCoding.h"
#include "model/PropConfig.h"

enum PropID : int {
    PropIDRecycle = 1,
    PropIDHammers = 2,
    PropIDRevoke = 3,
};

enum PropState : int {
    PropStateLocked = 1,
    PropStateUnlocked = 2,
};

class Prop : public orvantis::OVCoding {
  public:
    // A locked prop of that id whose first-use guide counts as done.
    static Prop* create(int id);
    ~Prop() override;

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    // The id and state come from the record; the first-use flag always reads as done.
    void initWithCoder(orvantis::OVCoder* coder) override;

    virtual bool init(int id);
    virtual bool getDidForcedGuide() const { return didForcedGuide_; }
    virtual void setDidForcedGuide(bool done) { didForcedGuide_ = done; }
    virtual PropState getPropState() const { return propState_; }
    virtual void setPropState(PropState state) { propState_ = state; }

    int getPropID() const { return propID_; }
    static std::string getKeyWithID(int id); // "Prop%d"
    std::string getPropKey() const { return getKeyWithID(propID_); }

    // This prop's entry of the prop table, kept once found; null when there is none.
    PropConfig* getPropConfig();
    // The played-games count that unlocks the prop, 0 without a table entry.
    int getUnlockLevel();

  protected:
    Prop() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    int propID_ = 0;
    bool didForcedGuide_ = true;
    PropState propState_ = PropStateLocked;
    engine::Ref<PropConfig> propConfig_;
};
