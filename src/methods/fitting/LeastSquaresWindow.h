// What the least-squares windows share: the counts `n` and `p`, the data
// table `d` (points in columns, input rows in rows, the last of them Y), the
// normal-equation grids `A`, `X` and `B` under "X . B = Y", the labels of the
// total error and the coefficient of determination, the function line in
// `Memo1`, and the calculation that builds, solves and lists the fit a window
// describes by its LeastSquaresModel. The polynomial window adds the
// fitted-curve chart page of the interpolation windows.
#pragma once
#include "methods/fitting/LeastSquares.h"
#include "framework/PointTableWindow.h"
#include "numeric/DenseSolver.h"
#include <memory>
#include <string>

class TMemo;

namespace fitting {

// The painter of the normal-equation grids: value cells in the Symbol font,
// the label at the left and the number after the last "|" at the right.
void DesenhaCelulaSimbolo(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                          QPainter* canvas);

class LeastSquaresWindow : public FittedCurveWindow {
    Q_OBJECT
public:
    LeastSquaresWindow(const WindowShape& shape, QWidget* parent);

    TLabel* Label1 = nullptr;
    TRxCalcEdit* n = nullptr;
    TLabel* Label4 = nullptr;
    TRxCalcEdit* p = nullptr;
    TLabel* erro = nullptr;
    TLabel* Coeficiente = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label2 = nullptr;
    TStringGrid* A = nullptr;
    TLabel* Label3 = nullptr;
    TStringGrid* X = nullptr;
    TLabel* Label5 = nullptr;
    TStringGrid* B = nullptr;
    TBitBtn* calcula = nullptr;
    TBitBtn* nova = nullptr;
    TBitBtn* sair = nullptr;

    void CalculaClick() override;  // calculaClick
    virtual void dEnter();
    void nExit();
    void pExit();
    virtual void pChange();

protected:
    // The controls of the main page (the chart buttons placed by the window).
    void BuildFrame(const char* pCaption);
    // The creation state for the default counts.
    void CreationState();

    // What a window supplies.
    virtual std::unique_ptr<LeastSquaresModel> Model(int P) const = 0;
    // r, the input rows of `d`, and the label of row k (1..r).
    virtual int InputRows(int P) const = 0;
    virtual std::string RowLabel(int k, int P) const = 0;
    // The row whose first-point cell, when empty, clears the table on entry.
    virtual int ClearingRow() const { return 1; }
    // The captions of `erro` and `Coeficiente` when a calculation starts.
    virtual const char* ErrorAtStart() const = 0;
    virtual const char* CoefficientAtStart() const { return "Coeficiente de Determinação:"; }
    // Steps of the polynomial window: the scan passed, the fit solved.
    virtual void ScanPassed() {}
    virtual void Solved(const LeastSquaresModel& /*model*/, const std::vector<Extended>& /*b*/) {}

    // Rounded counts.
    int Points() const;
    int Second() const;
    // Column 0 of `d` labelled for P.
    void LabelRows(int P);
    // `A`, `B` and `X` sized and headed for m coefficients, value cells emptied.
    void HeadNormalGrids(int m, const LeastSquaresModel& model);
    // Refuses (the grid's cap message) a data table of N points and `rows` rows.
    static void RefuseLargeTable(long long N, long long rows);

    std::string pMessage_;
    DenseSystem system_;
    FitTable table_;
};

}  // namespace fitting
