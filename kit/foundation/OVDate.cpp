/*
 * Holds a moment as seconds and derives the local calendar fields from it when one is asked for.
 * Getters fill the cached fields through loadTimestruct; setters change a copy of them, turn it
 * back into seconds with mktime and store those. Each later change of the seconds goes through
 * setSeconds, which drops the cache, so the two cannot disagree.
 */
#include "kit/foundation/OVDate.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "kit/foundation/OVCoder.h"

namespace orvantis {

OVDate::OVDate() : seconds_(currentSeconds()) {}

OVDate::~OVDate() = default;

void OVDate::encodeWithCoder(OVCoder* coder) {
    if (coder) coder->encodeDoubleForKey(seconds_, "seconds");
}

// The current value is passed as the fallback, and setSeconds clears fields cached before the
// read.
void OVDate::initWithCoder(OVCoder* coder) {
    if (coder) setSeconds(coder->decodeDoubleForKey("seconds", seconds_));
}

// The engine's clock, so that a test that sets it moves every date too.
double OVDate::currentSeconds() {
    return engine::Clock::now();
}

OVDate* OVDate::now() {
    return create();
}

OVDate* OVDate::create() {
    return engine::createWith<OVDate>([](OVDate*) { return true; });
}

OVDate* OVDate::createWithSecondsSince1970(double seconds) {
    return engine::createWith<OVDate>([seconds](OVDate* d) {
        d->setSeconds(seconds);
        return true;
    });
}

OVDate* OVDate::createWithSecondsSizeNow(double seconds) {
    return createWithSecondsSince1970(currentSeconds() + seconds);
}

OVDate* OVDate::createWithSinceDate(OVDate* date, double seconds) {
    double base = date ? date->getSecondsSince1970() : currentSeconds();
    return createWithSecondsSince1970(base + seconds);
}

// Positive when this date is the later one: 100 against 40 gives 60.
double OVDate::timeIntervalSinceDate(const OVDate* other) const {
    return other ? seconds_ - other->seconds_ : seconds_;
}

void OVDate::setSeconds(double s) {
    seconds_ = s;
    local_.reset();
}

void OVDate::loadTimestruct() {
    if (local_) return;
    // Whole seconds, truncated toward zero. Seconds that time_t cannot hold (and NaN) have no
    // calendar fields: converting them would be undefined.
    const double truncated = std::trunc(seconds_);
    // The upper bound is exclusive because 2^63 is one more than a 64-bit time_t holds. The test
    // is written as a negation so that NaN, which fails every comparison, is turned away too.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) return;
    std::time_t whole = static_cast<std::time_t>(truncated);
    std::tm tm{};
    if (!::localtime_r(&whole, &tm)) return;
    local_ = tm;
}

// Zero means the date has no calendar fields; tm_year counts from 1900.
int OVDate::getYear() {
    loadTimestruct();
    return local_ ? local_->tm_year + 1900 : 0;
}
int OVDate::getMonth() {
    loadTimestruct();
    return local_ ? local_->tm_mon + 1 : 0;
}
int OVDate::getDay() {
    loadTimestruct();
    return local_ ? local_->tm_mday : 0;
}
int OVDate::getHour() {
    loadTimestruct();
    return local_ ? local_->tm_hour : 0;
}
int OVDate::getMinute() {
    loadTimestruct();
    return local_ ? local_->tm_min : 0;
}
int OVDate::getSecond() {
    loadTimestruct();
    return local_ ? local_->tm_sec : 0;
}
int OVDate::getWeekday() {
    loadTimestruct();
    if (!local_) return 0;
    // tm_wday runs from 0 for Sunday to 6 for Saturday, so only Sunday needs moving.
    return local_->tm_wday == 0 ? 7 : local_->tm_wday;
}

// Works on the seconds directly, so the fraction survives, unlike in the field setters.
void OVDate::addSeconds(double seconds) {
    setSeconds(seconds_ + seconds);
}

template <class F> void OVDate::setField(F&& put) {
    loadTimestruct();
    if (!local_) return;
    // A copy is changed, so the cached fields stay right if mktime fails.
    std::tm tm = *local_;
    put(tm);
    // Let mktime decide daylight saving for the new wall-clock time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return;
    setSeconds(static_cast<double>(t));
}

void OVDate::setYear(int year) {
    setField([year](std::tm& tm) { tm.tm_year = year - 1900; });
}
// The day is kept and may spill over: 31 January set to month 2 becomes 3 March, or 2 March in a
// leap year. When setting several fields, the order of the calls therefore matters.
void OVDate::setMonth(int month) {
    setField([month](std::tm& tm) { tm.tm_mon = month - 1; });
}
void OVDate::setDay(int day) {
    setField([day](std::tm& tm) { tm.tm_mday = day; });
}
void OVDate::setHour(int hour) {
    setField([hour](std::tm& tm) { tm.tm_hour = hour; });
}
void OVDate::setMinute(int minute) {
    setField([minute](std::tm& tm) { tm.tm_min = minute; });
}
void OVDate::setSecond(int second) {
    setField([second](std::tm& tm) { tm.tm_sec = second; });
}

} // namespace orvantis
