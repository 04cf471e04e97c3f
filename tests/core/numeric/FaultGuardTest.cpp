// The fault guard of the kernels: which fault a guarded step raises, that a
// chain names its first fault, that a value nobody reads still faults, and
// that the non-throwing forms leave the flags clear.
#include "numeric/FaultGuard.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>
#include <cfenv>
#include <functional>
#include <limits>
#include <string>

namespace {

// Values the compiler cannot fold, so every operation runs at run time.
Extended V(Extended v) { return faultguard::Settle(v); }

std::string FaultOf(const std::function<void()>& action)
{
    try {
        action();
        return "";
    } catch (const EZeroDivide&) {
        return "zero";
    } catch (const EInvalidOp&) {
        return "invalid";
    } catch (const EOverflow&) {
        return "overflow";
    }
}

const Extended kMax = std::numeric_limits<Extended>::max();
const Extended kTiny = std::numeric_limits<Extended>::min();

TEST(FaultGuard, StepRaisesTheFaultOfItsComputationOnly)
{
    struct Case {
        const char* what;
        std::function<Extended()> compute;
        std::string fault;
    } cases[] = {
        {"1/0", [] { return V(1) / V(0); }, "zero"},
        {"0/0", [] { return V(0) / V(0); }, "invalid"},
        {"max*2", [] { return V(kMax) * V(2); }, "overflow"},
        {"tiny*tiny underflows silently", [] { return V(kTiny) * V(kTiny); }, ""},
        {"1/3 is inexact, silently", [] { return V(1) / V(3); }, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FaultOf([&] { faultguard::Step(c.compute); }), c.fault) << c.what;
        EXPECT_FALSE(faultguard::Raised()) << c.what;
    }
    // Flags raised before the step do not count against it.
    (void)faultguard::Settle(V(1) / V(0));
    EXPECT_EQ(faultguard::Step([] { return V(2) + V(2); }), 4);
}

TEST(FaultGuard, AChainNamesItsFirstFault)
{
    // 1/0 gives an infinity that makes the next subtraction invalid; the
    // chain stops at the division.
    EXPECT_EQ(FaultOf([] {
                  faultguard::Begin();
                  Extended inf = faultguard::Checked(V(1) / V(0));
                  faultguard::Checked(inf - inf);
              }),
              "zero");
}

TEST(FaultGuard, AValueThatIsNotUsedStillFaults)
{
    Extended kept = 7;
    EXPECT_EQ(FaultOf([&] {
                  faultguard::Region([&] {
                      faultguard::Settle(V(kept) / V(0));  // result dropped on purpose
                      return true;
                  });
              }),
              "zero");
    EXPECT_EQ(FaultOf([&] { faultguard::Region([&] { kept = V(kept) * V(kMax); }); }), "overflow");
    EXPECT_EQ(faultguard::Region([&] { return V(kept) + 1 > 0; }), true);
}

TEST(FaultGuard, TryStepReportsWithoutThrowingAndLeavesTheFlagsClear)
{
    Extended r = 5;
    EXPECT_FALSE(faultguard::TryStep([] { return V(kMax) * V(kMax); }, r));
    EXPECT_EQ(r, 5) << "a faulted value is not handed out";
    EXPECT_FALSE(faultguard::Raised());
    EXPECT_TRUE(faultguard::TryStep([] { return V(1.5L) * V(2); }, r));
    EXPECT_EQ(r, 3);
    (void)faultguard::Settle(V(0) / V(0));
    EXPECT_TRUE(faultguard::Raised());
    faultguard::Discard();
    EXPECT_FALSE(faultguard::Raised());
}

// Sums over formula evaluations are checked by their value: the flags may
// have been cleared by an evaluation since the overflow happened.
TEST(FaultGuard, FiniteAndQuotientNameTheFaultByTheValue)
{
    Extended sum = V(kMax) * V(2);
    faultguard::Discard();
    EXPECT_EQ(FaultOf([&] { faultguard::Finite(sum); }), "overflow");
    EXPECT_EQ(FaultOf([&] { faultguard::Finite(sum - sum); }), "invalid");
    EXPECT_EQ(faultguard::Finite(V(2.5L)), 2.5L);
    EXPECT_EQ(FaultOf([] { faultguard::Quotient(V(1), V(0)); }), "zero");
    EXPECT_EQ(FaultOf([] { faultguard::Quotient(V(0), V(0)); }), "invalid");
    EXPECT_EQ(faultguard::Quotient(V(1), V(4)), 0.25L);
}

}  // namespace
