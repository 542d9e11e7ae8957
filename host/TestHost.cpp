/*
 * Answers host calls from a table of methods keyed by class, name and signature together. Fixed
 * answers are wrapped as handlers, so a call takes one path: find the entry, record the call, run
 * the handler. Look-ups and calls go to separate records, while native callbacks are passed on to
 * HostNatives and leave no trace in either.
 */
#include "host/TestHost.h"

#include "host/HostNatives.h"

namespace host {

// The pointer aims into methods_, so adding or erasing a method can invalidate it; use it before
// the table changes.
TestHost::Method* TestHost::find(std::string_view className, std::string_view methodName,
                                 std::string_view signature) {
    for (auto& m : methods_)
        if (m.className == className && m.methodName == methodName && m.signature == signature) return &m;
    return nullptr;
}

void TestHost::define(std::string_view methodName, std::string_view signature, HostValue result) {
    define(kHelperClass, methodName, signature, std::move(result));
}

void TestHost::define(std::string_view className, std::string_view methodName, std::string_view signature,
                      HostValue result) {
    // The lambda owns a copy of the result, so each call gives the same answer until the method is
    // redefined.
    Handler h = [result](const Call&) { return result; };
    // Replacing the handler in place keeps one entry per class, name and signature, which is why
    // find can stop at its first match.
    if (Method* m = find(className, methodName, signature)) {
        m->handler = std::move(h);
        return;
    }
    methods_.push_back(
        {std::string(className), std::string(methodName), std::string(signature), std::move(h)});
}

void TestHost::defineHandler(std::string_view methodName, std::string_view signature, Handler handler) {
    if (Method* m = find(kHelperClass, methodName, signature)) {
        m->handler = std::move(handler);
        return;
    }
    methods_.push_back(
        {std::string(kHelperClass), std::string(methodName), std::string(signature), std::move(handler)});
}

// Erases from the helper class only; a method defined under another class name stays.
void TestHost::undefine(std::string_view methodName, std::string_view signature) {
    std::erase_if(methods_, [&](const Method& m) {
        return m.className == kHelperClass && m.methodName == methodName && m.signature == signature;
    });
}

// Matches on the name alone, so calls to overloads and to other classes come back together, as
// copies that survive clearRecord.
std::vector<TestHost::Call> TestHost::callsOf(std::string_view methodName) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.methodName == methodName) out.push_back(c);
    return out;
}

// Empties the records but keeps the defined methods, so a test can set up first and then count
// from zero.
void TestHost::clearRecord() {
    calls_.clear();
    lookups_.clear();
}

std::optional<HostValue> TestHost::fireNative(std::string_view className, std::string_view methodName,
                                              std::vector<HostValue> args) {
    return HostNatives::call(className, methodName, args);
}

bool TestHost::hasMethod(std::string_view className, std::string_view methodName,
                         std::string_view signature) {
    // Recorded before the search, so a failed look-up shows too. The class name is left out of the
    // text.
    lookups_.push_back(std::string(methodName) + " " + std::string(signature));
    return find(className, methodName, signature) != nullptr;
}

HostValue TestHost::callStatic(std::string_view className, std::string_view methodName,
                               std::string_view signature, std::span<const HostValue> args) {
    Method* m = find(className, methodName, signature);
    // An undefined method answers none and is not added to calls_.
    if (!m) return {};
    Call call{std::string(className), std::string(methodName), std::string(signature),
              std::vector<HostValue>(args.begin(), args.end())};
    // Recorded before the handler runs, so a handler that reads calls() finds its own call last.
    // The handler gets the local copy, which stays valid if nested calls make calls_ grow.
    calls_.push_back(call);
    // Copy the handler: it may redefine methods while it runs.
    Handler h = m->handler;
    // An empty std::function would throw when called, so it answers none instead.
    return h ? h(call) : HostValue();
}

} // namespace host
