#pragma once
// The player's profile: gold, scores, levels, tutorial and rating flags, the
// running game, the top-ten history, the props, and the timers of the daily
// rewards. The daily bonus runs on the server clock: the profile listens for
// the server time and keeps the offset between it and the device clock.
#include "engine/base/EngineArray.h"
#include "engine/base/EngineDictionary.h"
#include "kit/foundation/OVCoding.h"
#include "model/GameData.h"
#include "model/GuideData.h"
#include "model/NewUserReport.h"
#include "model/Prop.h"

class GameUser : public orvantis::OVCoding {
  public:
    static constexpr int kHistoryCapacity = 10;
    static constexpr int kMinRateUsStandard = 4;
    static constexpr int kMaxOpenGiftWatchingCount = 5;
    static constexpr int kMaxLuckSpinCountOfDay = 10;
    static constexpr double kLuckSpinCoolSeconds = 600;
    static constexpr double kSecondsOfDay = 86400;

    // A new player: level 1, no gold, a tutorial record, a report, an empty
    // history and the three locked props; subscribed to the server time.
    static GameUser* create();
    ~GameUser() override;
    bool init();

    void encodeWithCoder(orvantis::OVCoder* coder) override;
    void initWithCoder(orvantis::OVCoder* coder) override;

    // Flags and counters, in the record's order. Record setters retain.
    virtual bool getDidSendGoldNewUser() const { return didSendGoldNewUser_; }
    virtual void setDidSendGoldNewUser(bool b) { didSendGoldNewUser_ = b; }
    virtual bool getDidGuidePalyGame() const { return didGuidePalyGame_; }
    virtual void setDidGuidePalyGame(bool b) { didGuidePalyGame_ = b; }
    virtual bool getDidGuideRecycled() const { return didGuideRecycled_; }
    virtual void setDidGuideRecycled(bool b) { didGuideRecycled_ = b; }
    virtual bool getDidUsedRecycled() const { return didUsedRecycled_; }
    virtual void setDidUsedRecycled(bool b) { didUsedRecycled_ = b; }
    virtual bool getDidGuideMaxJewel() const { return didGuideMaxJewel_; }
    virtual void setDidGuideMaxJewel(bool b) { didGuideMaxJewel_ = b; }
    virtual bool getDidGuideLevelUp() const { return didGuideLevelUp_; }
    virtual void setDidGuideLevelUp(bool b) { didGuideLevelUp_ = b; }
    virtual bool getDidPlacedJewel() const { return didPlacedJewel_; }
    virtual void setDidPlacedJewel(bool b) { didPlacedJewel_ = b; }
    virtual bool getIsFirstPalyGame() const { return isFirstPalyGame_; }
    virtual void setIsFirstPalyGame(bool b) { isFirstPalyGame_ = b; }
    // Not stored: true after every start.
    virtual bool getAutoDisplayLuckSpin() const { return autoDisplayLuckSpin_; }
    virtual void setAutoDisplayLuckSpin(bool b) { autoDisplayLuckSpin_ = b; }
    virtual bool getDidRateUs() const { return didRateUs_; }
    virtual void setDidRateUs(bool b) { didRateUs_ = b; }
    virtual int getPlayGameCount() const { return playGameCount_; }
    virtual void setPlayGameCount(int n) { playGameCount_ = n; }
    virtual int getRateUsStandard() const { return rateUsStandard_; }
    virtual int getOpenGiftWatchingCount() const { return openGiftWatchingCount_; }
    virtual void setOpenGiftWatchingCount(int n) { openGiftWatchingCount_ = n; }
    virtual int getVideoPlayCountOfGift() const { return videoPlayCountOfGift_; }
    virtual void setVideoPlayCountOfGift(int n) { videoPlayCountOfGift_ = n; }
    virtual double getOpenGiftBoxCoolTimes() const { return openGiftBoxCoolTimes_; }
    virtual GameData* getCurrentGame() const { return currentGame_.get(); }
    virtual void setCurrentGame(GameData* game) { currentGame_ = game; }
    virtual NewUserReport* getNewUserReports() const { return newUserReports_.get(); }
    virtual void setNewUserReports(NewUserReport* report) { newUserReports_ = report; }
    virtual float getLevelPercentage() const { return levelPercentage_; }
    virtual bool getDidRateHighestStar() const { return didRateHighestStar_; }
    virtual void setDidRateHighestStar(bool b) { didRateHighestStar_ = b; }
    virtual GuideData* getGuideDatas() const { return guideDatas_.get(); }
    virtual void setGuideDatas(GuideData* data) { guideDatas_ = data; }
    virtual engine::EngineArray* getHistoryRecordArray() const { return historyRecordArray_.get(); }
    virtual void setHistoryRecordArray(engine::EngineArray* history) { historyRecordArray_ = history; }
    virtual engine::EngineDictionary* getPropDic() const { return propDic_.get(); }
    virtual void setPropDic(engine::EngineDictionary* props) { propDic_ = props; }
    virtual bool getIsLoadedServerTime() const { return isLoadedServerTime_; }
    virtual double getServerLocalTime() const { return serverLocalTime_; }
    virtual double getServerLocalBonusTime() const { return serverLocalBonusTime_; }
    virtual double getDialyBonusTime() const { return dialyBonusTime_; }
    virtual double getDailyNotificationTime() const { return dailyNotificationTime_; }
    virtual int getDailyDays() const { return dailyDays_; }
    virtual void setDailyDays(int day) { dailyDays_ = day; }
    virtual double getVideoAdsCoolTimeOfDay() const { return videoAdsCoolTimeOfDay_; }
    virtual double getLuckSpinNextVideoTime() const { return luckSpinNextVideoTime_; }
    virtual int getLuckSpinCount() const { return luckSpinCount_; }
    virtual bool getDidPrivacyPolicyAccept() const { return didPrivacyPolicyAccept_; }
    virtual void setDidPrivacyPolicyAccept(bool b) { didPrivacyPolicyAccept_ = b; }

