// The one dense linear solver of the interpolation, fitting and derivative
// windows: Gaussian elimination with partial pivoting followed by back
// substitution, on the caller's contiguous row-major storage.
//
// The operations run in the order the windows print their results from:
//  - the pivot row of column i is the row r >= i with the largest |M[r][i]|,
//    a later row replacing the candidate only when strictly larger (ties go
//    to the first row); a pivot of exactly 0 is a failure;
//  - rows i and r and b[i], b[r] are exchanged when r != i;
//  - every row k > i: f := -M[k][i] / M[i][i]; M[k][j] += f * M[i][j] for
//    j = i..n-1; b[k] += f * b[i]; M[k][i] := 0;
//  - back substitution from the last row: a diagonal of exactly 0 is a
//    failure, otherwise s := b[i] - c[j] * M[i][j] for ascending j > i and
//    c[i] := s / M[i][i].
// The matrix and the right-hand side are overwritten. A failure leaves the
// solution storage partly written; callers keep their previous results.
// Nothing is allocated while solving. Arithmetic faults (an overflow while
// eliminating) raise the floating-point flags for the caller's guard; a NaN
// pivot candidate faults with EInvalidOp, as an ordered comparison on a NaN
// does everywhere in the program.
#pragma once
#include "platform/Extended.h"
#include "platform/GridLimits.h"
#include <cstddef>
#include <string>
#include <vector>

// The largest number of coefficients (n * n) a dense system may hold.
inline constexpr std::size_t kMaxDenseCoefficients = static_cast<std::size_t>(kMaxGridCells);

// The refusal of a system beyond kMaxDenseCoefficients.
const std::string& DenseSystemTooLargeMessage();

// True when an n-unknown system fits under kMaxDenseCoefficients.
bool DenseSystemFits(std::size_t n);

enum class DenseSolveStatus { Solved, ZeroPivot };

// Solves M c = b for n unknowns. m holds n * n coefficients, row i at
// m + i * n; b and c hold n values each (c may not alias b).
DenseSolveStatus SolveDenseSystem(Extended* m, Extended* b, Extended* c, std::size_t n);

// Storage for one system, sized once by the caller and reused between solves.
class DenseSystem {
public:
    // Sizes the storage for n unknowns and sets every value to 0; throws
    // Exception with DenseSystemTooLargeMessage() beyond the cap, before any
    // storage changes.
    void Reset(std::size_t n);

    std::size_t Size() const { return n_; }
    Extended& M(std::size_t row, std::size_t col) { return m_[row * n_ + col]; }
    Extended M(std::size_t row, std::size_t col) const { return m_[row * n_ + col]; }
    Extended& B(std::size_t row) { return b_[row]; }
    Extended C(std::size_t row) const { return c_[row]; }
    const std::vector<Extended>& Solution() const { return c_; }

    // Solves the system held (overwriting M and B).
    DenseSolveStatus Solve();

private:
    std::size_t n_ = 0;
    std::vector<Extended> m_;
    std::vector<Extended> b_;
    std::vector<Extended> c_;
};
