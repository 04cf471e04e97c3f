/*
 * Runs a system of difference equations, one per row of the grid `Va`, and lists and charts the
 * values of its variables. A row holds the name, the order, the equation and then as many initial
 * values as the order says. Rows sizes the grid by the number of equations, and Columns widens it
 * to the largest order and labels the indices. CalculaClick checks names and orders, copies the
 * input into a DifferenceSystem and binds its slots to a parser before running it. Cria builds the
 * chart's selection rows from the names in `Va`, and Grafico2 plots from the result grid `d`.
 */
#include "methods/equations/UEquacaoDiferencaMul.h"
#include "platform/GridLimits.h"
#include "platform/ui/QtText.h"
#include "methods/equations/SystemRunWindow.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "methods/equations/DifferenceSystem.h"
#include "methods/equations/EquationWindowParts.h"
#include "methods/equations/SelectionChart.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QCloseEvent>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

// The designed width of the equation column, which a run leaves as it is.
constexpr int kEquationWidth = 300;

// One line per equation, in the order of grid columns 1 to 5: name, order, equation, two initial
// values. Y and Z have order 1, so their second value is empty.
const char* const kDefaults[3][5] = {
    {"X", "2", "X1 + X0 + Y1", "1", "0"},
    {"Y", "1", "Y1 + Z1 + X2", "2", ""},
    {"Z", "1", "2*Z1 + 2 + Y2", "4", ""},
};

