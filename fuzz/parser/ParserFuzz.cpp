// Feeds arbitrary formula texts to the parser: compiling, evaluating,
// rebinding names and switching spellings must end in a result or in one of
// the program's exceptions, never in a crash or undefined behaviour.
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Exercise(TExpressionParser& p, const std::string& text, bool cStyle)
{
    Extended x = 1.5L, y = -2;
    p.DefineVariable("x", &x);
    p.DefineVariable("y", &y);
    int k = -1;
    try {
        k = p.AddExpression(text);
    } catch (const Exception&) {
        // A text that failed fails again the same way.
        try {
            p.AddExpression(text);
        } catch (const Exception&) {
        }
        return;
    }
    auto evaluateAll = [&] {
        try { p.EvaluateExpression(k); } catch (const Exception&) {}
        try { p.EvaluateBoolean(k); } catch (const Exception&) {}
        try { p.EvaluateHex(k); } catch (const Exception&) {}
    };
    evaluateAll();
    x = 0;
    y = 1e4000L;
    evaluateAll();
    // Names left unknown get bound now, inside the compiled formula.
    Extended z = 3;
    for (const char* name : {"z", "a", "b", "pi", "e", "random", "q_1"}) {
        try {
            p.DefineVariable(name, &z);
        } catch (const Exception&) {
        }
    }
    evaluateAll();
    if (cStyle) {
        auto& c = static_cast<TCStyleParser&>(p);
        c.SetCStyle(false);
        evaluateAll();
        c.SetCStyle(true);
        evaluateAll();
    }
    if (p.AddExpression(text) != k) __builtin_trap();
    p.ClearExpressions();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // The first byte picks the parser kind and the folding switch.
    const uint8_t mode = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode & 1) {
        TCStyleParser p;
        p.Optimize = (mode & 2) == 0;
        Exercise(p, text, true);
    } else {
        TExpressionParser p;
        p.Optimize = (mode & 2) == 0;
        Exercise(p, text, false);
    }
    return 0;
}
