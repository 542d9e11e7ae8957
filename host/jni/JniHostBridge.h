#pragma once
// The host on a real Java VM: static methods of the named Java classes,
// found with JniHelper's look-up and called on the calling thread.
#include "host/HostBridge.h"

namespace host::jni {

class JniHostBridge : public HostBridge {
  public:
    bool hasMethod(std::string_view className, std::string_view methodName,
                   std::string_view signature) override;
    // Arguments are converted by the signature's parameter types; a Java
    // exception is cleared and gives the neutral answer of the return type.
    HostValue callStatic(std::string_view className, std::string_view methodName, std::string_view signature,
                         std::span<const HostValue> args) override;

    // The process's bridge, installed when the library is loaded by the VM.
    static JniHostBridge* shared();
};

} // namespace host::jni