// A whole number as an order cell holds it: an optional sign and digits,
// within the 32-bit range.
bool WholeNumber(const QString& text, long long& v)
{
    // Blanks around the number are accepted, but an empty text or a lone sign is refused. "+3"
    // gives 3; "3.0" and "2147483648" fail. `v` may have been written even when the result is
    // false, so callers must test the result first.
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    if (i == t.size()) return false;
    for (int k = i; k < t.size(); ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9')) return false;
    bool ok = false;
    v = t.toLongLong(&ok);
    return ok && v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

bool AsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

}  // namespace

TfrmEquacaoDiferencaMul::TfrmEquacaoDiferencaMul(QWidget* parent)
    : MethodWindow(WindowShape{true, true, [] {
                                    ChartPageDesign d;
                                    // No fixed curves are designed, because what can be plotted
                                    // depends on the variables the user names; Cria supplies those
                                    // rows.
                                    d.Curves.clear();
                                    return d;
                                }()},
                    parent)
{
    setObjectName(QStringLiteral("frmEquacaoDiferencaMul"));
    setWindowTitle(U("Equações Diferenças por Recursividade com Várias Variáveis"));
    SetHelpContext(1050);
    SetClientSize(680, 474);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 664, 214), "GroupBox1");
    SetControlHint(GroupBox1,
                   U("As variáveis deve ser (X0, X1, X2, ...) ou (X_1, X_2, X_3, ... Índices Negativos)."));
    SetControlShowHint(GroupBox1, true);
    MakeLabel(GroupBox1, U("Número de Equações Diferencas:"), QRect(10, 22, 190, 18), "Label1");
    sep = MakeIntegerField(GroupBox1, "sep", QRect(202, 20, 60, 21));
    sep->OnExit = [this](QObject*) { Guarded([this] { sepExit(); }); };
    MakeLabel(GroupBox1, U("Índice Inicial:"), QRect(290, 22, 90, 18), "Label2");
    seii = MakeIntegerField(GroupBox1, "seii", QRect(382, 20, 70, 21));
    Va = MakeInputGrid(GroupBox1, "Va", QRect(10, 48, 644, 128));
    Va->SetFontName(QStringLiteral("Arial"));
    Va->SetFontHeight(9);
    Va->SetDefaultColWidth(44);
    Va->SetDefaultRowHeight(18);
    Va->SetOptions(DefaultGridOptions | goEditing | goTabs | goRangeSelect | goRowSizing | goColSizing | goRowMoving
                   | goColMoving);
    SetControlHint(Va, FormulaHint());
    SetControlShowHint(Va, true);
    Va->OnEnter = [this](TStringGrid*) { Guarded([this] { VaEnter(); }); };
    Va->OnKeyPress = [this](TStringGrid*, QChar& k) { VaKeyPress(k); };
    Va->OnSetEditText = [this](TStringGrid*, int c, int r, const QString& v) { VaSetEditText(c, r, v); };
    Va->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        // The column count follows the largest order; it is changed after
        // the painting, not inside it.
        if (!columnsPending_) {
            // Takes the largest readable order over the equation rows. Unreadable or negative
            // orders count as -1, so a grid without a valid order keeps its width.
            long long largest = -1;
            for (int k = 1; k < g->RowCount(); ++k) largest = std::max<long long>(largest, OrderOf(k));
            // Orders 2, 1 and 1 need 4 + 2 = 6 columns. The GridFits test matters because Columns
            // caps the width: for an order too large to fit, the count would never reach 4 +
            // largest, and painting would keep queuing changes.
            if (largest >= 0 && g->ColCount() != 4 + largest && GridFits(4 + largest, g->RowCount())) {
                // The handler runs for each painted cell, so this flag keeps one painting from
                // queuing many changes. It is cleared before Columns runs, so a later painting can
                // queue the next one.
                columnsPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    columnsPending_ = false;
                    Guarded([this] { Columns(); });
                });
            }
        }
        const int order = r >= 1 ? OrderOf(r) : -1;
        // Marks the cells beyond a row's own order. With order 1, column 4 is in use and column 5
        // is painted black. A row with an unreadable order gets no black cells.
        const bool blackCell = c >= 4 && r >= 1 && order >= 0 && c - 3 > order;
        DesenhaCelula(g, c, r, rc, st, pt, blackCell ? QColor(Qt::black) : QColor(), c == 2 || c >= 4);
    };
    MakeLabel(GroupBox1, U("Calcula valores com índice (n) variando de:"), QRect(10, 186, 250, 18), "Label4");
    sei = MakeIntegerField(GroupBox1, "sei", QRect(262, 184, 80, 21));
    MakeLabel(GroupBox1, U("até :"), QRect(350, 186, 30, 18), "Label5");
    sef = MakeIntegerField(GroupBox1, "sef", QRect(382, 184, 80, 21));
    for (TRxCalcEdit* f : {seii, sei, sef}) f->OnExit = [this](QObject*) { Guarded([this] { seiiExit(); }); };
    for (TRxCalcEdit* f : {sep, seii, sei, sef}) f->SetZeroEmpty(false);

    TGroupBox* item = MakeGroup(p, U("Item a ser executado:"), QRect(8, 222, 200, 44), "GroupBox2");
    CbTabela = MakeCheckBox(item, "CbTabela", U("Calcula Valores"), QRect(10, 18, 170, 20), true);

    d = MakeResultGrid(p, "d", QRect(8, 272, 560, 194));
    SetUpGrid(d, 64, 18, 9);
    d->SetOption(goEditing, false);
    Calcula->setGeometry(576, 272, 96, 26);
    Grafico->setGeometry(576, 304, 96, 26);
    Novo->setGeometry(576, 336, 96, 26);
    Sair->setGeometry(576, 368, 96, 26);

    page_ = new SelectionChart(*this, QStringLiteral("EDM"), SelectionChart::DefaultKind::WhenApplied);

    // Creation.
    page_->AplicaPadrao = true;
    CbTabela->SetChecked(true);
    CbTabela->setEnabled(true);
    sep->SetValue(3);
    seii->SetValue(1);
    sei->SetValue(1);
    sef->SetValue(10);
    // Six columns are the four descriptive ones plus the largest default order, 2; four rows are
    // the header and three equations.
    Va->SetSize(6, 4);
    Va->SetFixedCols(1);
    Va->SetFixedRows(1);
    Va->SetColWidths(3, kEquationWidth);
    // The order cells are still empty here, so Columns leaves the six columns alone and only
    // labels them. The initial index must already be set, as the labels are computed from it.
    Headers();
    for (int r = 0; r < 3; ++r) {
        Va->SetCells(0, r + 1, QString::number(r + 1) + U(" - "));
        for (int c = 0; c < 5; ++c) {
            const QString t = U(kDefaults[r][c]);
            // The initial values as the number format writes them.
            Extended v = 0;
            // Only the initial values, c = 3 and 4, go through the number format. The order stays
            // plain digits, because WholeNumber must be able to read it back.
            Va->SetCells(c + 1, r + 1, c >= 3 && !t.isEmpty() && TryStrToFloat(t.toStdString(), v) ? U(FormataNumero(v)) : t);
        }
    }
    // Five columns: the row caption, the index and the three variables. A run uses the same rule,
    // s + 2.
    d->SetSize(5, 6);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    const std::vector<std::string> header = DifferenceSystemHeader({"X", "Y", "Z"});
    for (int c = 0; c < 5; ++c) d->SetCells(c, 0, header[static_cast<size_t>(c)]);
    for (int i = 1; i <= 5; ++i) d->SetCells(0, i, U(" i = ") + QString::number(i) + U(" - "));
    d->SetCurrent(1, 1);
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    // Comes last because it reads the variable names from `Va` and needs `page_`.
    Cria();
}

