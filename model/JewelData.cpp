/*
 * Implements a jewel as a value with a cell: creation, copying, storage, picture names and the
 * comparisons between two jewels. Keys and neighbour tests work from the cell alone, picture names
 * and sameness from the value alone. Cells are not checked against the board here; isOnBoard is
 * there for callers that need it.
 */
#include "model/JewelData.h"

#include <string>

#include "engine/base/EngineString.h"
#include "kit/foundation/OVCoder.h"

using engine::formatString;

JewelData* JewelData::create() {
    return engine::createWith<JewelData>([](JewelData*) { return true; });
}

JewelData* JewelData::createWithJewel(JewelData* jewel) {
    if (!jewel) return nullptr;
    // The new jewel holds its own copies of the three numbers, so later changes to either jewel do
    // not reach the other.
    return engine::createWith<JewelData>([jewel](JewelData* j) { return j->initWithJewel(jewel); });
}

JewelData* JewelData::create(JewelsValue value, int x, int y) {
    return engine::createWith<JewelData>([=](JewelData* j) {
        j->value_ = value;
        j->posX_ = x;
        j->posY_ = y;
        return true;
    });
}

void JewelData::encodeWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    coder->encodeIntForKey(value_, "Jewel_Value");
    coder->encodeIntForKey(posX_, "Jewel_PosX");
    coder->encodeIntForKey(posY_, "Jewel_PosY");
}

// Absent keys keep the present value and cell. The enum is based on int, so the cast can hold an
// unlisted number without undefined behaviour.
void JewelData::initWithCoder(orvantis::OVCoder* coder) {
    if (!coder) return;
    // Any stored number is taken here; the game record drops jewels it cannot place.
    value_ = static_cast<JewelsValue>(coder->decodeIntForKey("Jewel_Value", value_));
    posX_ = coder->decodeIntForKey("Jewel_PosX", posX_);
    posY_ = coder->decodeIntForKey("Jewel_PosY", posY_);
}

bool JewelData::initWithJewel(JewelData* jewel) {
    if (!jewel) return false;
    value_ = jewel->getValue();
    posX_ = jewel->getPosX();
    posY_ = jewel->getPosY();
    return true;
}

std::string JewelData::getKey() const {
    return keyFromPos(posX_, posY_);
}

std::string JewelData::keyFromPos(int x, int y) {
    // The separator keeps cells distinct: (1, 12) gives "1_12" and (11, 2) gives "11_2", where
    // bare digits would both read 112.
    return std::to_string(x) + '_' + std::to_string(y);
}

std::string JewelData::getJewelSpriteFileName() const {
    // Values 7 and 8 return a name without a .png ending, so a caller must tell the two kinds of
    // result apart before loading.
    if (value_ == JewelsValueMax) return "BigBang_Wait";
    if (value_ == JewelsValueMagic) return "MagicJewel";
    return formatString("GameLayer/jewel%d.png", static_cast<int>(value_));
}

std::string JewelData::getArmatureActionName() const {
    if (value_ == JewelsValueMax) return "BigBang_Wait";
    if (value_ == JewelsValueMagic) return "MagicJewel_full";
    return {};
}

std::string JewelData::getSelectedJewelSpriteFileName() const {
    return getJewelFileName(value_);
}

std::string JewelData::getJewelFileName(JewelsValue value) {
    if (value == JewelsValueEmpty) return {};
    // No special case for 7 here: it gives "GameLayer/jewel7.png".
    return formatString("GameLayer/jewel%d.png", static_cast<int>(value));
}

bool JewelData::checkSame(const JewelData* other) const {
    // Two empty cells do not count as the same, which keeps them from matching each other.
    return other && value_ != JewelsValueEmpty && value_ == other->value_;
}

bool JewelData::checkNear(const JewelData* other) const {
    if (!other) return false;
    // Widened before subtracting, because decoded positions may be any int and their difference
    // could overflow.
    const long long dx = static_cast<long long>(posX_) - other->posX_;
    const long long dy = static_cast<long long>(posY_) - other->posY_;
    // (2, 3) and (2, 4) differ by 0 and -1 and are near; (2, 3) and (3, 4) are diagonal and are
    // not, nor is a cell near itself.
    return (dy == 0 && (dx == 1 || dx == -1)) || (dx == 0 && (dy == 1 || dy == -1));
}
