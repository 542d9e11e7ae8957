/*
 * Records reported events as text while an instance is alive. It installs itself on construction
 * and puts the former sink back on destruction, so nested instances must end in reverse order.
 */
#pragma once
// Collects the kit's analytics events for assertions.
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/OVEventReporter.h"

namespace foundationtest {

class RecordingEventSink : public orvantis::OVEventSink {
  public:
    RecordingEventSink() : previous_(orvantis::OVEventReporter::installSink(this)) {}
    ~RecordingEventSink() override { orvantis::OVEventReporter::installSink(previous_); }
    // A copy would put the former sink back a second time when destroyed.
    RecordingEventSink(const RecordingEventSink&) = delete;
    RecordingEventSink& operator=(const RecordingEventSink&) = delete;

    void onEvent(std::string_view name, std::string_view key, std::string_view value) override {
        // The views are copied into strings, so the record does not depend on the caller's
        // buffers.
        events.push_back(std::string(name) + "|" + std::string(key) + "|" + std::string(value));
        values.emplace_back(value);
    }
    void clear() {
        events.clear();
        values.clear();
    }

    std::vector<std::string> events; // "name|key|value"
    std::vector<std::string> values;

  private:
    orvantis::OVEventSink* previous_;
};

} // namespace foundationtest