TfrmEquacaoDiferencaMul::~TfrmEquacaoDiferencaMul() = default;

TStringGrid* TfrmEquacaoDiferencaMul::z() const { return page_->z; }

// The upper bound leaves room for the additions made by callers: Count() + 1 rows and s + 2
// columns still fit in an int. The lower bound gives at least one equation even when the field
// holds 0 or less.
int TfrmEquacaoDiferencaMul::Count() const
{
    return static_cast<int>(std::clamp<int64_t>(RoundToInt64(sep->Value()), 1, std::numeric_limits<int32_t>::max() - 2));
}

// Gives -1 for an empty, malformed or negative order, so callers can tell these from a real order
// 0.
int TfrmEquacaoDiferencaMul::OrderOf(int row) const
{
    long long v = 0;
    if (!WholeNumber(Va->Cells(2, row), v) || v < 0) return -1;
    return static_cast<int>(v);
}

void TfrmEquacaoDiferencaMul::Headers()
{
    Va->SetCells(0, 0, U("Itens : "));
    Va->SetCells(1, 0, U("Variável : "));
    Va->SetCells(2, 0, U("Ordem : "));
    Va->SetCells(3, 0, U("Equação Diferença : "));
    Columns();
}

// Sets the width from the largest order and rewrites the index labels. If no order can be read, or
// the largest is negative, the width stays and only the labels change.
void TfrmEquacaoDiferencaMul::Columns()
{
    long long largest = -1;
    bool any = false;
    for (int r = 1; r < Va->RowCount(); ++r) {
        long long v = 0;
        if (!WholeNumber(Va->Cells(2, r), v)) continue;
        // `any` lets the first readable order start the maximum. Rows that cannot be read are
        // skipped and do not count as 0.
        largest = any ? std::max(largest, v) : v;
        any = true;
    }
    if (any && largest >= 0) {
        // No wider than the grid holds; a run refuses an order beyond it.
        const long long fits = kMaxGridCells / std::max(1, Va->RowCount());
        // The sum is formed in 64 bits, so an order near the 32-bit limit cannot overflow it
        // before it is cut to the grid's capacity.
        Va->SetColCount(static_cast<int>(std::min(4 + largest, fits)));
    }
    // Labels run down from the initial index: with m = 5, column 4 is index 5, column 5 is index 4
    // and column 6 is index 3.
    const long long m = RoundToInt64(seii->Value());
    for (int c = 4; c < Va->ColCount(); ++c)
        Va->SetCells(c, 0, U("Índice) ") + QString::number(m - (c - 3) + 1) + U(" : "));
}

void TfrmEquacaoDiferencaMul::Rows()
{
    // A count of equations whose grid would pass the grid's capacity is
    // refused with the table's message, before the grid is sized by it.
    CheckTableCells(Va->ColCount(), Count() + 1LL);
    Va->setEnabled(true);
    Va->SetOption(goEditing, true);
    Va->SetFixedCols(1);
    Va->SetFixedRows(1);
    // The rows are set before Headers, because Columns scans them for the largest order and
    // divides the grid's capacity by their number.
    Va->SetRowCount(Count() + 1);
    Headers();
}

// Handles leaving the count field. A count below 1 is reported and replaced by 1, and the focus
// returns to the field; the grid is not resized on that path, so this waits for the next exit or
// for VaEnter.
void TfrmEquacaoDiferencaMul::sepExit()
{
    if (RoundToInt64(sep->Value()) < 1) {
        ShowMessage(U("Número de equações diferença deve ser maior ou igual a 1."));
        sep->SetValue(1);
        if (sep->isVisible()) sep->setFocus();
        return;
    }
    Rows();
}

// Shared by the three index fields. The end is raised to the start if it lies below it, and the
// headers are renewed because the column labels depend on the initial index.
void TfrmEquacaoDiferencaMul::seiiExit()
{
    if (sef->Value() < sei->Value()) sef->SetValue(sei->Value());
    Headers();
}

// Makes the fields and the grid agree without messages, so a run can call it too. The row numbers
// are written again since the grid's options let the user move rows.
void TfrmEquacaoDiferencaMul::VaEnter()
{
    if (RoundToInt64(sep->Value()) < 1) sep->SetValue(1);
    if (sef->Value() < sei->Value()) sef->SetValue(sei->Value());
    Rows();
    for (int k = 1; k < Va->RowCount(); ++k) Va->SetCells(0, k, QString::number(k) + U(" - "));
}

