/*
 * Builds the pieces the matrix windows are put together from and moves their data between cells,
 * fields and calculations. Grids made here for input pass typed text through the window's key,
 * trimming and check handlers, and ReadCell and BlockTexts take the stored texts out again.
 * FieldOrder turns a dimension field into a whole number, and SizeFits refuses a grid of unusable
 * size. Frame runs a calculation body under the base's RunCalculation and adds a closing step.
 */
#include "methods/linear/MatrixWindow.h"
#include "framework/GridRefusal.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include <cmath>

const QColor MatrixWindow::kMoneyGreen = clMoneyGreen;

namespace {
WindowShape NoChart()
{
    WindowShape shape;
    shape.ChartPage = false;
    shape.ChartButton = false;
    return shape;
}
}  // namespace

MatrixWindow::MatrixWindow(QWidget* parent) : MethodWindow(NoChart(), parent) {}

void MatrixWindow::AGetEditText(TStringGrid*, int, int, QString& value)
{
    // Blanks and control characters at either end do not reach the editor.
    int b = 0, e = static_cast<int>(value.size());
    while (b < e && value[b].unicode() <= ' ') ++b;
    while (e > b && value[e - 1].unicode() <= ' ') --e;
    // " 12 " gives b = 1 and e = 3, hence "12"; a text of blanks only ends with b == e and becomes
    // empty.
    value = value.mid(b, e - b);
}

WindowRun MatrixWindow::CountedRun(const std::function<void(int)>& onPump)
{
    // The count lives in the closure, so a new run starts again at 1. `onPump` is captured by
    // reference: the function handed in must outlive the returned run.
    return WindowRun(*this, [&onPump, pumps = 0](long long) mutable {
        ++pumps;
        if (onPump) onPump(pumps);
    });
}

TStringGrid* MatrixWindow::MakeMatrixGrid(QWidget* parent, const char* name, const QRect& geom, bool input,
                                          const QString& hint, int colWidth)
{
    TStringGrid* g = input ? MakeInputGrid(parent, name, geom) : MakeResultGrid(parent, name, geom);
    if (input) {
        g->OnKeyPress = [this](TStringGrid* s, QChar& k) { AKeyPress(s, k); };
        g->OnGetEditText = [this](TStringGrid* s, int c, int r, QString& v) { AGetEditText(s, c, r, v); };
        g->OnSetEditText = [this](TStringGrid* s, int c, int r, const QString& v) { ASetEditText(s, c, r, v); };
    }
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
    g->SetDefaultColWidth(colWidth);
    g->SetDefaultRowHeight(18);
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    TGridOptions o = DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goRowMoving | goColMoving
                     | goTabs | goThumbTracking;
    if (input) o |= goEditing;
    g->SetOptions(o);
    if (!hint.isEmpty()) {
        SetControlHint(g, hint);
        SetControlShowHint(g, true);
    }
    return g;
}

void MatrixWindow::WriteHeaders(TStringGrid* grid, const QString& corner)
{
    grid->SetCells(0, 0, corner);
    for (int j = 1; j < grid->ColCount(); ++j) grid->SetCells(j, 0, U("Coluna:") + QString::number(j));
    for (int i = 1; i < grid->RowCount(); ++i) grid->SetCells(0, i, U("Linha:") + QString::number(i));
}

std::vector<std::string> MatrixWindow::BlockTexts(const TStringGrid* grid, int firstCol, int firstRow, int cols,
                                                  int rows)
{
    std::vector<std::string> t;
    // The factors are widened first so that the product is not formed in int. Column c of row r
    // lands at index r * cols + c: with 3 columns, row 1 and column 2 give 5.
    t.reserve(static_cast<size_t>(cols) * static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) t.push_back(grid->CellUtf8(firstCol + c, firstRow + r));
    return t;
}

Extended MatrixWindow::ReadCell(TStringGrid* grid, int col, int row)
{
    bool replaced = false;
    const Extended v = linear::CellValue(grid->CellUtf8(col, row), replaced);
    // Reading can change the grid: the cell is rewritten so that it shows what the calculation
    // used.
    if (replaced) grid->SetCells(col, row, "0");
    return v;
}

void MatrixWindow::DefaultSizes(TStringGrid* grid, bool rows)
{
    for (int c = 0; c < grid->ColCount(); ++c) grid->SetColWidths(c, grid->DefaultColWidth());
    if (rows)
        for (int r = 0; r < grid->RowCount(); ++r) grid->SetRowHeights(r, grid->DefaultRowHeight());
}

TRxCalcEdit* MatrixWindow::MakeOrderField(QWidget* parent, const char* name, const QRect& geom, Extended value,
                                          int fontHeight)
{
    TRxCalcEdit* f = MakeIntegerField(parent, name, geom);
    f->SetZeroEmpty(false);
    f->SetValue(value);
    QFont font = f->font();
    font.setPixelSize(fontHeight);
    f->setFont(font);
    return f;
}

TRxCalcEdit* MatrixWindow::MakeParameterField(QWidget* parent, const char* name, const QRect& geom, Extended value)
{
    TRxCalcEdit* f = MakeRealField(parent, name, geom);
    f->SetZeroEmpty(false);
    f->SetValue(value);
    return f;
}

long long MatrixWindow::FieldOrder(const TRxCalcEdit* field)
{
    const Extended v = field->Value();
    // Beyond any order a grid can hold: a huge value of its sign, small
    // enough that the windows' sizes made from it (2 n + 1, n + 5) cannot
    // overflow before the grid check refuses them.
    if (!(std::fabs(v) < 1e12L)) return v < 0 ? -(1LL << 40) : (1LL << 40);
    // The test above is a negated less-than, so a NaN leaves there too, as +2^40, and never
    // reaches the rounding.
    return RoundToInt64(v);
}

bool MatrixWindow::SizeFits(long long cols, long long rows)
{
    // Zero and negative sizes get the same refusal, without GridFits being asked.
    if (cols > 0 && rows > 0 && GridFits(cols, rows)) return true;
    ShowGridRefusal();
    return false;
}

TBitBtn* MatrixWindow::MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geom,
                                  std::function<void()> click)
{
    auto* b = new TBitBtn(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geom);
    // The handler is moved into the button's closure and runs long after this call, so it must not
    // refer to locals of the caller.
    b->OnClick = [click = std::move(click)](QObject*) { Guarded(click); };
    return b;
}

void MatrixWindow::Frame(TBitBtn* button, const std::function<void()>& body, const std::function<void()>& after)
{
    // RunCalculation can return without entering the body (button disabled, or a run going); `ran`
    // then keeps `after` from acting on a run that is not this one.
    bool ran = false;
    try {
        RunCalculation(button, [&] {
            ran = true;
            body();
        });
    } catch (...) {
        // The closing step comes before the rethrow, so the window is restored when the caller
        // sees the fault. Should `after` itself throw, its fault replaces the first.
        if (after) after();
        throw;
    }
    if (ran && after) after();
}
