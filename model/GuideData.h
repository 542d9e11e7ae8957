#pragma once
// The tutorial record of the profile: the level the home screen shows, the
// prop help and first-use flags, the games counted toward unlocking props and
// whether today's daily bonus was collected.
#include "kit/foundation/OVCoding.h"

class GuideData : public orvantis::OVCoding {
  public:
    static constexpr int kMaxPlayGameCountOfProp = 20;

    static GuideData* create();

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    void initWithCoder(orvantis::OVCoder* coder) override;

    virtual bool init();
    virtual bool getDidShowHRNew() const { return didShowHRNew_; }
    virtual void setDidShowHRNew(bool b) { didShowHRNew_ = b; }
    virtual bool getDidGuideMagicJewel() const { return didGuideMagicJewel_; }
    virtual void setDidGuideMagicJewel(bool b) { didGuideMagicJewel_ = b; }
    virtual bool getDidUsedHammers() const { return didUsedHammers_; }
    virtual void setDidUsedHammers(bool b) { didUsedHammers_ = b; }
    virtual bool getDidGuideHammers() const { return didGuideHammers_; }
    virtual void setDidGuideHammers(bool b) { didGuideHammers_ = b; }
    virtual bool getDidGuideRevok() const { return didGuideRevok_; }
    virtual void setDidGuideRevok(bool b) { didGuideRevok_ = b; }
    virtual bool getDidUsedRevoke() const { return didUsedRevoke_; }
    virtual void setDidUsedRevoke(bool b) { didUsedRevoke_ = b; }
    virtual int getMainPlacedCount() const { return mainPlacedCount_; }
    virtual void setMainPlacedCount(int n) { mainPlacedCount_ = n; }
    virtual int getPlayGameCount() const { return playGameCount_; }
    virtual void setPlayGameCount(int n) { playGameCount_ = n; }
    virtual int getPlayGameCountOfProp() const { return playGameCountOfProp_; }
    virtual void setPlayGameCountOfProp(int n) { playGameCountOfProp_ = n; }
    virtual bool getCollectedDailyBonusValue() const { return collectedDailyBonusValue_; }
    virtual void setCollectedDailyBonusValue(bool b) { collectedDailyBonusValue_ = b; }

    // The home screen's level: never below 0.
    int getCurrentLevel() const { return currentLevel_; }
    void addCurrentLevel(int n);
    void setCurrentLevel(unsigned level);
    // The home screen's progress: a value of 1 or more becomes 1.
    float getMainLevelPercentages() const { return mainLevelPercentages_; }
    void setMainLevelPercentages(float p);
    void addMainLevelPercentage(float d);
    // A sum below 0 becomes 0.
    void addMainPlacedCount(unsigned n);
    void addPlayGameCount(int n);
    // The sum is capped at kMaxPlayGameCountOfProp.
    void addPlayGameCoungOfProp(int n);

  protected:
    GuideData() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    bool didShowHRNew_ = false;
    bool didGuideMagicJewel_ = false;
    bool didUsedHammers_ = false;
    bool didGuideHammers_ = false;
    bool didGuideRevok_ = false;
    bool didUsedRevoke_ = false;
    float mainLevelPercentages_ = 0;
    int currentLevel_ = 1;
    int mainPlacedCount_ = 0;
    int playGameCount_ = 0;
    int playGameCountOfProp_ = 0;
    bool collectedDailyBonusValue_ = false;
};

// Progress values keep their fraction; one whose integer part is 1 or more is a
// full level. Not a number counts as no progress.
inline float capLevelProgress(float p) {
    if (p != p) return 0.0f;
    return p >= 1.0f ? 1.0f : p;
}
