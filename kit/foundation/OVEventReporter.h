#pragma once
// Where the kit's analytics events go. The kit only reports (a name and one
// key-value entry); the platform bridge installs a sink that forwards them to
// its analytics facade. Without a sink, events are dropped.
#include <string_view>

namespace orvantis {

class OVEventSink {
  public:
    virtual ~OVEventSink() = default;
    virtual void onEvent(std::string_view name, std::string_view key, std::string_view value) = 0;
};

class OVEventReporter {
  public:
    // The sink is not owned; pass null to drop events again. Install it on the engine thread.
    // Answers the sink it replaced.
    static OVEventSink* installSink(OVEventSink* sink);
    static OVEventSink* getSink();
    static void event(std::string_view name, std::string_view key, std::string_view value);
};

} // namespace orvantis