    // Gold: the balance never goes below 0. Nothing is posted; callers announce changes.
    int getGoldNumber() const { return goldNumber_; }
    void addGoldNumber(int n);
    int getHighScore() const { return highScore_; }
    void setHighScore(int score) { highScore_ = score; }

    // Levels. Progress values of 1 or more become 1.
    int getCurrentLevel() const { return currentLevel_; }
    void addCurrentLevel(unsigned n);
    int getHighLevel() const { return highLevel_; }
    void setHighLevel(unsigned level) { highLevel_ = static_cast<int>(level); }
    void setLevelPercentages(float p);
    void addLevelPercentage(float d);

    // The home screen's level, kept in the tutorial record (0 or nothing without one).
    int getMainCurrentLevel() const;
    void addMainCurrentLevel(unsigned n);
    void setMainCurrentLevel(int level); // 0 or less becomes 0
    float getMainLevelPercentages() const;
    void setMainLevelPercentages(float p);
    void addMainLevelPercentages(float d);
    int getMainLevelPlacedCount() const;
    void setMainLevelPlacedCount(int n);
    void addMainLevelPlacedCount(int n); // a sum below 0 becomes 0

    // Games and rating.
    void addPlayGameCount(int n);
    // Finished games toward unlocking props, at most 20.
    void addPlayGameCountForProp(int n);
    int getPlayGameCountForProp() const;
    // The threshold becomes the sum, or 4 when the sum is below 5.
    void addRateUsStandard(int n);
    bool checkAutoDisplayLuckSpin() const { return autoDisplayLuckSpin_; }

    // Tutorial flags of the tutorial record (false without one).
    void setDidShowHRNew(bool b);
    bool getDidSHowHRNew() const;
    void setDidGuideMagicJewel(bool b);
    bool getDidGuideMagicJewel() const;
    void setDidGuideHammers(bool b);
    bool getDidGuideHammmers() const;
    void setDidUsedHammers(bool b);
    bool getDidUsedHammers() const;
    void setDidGuideRevoke(bool b);
    bool getDidGuideRevoke() const;
    void setDidUsedRevoke(bool b);
    bool getDidUsedRevoke() const;

