/*
 * Keeps one process-wide list of callbacks keyed by class and method name, filled by registration
 * and run by name through call. Each operation locks the list's mutex before touching it, and
 * lookups hand back copies, so no reference into the list leaves this code.
 */
#include "host/HostNatives.h"

#include <mutex>

namespace host {

namespace {

struct Registered {
    HostNatives::Entry entry;
    HostNatives::Function fn;
};

struct Table {
    std::mutex mutex;
    std::vector<Registered> items;
};

// Built on first use, so a registration made during another file's static initialisation still
// finds a constructed table.
Table& table() {
    static Table t;
    return t;
}

// The caller must hold t.mutex and drop the pointer before unlocking, since a later push_back may
// move the items.
Registered* find(Table& t, std::string_view cls, std::string_view name) {
    for (auto& r : t.items)
        if (r.entry.className == cls && r.entry.methodName == name) return &r;
    return nullptr;
}

} // namespace

void HostNatives::registerNative(std::string_view className, std::string_view methodName,
                                 std::string_view signature, Function fn) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    // The signature is not part of the key: registering "f" with "()V" and then "(I)V" for one
    // class leaves a single entry, with "(I)V".
    if (Registered* r = find(t, className, methodName)) {
        r->entry.signature = std::string(signature);
        r->fn = std::move(fn);
        return;
    }
    t.items.push_back(
        {{std::string(className), std::string(methodName), std::string(signature)}, std::move(fn)});
}

bool HostNatives::isRegistered(std::string_view className, std::string_view methodName) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    return find(t, className, methodName) != nullptr;
}

std::string HostNatives::signatureOf(std::string_view className, std::string_view methodName) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    const Registered* r = find(t, className, methodName);
    return r ? r->entry.signature : std::string();
}

std::optional<HostValue> HostNatives::call(std::string_view className, std::string_view methodName,
                                           std::span<const HostValue> args) {
    Function fn;
    {
        Table& t = table();
        std::lock_guard lock(t.mutex);
        const Registered* r = find(t, className, methodName);
        if (!r) return std::nullopt;
        // The copy also keeps the callable alive if the entry is replaced or cleared while it
        // runs.
        fn = r->fn; // called outside the lock: a native may register or call others
    }
    // An entry holding an empty function gives a None value, not nullopt, and avoids
    // std::bad_function_call.
    return fn ? fn(args) : HostValue();
}

std::vector<HostNatives::Entry> HostNatives::entries() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<Entry> out;
    out.reserve(t.items.size());
    for (const auto& r : t.items)
        out.push_back(r.entry);
    return out;
}

void HostNatives::clear() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    t.items.clear();
}

} // namespace host
