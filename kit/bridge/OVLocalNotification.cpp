/*
 * Passes notification requests to the host through the OVJni functions. The date form is reduced
 * to a delay in seconds and then takes the same path as the delay form.
 */
#include "kit/bridge/OVLocalNotification.h"

#include "kit/bridge/OVJniHelper.h"
#include "kit/foundation/OVDate.h"

namespace orvantis {

void OVLocalNotification::cancelAllNotifications() {
    OVJniCancelAllLocalNotifications();
}

void OVLocalNotification::scheduleNotification(const OVNotificationDate& date,
                                               OVLocalNotificationRepeat repeat, const char* text) {
    // Starts from the present moment and overwrites its six calendar fields, so a date one minute
    // ahead becomes a delay of about 60. If no date object can be had, nothing is scheduled.
    OVDate* when = OVDate::now();
    if (!when) return;
    when->setYear(date.year);
    when->setMonth(date.month);
    when->setDay(date.day);
    when->setHour(date.hour);
    when->setMinute(date.minute);
    when->setSecond(date.second);
    scheduleNotification(when->timeIntervalSinceDate(OVDate::now()), repeat, text);
}

void OVLocalNotification::scheduleNotification(double seconds, OVLocalNotificationRepeat, const char* text) {
    OVJniScheduleLocalNotification(seconds, text);
}

} // namespace orvantis
