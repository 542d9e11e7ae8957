#pragma once
// The native methods that the host may call back, registered by class and
// method name with their JNI signature (the native side registers them at
// start-up). Stand-in hosts fire them through here, the way the Java part
// reaches the exported JNI functions.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostValue.h"

namespace host {

class HostNatives {
  public:
    using Function = std::function<HostValue(std::span<const HostValue> args)>;
    struct Entry {
        std::string className;
        std::string methodName;
        std::string signature;
    };

    // Registering the same class and name again replaces the entry.
    static void registerNative(std::string_view className, std::string_view methodName,
                               std::string_view signature, Function fn);
    static bool isRegistered(std::string_view className, std::string_view methodName);
    // The signature of a registered native, "" when there is none.
    static std::string signatureOf(std::string_view className, std::string_view methodName);
    // Calls a registered native on the calling thread; nullopt when none is registered.
    static std::optional<HostValue> call(std::string_view className, std::string_view methodName,
                                         std::span<const HostValue> args);
    static std::vector<Entry> entries();
    static void clear();
};

} // namespace host
