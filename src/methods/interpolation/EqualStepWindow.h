// What the windows on equally spaced tables share: the four table fields
// with the rules they complete by, the table grid `y` with its Y-cell check,
// the difference grid `d` with its operator-letter header row, and, for the
// interpolation windows, the result listing `l`, the two result labels and
// the calculation counter NumeroCalculo.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/interpolation/DifferenceTable.h"
#include <string>

class TMemo;
class TRadioGroup;

namespace interpolation {

// How a window completes its four table fields.
enum class TableRule {
    V2,               // h > 0 or n > 1; completion A
    V3,               // at least two points; completion B with tolerance
    V3WithoutTolerance,  // the same guard; ends and step always recomputed
    V4,               // h <> 0 or n >= 1; completion A
};

class EqualStepWindow : public MethodWindow {
    Q_OBJECT
public:
    explicit EqualStepWindow(const WindowShape& shape, QWidget* parent);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* n = nullptr;
    TRxCalcEdit* h = nullptr;
    TStringGrid* y = nullptr;

    // The difference grid's painter: the header row (but its first cell)
    // in the "Symbol" letters.
    void dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                   QPainter* canvas);

protected:
    // Builds GroupBox1 with the four fields (labels at their left) in a row
    // starting at `top` inside the group, and the table grid `y` below.
    void BuildTableFields(QWidget* page, const QRect& group, int fieldsTop);
    // Makes `d` on `parent`: not editable, painted by dDrawCell.
    void BuildDifferenceGrid(QWidget* parent, const QRect& geom);

    // Applies a rule to the four fields, writing back each value that
    // changed (so the fields' change handlers run). A refusal shows the
    // four-value message when `message`, puts the focus on xi and returns false.
    bool CompleteTable(TableRule rule, bool message, bool focusOnRefusal = true);
    // N := Round(n), refused with the grid's cap message when the
    // difference grid of N points would not fit (nothing changed then).
    int PointCount() const;

    // The table grid as the typed-table windows lay it out: "Funcao:", 3
    // rows, N + 1 columns, the point numbers, " Xi = " with the abscissas
    // ([1,1] shows xi and [N,1] xf); Y cells kept.
    void LayoutTableGrid(int N);
    // The creation layout of both grids (5 points, no abscissas).
    void LayoutCreation(DifferenceKind kind);
    // Y cell check: every cell [i, row] that does not read as a number
    // becomes "0"; the values go to the table's order 0.
    void ReadYCells(int N, int row, DifferenceTable& table);
    // Headers of columns from..to of `d` for `kind`.
    void WriteHeaders(DifferenceKind kind, int from, int to, bool trailingBlanks);
    // Computes the table, writing each value to `d` as it is computed.
    void WriteDifferences(DifferenceTable& table);
    // Writes a computed table to `d` in the same order.
    void WriteStoredDifferences(const DifferenceTable& table);
    // What a calculation shows of the table it used, as the typed-table
    // window writes it: the headers of the columns 1..cols with the four
    // trailing blanks, their cells emptied, then `cols` columns.
    void ClearDifferenceColumns(DifferenceKind kind, int N, int cols);
    // Every column and row of `y` back to the default size.
    void ResetTableGridSizes();
};

// The interpolation windows on equally spaced tables.
class EqualStepInterpolationWindow : public EqualStepWindow {
    Q_OBJECT
public:
    explicit EqualStepInterpolationWindow(const WindowShape& shape, QWidget* parent);

    TRxCalcEdit* u = nullptr;
    TLabel* interpolado = nullptr;
    TLabel* Metodo = nullptr;
    TMemo* l = nullptr;
    // Numbers the lines of the listing: one more for each calculation that
    // passes the four-value guard.
    int NumeroCalculo = 0;

protected:
    // The result fields and the listing with its two heading lines.
    void BuildResultPart(QWidget* parent, int uTop, const QRect& listing, const QString& uCaption);
    // Both labels back to their resting captions.
    void ClearResultLabels();
    // What the three table windows set at creation: the four table fields
    // and u at 0 and enabled, the grids and the listing enabled (`y`
    // editable, `d` not), the result labels at rest, the count of
    // calculations at 0, both grids laid out for `kind` and their texts
    // taken as the window's own.
    void ApplyCreationDefaults(DifferenceKind kind);
    void ShowResult(Extended uValue, Extended value, const std::string& method, int terms,
                    const std::string& closing, const QString& valueCaption, const QString& methodLabel);
    // On entering the table grid: the grid laid out for N points and `d`
    // made (N + 1) by (N + 1) with the headers of `kind` and the row labels;
    // `emptyRows` empties the rows of `d`.
    void PrepareGrids(int N, DifferenceKind kind, bool emptyRows);
    // Range of a term field [1, m] and its value brought into it.
    static void ClampTerms(TRxCalcEdit* field, Extended m);
    // What the Gregory-Newton windows show of their table at a calculation:
    // `d` made max(N, 2) by N + 1 with "Tabela:", the " Yi" row labels, the
    // headers of `kind` over emptied columns, then the differences computed
    // into `table` from the Y cells (row 2 of y), each value as it comes.
    void ComputeDifferenceGrid(int N, DifferenceKind kind, DifferenceTable& table);
};

// A window without the chart page and its button.
WindowShape NoChartPage();

}  // namespace interpolation
