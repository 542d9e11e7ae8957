#pragma once
// Where the analytics facade's calls go. The default sink drops them (the
// host runs the analytics service itself); tests install a recording sink.
#include <string>
#include <vector>

namespace orvantis {

struct OVAnalyticsRecord {
    std::string operation;         // the facade operation's name, "event", "goldExpendEvent", ...
    std::vector<std::string> args; // arguments in order as text; a null text is "(null)"
    bool operator==(const OVAnalyticsRecord&) const = default;
};

class OVAnalyticsSink {
  public:
    virtual ~OVAnalyticsSink();
    virtual void record(const OVAnalyticsRecord& record) = 0;

    // Never null: the dropping sink until one is installed.
    static OVAnalyticsSink* current();
    // Not owned; null puts the dropping sink back. Answers the sink it replaced. The kit's
    // event reports reach it too once OVUmengHelper::connectKitEvents has run.
    static OVAnalyticsSink* install(OVAnalyticsSink* sink);
};

// Keeps every record (tests).
class OVRecordingAnalyticsSink : public OVAnalyticsSink {
  public:
    void record(const OVAnalyticsRecord& r) override { records.push_back(r); }
    std::vector<OVAnalyticsRecord> records;
};

} // namespace orvantis
