// What the nine matrix windows share: their shape (no chart page), the
// matrix grids (settings, headers, cell reading that turns a non-number into
// "0" without a message), the key filter, trimming and check of the input
// cells, the numeric fields, the result labels that copy their number, the
// calculation frame that re-raises faults with the MensagemErroMat texts,
// and the run contract through which a kernel pumps messages and sees the
// stop flag.
//
// "Sa&ir", "&Novo" and the close box are the base's: while a calculation runs
// (Parado false) they only ask it to stop; the close box closes the window
// once the run has unwound.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/linear/LinearCommon.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QColor>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class TRxCalcEdit;

class MatrixWindow : public MethodWindow {
    Q_OBJECT
public:
    explicit MatrixWindow(QWidget* parent = nullptr);

    // The shared handlers, by the names the windows bind them under.
    void AKeyPress(TStringGrid* grid, QChar& key) { yKeyPress(grid, key); }
    void AGetEditText(TStringGrid* grid, int col, int row, QString& value);
    void ASetEditText(TStringGrid* grid, int col, int row, const QString& value) { ySetEditText(grid, col, row, value); }
    void LDetClick(QObject* sender) { somatorioClick(sender); }

    // The run contract a kernel runs with: the window's (the pump at most
    // every 20 ms, the stop flag), and `onPump`, when set, called at every
    // cadence point with the count of cadence points so far (tests act in
    // the middle of a run through it).
    WindowRun CountedRun(const std::function<void(int)>& onPump);

    // Money green, the fill of imaginary parts and of some result columns.
    static const QColor kMoneyGreen;

protected:
    // A grid with the settings of the matrix grids: Arial of height 9,
    // default column width `colWidth`, row height 18, one fixed row and
    // column, range selection, row and column sizing and moving, tabs and
    // thumb tracking, cells painted by DesenhaCelula. Input grids take the
    // key filter, the trimming and the check of typed cells.
    TStringGrid* MakeMatrixGrid(QWidget* parent, const char* name, const QRect& geom, bool input,
                                const QString& hint = QString(), int colWidth = 44);
    // Row 0 "Coluna:" + j for columns 1 .. cols - 1, column 0 "Linha:" + i for
    // rows 1 .. rows - 1, and the corner.
    static void WriteHeaders(TStringGrid* grid, const QString& corner);
    // The texts of the block of cells (firstCol .. firstCol + cols - 1,
    // firstRow .. firstRow + rows - 1) row after row.
    static std::vector<std::string> BlockTexts(const TStringGrid* grid, int firstCol, int firstRow, int cols,
                                               int rows);
    // A cell's value as a calculation reads it; a non-number becomes "0".
    static Extended ReadCell(TStringGrid* grid, int col, int row);
    static void DefaultSizes(TStringGrid* grid, bool rows);
    // A numeric field of an order or a dimension (0 decimals, format "0"),
    // or a real parameter, with the shared enter and change handlers.
    TRxCalcEdit* MakeOrderField(QWidget* parent, const char* name, const QRect& geom, Extended value,
                                int fontHeight = 13);
    TRxCalcEdit* MakeParameterField(QWidget* parent, const char* name, const QRect& geom, Extended value);
    // The order in a field: its value rounded, halves to even.
    static long long FieldOrder(const TRxCalcEdit* field);
    // True when a grid of cols x rows is no empty grid and fits the cap;
    // otherwise the grid's refusal is shown.
    static bool SizeFits(long long cols, long long rows);
    // A bitmap button with the shared guard around its handler.
    TBitBtn* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geom,
                        std::function<void()> click);

    // The calculation frame of `button`: hourglass and the button disabled
    // (nothing when it is disabled or a run of the window is going), `body`,
    // then in every case the cursor back, the button enabled and `after`;
    // faults re-raised with their MensagemErroMat texts.
    void Frame(TBitBtn* button, const std::function<void()>& body, const std::function<void()>& after = {});
};

