/*
 * Holds one number and lets a setter overwrite it only if the given class, or the given type's
 * class, equals the shared helper's fit class at that moment. Callers write all variants in turn;
 * the last match wins, and a later refit does not change what is stored.
 */
#include "kit/foundation/OVResNumber.h"

#include "kit/foundation/OVResolutionHelper.h"

namespace orvantis {

namespace {

bool isDeviceClass(OVFitResolutionType f) {
    return f == OVResolutionHelper::sharedResolutionHelper()->getFitResolutionType();
}

bool isDeviceClassOfType(OVResolutionType t) {
    return isDeviceClass(OVResolutionHelper::getFitResolutionType(t));
}

template <class V> V scaled(V value, OVResolutionType t) {
    float s = OVResolutionHelper::getFitContentScale(t);
    // A zero scale leaves the value undivided; otherwise 100 for type 7, whose scale is 1.6,
    // becomes 62.5.
    return s != 0 ? static_cast<V>(value / s) : value;
}

} // namespace

OVResNumber* OVResNumber::create() {
    return engine::createDefault<OVResNumber>();
}

bool OVResNumber::init() {
    number_ = OVNumber::create();
    return number_ != nullptr;
}

void OVResNumber::setNumber(int value, OVFitResolutionType f) {
    if (isDeviceClass(f)) number_->setValue(value);
}
void OVResNumber::setNumber(float value, OVFitResolutionType f) {
    if (isDeviceClass(f)) number_->setValue(value);
}
void OVResNumber::setNumber(double value, OVFitResolutionType f) {
    if (isDeviceClass(f)) number_->setValue(value);
}
void OVResNumber::setNumber(bool value, OVFitResolutionType f) {
    if (isDeviceClass(f)) number_->setValue(value);
}

void OVResNumber::setNumber(int value, OVResolutionType t) {
    // The cast comes before the division so the fraction survives: V as int would store 62, not
    // 62.5.
    if (isDeviceClassOfType(t)) number_->setValue(scaled(static_cast<float>(value), t));
}
void OVResNumber::setNumber(float value, OVResolutionType t) {
    if (isDeviceClassOfType(t)) number_->setValue(scaled(value, t));
}
void OVResNumber::setNumber(double value, OVResolutionType t) {
    if (isDeviceClassOfType(t)) number_->setValue(scaled(value, t));
}
void OVResNumber::setNumber(bool value, OVResolutionType t) {
    if (isDeviceClassOfType(t)) number_->setValue(value);
}

} // namespace orvantis
