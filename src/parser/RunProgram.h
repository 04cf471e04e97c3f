// The program that evaluates a compiled formula. The run list's nodes stay
// what the compiler made (one node per operation, each with its result slot);
// the program does the same operations in the same order, but on a small
// machine whose registers are those of the 80-bit unit: two running values
// and the formula's most used variable, read once per evaluation. Values go
// through the nodes' slots only where a third one must be kept or a word's
// routine reads its arguments; constants that are exact doubles are read as
// doubles (a cheaper load, the same value). The arithmetic, comparison and
// selection words are done by the program itself (RunInterpret.h); other
// words are called through their nodes as the run list would. Results are
// those of running the nodes, bit for bit: the same 80-bit operations on the
// same operands in the same order.
#pragma once
#include "parser/ParseClass.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

// A maths routine of one argument that the program calls directly.
using TMathRoutine = Extended (*)(Extended);

struct TRunStep {
    uint16_t Code = 0;
    // Where each operand of a comparison, "if", "max" or "min" comes from
    // (RunSteps::TSource).
    uint8_t Source[3] = {};
    double K[3] = {};                  // constant operands
    const Extended* P[3] = {};         // operands in memory
    Extended* Out = nullptr;           // where a store step puts a register
    TExprNode* Node = nullptr;         // the node whose routine the step calls
    TMathRoutine Routine = nullptr;    // the maths routine a direct call step calls
};

class TRunProgram {
public:
    // Prepares the program of the nodes [0, count) in run order (each node's
    // routine already chosen); the nodes must stay where they are.
    void Build(TExprNode* nodes, int count);

    // Runs the program once: its value, and in status whether the run went
    // through (RunInterpret.h), watched when watch is set. Fault flags are
    // left for the caller.
    Extended Run(int& status, std::exception_ptr& caught, bool watch = false) const;

    // Runs the program for count values of the variable at variable, writing
    // the values in results, until a run does not go through (status, see
    // RunInterpret.h) or its value is not a number: returns how many values
    // were written before that. The variable holds the last value used.
    size_t RunMany(Extended* variable, const Extended* values, Extended* results, size_t count, int& status,
                   std::exception_ptr& caught) const;

    // Some step calls a routine of a word: only then may work outside the
    // 80-bit unit have raised a fault flag.
    bool CallsRoutines() const { return FCallsRoutines; }
    // No word draws random numbers: running the program again for the same
    // variable values gives the same values and the same faults.
    bool Repeatable() const { return FRepeatable; }
    // Every step lets a fault show in a watched run: an operation that
    // raises invalid operation, division by zero or overflow makes a NaN or
    // an infinity, which the arithmetic, the square root, abs, sign changes
    // and small powers pass on, and which a watched run reports (rsUnsure)
    // where a step's value would not show it (a divisor, a compared or
    // dropped value, an argument of a maths routine); the maths routines
    // called raise no fault but with such a value. A finite value of a
    // watched run that went through then means that the run raised no fault
    // flag. Other routines (random numbers, roundings, user functions, ...)
    // leave the fault flags to decide.
    bool FaultsShowInValue() const { return FFaultsShow; }
    bool Empty() const { return FSteps.empty(); }
    size_t StepCount() const { return FSteps.size(); }
    const TRunStep* Begin() const { return FSteps.data(); }
    const TRunStep* End() const { return FSteps.data() + FSteps.size(); }
    // The variable held in a register (null when none is).
    const Extended* Register() const { return FRegister; }

private:
    std::vector<TRunStep> FSteps;
    const Extended* FRegister = nullptr;
    // Every read of the register's variable goes through the register.
    bool FRegisterOnly = false;
    bool FCallsRoutines = false;
    bool FRepeatable = true;
    bool FFaultsShow = false;
};