void TfrmEquacaoDiferencaMul::VaKeyPress(QChar& key)
{
    // Filters by column: numbers for initial values, name characters for variables, digits and
    // backspace for orders, expression keys for equations. A cleared key is dropped.
    const int c = Va->Col();
    if (c >= 4) {
        const int order = OrderOf(Va->Row());
        // Cells beyond the row's order take no input. With order 1, typing in column 5 is blocked,
        // as c - 3 = 2. An unreadable order blocks nothing, and the number filter applies.
        if (order >= 0 && c - 3 > order) key = QChar();
        else FilterGridKey(key);
    } else if (c == 1) {
        NameKeyFilter(key);
    } else if (c == 2) {
        if (!(key == QChar(8) || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))) key = QChar();
    } else if (c == 3) {
        FiltraTeclaExpressao(key);
    }
}

void TfrmEquacaoDiferencaMul::VaSetEditText(int col, int row, const QString& value)
{
    if (col >= 4) {
        ValidaNumeroCelula(Va, col, row, value);
        return;
    }
    QString message;
    long long v = 0;
    // An empty order is allowed while editing, and a run turns it into 0. An empty name is
    // reported, and that test must come first because value[0] is read after it.
    if (col == 2 && !value.trimmed().isEmpty() && !WholeNumber(value, v))
        message = U("Número inteiro inválido. Digite novamente.");
    else if (col == 1
             && (value.isEmpty() || !(AsciiLetter(value[0]) || value[0] == QLatin1Char('_'))
                 || !DifferenceNameValid(value.trimmed().toStdString())))
        message = U("Nome da Variável inválido. Digite novamente.");
    if (message.isEmpty()) return;
    ShowMessage(message);
    Va->SetCurrent(col, row);
    if (Va->isVisible()) Va->setFocus();
}

void TfrmEquacaoDiferencaMul::CalculaClick()
{
    if (Calculating() || !Calcula->isEnabled()) return;
    RunCalculation([this] {
        // The grids' sizes go back to their defaults at the end, also after a
        // failure (painting widens the columns again).
        AtRunEnd([this] {
            // Widths and heights of the result grid are reset at the end, not the start, so they
            // apply after failures as well.
            d->ResetRowHeights();
            d->ResetColWidths();
        });

        // Brings the grid in line with the fields first, so the checks below see the current
        // number of rows and columns.
        VaEnter();
        const int s = Count();
        // If the grid did not take the requested number of rows, the run stops here rather than
        // reading rows that do not exist.
        if (Va->RowCount() != s + 1) throw Exception(kTableCapMessage);
        std::vector<std::string> names;
        for (int r = 1; r <= s; ++r) {
            const QString varName = Va->Cells(1, r).trimmed();
            // N is refused in either case because the index of the recursion uses that name, and
            // Grafico2 finds the index column by it.
            if (varName.isEmpty() || !AsciiLetter(varName[0]) || varName.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0)
                throw Exception((U("Nome da variável inválida.(") + Va->Cells(1, r) + U(")")).toStdString());
            names.push_back(varName.toStdString());
        }
        // Compares each pair once and ignores case and outer blanks, so "x" and "X " count as
        // duplicates.
        for (int r = 1; r <= s; ++r)
            for (int q = r + 1; q <= s; ++q)
                if (Va->Cells(1, r).trimmed().toUpper() == Va->Cells(1, q).trimmed().toUpper())
                    throw Exception((U("Nome da variável duplicada.(") + Va->Cells(1, r) + U(")")).toStdString());

        DifferenceSystemInput in;
        for (int r = 1; r <= s; ++r) {
            long long p = 0;
            // An unusable order is treated as 0 and written back to the cell, so the grid shows
            // what the run used. The row then has no initial values.
            if (!WholeNumber(Va->Cells(2, r), p) || p < 0) {
                Va->SetCells(2, r, QStringLiteral("0"));
                p = 0;
            }
            // Columns may have cut the width to the grid's capacity. An order of p needs columns 4
            // to 3 + p, so a narrower grid could not supply the initial values.
            if (4 + p > Va->ColCount()) throw Exception(kTableCapMessage);
            std::vector<Extended> values;
            // Values are gathered from the initial index downwards: j = 1 reads column 4, index m,
            // and j = 2 reads column 5, index m - 1.
            for (int j = 1; j <= p; ++j) values.push_back(ReadInitialValue(Va, 3 + j, r));
            in.Initial.push_back(std::move(values));
        }
        Va->ResetRowHeights();
        // Column 3 is skipped so that the equations keep the width they have, be it the designed
        // one or one set by the user.
        for (int c = 0; c < Va->ColCount(); ++c)
            if (c != 3) Va->SetColWidths(c, Va->DefaultColWidth());

        TExpressionParser& parser = NewParser();
        d->SetSize(s + 2, 2);
        d->SetFixedCols(1);
        d->SetFixedRows(1);
        const std::vector<std::string> header = DifferenceSystemHeader(names);
        for (int c = 0; c < s + 2; ++c) d->SetCells(c, 0, header[static_cast<size_t>(c)]);
        d->SetCurrent(1, 1);
        d->SetCells(0, 1, DifferenceRowCaption(1));
        d->SetCells(1, 1, QString());
        for (int c = 2; c < s + 2; ++c) d->SetCells(c, 1, QStringLiteral("  "));

        in.first = RoundToInt64(sei->Value());
        in.last = RoundToInt64(sef->Value());
        in.m = RoundToInt64(seii->Value());
        in.List = CbTabela->Checked();
        // The indices are checked before the system is built from them.
        CheckDifferenceIndices(in.m, in.first, in.last);
        DifferenceSystem system(in);
        // The parser receives pointers to slots that belong to `system`, so `system` must stay
        // alive and in place while the equations are evaluated.
        for (auto& [varName, slot] : system.Bindings(names)) parser.DefineVariable(varName, slot);
        std::vector<int> indices;
        // Equations are added after the bindings are complete, because a row may refer to
        // variables of later rows: the default Y equation uses Z1. The indices keep the row order,
        // matching the names.
        for (int r = 1; r <= s; ++r) indices.push_back(parser.AddExpression(LimpaExpressao(Va->CellUtf8(3, r))));

        ParserEquations equations(parser, std::move(indices));
        GridTableSink table(d);
        WindowRun hook(*this, [this](long long) {
            if (OnPump) OnPump();
        });
        // The chart opens after a run, stopped or not.
        auto openChart = [this] {
            Grafico->setEnabled(true);
            BBTraca->setEnabled(true);
        };
        // Covers a stopped run; the direct call after Run covers a normal end. A failure before
        // this point leaves the chart buttons as they were.
        AtRunStop(openChart);
        system.Run(equations, table, hook);
        openChart();
    });
}

