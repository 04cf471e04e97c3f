/*
 * Runs Newton's method on a system of equations, one iteration being BeginIteration, Step and
 * TestConvergence in that order. The first fixes the current point, the second solves for XNovo,
 * and the last compares the two; the next BeginIteration starts from XNovo.
 */
#include "methods/roots/NewtonRaphsonSystem.h"
#include "numeric/FaultGuard.h"
#include <cmath>

void NewtonRaphsonRun::Reset(int n)
{
    const size_t length = static_cast<size_t>(n < 0 ? 0 : n);
    system_.Reset(length);
    XInicial.assign(length, 0);
    XAtual.assign(length, 0);
    XNovo.assign(length, 0);
    Restart();
}

void NewtonRaphsonRun::Restart()
{
    numIteracao_ = 0;
    converged_ = false;
}

int NewtonRaphsonRun::BeginIteration()
{
    converged_ = false;
    // Element by element, so the caller's bindings to XAtual stay valid.
    const std::vector<Extended>& origin = numIteracao_ == 0 ? XInicial : XNovo;
    for (size_t i = 0; i < XAtual.size(); ++i) XAtual[i] = origin[i];
    return ++numIteracao_;
}

bool NewtonRaphsonRun::Step(const Function& f, const Derivative& d)
{
    const size_t n = XAtual.size();
    for (size_t i = 0; i < n; ++i) {
        system_.B(i) = f(static_cast<int>(i));
        for (size_t j = 0; j < n; ++j) system_.M(i, j) = d(static_cast<int>(i), static_cast<int>(j));
    }
    faultguard::Begin();
    for (size_t i = 0; i < n; ++i) {
        Extended sum = 0;
        // For the single equation x² - 2 at x = 2, the Jacobian is 4 and F is 2, so the right side
        // is 8 - 2 = 6 and the solution is 1.5.
        for (size_t j = 0; j < n; ++j) sum = sum + XAtual[j] * system_.M(i, j);
        system_.B(i) = sum - system_.B(i);
    }
    const DenseSolveStatus r = system_.Solve();
    // Checked before the status is read, so an arithmetic fault is reported as such and not as a
    // singular system.
    faultguard::Check();
    if (r != DenseSolveStatus::Solved) return false;
    for (size_t i = 0; i < n; ++i) XNovo[i] = system_.C(i);
    return true;
}

bool NewtonRaphsonRun::TestConvergence(Extended precisao)
{
    const Extended e = std::fabs(precisao);
    bool ok = true;
    // The loop stops at the first variable that moved too far; equality with the precision still
    // passes.
    for (size_t i = 0; i < XAtual.size() && ok; ++i) ok = std::fabs(XNovo[i] - XAtual[i]) <= e;
    converged_ = ok;
    return ok;
}
