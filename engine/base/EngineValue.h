#pragma once
// Boxed values: four distinct types (integer, float, double, bool).
#include "engine/base/EngineObject.h"

namespace engine {

template <class V, int Kind> class EngineBoxed final : public EngineObject {
  public:
    static EngineBoxed* create(V v) {
        return createWith<EngineBoxed>([&](EngineBoxed* b) {
            b->value_ = v;
            return true;
        });
    }
    // Not autoreleased: for code off the engine thread, which has no pool.
    static Ref<EngineBoxed> make(V v) {
        auto* b = new (std::nothrow) EngineBoxed();
        if (b) b->value_ = v;
        return Ref<EngineBoxed>::adopt(b);
    }
    V getValue() const { return value_; }

  private:
    V value_{};
};

using EngineInteger = EngineBoxed<int, 0>;
using EngineFloat = EngineBoxed<float, 1>;
using EngineDouble = EngineBoxed<double, 2>;
using EngineBool = EngineBoxed<bool, 3>;

} // namespace engine
