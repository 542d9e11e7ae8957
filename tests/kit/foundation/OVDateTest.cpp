#include "kit/foundation/OVDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "engine/base/AutoreleasePool.h"
#include "kit/foundation/OVCoder.h"
#include "tests/engine/support/TempDir.h"

using orvantis::OVDate;

namespace {

// Runs a test body under a fixed POSIX time zone.
class ZoneScope {
  public:
    explicit ZoneScope(const char* tz) : env_("TZ", tz) { ::tzset(); }
    ~ZoneScope() { ::tzset(); }

  private:
    testsupport::ScopedEnv env_;
};

double utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    return static_cast<double>(::timegm(&tm));
}

// The next local midnight as the player's timers compute it.
double nextMidnight(double seconds) {
    OVDate* d = OVDate::createWithSecondsSince1970(seconds);
    d->setDay(d->getDay() + 1);
    d->setHour(0);
    d->setMinute(0);
    d->setSecond(0);
    return d->getSecondsSince1970();
}

constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

} // namespace

TEST(OVDate, LocalFieldsUnderFixedZones) {
    engine::AutoreleasePool pool;
    struct Case {
        const char* tz;
        double seconds;
        int year, month, day, hour, minute, second, weekday;
    } cases[] = {
        {"UTC0", 0.0, 1970, 1, 1, 0, 0, 0, 4},
        {kNewYork, 0.0, 1969, 12, 31, 19, 0, 0, 3},
        {"UTC0", utc(2024, 6, 2, 23, 59, 59) + 0.99, 2024, 6, 2, 23, 59, 59, 7}, // Sunday, fraction cut
        {"UTC0", utc(2024, 6, 3), 2024, 6, 3, 0, 0, 0, 1},                       // Monday
        {"JST-9", utc(2024, 12, 31, 15), 2025, 1, 1, 0, 0, 0, 3},                // year roll-over east of UTC
        {kNewYork, utc(2024, 7, 1, 4, 0, 1) + 0.9, 2024, 7, 1, 0, 0, 1, 1},      // summer time
    };
    for (const Case& c : cases) {
        ZoneScope zone(c.tz);
        OVDate* d = OVDate::createWithSecondsSince1970(c.seconds);
        EXPECT_EQ(d->getYear(), c.year) << c.tz << " " << c.seconds;
        EXPECT_EQ(d->getMonth(), c.month) << c.seconds;
        EXPECT_EQ(d->getDay(), c.day) << c.seconds;
        EXPECT_EQ(d->getHour(), c.hour) << c.seconds;
        EXPECT_EQ(d->getMinute(), c.minute) << c.seconds;
        EXPECT_EQ(d->getSecond(), c.second) << c.seconds;
        EXPECT_EQ(d->getWeekday(), c.weekday) << c.seconds;
    }
}

TEST(OVDate, SettersRollOverAndDropTheFraction) {
    engine::AutoreleasePool pool;
    ZoneScope zone("UTC0");
    OVDate* d = OVDate::createWithSecondsSince1970(utc(2024, 4, 10, 0, 0, 1) + 0.9);
    EXPECT_EQ(d->getSecond(), 1);
    d->setMinute(5);
    EXPECT_EQ(d->getSecondsSince1970(), utc(2024, 4, 10, 0, 5, 1));
    d->setDay(31); // April has 30 days
    EXPECT_EQ(d->getMonth(), 5);
    EXPECT_EQ(d->getDay(), 1);
    d->setMonth(13); // next year's January
    EXPECT_EQ(d->getYear(), 2025);
    EXPECT_EQ(d->getMonth(), 1);
    d->setHour(24);
    EXPECT_EQ(d->getDay(), 2);
    EXPECT_EQ(d->getHour(), 0);
    d->setDay(0); // the last day of the month before
    EXPECT_EQ(d->getSecondsSince1970(), utc(2024, 12, 31, 0, 5, 1));
    d->setYear(2023);
    d->addSeconds(0.25);
    EXPECT_EQ(d->getSecondsSince1970(), utc(2023, 12, 31, 0, 5, 1) + 0.25);
}

