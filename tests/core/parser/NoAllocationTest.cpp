// Evaluating a compiled formula must not touch the heap: this program counts
// every allocation through the global operator new.
#include "parser/ParseExpr.h"
#include "platform/FormatSettings.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
long gAllocations = 0;
}

// The replaced operators allocate with malloc and free with free; GCC, seeing
// only the free behind a delete that it inlined, takes the pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(NoAllocation, EvaluateExpressionAllocatesNothing)
{
    SeparatorScope s(",", ".");
    TExpressionParser p;
    Extended x = 0.5L, y = 2;
    p.DefineVariable("x", &x);
    p.DefineVariable("y", &y);
    const char* formulas[] = {
        "x*x+2*x+1", "sin(x)^2+cos(x)^2", "exp(-x/3)*sqrt(abs(x))+ln(x+5)", "(x+1)*(x-1)/(x*x+1)",
        "x^3-2*x^2+x-7", "max(x;1)*if(x>0;x;-x)", "x^y + y^x + (-8)^(1/3)", "x!+y%+7 div y+7 mod y",
        "random+randg(x;y)", "x > y or x <= y and not (x = y)", "arctan2(x;y)+logN(y;8)+round(x)+trunc(y)",
        "x", "pi", "tanh(x)+arcsinh(x)+degtorad(x)", "(x+1)^4-x^3/(y-x)",
    };
    int index[std::size(formulas)];
    for (size_t i = 0; i < std::size(formulas); ++i) index[i] = p.AddExpression(formulas[i]);
    Extended sum = 0;
    long before = gAllocations;
    for (int step = 0; step < 1000; ++step) {
        x = 0.001L * step + 0.25L;
        for (int k : index) sum += p.EvaluateExpression(k);
    }
    EXPECT_EQ(gAllocations, before);
    EXPECT_TRUE(std::isfinite(sum));
    // The counter does see allocations.
    p.AddExpression("x+123");
    EXPECT_GT(gAllocations, before);
}

}
