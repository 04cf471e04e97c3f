// Newton-Raphson for a system of n non-linear equations F(x) = 0 with a
// typed Jacobian: one iteration per call. Each iteration evaluates F and the
// Jacobian J at the current point x and solves J·y = J·x - F for the new
// point y directly; the run has converged when no variable changed by more
// than |precision|, read afresh at every test.
//
// The formulas are callables over the current point `XAtual`, which the
// caller binds to its variables (its elements keep their addresses from
// Reset on).
#pragma once
#include "numeric/DenseSolver.h"
#include "platform/Extended.h"
#include <functional>
#include <vector>

// What a singular linear system says.
inline constexpr const char* kSystemUnsolved = "Não foi possível resolver o sistema.";

class NewtonRaphsonRun {
public:
    // F(i + 1) at XAtual.
    using Function = std::function<Extended(int i)>;
    // The derivative of F(i + 1) with respect to variable j + 1 at XAtual.
    using Derivative = std::function<Extended(int i, int j)>;

    // A new run for n unknowns: every vector sized (and zero), no iteration
    // made, not converged. Refuses a system beyond the dense solver's cap
    // before anything changes.
    void Reset(int n);
    // Back to "no iteration made" with the same vectors (a restart).
    void Restart();

    int Size() const { return static_cast<int>(XAtual.size()); }
    int NumIteracao() const { return numIteracao_; }
    bool Convergiu() const { return converged_; }

    // Start values (XInicial) are the caller's to fill before the first
    // iteration.
    std::vector<Extended> XInicial;
    std::vector<Extended> XAtual;
    std::vector<Extended> XNovo;

    // The start of an iteration: XAtual := XInicial on the first, XNovo
    // afterwards; the count grows. Returns the new count.
    int BeginIteration();
    // The Newton step at XAtual into XNovo; false (XNovo unchanged) when the
    // linear system is singular. Faults of the arithmetic throw.
    bool Step(const Function& f, const Derivative& d);
    // The convergence test of the last step: |XNovo[i] - XAtual[i]| <=
    // |precision| for every i.
    bool TestConvergence(Extended precisao);

private:
    int numIteracao_ = 0;
    bool converged_ = false;
    DenseSystem system_;
};
