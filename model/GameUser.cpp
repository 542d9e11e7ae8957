/*
 * Keeps a player's progress in memory, fills it from a coder and writes it back under the same
 * keys. init builds default records, and initWithCoder leaves such a record in place when the
 * coder has none to give. The home level and the tutorial flags are passed on to guideDatas_;
 * without it their setters do nothing and their getters give zero or false. The timers store the
 * moment from which something is allowed again: the daily bonus is compared in server time,
 * through an offset taken from the server-time notification, while the gift box and the lucky spin
 * are compared with the device clock.
 */
#include "model/GameUser.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/base/NotificationCenter.h"
#include "engine/core/Clock.h"
#include "kit/foundation/OVCoder.h"
#include "kit/foundation/OVDate.h"
#include "kit/foundation/OVDateKitHelper.h"
#include "model/StoredRecord.h"

using engine::EngineArray;
using engine::EngineDictionary;
using engine::EngineObject;
using orvantis::OVCoder;

namespace {
// Adds in 64 bits and clamps, because overflow of a signed int is undefined: INT_MAX plus 1 stays
// INT_MAX. The long long operand also takes an unsigned count whole, so 3000000000 does not turn
// negative on the way in.
int saturatingAdd(int a, long long b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// Each prop is stored under its own getPropKey, which has to agree with the key getPropWithID asks
// for. An id for which Prop::create gives null is left out.
EngineDictionary* newProps() {
    auto* props = EngineDictionary::create();
    for (int id : {PropIDRecycle, PropIDHammers, PropIDRevoke})
        if (Prop* prop = Prop::create(id)) props->setObject(prop, prop->getPropKey());
    return props;
}
} // namespace

GameUser* GameUser::create() {
    return engine::createDefault<GameUser>();
}

GameUser::~GameUser() {
    // The center was given this object's address and must drop it before the object goes. The flag
    // spares the center a call for a profile that never subscribed.
    if (subscribed_) engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool GameUser::init() {
    guideDatas_ = GuideData::create();
    newUserReports_ = NewUserReport::create();
    historyRecordArray_ = EngineArray::createWithCapacity(kHistoryCapacity);
    propDic_ = newProps();
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, &GameUser::didReceiveServerTime,
                        orvantis::kNotificationOVDateKitDidLoadServerTime);
    center->addObserver(this, &GameUser::loadServerTimeFailed,
                        orvantis::kNotificationOVDateKitLoadServerTimeFailed);
    // Set before the records are checked, so the destructor unsubscribes even when init returns
    // false.
    subscribed_ = true;
    return guideDatas_ && newUserReports_ && historyRecordArray_ && propDic_;
}

// The timers read the device clock through this one call. Its value is handed to
// nextLocalMidnightAfter, so it has to be in seconds since 1970.
double GameUser::now() {
    return engine::Clock::now();
}

// ---- coding ----

void GameUser::encodeWithCoder(OVCoder* coder) {
    if (!coder) return;
    // The key strings are the saved format, odd spellings included. initWithCoder asks for the
    // same ones, so a key changed on one side only would load as its default. The server clock
    // fields are not written, because the offset is measured anew in each run.
    coder->encodeIntForKey(highScore_, "HighSocre");
    coder->encodeIntForKey(goldNumber_, "GoldNumber");
    coder->encodeObjectForKey(currentGame_.get(), "CurrentGame");
    coder->encodeObjectForKey(newUserReports_.get(), "NewUserReport");
    coder->encodeBoolForKey(didSendGoldNewUser_, "DidSendGoldNewUser");
    coder->encodeBoolForKey(didGuidePalyGame_, "m_bDidGuidePalyGame");
    coder->encodeBoolForKey(didGuideRecycled_, "m_bDidGuideRecycled");
    coder->encodeBoolForKey(didUsedRecycled_, "DidUsedRecycled");
    coder->encodeBoolForKey(didGuideMaxJewel_, "DidGuideMaxJewel");
    coder->encodeBoolForKey(didGuideLevelUp_, "DidGuideLevelUp");
    coder->encodeBoolForKey(didPlacedJewel_, "DidPlacedJewel");
    coder->encodeIntForKey(playGameCount_, "PlayGameCount");
    coder->encodeBoolForKey(didRateUs_, "DidRateUs");
    coder->encodeIntForKey(rateUsStandard_, "RateUsStandard");
    coder->encodeBoolForKey(isFirstPalyGame_, "IsFirstPalyGame");
    coder->encodeIntForKey(openGiftWatchingCount_, "OpenGiftWatchingCount");
    coder->encodeIntForKey(videoPlayCountOfGift_, "VideoPlayCountOfGift");
    coder->encodeDoubleForKey(openGiftBoxCoolTimes_, "OpenGiftBoxCoolTimes");
    coder->encodeIntForKey(currentLevel_, "CurrentLevel");
    coder->encodeIntForKey(highLevel_, "HighLevel");
    coder->encodeFloatForKey(levelPercentage_, "LevelPercentage");
    coder->encodeBoolForKey(didRateHighestStar_, "DidRateHighestStar");
    coder->encodeIntForKey(dailyDays_, "DailyDays");
    coder->encodeDoubleForKey(dialyBonusTime_, "DailyBonusTime");
    coder->encodeDoubleForKey(dailyNotificationTime_, "DailyNotificationTime");
    coder->encodeBoolForKey(didPrivacyPolicyAccept_, "DidPrivacyPolicyAccept");
    coder->encodeDoubleForKey(videoAdsCoolTimeOfDay_, "VideoAdsCoolTimeOfDay");
    coder->encodeDoubleForKey(luckSpinNextVideoTime_, "LuckSpinNextVideoTime");
    coder->encodeIntForKey(luckSpinCount_, "LuckSpinCount");
    coder->encodeObjectForKey(guideDatas_.get(), "GuideData");
    coder->encodeArrayForKey(historyRecordArray_.get(), "HistoryRecordArray");
    coder->encodeDictionaryForKey(propDic_.get(), "PropDic");
}

void GameUser::initWithCoder(OVCoder* coder) {
    if (!coder) return;
    highScore_ = coder->decodeIntForKey("HighSocre", 0);
    // Keeps the rule of addGoldNumber for loaded data: a negative stored balance becomes 0.
    goldNumber_ = std::max(0, coder->decodeIntForKey("GoldNumber", 0));
    // A record that cannot be decoded leaves the member as it was, so null never replaces a
    // default. The report and the guide data follow the same rule.
    if (GameData* record = StoredRecord::decodeForKey<GameData>(coder, "CurrentGame")) currentGame_ = record;
    if (NewUserReport* record = StoredRecord::decodeForKey<NewUserReport>(coder, "NewUserReport"))
        newUserReports_ = record;
    // Profiles from before these flags existed had the gift and the free recycle already.
    didSendGoldNewUser_ = coder->decodeBoolForKey("DidSendGoldNewUser", true);
    didGuidePalyGame_ = coder->decodeBoolForKey("m_bDidGuidePalyGame", false);
    didGuideRecycled_ = coder->decodeBoolForKey("m_bDidGuideRecycled", false);
    didUsedRecycled_ = coder->decodeBoolForKey("DidUsedRecycled", true);
    didGuideMaxJewel_ = coder->decodeBoolForKey("DidGuideMaxJewel", false);
    didGuideLevelUp_ = coder->decodeBoolForKey("DidGuideLevelUp", false);
    didPlacedJewel_ = coder->decodeBoolForKey("DidPlacedJewel", false);
    playGameCount_ = coder->decodeIntForKey("PlayGameCount", 0);
    didRateUs_ = coder->decodeBoolForKey("DidRateUs", false);
    // A stored threshold of 2 is raised to 4, while 9 stays 9.
    rateUsStandard_ =
        std::max(kMinRateUsStandard, coder->decodeIntForKey("RateUsStandard", kMinRateUsStandard));
    isFirstPalyGame_ = coder->decodeBoolForKey("IsFirstPalyGame", true);
    openGiftWatchingCount_ = coder->decodeIntForKey("OpenGiftWatchingCount", 0);
    videoPlayCountOfGift_ = coder->decodeIntForKey("VideoPlayCountOfGift", 0);
    openGiftBoxCoolTimes_ = coder->decodeDoubleForKey("OpenGiftBoxCoolTimes", 0);
    currentLevel_ = coder->decodeIntForKey("CurrentLevel", 1);
    highLevel_ = coder->decodeIntForKey("HighLevel", 0);
    levelPercentage_ = coder->decodeFloatForKey("LevelPercentage", 0.0f);
    didRateHighestStar_ = coder->decodeBoolForKey("DidRateHighestStar", false);
    dailyDays_ = coder->decodeIntForKey("DailyDays", 0);
    dialyBonusTime_ = coder->decodeDoubleForKey("DailyBonusTime", 0);
    dailyNotificationTime_ = coder->decodeDoubleForKey("DailyNotificationTime", 0);
    didPrivacyPolicyAccept_ = coder->decodeBoolForKey("DidPrivacyPolicyAccept", false);
    videoAdsCoolTimeOfDay_ = coder->decodeDoubleForKey("VideoAdsCoolTimeOfDay", 0);
    luckSpinNextVideoTime_ = coder->decodeDoubleForKey("LuckSpinNextVideoTime", 0);
    luckSpinCount_ = coder->decodeIntForKey("LuckSpinCount", 0);

    if (GuideData* record = StoredRecord::decodeForKey<GuideData>(coder, "GuideData")) guideDatas_ = record;

    // Without a stored array the present history stays. Entries that do not decode are skipped, so
    // one of them does not cost the others. If several games are unfinished, the last one becomes
    // currentGame_, in place of the one decoded under CurrentGame.
    if (EngineArray* stored = coder->decodeArrayForKey("HistoryRecordArray")) {
        EngineArray* history = EngineArray::createWithCapacity(kHistoryCapacity);
        for (const auto& element : stored->snapshot()) {
            GameData* game = StoredRecord::decode<GameData>(element.get());
            if (!game) continue;
            history->addObject(game);
            // A game the player left unfinished is resumed from the history's own record.
            if (!game->getIsGameOver()) currentGame_ = game;
        }
        historyRecordArray_ = history;
    }

    // An absent or empty dictionary keeps the props made by init, so the player still has the
    // starting set.
    if (EngineDictionary* stored = coder->decodeDictionaryForKey("PropDic"); stored && stored->count() > 0) {
        EngineDictionary* props = EngineDictionary::create();
        for (const auto& entry : stored->entries()) {
            Prop* prop =
                StoredRecord::decode<Prop>(entry.object.get(), [] { return Prop::create(PropIDRecycle); });
            if (!prop) continue;
            // The key comes from the decoded prop, not from the stored entry, so lookups by id
            // follow what the prop itself says.
            props->setObject(prop, prop->getPropKey());
        }
        propDic_ = props;
    }
}

// ---- gold, levels, counters ----

void GameUser::addGoldNumber(int n) {
    // With 30 gold, adding -50 gives -20, which is stored as 0. The caller is not told of the
    // shortfall, so a purchase has to compare the price with the balance first.
    goldNumber_ = std::max(0, saturatingAdd(goldNumber_, n));
}

void GameUser::addCurrentLevel(unsigned n) {
    currentLevel_ = saturatingAdd(currentLevel_, n);
}

void GameUser::setLevelPercentages(float p) {
    levelPercentage_ = capLevelProgress(p);
}

void GameUser::addLevelPercentage(float d) {
    // Progress is capped, not carried into the next level: 0.75 plus 0.5 is stored as 1. Raising
    // the level is a separate call to addCurrentLevel.
    levelPercentage_ = capLevelProgress(levelPercentage_ + d);
}

int GameUser::getMainCurrentLevel() const {
    return guideDatas_ ? guideDatas_->getCurrentLevel() : 0;
}

void GameUser::addMainCurrentLevel(unsigned n) {
    // Cut to INT_MAX before the cast, since a larger unsigned value would not fit an int and could
    // arrive negative.
    if (guideDatas_) guideDatas_->addCurrentLevel(static_cast<int>(std::min<unsigned>(n, INT_MAX)));
}

void GameUser::setMainCurrentLevel(int level) {
    // Negative levels are caught before the cast to unsigned, which would turn -1 into 4294967295.
    if (guideDatas_) guideDatas_->setCurrentLevel(level <= 0 ? 0u : static_cast<unsigned>(level));
}

float GameUser::getMainLevelPercentages() const {
    return guideDatas_ ? guideDatas_->getMainLevelPercentages() : 0.0f;
}

void GameUser::setMainLevelPercentages(float p) {
    if (guideDatas_) guideDatas_->setMainLevelPercentages(p);
}

void GameUser::addMainLevelPercentages(float d) {
    if (guideDatas_) guideDatas_->addMainLevelPercentage(d);
}

int GameUser::getMainLevelPlacedCount() const {
    return guideDatas_ ? guideDatas_->getMainPlacedCount() : 0;
}

void GameUser::setMainLevelPlacedCount(int n) {
    if (guideDatas_) guideDatas_->setMainPlacedCount(n);
}

void GameUser::addMainLevelPlacedCount(int n) {
    // With 3 placed, adding -5 gives -2, which is stored as 0.
    if (guideDatas_)
        guideDatas_->setMainPlacedCount(std::max(0, saturatingAdd(guideDatas_->getMainPlacedCount(), n)));
}

void GameUser::addPlayGameCount(int n) {
    playGameCount_ = saturatingAdd(playGameCount_, n);
}

void GameUser::addPlayGameCountForProp(int n) {
    if (guideDatas_) guideDatas_->addPlayGameCoungOfProp(n);
}

int GameUser::getPlayGameCountForProp() const {
    return guideDatas_ ? guideDatas_->getPlayGameCountOfProp() : 0;
}

void GameUser::addRateUsStandard(int n) {
    const int sum = saturatingAdd(rateUsStandard_, n);
    // From 4, adding -3 gives 1 and is stored as 4, while adding 3 gives 7 and is stored as it is.
    rateUsStandard_ = sum < kMinRateUsStandard + 1 ? kMinRateUsStandard : sum;
}

// ---- tutorial flags ----

void GameUser::setDidShowHRNew(bool b) {
    // This flag and those below belong to the tutorial record, so replacing it through
    // setGuideDatas changes all their values at once.
    if (guideDatas_) guideDatas_->setDidShowHRNew(b);
}
bool GameUser::getDidSHowHRNew() const {
    return guideDatas_ && guideDatas_->getDidShowHRNew();
}
void GameUser::setDidGuideMagicJewel(bool b) {
    if (guideDatas_) guideDatas_->setDidGuideMagicJewel(b);
}
bool GameUser::getDidGuideMagicJewel() const {
    return guideDatas_ && guideDatas_->getDidGuideMagicJewel();
}
void GameUser::setDidGuideHammers(bool b) {
    if (guideDatas_) guideDatas_->setDidGuideHammers(b);
}
bool GameUser::getDidGuideHammmers() const {
    return guideDatas_ && guideDatas_->getDidGuideHammers();
}
void GameUser::setDidUsedHammers(bool b) {
    if (guideDatas_) guideDatas_->setDidUsedHammers(b);
}
bool GameUser::getDidUsedHammers() const {
    return guideDatas_ && guideDatas_->getDidUsedHammers();
}
void GameUser::setDidGuideRevoke(bool b) {
    if (guideDatas_) guideDatas_->setDidGuideRevok(b);
}
bool GameUser::getDidGuideRevoke() const {
    return guideDatas_ && guideDatas_->getDidGuideRevok();
}
void GameUser::setDidUsedRevoke(bool b) {
    if (guideDatas_) guideDatas_->setDidUsedRevoke(b);
}
bool GameUser::getDidUsedRevoke() const {
    return guideDatas_ && guideDatas_->getDidUsedRevoke();
}

// ---- history and props ----

bool GameUser::checkIsExistGameData() const {
    // True means that there is nothing to store, not only that the game was found. This lets
    // saveHistoryRecordData stop on a single test, but a caller cannot tell the cases apart.
    if (!historyRecordArray_ || !currentGame_ || currentGame_->getScore() <= 0) return true;
    for (EngineObject* object : *historyRecordArray_) {
        auto* stored = engine::objectCast<GameData>(object);
        if (stored && stored->isEqualToGameData(currentGame_.get())) return true;
    }
    return false;
}

void GameUser::saveHistoryRecordData() {
    if (!currentGame_ || currentGame_->getScore() <= 0 || !historyRecordArray_) return;
    // The game is over whether or not it earns a place.
    currentGame_->setIsGameOver(true);
    // Runs after the game is marked over, so the comparison sees it in its finished state.
    if (checkIsExistGameData()) return;

    // The Refs own the games while they are sorted and until the new array has taken them.
    std::vector<engine::Ref<GameData>> games;
    for (EngineObject* object : *historyRecordArray_)
        if (auto* game = engine::objectCast<GameData>(object)) games.emplace_back(game);
    games.emplace_back(currentGame_.get());
    // Highest score first; a newcomer stays behind older games of the same score.
    std::stable_sort(games.begin(), games.end(),
                     [](const engine::Ref<GameData>& a, const engine::Ref<GameData>& b) {
                         // Must stay a strict comparison: with >= two equal scores would each come
                         // before the other, which std::stable_sort does not allow.
                         return a->getScore() > b->getScore();
                     });
    // Ten stored games and the newcomer make eleven, and the last one goes. If the tenth game has
    // 50 points, a new game of 50 is sorted behind it and is itself dropped.
    if (games.size() > static_cast<std::size_t>(kHistoryCapacity)) games.pop_back();

    EngineArray* history = EngineArray::createWithCapacity(kHistoryCapacity);
    for (const auto& game : games)
        history->addObject(game.get());
    historyRecordArray_ = history;
}

void GameUser::updataHistoryRecordData(EngineArray* games) {
    if (!games) return;
    // Only the container is new; the game objects are shared with the caller's array and keep its
    // order. Later additions to that array do not reach the history.
    EngineArray* history = EngineArray::createWithCapacity(kHistoryCapacity);
    for (EngineObject* object : *games)
        history->addObject(object);
    historyRecordArray_ = history;
}

Prop* GameUser::getPropWithID(int id) const {
    return propDic_ ? propDic_->objectForKeyAs<Prop>(Prop::getKeyWithID(id)) : nullptr;
}

// ---- server clock and daily bonus ----

double GameUser::nextLocalMidnightAfter(double seconds) {
    orvantis::OVDate* date = orvantis::OVDate::createWithSecondsSince1970(seconds);
    // Without a date object the result is simply 24 hours later. That is not a midnight, but it
    // still lies ahead, so the timers keep moving.
    if (!date) return seconds + kSecondsOfDay;
    // Works on calendar fields because a local day with a clock change is not 86400 seconds long.
    // On the 31st this passes day 32 and relies on OVDate to carry it into the next month.
    date->setDay(date->getDay() + 1);
    date->setHour(0);
    date->setMinute(0);
    date->setSecond(0);
    return date->getSecondsSince1970();
}

void GameUser::didReceiveServerTime(EngineObject* object) {
    auto* date = engine::objectCast<orvantis::OVDate>(object);
    // An object of another type is ignored, and an earlier offset stays in force.
    if (!date) return;
    const double device = now();
    const double server = date->getSecondsSince1970();
    isLoadedServerTime_ = true;
    hasServerOffset_ = true;
    // With the server at 5000, the device at 4000 and the next midnight at 9000, the offset is
    // 1000 and serverLocalBonusTime_ is 5000: what has to be added to the device clock at this
    // moment to reach that midnight.
    serverLocalTime_ = server - device;
    serverLocalBonusTime_ = nextLocalMidnightAfter(server) - device;
}

void GameUser::loadServerTimeFailed(EngineObject*) {
    // The offset and hasServerOffset_ stay. Collecting is refused until a server time arrives
    // again, but setNextDailyBonusTime can still work out the server's midnight.
    isLoadedServerTime_ = false;
}

double GameUser::getCurrentLocalServerTime() const {
    return isLoadedServerTime_ ? now() + serverLocalTime_ : 0.0;
}

bool GameUser::canCollectDailyBonus() {
    if (orvantis::OVDateKitHelper::sharedDateKitHelper()->isLoadingServerTime() || !isLoadedServerTime_)
        return false;
    // The stored time is in server time, so the offset is added to the device clock before
    // comparing. The answer stays true, clearing the collected flag at each call, until
    // setNextDailyBonusTime moves the time on. A new profile holds 0 and passes as soon as the
    // server time is loaded.
    if (dialyBonusTime_ <= now() + serverLocalTime_) {
        setCollectedDailyBonus(false);
        return true;
    }
    return false;
}

// Call this when the bonus is collected; canCollectDailyBonus does not move the time itself. The
// bonus waits for a midnight, while the notification time, once the server time is loaded, lies a
// full 24 hours ahead.
void GameUser::setNextDailyBonusTime() {
    const double device = now();
    // The coming midnight of the server's day as it is now, not as it was
    // when the server time arrived: otherwise a player who stays in the game
    // could collect again within one server day.
    dialyBonusTime_ =
        hasServerOffset_ ? nextLocalMidnightAfter(device + serverLocalTime_) : device + serverLocalBonusTime_;
    dailyNotificationTime_ = isLoadedServerTime_ ? device + serverLocalTime_ + kSecondsOfDay : kSecondsOfDay;
}

void GameUser::addDailyDays() {
    dailyDays_ = dailyDays_ < 6 ? dailyDays_ + 1 : 0;
}

void GameUser::setCollectedDailyBonus(bool b) {
    if (guideDatas_) guideDatas_->setCollectedDailyBonusValue(b);
}

bool GameUser::getCollectedDailyBonus() const {
    return guideDatas_ && guideDatas_->getCollectedDailyBonusValue();
}

// ---- gift box ----

bool GameUser::checkOpenGiftBoxEnable() {
    // Gives true once per local day, because the true answer itself moves the next time to the
    // coming midnight. The 0 of a new profile lets the first call through.
    if (now() < openGiftBoxCoolTimes_) return false;
    videoPlayCountOfGift_ = 0;
    setNextOpenGiftCoolTimes();
    return true;
}

void GameUser::setNextOpenGiftCoolTimes() {
    openGiftBoxCoolTimes_ = nextLocalMidnightAfter(now());
}

void GameUser::addVideoPlayCountOfGift(int n) {
    videoPlayCountOfGift_ = std::max(0, saturatingAdd(videoPlayCountOfGift_, n));
}

void GameUser::addOpenGiftWatchingCount(int n) {
    // A count of 4 plus 3 is stored as 5, and 1 minus 2 as 0.
    openGiftWatchingCount_ =
        std::clamp(saturatingAdd(openGiftWatchingCount_, n), 0, kMaxOpenGiftWatchingCount);
}

// ---- lucky spin ----

bool GameUser::checkVideoAdsOfDay() {
    // Turns the day over, like checkOpenGiftBoxEnable. Clearing the wait matters too: a spin at
    // 23:55 would otherwise hold back the new day's first spin until 00:05.
    if (now() < videoAdsCoolTimeOfDay_) return false;
    luckSpinCount_ = 0;
    luckSpinNextVideoTime_ = 0;
    setNextVideoAdsOfDay();
    return true;
}

void GameUser::setNextVideoAdsOfDay() {
    videoAdsCoolTimeOfDay_ = nextLocalMidnightAfter(now());
}

bool GameUser::checkLuckySpinEnable() const {
    // With 9 spins counted a tenth is allowed; with 10 the answer is false however long ago the
    // last one was. Yesterday's count still stands here until checkVideoAdsOfDay has cleared it.
    if (luckSpinCount_ > kMaxLuckSpinCountOfDay - 1) return false;
    return now() >= luckSpinNextVideoTime_;
}

void GameUser::addLuckySpinCount(int n) {
    luckSpinCount_ = std::max(0, saturatingAdd(luckSpinCount_, n));
}

void GameUser::setNextLuckySpinCoolTimes() {
    // Starts the wait only. The spin is counted by addLuckySpinCount, so recording one takes both
    // calls.
    luckSpinNextVideoTime_ = now() + kLuckSpinCoolSeconds;
}
