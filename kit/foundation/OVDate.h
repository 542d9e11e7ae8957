#pragma once
// A point in time: seconds since 1970 (UTC) with a fraction, and calendar
// fields in the device's local time (TZ), computed on demand and cached until
// the seconds change.
#include <ctime>
#include <optional>

#include "kit/foundation/OVCoding.h"

namespace orvantis {

class OVDate : public OVCoding {
  public:
    OVDate(); // the current time
    ~OVDate() override;

    // Persisted as one double, "seconds"; a missing key keeps the current value.
    void encodeWithCoder(OVCoder* coder) override;
    void initWithCoder(OVCoder* coder) override;

    static OVDate* now();
    static OVDate* create();
    static OVDate* createWithSecondsSince1970(double seconds);
    static OVDate* createWithSecondsSizeNow(double seconds);          // now plus seconds
    static OVDate* createWithSinceDate(OVDate* date, double seconds); // date (or now) plus seconds

    // Seconds since 1970 of the current time of day, with microseconds, from the
    // engine's clock (0 when it fails).
    static double currentSeconds();

    double getSecondsSince1970() const { return seconds_; }
    // This date minus the other; with a null other, this date's own seconds.
    double timeIntervalSinceDate(const OVDate* other) const;

    int getYear();
    int getMonth(); // 1..12
    int getDay();   // 1..31
    int getHour();  // 0..23
    int getMinute();
    int getSecond();
    int getWeekday(); // 1 Monday .. 6 Saturday, 7 Sunday
    void loadTimestruct();

    void addSeconds(double seconds);
    // Each setter puts the value into its local-time field and normalises the
    // result (day 32 of January is 1 February); the fraction is lost. When
    // the time cannot be represented the date keeps its old value.
    void setYear(int year);
    void setMonth(int month); // 1..12
    void setDay(int day);
    void setHour(int hour);
    void setMinute(int minute);
    void setSecond(int second);

  private:
    template <class F> void setField(F&& put);
    void setSeconds(double s);

    double seconds_ = 0;
    std::optional<std::tm> local_;
};

} // namespace orvantis
