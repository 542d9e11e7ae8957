#pragma once
// Installs a value into a process-wide seam for one scope and puts the previous
// value back when the scope ends (tests, and start-up code that must undo its
// wiring). Every seam has one static install function that takes the new value
// and answers the one it replaced, so this one helper fits all of them:
//   engine::ScopedInstall<&engine::Clock::installSource> clock(engine::Clock::fixed(0, 0));
#include <utility>

namespace engine {

template <class F> struct InstallSignature;
template <class T> struct InstallSignature<T (*)(T)> { using Value = T; };

template <auto Install> class ScopedInstall {
  public:
    using Value = typename InstallSignature<decltype(Install)>::Value;

    explicit ScopedInstall(Value value) : previous_(Install(std::move(value))) {}
    ~ScopedInstall() { Install(std::move(previous_)); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

  private:
    Value previous_;
};

} // namespace engine
