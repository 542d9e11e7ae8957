#pragma once
// Local notifications through the host. The game only cancels them (when it
// goes to the background); scheduling is offered by the kit.
namespace orvantis {

// A local date and time: year, month 1..12, day, hour, minute, second.
struct OVNotificationDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Accepted and not passed on to the host.
enum OVLocalNotificationRepeat { kOVLocalNotificationRepeatNone = 0 };

class OVLocalNotification {
  public:
    static void cancelAllNotifications();
    // The host gets the delay from now to the local date (negative for a past date) and the text.
    static void scheduleNotification(const OVNotificationDate& date, OVLocalNotificationRepeat repeat,
                                     const char* text);
    static void scheduleNotification(double seconds, OVLocalNotificationRepeat repeat, const char* text);
};

} // namespace orvantis
