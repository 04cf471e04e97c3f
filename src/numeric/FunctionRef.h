// A non-owning reference to a callable Extended(Extended): how a formula of
// one variable reaches a kernel. A window wraps its parser in a small object
// that stores the argument in the parser's bound "x" and evaluates the
// compiled formula (ParsedFunction, parser/ParsedFunction.h); a test passes a
// lambda. Calling costs one indirect call, with no allocation, so it can sit
// inside an iteration loop.
//
// The referenced callable must outlive every call; binding a temporary is
// refused at compile time.
#pragma once
#include "platform/Extended.h"
#include <stdexcept>
#include <type_traits>

class FunctionRef {
public:
    FunctionRef() noexcept = default;

    template <class F>
        requires(!std::is_same_v<std::remove_cv_t<F>, FunctionRef> &&
                 std::is_invocable_r_v<Extended, F&, Extended>)
    FunctionRef(F& f) noexcept  // NOLINT: implicit on purpose
        : object_(const_cast<void*>(static_cast<const void*>(&f))),
          call_([](void* o, Extended x) -> Extended { return (*static_cast<F*>(o))(x); })
    {
    }

    explicit operator bool() const noexcept { return call_ != nullptr; }

    Extended operator()(Extended x) const
    {
        if (!call_) throw std::logic_error("FunctionRef: no function bound");
        return call_(object_, x);
    }

private:
    void* object_ = nullptr;
    Extended (*call_)(void*, Extended) = nullptr;
};
