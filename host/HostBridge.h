#pragma once
// The app's host part as the native side sees it: static methods looked up by
// class, name and JNI signature and called at once on the calling thread.
#include <span>
#include <string_view>

#include "host/HostValue.h"

namespace host {

// The Java class that every native-to-host call goes to.
inline constexpr std::string_view kHelperClass = "com/orvantis/Brillamond/OVJniHelper";
inline constexpr std::string_view kUmengHelperClass = "com/orvantis/Brillamond/OVJniUmengHelper";
inline constexpr std::string_view kShareKitHelperClass = "com/orvantis/Brillamond/OVJniShareKitHelper";

class HostBridge {
  public:
    virtual ~HostBridge();
    // True when the host has this static method; a missing one is no error.
    virtual bool hasMethod(std::string_view className, std::string_view methodName,
                           std::string_view signature) = 0;
    // Calls the static method with arguments in order; None for void methods and missing ones.
    virtual HostValue callStatic(std::string_view className, std::string_view methodName,
                                 std::string_view signature, std::span<const HostValue> args) = 0;
};

} // namespace host
