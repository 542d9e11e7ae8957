/*
 * Keeps the tutorial and progress record in memory and carries it through a coder to storage and
 * back. Plain setters write most fields as given, while the functions here that add to a counter
 * or touch the level and progress bound their results first. The limits apply at the moment of
 * such a change, so a decoded number is taken as it stands until the next one. encodeWithCoder and
 * initWithCoder must agree on every key, since the key is all that links a stored value to its
 * field.
 */
#include "model/GuideData.h"

#include <algorithm>
#include <climits>

#include "kit/foundation/OVCoder.h"

namespace {
// Sums of stored counters saturate instead of wrapping.
int saturatingAdd(int a, long long b) {
    // The sum is formed in long long, so two int-sized operands cannot overflow before the clamp:
    // INT_MAX plus 5 gives INT_MAX.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}
} // namespace

GuideData* GuideData::create() {
    return engine::createDefault<GuideData>();
}

bool GuideData::init() {
    return true;
}

void GuideData::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeBoolForKey(didShowHRNew_, "DidShowHRNew");
    coder->encodeBoolForKey(didGuideMagicJewel_, "DidGuideMagicJewel");
    coder->encodeBoolForKey(didGuideHammers_, "DidGuideHammers");
    coder->encodeBoolForKey(didUsedHammers_, "DidUsedHammers");
    // The key is spelled differently from the field; the reader uses the same spelling, and
    // changing either one alone would lose the stored flag.
    coder->encodeBoolForKey(didGuideRevok_, "DidGuideRevoke");
    coder->encodeBoolForKey(didUsedRevoke_, "DidUsedRevoke");
    coder->encodeFloatForKey(mainLevelPercentages_, "MainMenuLevelPercentage");
    coder->encodeIntForKey(currentLevel_, "MainCurrentLevel");
    coder->encodeIntForKey(mainPlacedCount_, "MainPlacedCount");
    coder->encodeIntForKey(playGameCount_, "PlayGameCount");
    coder->encodeIntForKey(playGameCountOfProp_, "PlayGameCountOfProp");
    coder->encodeBoolForKey(collectedDailyBonusValue_, "CollectedDailyBonus");
}

// An absent key resets its field to the fixed fallback instead of keeping the current value. A
// null coder leaves the whole record untouched.
void GuideData::initWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    didShowHRNew_ = coder->decodeBoolForKey("DidShowHRNew", false);
    didGuideMagicJewel_ = coder->decodeBoolForKey("DidGuideMagicJewel", false);
    didGuideHammers_ = coder->decodeBoolForKey("DidGuideHammers", false);
    didUsedHammers_ = coder->decodeBoolForKey("DidUsedHammers", false);
    didGuideRevok_ = coder->decodeBoolForKey("DidGuideRevoke", false);
    didUsedRevoke_ = coder->decodeBoolForKey("DidUsedRevoke", false);
    mainLevelPercentages_ = coder->decodeFloatForKey("MainMenuLevelPercentage", 0.0f);
    currentLevel_ = coder->decodeIntForKey("MainCurrentLevel", 1);
    mainPlacedCount_ = coder->decodeIntForKey("MainPlacedCount", 0);
    playGameCount_ = coder->decodeIntForKey("PlayGameCount", 0);
    // Records from before the counter existed unlock the first props at once.
    playGameCountOfProp_ = coder->decodeIntForKey("PlayGameCountOfProp", 6);
    collectedDailyBonusValue_ = coder->decodeBoolForKey("CollectedDailyBonus", false);
}

void GuideData::addCurrentLevel(int n) {
    // Level 3 with n = -5 sums to -2 and is stored as 0.
    currentLevel_ = std::max(0, saturatingAdd(currentLevel_, n));
}

void GuideData::setCurrentLevel(unsigned level) {
    // The level arrives unsigned; a value past the int range is a negative level, kept at 0.
    const int value = static_cast<int>(level);
    // An argument of -1 arrives as the largest unsigned value, turns back into -1 and is stored as
    // 0.
    currentLevel_ = value <= 0 ? 0 : value;
}

void GuideData::setMainLevelPercentages(float p) {
    mainLevelPercentages_ = capLevelProgress(p);
}

void GuideData::addMainLevelPercentage(float d) {
    // The cap is applied to the sum, so 0.75 plus 0.5 is stored as 1. There is no lower limit: a
    // large enough negative d leaves a negative progress.
    mainLevelPercentages_ = capLevelProgress(mainLevelPercentages_ + d);
}

void GuideData::addMainPlacedCount(unsigned n) {
    // The cast lets a caller subtract by passing a negative number through the unsigned parameter:
    // 4 placed with -1 gives 3.
    mainPlacedCount_ = std::max(0, saturatingAdd(mainPlacedCount_, static_cast<int>(n)));
}

void GuideData::addPlayGameCount(int n) {
    playGameCount_ = saturatingAdd(playGameCount_, n);
}

void GuideData::addPlayGameCoungOfProp(int n) {
    // 18 plus 5 is stored as 20. Only the upper end is limited, and a larger value put in by the
    // setter or the decoder drops to 20 on the next add.
    playGameCountOfProp_ = std::min(kMaxPlayGameCountOfProp, saturatingAdd(playGameCountOfProp_, n));
}
