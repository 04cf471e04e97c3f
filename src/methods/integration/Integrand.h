// How formulas, progress and faults meet the integration kernels.
//
// A function of one variable reaches a kernel as a FunctionRef. Integrand
// is a non-owning reference to a callable Extended(): the value of the
// integrand at the variables the kernel has just set (a window binds its
// parser's names to those variables). Calling either costs one indirect call
// and no allocation; the referenced callable must outlive every call.
// Kernel sums leave through faultguard::Finite.
//
// A long run takes the run contract (numeric/RunControl.h): the kernels
// pump only at the cadence points of their method and leave by RunStopped
// where their method checks for a stop.
#pragma once
#include "platform/Extended.h"
#include "numeric/FaultGuard.h"
#include "numeric/FunctionRef.h"
#include "numeric/RunControl.h"
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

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

// The integrand at many values of the innermost variable at once (the
// parser's batch evaluation): for k < count it sets *variable to values[k]
// and writes the integrand's value to results[k]. A fault is raised at the
// value where an evaluation alone would raise it, with *done the number of
// results written before it.
class BatchIntegrand {
public:
    BatchIntegrand() noexcept = default;
    template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, BatchIntegrand> &&
                 std::is_invocable_v<F&, Extended*, const Extended*, Extended*, std::size_t, std::size_t*>)
    BatchIntegrand(F& f) noexcept  // NOLINT: implicit on purpose
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, Extended* v, const Extended* xs, Extended* ys, std::size_t n, std::size_t* done) {
              (*static_cast<F*>(o))(v, xs, ys, n, done);
          })
    {
    }
    explicit operator bool() const noexcept { return call_ != nullptr; }
    void operator()(Extended* variable, const Extended* values, Extended* results, std::size_t count,
                    std::size_t* done) const
    {
        call_(object_, variable, values, results, count, done);
    }

private:
    void* object_ = nullptr;
    void (*call_)(void*, Extended*, const Extended*, Extended*, std::size_t, std::size_t*) = nullptr;
};