TEST(OVDate, NextLocalMidnightAcrossDaylightSavingChanges) {
    engine::AutoreleasePool pool;
    ZoneScope zone(kNewYork);
    struct Case {
        double from;
        double midnight;
    } cases[] = {
        {utc(2024, 3, 9, 17), utc(2024, 3, 10, 5)},  // noon EST, the night the clocks go forward
        {utc(2024, 3, 10, 16), utc(2024, 3, 11, 4)}, // noon of the short day
        {utc(2024, 11, 2, 16), utc(2024, 11, 3, 4)}, // noon EDT, the night the clocks go back
        {utc(2024, 11, 3, 17), utc(2024, 11, 4, 5)}, // noon of the long day
        {utc(2024, 12, 31, 17), utc(2025, 1, 1, 5)}, // year roll-over
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextMidnight(c.from), c.midnight) << c.from;
}

TEST(OVDate, IntervalsAndCreation) {
    engine::AutoreleasePool pool;
    OVDate* a = OVDate::createWithSecondsSince1970(1000.5);
    OVDate* b = OVDate::createWithSinceDate(a, 20);
    EXPECT_EQ(b->getSecondsSince1970(), 1020.5);
    EXPECT_EQ(b->timeIntervalSinceDate(a), 20.0);
    EXPECT_EQ(a->timeIntervalSinceDate(nullptr), 1000.5);
    double before = OVDate::currentSeconds();
    OVDate* later = OVDate::createWithSecondsSizeNow(100);
    OVDate* fromNull = OVDate::createWithSinceDate(nullptr, 100);
    double after = OVDate::currentSeconds();
    for (OVDate* d : {later, fromNull}) {
        EXPECT_GE(d->getSecondsSince1970(), before + 100);
        EXPECT_LE(d->getSecondsSince1970(), after + 100);
    }
}

TEST(OVDate, CodingKeepsSecondsAndMissingKeyKeepsValue) {
    engine::AutoreleasePool pool;
    ZoneScope zone("UTC0");
    OVDate* d = OVDate::createWithSecondsSince1970(utc(2024, 1, 1) + 0.5);
    EXPECT_EQ(d->getYear(), 2024); // fill the cached fields
    orvantis::OVCoder* coder = orvantis::OVCoder::create();
    d->encodeWithCoder(coder);
    OVDate* other = OVDate::createWithSecondsSince1970(5);
    other->initWithCoder(coder);
    EXPECT_EQ(other->getSecondsSince1970(), utc(2024, 1, 1) + 0.5);
    EXPECT_EQ(other->getYear(), 2024);
    other->initWithCoder(orvantis::OVCoder::create());
    EXPECT_EQ(other->getSecondsSince1970(), utc(2024, 1, 1) + 0.5);
    other->initWithCoder(nullptr);
    EXPECT_EQ(other->getSecondsSince1970(), utc(2024, 1, 1) + 0.5);
}

// Seconds that no time_t can hold (infinite, NaN, beyond 2^63) give no calendar fields and leave
// the setters without effect, instead of an undefined conversion.
TEST(OVDate, SecondsBeyondTheCalendarGiveNoFields) {
    engine::AutoreleasePool pool;
    ZoneScope zone("UTC0");
    for (double s : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN(), 1e300, -1e19, 9223372036854775808.0}) {
        SCOPED_TRACE(s);
        OVDate* d = OVDate::createWithSecondsSince1970(s);
        EXPECT_EQ(d->getYear(), 0);
        EXPECT_EQ(d->getDay(), 0);
        EXPECT_EQ(d->getWeekday(), 0);
        d->setHour(3);
        EXPECT_TRUE(d->getSecondsSince1970() == s || (std::isnan(s) && std::isnan(d->getSecondsSince1970())));
    }
    // The largest seconds that still convert: a year the runtime can or cannot show, but no fault.
    OVDate* far = OVDate::createWithSecondsSince1970(9.2e18);
    (void)far->getYear();
    EXPECT_EQ(OVDate::createWithSecondsSince1970(0)->getYear(), 1970);
}
