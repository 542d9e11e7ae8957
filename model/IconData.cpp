/*
 * Wraps one icon number and derives from it the picture names, the key and the unlock figures.
 * Only the number is stored. It is not range-checked on creation, setting or decoding, so the
 * table lookup does its own check.
 */
#include "model/IconData.h"

#include <array>

#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"

using engine::formatString;

namespace {
// Unlock level and price of icons 3 to 9; the others have none.
constexpr int kFirstPricedIcon = 3;
// Both tables are indexed by icon number minus 3 and must stay in step: icon 5 reads index 2,
// which is level 25 and price 600.
constexpr std::array<int, 7> kUnlockLevels{9, 15, 25, 40, 60, 65, 70};
constexpr std::array<int, 7> kUnlockPrices{400, 600, 600, 800, 800, 800, 800};

int tableValue(const std::array<int, 7>& table, IconValue value) {
    // Icon 9 reads index 6, the last entry; 2 and 10 fall outside and give 0 instead of reading
    // past the array.
    if (value < kFirstPricedIcon || value >= kFirstPricedIcon + static_cast<int>(table.size())) return 0;
    return table[static_cast<std::size_t>(value - kFirstPricedIcon)];
}
} // namespace

IconData* IconData::create() {
    return create(0);
}

IconData* IconData::create(IconValue value) {
    return engine::createWith<IconData>([value](IconData* icon) { return icon->init(value); });
}

bool IconData::init(IconValue value) {
    value_ = value;
    return true;
}

void IconData::encodeWithCoder(orvantis::OVCoder* coder) {
    if (coder) coder->encodeIntForKey(value_, "iconValue");
}

void IconData::initWithCoder(orvantis::OVCoder* coder) {
    // The current number is the fallback, so a record without the key keeps it.
    if (coder) value_ = coder->decodeIntForKey("iconValue", value_);
}

std::string IconData::getKey() const {
    return formatString("IconData%d", value_);
}

std::string IconData::getIconName() const {
    return formatString("ChooseIconLayer/HRIcon%d.png", value_);
}

std::string IconData::getSmallIconName() const {
    return formatString("CommonResources/HRSmIcon%d.png", value_);
}

int IconData::unlockStandardOnLevel() const {
    // For an icon outside the table this is 0, which makes isUnlock true at level 0 and above.
    return tableValue(kUnlockLevels, value_);
}

int IconData::getPriceForUnlock() const {
    return tableValue(kUnlockPrices, value_);
}
