#pragma once
// Shared state of the JSON reader and writer: the error trace of the last
// call, the nesting depth of the current call and the depth limit.
#include <array>
#include <string>
#include <string_view>

#include "engine/base/EngineArray.h"
#include "engine/base/EngineObject.h"

namespace orvantis {

class OVError;

// Bytes that a JSON string cannot hold as they are: the quote, the backslash
// and the control bytes. The reader stops a plain run on them; the writer escapes them.
inline constexpr std::array<bool, 256> kJsonStringSpecial = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c)
        t[std::size_t(c)] = true;
    t['"'] = true;
    t['\\'] = true;
    return t;
}();

class OVJsonBase : public engine::EngineObject {
  public:
    static constexpr unsigned kDefaultMaxDepth = 512;
    // Containers nested deeper than this are refused whatever maxDepth says
    // (0, "no limit", included), so hostile input cannot exhaust the stack.
    static constexpr unsigned kHardMaxDepth = 4096;

    // The errors of the last failed call, innermost first (null when none).
    engine::EngineArray* errorTrace() const { return errorTrace_.get(); }
    void clearErrorTrace() { errorTrace_.reset(); }
    // The last error of the trace, or null.
    OVError* lastError() const;

    unsigned maxDepth() const { return maxDepth_; }
    void setMaxDepth(unsigned depth) { maxDepth_ = depth; }

  protected:
    OVJsonBase() = default;

    // Appends an error (domain OVJsonErrorDomain) with the message under OVLocalizedDescriptionKey.
    void addErrorWithCode(int code, std::string_view message);
    void setErrorTrace(engine::EngineArray* trace) { errorTrace_.reset(trace); }
    // Raises the depth; false (after adding error 7) when it would pass the limit.
    bool enterContainer();
    void leaveContainer() { --depth_; }

    int depth_ = 0;

  private:
    engine::Ref<engine::EngineArray> errorTrace_;
    unsigned maxDepth_ = kDefaultMaxDepth;
};

} // namespace orvantis
