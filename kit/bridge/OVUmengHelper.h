#pragma once
// The analytics facade. On the native side its calls have no effect of their
// own: each one goes, with its arguments, to the installed analytics sink
// (which drops it unless a test or tool records it).
#include "engine/base/EngineDictionary.h"

namespace orvantis {

// Reason of a gold change, reported with a signed amount. 2 is not used.
enum GoldExpend {
    kGoldExpendHowToPlayReward = 1,
    kGoldExpendGiftBox = 3,
    kGoldExpendContinueWithGold = 4,
    kGoldExpendGameOverVideo = 5,
    kGoldExpendGameOverReward = 6,
    kGoldExpendRecycle = 7,
    kGoldExpendHammer = 8,
    kGoldExpendRevoke = 9,
    kGoldExpendLevelUp = 10,
    kGoldExpendDailyBonus = 11,
    kGoldExpendDailyBonusDoubled = 12,
    kGoldExpendLuckyWheel = 13,
    kGoldExpendLuckySpinBox = 14,
    kGoldExpendLevelUpVideo = 15,
};

// Source of a bonus; nothing reports one.
enum OVUmengBonusType { kOVUmengBonusTypeNone = 0 };

class OVUmengHelper {
  public:
    static void setUserLevel(int level);
    static void startLevel(int level);
    static void failLevel(int level);
    static void exitLevel(int level);
    static void finishLevel(int level, int stars);
    static void pay(float cash, float coins);
    static void pay(const char* item, float cash, float price, int amount);
    static void buy(const char* item, float price, int amount);
    static void use(const char* item, float price, int amount);
    static void bonus(float coins, OVUmengBonusType type);
    static void bonus(const char* item, float price, int amount, OVUmengBonusType type);
    static void beginLogPageView(const char* page);
    static void endLogPageView(const char* page);
    static void event(const char* name);
    static void event(const char* name, const char* label);
    // The attributes hold one entry as a rule: {name: what happened}.
    static void event(const char* name, engine::EngineDictionary* attributes);
    static void beginEvent(const char* name);
    static void beginEvent(const char* name, const char* label);
    static void endEvent(const char* name);
    static void endEvent(const char* name, const char* label);
    static void goldExpendEvent(GoldExpend reason, int amount);

    // Routes the kit's own event reports (OVEventReporter) into event(name, {key: value}).
    static void connectKitEvents();
};

extern "C" {
void OVUmengSetUserLevel(int level);
void OVUmengStartLevel(int level);
void OVUmengFinishLevel(int level, int stars);
void OVUmengFailLevel(int level);
void OVUmengExitLevel(int level);
void OVUmengPay(float cash, float coins);
void OVUmengPayItem(const char* item, float cash, float price, int amount);
void OVUmengBuy(const char* item, float price, int amount);
void OVUmengUse(const char* item, float price, int amount);
void OVUmengBonus(float coins, int type);
void OVUmengBonusItem(const char* item, float price, int amount, int type);
void OVUmengBeginLogPageView(const char* page);
void OVUmengEndLogPageView(const char* page);
void OVUmengEvent(const char* name);
void OVUmengEventLabel(const char* name, const char* label);
void OVUmengEventAttributes(const char* name, engine::EngineDictionary* attributes);
void OVUmengBeginEvent(const char* name);
void OVUmengEndEvent(const char* name);
void OVUmengBeginEventLabel(const char* name, const char* label);
void OVUmengEndEventLabel(const char* name, const char* label);
void OVJniUmengReportEvent(const char* name, const char* key, const char* value);
}

} // namespace orvantis