void TfrmEquacaoDiferencaMul::Cria()
{
    // The count field can be ahead of the grid when it was changed but not yet applied, so the
    // smaller number keeps the loop within existing rows.
    const int s = std::min(Count(), Va->RowCount() - 1);
    std::vector<SelectionChart::Row> rows;
    QStringList abscissa;
    // The index comes first and is passed as false, the variables follow as true. Both lists are
    // filled together, so an entry has the same position in each.
    rows.push_back({U(" N "), false});
    abscissa << rows.back().Label;
    for (int k = 1; k <= s; ++k) {
        rows.push_back({U(" ") + Va->Cells(1, k).trimmed() + U(" "), true});
        abscissa << rows.back().Label;
    }
    page_->Rebuild(rows, abscissa, true);
}

void TfrmEquacaoDiferencaMul::Grafico2()
{
    // Only rows whose index reads as a number are drawn (never the totals).
    int index = 1;
    // Looks for the column headed "N" and falls back to column 1, where a run puts the index. The
    // test on the first character then lets through rows whose index starts with a sign or digit;
    // a blank index is left out.
    for (int c = 0; c < d->ColCount(); ++c)
        if (d->Cells(c, 0).trimmed() == QLatin1String("N")) {
            index = c;
            break;
        }
    page_->Plot(d, false, [this, index](int row) {
        const QString t = d->Cells(index, row).trimmed();
        return !t.isEmpty()
               && (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-') || (t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9')));
    });
}

// The selection is rebuilt from the current names before plotting, so renamed variables are picked
// up.
void TfrmEquacaoDiferencaMul::GraficoClick()
{
    Cria();
    Grafico2();
}

// Defaults are restored before Cria rebuilds the rows. Nothing is plotted here.
void TfrmEquacaoDiferencaMul::BBPadraoClick()
{
    page_->Defaults();
    Cria();
}

bool TfrmEquacaoDiferencaMul::CreateCellControl(const QString& name) { return page_->CreateCellControl(name); }

// The controls of the selection page are freed only if the base class accepted the close; after a
// refusal the window goes on using them.
void TfrmEquacaoDiferencaMul::closeEvent(QCloseEvent* e)
{
    MethodWindow::closeEvent(e);
    if (e->isAccepted()) page_->FreeAll();
}
