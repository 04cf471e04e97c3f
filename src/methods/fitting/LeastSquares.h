// The least-squares frame of the fitting windows: the normal equations built
// from the terms a window defines, their solution by the shared dense solver,
// the fitted function as one line of text and the fitted values, residuals,
// total squared error and coefficient of determination.
//
// A window describes its fit by a LeastSquaresModel: the number of
// coefficients, the products of terms summed into the normal matrix and the
// right-hand side, the labels of the normal-equation cells, the words and
// terms of the function line and the fitted value of a point. The labels are
// texts for the Symbol painter: "\u00E5" shows as the summation sign, "C" as
// chi (read X), "\u00AD" as an upward arrow (a power), "U" as upsilon (Y).
#pragma once
#include "platform/Extended.h"
#include "numeric/DenseSolver.h"
#include "numeric/TableSink.h"
#include <functional>
#include <string>
#include <vector>

namespace fitting {

// The input rows of the data table, read once: row k = 1..Rows (the last one
// is Y) of point j = 1..Points.
class FitTable {
public:
    void Reset(int points, int rows);
    int Points() const { return points_; }
    int Rows() const { return rows_; }
    Extended& At(int row, int point) { return v_[Index(row, point)]; }
    Extended At(int row, int point) const { return v_[Index(row, point)]; }
    Extended Y(int point) const { return At(rows_, point); }

private:
    std::size_t Index(int row, int point) const
    {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(points_) +
               static_cast<std::size_t>(point - 1);
    }
    int points_ = 0;
    int rows_ = 0;
    std::vector<Extended> v_;
};

class LeastSquaresModel {
public:
    virtual ~LeastSquaresModel() = default;
    // m, the number of coefficients.
    virtual int Coefficients() const = 0;
    // The contribution of point j to element (s, t) of the normal matrix
    // (s, t = 1..m), and to element s of the right-hand side.
    virtual Extended MatrixTerm(const FitTable& t, int s, int u, int j) const = 0;
    virtual Extended RhsTerm(const FitTable& t, int s, int j) const = 0;
    // The labels of cell (t, s) of the matrix grid and of row s of the
    // right-hand side, and of row s of the coefficient grid.
    virtual std::string MatrixLabel(int s, int t) const = 0;
    virtual std::string RhsLabel(int s) const = 0;
    virtual std::string CoefficientLabel(int s) const = 0;
    // The first words of the function line and the text of its term s,
    // `number` being b as the line writes it.
    virtual std::string FirstWords() const = 0;
    virtual std::string TermText(int s, Extended b, const std::string& number) const = 0;
    // The fitted value at point j for the coefficients b[0..m-1].
    virtual Extended Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const = 0;
    // The coefficient of determination about the mean (else about zero).
    virtual bool Centred() const = 0;
};

// A value cell of the normal-equation grids as the window writes it: the
// label lengthened with blanks to at least 5 characters, "|" and the number
// as the window's number format writes it.
std::string NormalCellText(const std::string& label, const std::string& number);

// Sums the normal equations into `system` (sized here for m unknowns; the
// dense system's cap refuses before anything is written) row by row: for
// s = 1..m the elements (s, 1..m) over the points in order, each handed to
// the matrix grid `a` as the number of its cell (t, s) once summed, then the
// right-hand side s to cell (1, s) of `b`. The window writes each number
// after its cell's label (MatrixLabel, RhsLabel; NormalCellText). A window
// that shows no normal equations passes no grids. Arithmetic faults throw
// before the cell they reach.
void MontaEquacoesNormais(const LeastSquaresModel& model, const FitTable& table, DenseSystem& system,
                          TableSink* a = nullptr, TableSink* b = nullptr);

// Solves the system held: false on an exactly zero pivot or diagonal. The
// solution is b[0..m-1].
bool EliminacaoGauss(DenseSystem& system, std::vector<Extended>& b);

// The function line: the first words, then every term with a coefficient
// other than exactly 0, joined as the polynomial texts are; the numbers
// written by `number` (the window's NumberFormat for the memo, or a
// formula's writer for the parser).
std::string MontaTextoFuncao(const LeastSquaresModel& model, const std::vector<Extended>& b,
                             const std::function<std::string(Extended)>& number);

struct Residuals {
    std::vector<Extended> Fitted;    // per point
    std::vector<Extended> Residual;  // y - fitted
    Extended SSE = 0;
    Extended R2 = 0;
};
// Fitted values and residuals of every point, in order, with their sums;
// `count` is the value of the point-count field, dividing Sy^2 in the
// centred form. R2 is 1 when SSE is exactly 0, else 1 - SSE / D where D
// (Syy - Sy^2/count centred, Syy otherwise) is not 0, else 0. point(j) is
// called once point j's two values are final, before the next is computed.
Residuals ListaResiduos(const LeastSquaresModel& model, const FitTable& table, const std::vector<Extended>& b,
                        Extended count, const std::function<void(int j, Extended fitted, Extended residual)>& point);

// ---- The three windows' fits ------------------------------------------------

// Y = b0 + b1 X1 + ... + bp Xp: rows 1..p of the table are X1..Xp.
class LinearWithIntercept : public LeastSquaresModel {
public:
    explicit LinearWithIntercept(int p) : p_(p) {}
    int Coefficients() const override { return p_ + 1; }
    Extended MatrixTerm(const FitTable& t, int s, int u, int j) const override;
    Extended RhsTerm(const FitTable& t, int s, int j) const override;
    std::string MatrixLabel(int s, int t) const override;
    std::string RhsLabel(int s) const override;
    std::string CoefficientLabel(int s) const override;
    std::string FirstWords() const override;
    std::string TermText(int s, Extended b, const std::string& number) const override;
    Extended Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const override;
    bool Centred() const override { return true; }

private:
    int p_;
};

// Y = b1 X1 + ... + bp Xp.
class LinearThroughOrigin : public LeastSquaresModel {
public:
    explicit LinearThroughOrigin(int p) : p_(p) {}
    int Coefficients() const override { return p_; }
    Extended MatrixTerm(const FitTable& t, int s, int u, int j) const override;
    Extended RhsTerm(const FitTable& t, int s, int j) const override;
    std::string MatrixLabel(int s, int t) const override;
    std::string RhsLabel(int s) const override;
    std::string CoefficientLabel(int s) const override;
    std::string FirstWords() const override;
    std::string TermText(int s, Extended b, const std::string& number) const override;
    Extended Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const override;
    bool Centred() const override { return false; }

private:
    int p_;
};

// y = b0 + b1 x + ... + bp x^p: row 1 is x, row 2 is y; every power is one
// integer power of x.
class PolynomialFit : public LeastSquaresModel {
public:
    explicit PolynomialFit(int p) : p_(p) {}
    int Coefficients() const override { return p_ + 1; }
    Extended MatrixTerm(const FitTable& t, int s, int u, int j) const override;
    Extended RhsTerm(const FitTable& t, int s, int j) const override;
    std::string MatrixLabel(int s, int t) const override;
    std::string RhsLabel(int s) const override;
    std::string CoefficientLabel(int s) const override;
    std::string FirstWords() const override;
    std::string TermText(int s, Extended b, const std::string& number) const override;
    Extended Fitted(const FitTable& t, const std::vector<Extended>& b, int j) const override;
    bool Centred() const override { return true; }

private:
    int p_;
};

}  // namespace fitting
