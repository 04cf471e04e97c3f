// Eigenvalues and eigenvectors of a real square matrix: balancing (radix 2),
// reduction to upper Hessenberg form by stabilised elementary similarity
// transformations, the Francis double-shift QR iteration with the
// accumulated transformations, back substitution for the eigenvectors,
// undoing the balancing and (when asked) scaling every eigenvector to a
// largest component of 1. Indices count from 0; matrices are n x n or
// larger (the window allocates n + 1).
//
// The processing log reaches the routines through an EigenLog (the trace
// switch and the lines); the stop flag and the message pump through a
// RunControl, called after every QR pass, every column of the reduction
// and of the back substitution, and every row of a logged matrix.
#pragma once
#include "methods/linear/LinearCommon.h"
#include "numeric/NumberFormat.h"
#include "platform/Extended.h"
#include "platform/GridLimits.h"
#include <string>
#include <vector>

namespace linear {

using Real_Vector = std::vector<Extended>;
using Integer_Vector = std::vector<int>;

// The tolerance of the QR iteration: the Extended nearest to 5.42101E-20.
extern const Extended kEigenEps;
// Iterations after which one eigenvalue is given up.
constexpr int kEigenIterationLimit = 500000;

class EigenLog {
public:
    virtual ~EigenLog() = default;
    // The trace switch ("Mostra Processamento").
    virtual bool Trace() const = 0;
    // False once the log takes no more lines (so nothing is formatted).
    virtual bool Accepting() const { return true; }
    virtual void Line(const std::string& line) = 0;
};

// A log that keeps its lines, up to a number of characters: past it, lines
// are dropped and one notice line is written.
class BoundedLog : public EigenLog {
public:
    explicit BoundedLog(bool trace, long long maxChars = kMaxGridCells) : trace_(trace), max_(maxChars) {}
    bool Trace() const override { return trace_; }
    bool Accepting() const override { return !full_; }
    void Line(const std::string& line) override;
    // Lines written since the last Take().
    std::vector<std::string> Take();
    const std::vector<std::string>& Lines() const { return lines_; }
    static const char* const kLimitNotice;

private:
    bool trace_;
    long long max_;
    long long chars_ = 0;
    bool full_ = false;
    std::vector<std::string> lines_;
};

void WriteMat(EigenLog& log, RunControl& hook, const std::string& title, const Matrix& m, int n);
void WriteVec(EigenLog& log, const std::string& title, const Integer_Vector& v, int n);

// (ar + i.ai) / (br + i.bi) into (cr, ci); rc 1 (and cr, ci unchanged) for
// a zero divisor, else 0.
void DivisaoComplexa(Extended ar, Extended ai, Extended br, Extended bi, Extended& cr, Extended& ci, int& rc);
Extended ModuloComplexo(Extended ar, Extended ai);

void Balanceia(int n, Matrix& mat, Real_Vector& scale, int& low, int& high);
void ReduzHessenberg(int n, int low, int high, Integer_Vector& perm, Matrix& mat, RunControl& hook);
void AcumulaTransformacoes(int n, int low, int high, Matrix& eivec, const Integer_Vector& perm, const Matrix& h);
void hqr2(bool vec, int n, int low, int high, Matrix& h, Real_Vector& wr, Real_Vector& wi, Matrix& eivec,
          Integer_Vector& ContaIteracoes, int& rc, EigenLog& log, RunControl& hook,
          int limit = kEigenIterationLimit);
void CalculaAutovetores(int n, int low, int high, Matrix& h, const Real_Vector& wr, const Real_Vector& wi,
                        Matrix& eivec, int& rc, RunControl& hook);
void DesbalanceiaAutovetores(int n, int low, int high, Matrix& eivec, const Real_Vector& scale);
void NormalizaAutovetores(int n, Matrix& v, const Real_Vector& wi, int& rc);

// The whole solver. mat is overwritten; rc: 0 success, 1 order below 1,
// 2 the QR iteration gave up, 3 the normalisation failed. Faults throw
// EInvalidOp, EZeroDivide or EOverflow; a stop throws RunStopped.
void eigen(bool vec, bool normaliza, int n, Matrix& mat, Matrix& eivec, Real_Vector& wr, Real_Vector& wi,
           Integer_Vector& ContaIteracoes, int& rc, EigenLog& log, RunControl& hook,
           int limit = kEigenIterationLimit);

// The window's check of a result: the sum over the eigenpairs of the norms
// of A.v - lambda.v (a complex pair counted twice).
Extended EigenResidual(int n, const Matrix& a, const Matrix& v, const Real_Vector& wr, const Real_Vector& wi);

// The text of the eigenvalue a + b.i in the result grid, its parts written
// by `format`.
std::string EigenvalueText(Extended a, Extended b, const NumberFormat& format);

}  // namespace linear
