/*
 * Routes analytics records to one process-wide sink, falling back to one that discards them.
 */
#include "kit/bridge/OVAnalyticsSink.h"

#include <utility>

#include "kit/bridge/OVUmengHelper.h"

namespace orvantis {

namespace {

class DroppingSink final : public OVAnalyticsSink {
  public:
    void record(const OVAnalyticsRecord&) override {}
};

// Not owned: an installed sink must be replaced before it is destroyed, or current() would return
// a dangling pointer.
OVAnalyticsSink* gInstalled = nullptr;

} // namespace

OVAnalyticsSink::~OVAnalyticsSink() = default;

OVAnalyticsSink* OVAnalyticsSink::current() {
    static DroppingSink dropping;
    return gInstalled ? gInstalled : &dropping;
}

OVAnalyticsSink* OVAnalyticsSink::install(OVAnalyticsSink* sink) {
    return std::exchange(gInstalled, sink);
}

} // namespace orvantis
