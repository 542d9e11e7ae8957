/*
 * Keeps one process-wide sink in an atomic pointer; each event loads it once, so the null test and
 * the call use the same pointer.
 */
#include "kit/foundation/OVEventReporter.h"

#include <atomic>

namespace orvantis {

namespace {
std::atomic<OVEventSink*> g_sink{nullptr};
}

OVEventSink* OVEventReporter::installSink(OVEventSink* sink) {
    return g_sink.exchange(sink);
}

OVEventSink* OVEventReporter::getSink() {
    return g_sink.load();
}

void OVEventReporter::event(std::string_view name, std::string_view key, std::string_view value) {
    if (OVEventSink* sink = g_sink.load()) sink->onEvent(name, key, value);
}

} // namespace orvantis