    // History. Stores the finished current game: marks it over and inserts it
    // by score (after older games of equal score), keeping ten; nothing for a
    // score of 0 or a game equal to a stored one.
    void saveHistoryRecordData();
    // True when the current game cannot or need not be stored (see above).
    bool checkIsExistGameData() const;
    // Replaces the history by a copy of the given games; null is ignored.
    void updataHistoryRecordData(engine::EngineArray* games);
    // The prop stored under "Prop<id>", or null.
    Prop* getPropWithID(int id) const;

    // Server clock. Observers of the two server-time notifications.
    void didReceiveServerTime(engine::EngineObject* date);
    void loadServerTimeFailed(engine::EngineObject* object);
    // The device clock plus the server offset; 0 without a server time.
    double getCurrentLocalServerTime() const;

    // Daily bonus (server clock).
    // False while the server time is loading or missing; true once the next
    // bonus time has come, which also clears the collected flag.
    bool canCollectDailyBonus();
    // The next bonus from the coming midnight of the server's day.
    void setNextDailyBonusTime();
    void addDailyDays(); // 0..6, 6 wraps to 0
    void setCollectedDailyBonus(bool b);
    bool getCollectedDailyBonus() const;

    // Gift box (device clock): the day's video count resets at local midnight.
    bool checkOpenGiftBoxEnable();
    void setNextOpenGiftCoolTimes();
    void addVideoPlayCountOfGift(int n);  // never below 0
    void addOpenGiftWatchingCount(int n); // kept to 0..5

    // Lucky spin (device clock): ten spins a day, 600 s apart.
    bool checkVideoAdsOfDay();
    void setNextVideoAdsOfDay();
    bool checkLuckySpinEnable() const;
    void addLuckySpinCount(int n); // never below 0
    void setNextLuckySpinCoolTimes();

    // Seconds since 1970 of the local midnight that follows the given time.
    static double nextLocalMidnightAfter(double seconds);

  protected:
    GameUser() = default;
    template <class T, class Init> friend T* engine::createWith(Init&&);

  private:
    static double now();

    int highScore_ = 0;
    int goldNumber_ = 0;
    engine::Ref<GameData> currentGame_;
    engine::Ref<NewUserReport> newUserReports_;
    bool didSendGoldNewUser_ = false;
    bool didGuidePalyGame_ = false;
    bool didGuideRecycled_ = false;
    bool didUsedRecycled_ = false;
    bool didGuideMaxJewel_ = false;
    bool didGuideLevelUp_ = false;
    bool didPlacedJewel_ = false;
    bool isFirstPalyGame_ = true;
    bool autoDisplayLuckSpin_ = true;
    bool didRateUs_ = false;
    int playGameCount_ = 0;
    int rateUsStandard_ = kMinRateUsStandard;
    int currentLevel_ = 1;
    int highLevel_ = 0;
    float levelPercentage_ = 0;
    bool didRateHighestStar_ = false;
    engine::Ref<GuideData> guideDatas_;
    engine::Ref<engine::EngineArray> historyRecordArray_;
    engine::Ref<engine::EngineDictionary> propDic_;
    bool didPrivacyPolicyAccept_ = false;

    int openGiftWatchingCount_ = 0;
    int videoPlayCountOfGift_ = 0;
    double openGiftBoxCoolTimes_ = 0;
    bool isLoadedServerTime_ = false;
    bool hasServerOffset_ = false; // a server time arrived in this run, even if a later request failed
    double serverLocalTime_ = 0;
    double serverLocalBonusTime_ = 0;
    double dialyBonusTime_ = 0;
    double dailyNotificationTime_ = 0;
    int dailyDays_ = 0;
    double videoAdsCoolTimeOfDay_ = 0;
    double luckSpinNextVideoTime_ = 0;
    int luckSpinCount_ = 0;
    bool subscribed_ = false;
};
