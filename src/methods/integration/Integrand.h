// How formulas, progress and faults meet the integration kernels.
//
// UnaryFunction is a non-owning reference to a callable Extended(Extended):
// the value of f at x. Integrand is a non-owning reference to a callable
// Extended(): the value of the integrand at the variables the kernel has just
// set (a window binds its parser's names to those variables). Calling either
// costs one indirect call and no allocation; the referenced callable must
// outlive every call.
//
// RunHook is the window's side of a long run: Stopped() reads its stop flag,
// Cadence(count) shows the progress the window names and lets the message
// loop run (throttled by the window). Kernels call it only at the cadence
// points of their method.
#pragma once
#include "platform/Extended.h"
#include "platform/FloatFaults.h"
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

class UnaryFunction {
public:
    UnaryFunction() noexcept = default;
    template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, UnaryFunction>
                 && std::is_invocable_r_v<Extended, F&, Extended>)
    UnaryFunction(F& f) noexcept  // NOLINT: implicit on purpose
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, Extended x) -> Extended { return (*static_cast<F*>(o))(x); })
    {
    }
    explicit operator bool() const noexcept { return call_ != nullptr; }
    Extended operator()(Extended x) const
    {
        if (!call_) throw std::logic_error("UnaryFunction: no formula bound");
        return call_(object_, x);
    }

private:
    void* object_ = nullptr;
    Extended (*call_)(void*, Extended) = nullptr;
};

class Integrand {
public:
    Integrand() noexcept = default;
    template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, Integrand> && std::is_invocable_r_v<Extended, F&>)
    Integrand(F& f) noexcept  // NOLINT: implicit on purpose
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o) -> Extended { return (*static_cast<F*>(o))(); })
    {
    }
    explicit operator bool() const noexcept { return call_ != nullptr; }
    Extended operator()() const
    {
        if (!call_) throw std::logic_error("Integrand: no formula bound");
        return call_(object_);
    }

private:
    void* object_ = nullptr;
    Extended (*call_)(void*) = nullptr;
};

class RunHook {
public:
    virtual ~RunHook() = default;
    virtual bool Stopped() const = 0;
    virtual void Cadence(int64_t /*count*/) {}
};

// A hook that never stops and shows nothing (tests, and runs without a stop).
class NoHook final : public RunHook {
public:
    bool Stopped() const override { return false; }
};

namespace integration {

// A value that leaves a kernel step: infinities and not-a-number never do.
// Sums only grow to infinity by overflow and only become not-a-number by an
// invalid operation, so the test of the value names the fault without
// reading the flags (which the parser clears between its evaluations).
inline Extended Checked(Extended v)
{
    if (!std::isfinite(v)) [[unlikely]] {
        if (std::isnan(v)) RaiseFloatFault(FE_INVALID);
        RaiseFloatFault(FE_OVERFLOW);
    }
    return v;
}

// A quotient whose divisor may be zero: faults as the unit would (0/0 is an
// invalid operation, x/0 a division by zero), then as Checked.
inline Extended Divide(Extended a, Extended b)
{
    if (b == 0) [[unlikely]] RaiseFloatFault(a == 0 || std::isnan(a) ? FE_INVALID : FE_DIVBYZERO);
    return Checked(a / b);
}

}  // namespace integration
