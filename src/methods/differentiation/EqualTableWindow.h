// The input of the derivative windows over an equally spaced table: the four
// values xi, xf, n, h (three suffice) in the group box, the grid y with each
// point's x above its Y cell, and the point list u of the table's x values,
// drawn right-aligned, from which the point is chosen. The windows of the
// Gregory-Newton and Stirling series, of the few-point formulas, of the
// formula table and of the forward series derive from it and state where
// their copies of the handlers differ.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/differentiation/OperatorSeries.h"
#include "numeric/FourValueRule.h"
#include "numeric/FourValueRuleWithoutTolerance.h"
#include <cstdint>
#include <functional>

class EqualTableWindow : public MethodWindow {
    Q_OBJECT
public:
    explicit EqualTableWindow(const WindowShape& shape, QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* h = nullptr;
    TStringGrid* y = nullptr;
    TComboBox* u = nullptr;

    // Entering the table grid: the four-value check without a message (the
    // focus goes back to xi on failure) and the completion, then the grid
    // rebuilt for the table and the window's own step.
    void yEnter();
    // Entering and leaving the point list: the list of the table's x values
    // (only for an ascending table: n > 1, h > 0, xi < xf).
    void uEnter();
    void uExit();
    // Called right before the one pump of a formula window's calculation
    // (tests act there).
    std::function<void()> OnPump;

protected:
    // The group box with the four fields in one row and the grid under them.
    void MakeTableInput(QWidget* parent, const QRect& group, int gridHeight);
    // The label and the point list.
    void MakePointList(QWidget* parent, const QString& caption, const QRect& label, const QRect& list);
    // The opening state: the four values 0, an empty point list, the grid of
    // five point columns with its current cell at row 2, column 1.
    void OpeningTableState();

    // The four-value rule applied on entering the grid.
    using FourValueRule = bool (*)(FourValues&);
    virtual FourValueRule EnterRule() const { return FourValueRuleV3WithoutTolerance; }
    // What the window does after the completion and before the grid is
    // rebuilt (the power field), and after it (the difference or result grid).
    virtual void BeforeTableGrid(int64_t /*N*/) {}
    virtual void AfterTableGrid(int64_t /*N*/) {}

    // The four-value check of the table input alone; on failure the message
    // (when asked) and the focus on xi.
    bool CheckFourValues(bool withMessage);
    // The check and the completion, the values written back to the fields.
    bool CompleteFourValues(FourValueRule rule, bool withMessage);
    // The grid y for N points: headers, each x_p, x_1 and x_N shown as xi
    // and xf; the Y cells typed stay.
    void RebuildTableGrid(int64_t N);
    // The Y values y[1..N] (y[0] unused); a cell that does not convert, an
    // empty one included, becomes "0".
    tvet ReadYValues(int64_t N);
    // The refresh of the point list with x_1..x_N and the nearest table
    // point to the shown x; u then shows x_I. Returns I.
    int64_t ChooseTablePoint(int64_t N, Extended x0, Extended step);
    // What the formula windows read at a calculation, the four values taken
    // as they stand: the check (with its message; a table of no point is
    // refused the same way), the Y values and the table point. False when
    // the values are refused.
    bool ReadTableAtPoint(int64_t& N, tvet& yv, int64_t& I);
    // The start of a run of the few-point formula windows over their list d:
    // its first row cleared, one pump so that a stop can be asked for, then
    // the table read at the point. False when stopped or refused.
    bool StartFormulaRun(TStringGrid* d, int64_t& N, tvet& yv, int64_t& I);
    // The end of such a run: d's current column on col (when it has data
    // cells) and both grids back to their default sizes.
    static void EndFormulaRun(TStringGrid* y, TStringGrid* d, int col);
    // Refuses a table whose difference cells would pass the grids' cap.
    static void RefuseOversizedTable(int64_t N);

    // The power limits on a power field: a value not above 0 or above m
    // becomes m, then the range 1..m (the minimum first).
    static void PowerLimits(TRxCalcEdit* field, Extended m);

    // The difference grid of Δ, ∇, μ, δ headers: "Tabela:", the headers
    // of columns 1..N (eight blanks and "D" + j) and " Y" + p rows.
    static void EmptyDifferenceGrid(TStringGrid* d, int64_t N);
    // The difference grid: headers of row 0 drawn in the Symbol font.
    TStringGrid* MakeDifferenceGrid(QWidget* parent, const char* name, const QRect& geom);

    // Focus entering and leaving the point list runs uEnter and uExit.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Ascending() const;
    bool pointListHasFocus_ = false;
};
