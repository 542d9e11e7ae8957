#pragma once
// A host for tests: it has only the methods a test defines, records every
// look-up and call with its arguments, answers with what the test set, and
// fires any registered native callback in whatever order the test wants.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/HostBridge.h"

namespace host {

class TestHost : public HostBridge {
  public:
    struct Call {
        std::string className;
        std::string methodName;
        std::string signature;
        std::vector<HostValue> args;
    };
    using Handler = std::function<HostValue(const Call& call)>;

    // Gives the host a static method (of the helper class unless named) that answers `result`.
    void define(std::string_view methodName, std::string_view signature, HostValue result = {});
    void define(std::string_view className, std::string_view methodName, std::string_view signature,
                HostValue result);
    // A method whose answer is computed from the call.
    void defineHandler(std::string_view methodName, std::string_view signature, Handler handler);
    void undefine(std::string_view methodName, std::string_view signature);
    // Changes the answer of a defined method (defines it when missing).
    void answer(std::string_view methodName, std::string_view signature, HostValue result) {
        define(methodName, signature, std::move(result));
    }

    const std::vector<Call>& calls() const { return calls_; }
    // Every look-up asked, as "name signature", found or not.
    const std::vector<std::string>& lookups() const { return lookups_; }
    // Calls of one method name, in order.
    std::vector<Call> callsOf(std::string_view methodName) const;
    void clearRecord();

    // Fires a native registered with HostNatives; nullopt when none is registered.
    std::optional<HostValue> fireNative(std::string_view className, std::string_view methodName,
                                        std::vector<HostValue> args = {});
    std::optional<HostValue> fireHelperNative(std::string_view methodName, std::vector<HostValue> args = {}) {
        return fireNative(kHelperClass, methodName, std::move(args));
    }

    bool hasMethod(std::string_view className, std::string_view methodName,
                   std::string_view signature) override;
    HostValue callStatic(std::string_view className, std::string_view methodName, std::string_view signature,
                         std::span<const HostValue> args) override;

  private:
    struct Method {
        std::string className;
        std::string methodName;
        std::string signature;
        Handler handler;
    };
    Method* find(std::string_view className, std::string_view methodName, std::string_view signature);

    std::vector<Method> methods_;
    std::vector<Call> calls_;
    std::vector<std::string> lookups_;
};

} // namespace host
