/*
 * Solves a system of first-order equations typed with the user's own variable names. CalculaClick
 * checks the fields and the grid y, binds each name in a new parser to a slot of a NamedSystem,
 * compiles the equations and hands everything to RunSystemIntoGrid with the result grid d. Cria
 * offers the chart page the same names in the same order as the columns of d, so the two must
 * change together. Before names are read, nEqExit has to size y to the number of equations.
 */
#include "methods/equations/NamedSystemWindow.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "methods/equations/EquationWindowParts.h"
#include "framework/UFuncoes.h"
#include "methods/equations/OneEquationWindow.h"
#include "methods/equations/SelectionChart.h"
#include "methods/equations/SystemRunWindow.h"
#include "framework/GridTableSink.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QCloseEvent>
#include <array>

namespace {


// Read afresh at each call, so a changed decimal separator counts at once; at(0) needs the setting
// to be non-empty.
QChar Separator() { return QString::fromStdString(DecimalSeparator()).at(0); }

// Name, initial value and derivative of each default row. They are two coupled second-order
// equations written as four of first order: X1´ = V1 and X2´ = V2, with the second derivatives in
// the V rows. The terms in X1 - X2 tie the two together.
const char* const kDefaults[4][3] = {
    {"X1", "-3", "V1"},
    {"V1", "0", "( -4 * V1 - 5 * X1 - 5 * (X1 - X2) ) / 20"},
    {"X2", "-5", "V2"},
    {"V2", "0", "( -5 * V2 - 5 * X2 - 5 * (X2 - X1) ) / 15"},
};


}  // namespace

// Controls are made first and start values set afterwards; Cria comes last because it builds the
// chart's lists from nEq, VarX and the names in y.
NamedSystemWindow::NamedSystemWindow(SystemMethod method, const char* prefix, QWidget* parent)
    : MethodWindow(WindowShape{true, true, [] {
                                    // The lambda empties the design's curves inside the
                                    // initializer, because the base class takes the design before
                                    // the constructor body runs.
                                    ChartPageDesign d;
                                    d.Curves.clear();
                                    return d;
                                }()},
                    parent),
      method_(method)
{
    SetHelpContext(170);
    SetClientSize(680, 446);
    QWidget* p = MainTab;
    SetControlHint(this, U("Redução de Ordem:\r\n  Y´´ = F( X, Y, Y´ )    muda para :   Z´  =   F( X,  Y,  Y´ )  e\r\n")
                             + QString(54, QLatin1Char(' ')) + U("Y´  =   Z\r\n\r\nonde Y´=Z   e Y´´ = Z´"));
    SetControlShowHint(this, true);

    MakeLabel(p, U("Entre com o número de P.V.I. de primeira ordem: "), QRect(8, 8, 290, 16), "Label1");
    nEq = MakeIntegerField(p, "nEq", QRect(300, 6, 60, 21));
    nEq->OnExit = [this](QObject*) { Guarded([this] { nEqExit(); }); };

    TGroupBox* g1 = MakeGroup(p, U("Variável &Independente:"), QRect(8, 32, 664, 72), "GroupBox1");
    MakeLabel(g1, U("Nome da Variável:"), QRect(10, 22, 110, 18), "Label2");
    VarX = new TEdit(g1);
    VarX->setObjectName(QStringLiteral("VarX"));
    VarX->setGeometry(124, 20, 90, 21);
    VarX->OnKeyPress = [this](QObject*, QChar& k) { VarXKeyPress(k); };
    MakeLabel(g1, U("Valor Inicial:"), QRect(230, 22, 90, 18), "Label3");
    xi = MakeRealField(g1, "xi", QRect(324, 20, 100, 21));
    MakeLabel(g1, U("Valor Final:"), QRect(440, 22, 90, 18), "Label4");
    xf = MakeRealField(g1, "xf", QRect(534, 20, 120, 21));
    MakeLabel(g1, U("Passo de Cálculo(h):"), QRect(10, 46, 124, 18), "Label5");
    h = MakeRealField(g1, "h", QRect(136, 44, 100, 21));
    MakeLabel(g1, U("Passo de Impressão:"), QRect(254, 46, 124, 18), "Label6");
    hi = MakeRealField(g1, "hi", QRect(380, 44, 100, 21));
    for (TRxCalcEdit* f : {xi, xf, h, hi}) f->SetZeroEmpty(false);

    TGroupBox* g2 = MakeGroup(p, U("Variáveis &Dependentes:"), QRect(8, 106, 664, 118), "GroupBox2");
    y = MakeInputGrid(g2, "y", QRect(6, 18, 652, 94));
    y->SetColCount(3);
    y->SetFixedCols(0);
    y->SetFixedRows(1);
    y->SetDefaultColWidth(90);
    y->SetDefaultRowHeight(18);
    y->SetColWidths(2, 460);
    y->SetOptions(DefaultGridOptions | goEditing | goTabs | goRowSizing | goColSizing | goRowMoving | goColMoving);
    SetControlHint(y, FormulaHint());
    SetControlShowHint(y, true);
    y->OnKeyPress = [this](TStringGrid* g, QChar& k) { yKeyPress(g, k); };
    y->OnSetEditText = [this](TStringGrid* g, int c, int r, const QString& v) { ySetEditText(g, c, r, v); };
    y->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(g, c, r, rc, st, pt, QColor(), c == 1);
    };

    Label7 = MakeLabel(p, U("Problema de Valor Inicial P.V.I."), QRect(34, 228, 200, 16), "Label7");
    Iteracao = MakeLabel(p, U("Iteração:"), QRect(250, 228, 240, 16), "Iteracao");
    Gauge1 = MakeRunGauge(p, 246, 194);
    d = MakeResultGrid(p, "d", QRect(34, 246, 534, 194));
    StyleRunGrid(d);
    PlaceRunButtons(*this, 246);

    page_ = new SelectionChart(*this, QString::fromLatin1(prefix), SelectionChart::DefaultKind::WhenApplied);

    // Creation.
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    Gauge1->SetProgress(0);
    nEq->SetValue(4);
    xi->SetValue(0);
    xf->SetValue(80);
    hi->SetValue(0.1L);
    h->SetValue(0.001L);
    VarX->SetText(QStringLiteral("T"));
    // Header plus four equations, the same size nEqExit gives for nEq = 4. The defaults count from
    // 0 and the data rows from 1, hence r + 1 below.
    y->SetRowCount(5);
    y->SetCells(0, 0, U("Nome:"));
    y->SetCells(1, 0, U("Valor Inicial:"));
    y->SetCells(2, 0, U("Equação do P.V.I. - Derivada Primeira igual a: (Y´=...,  Z´=...)"));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) y->SetCells(c, r + 1, kDefaults[r][c]);
    d->SetSize(10, 2);
    d->SetCurrent(1, 1);
    const char* const header[10] = {"Iteração", " T ", " X1 ", " X1´ ", " V1 ", " V1´ ", " X2 ", " X2´ ", " V2 ", " V2´ "};
    for (int c = 0; c < 10; ++c) d->SetCells(c, 0, header[c]);
    d->SetCells(0, 1, "  0 -");
    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
    d->setEnabled(true);
    page_->AplicaPadrao = true;
    Cria();
}

NamedSystemWindow::~NamedSystemWindow() = default;

TStringGrid* NamedSystemWindow::z() const { return page_->z; }

void NamedSystemWindow::VarXKeyPress(QChar& key)
{
    NameKeyFilter(key);
}

// The filter depends on the column being edited: a name, a number, or a formula in the last one.
void NamedSystemWindow::yKeyPress(TStringGrid* grid, QChar& key)
{
    switch (grid->Col()) {
    case 0:
        NameKeyFilter(key);
        break;
    case 1: {
        // Comma and point both become the current decimal separator before the test, so either key
        // works under any setting.
        if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = Separator();
        const bool ok = key == QChar(8) || key == QLatin1Char('+') || key == QLatin1Char('-')
                        || (key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('E')
                        || key == QLatin1Char('e') || key == Separator();
        if (!ok) key = QChar();
        break;
    }
    default:
        FiltraTeclaExpressao(key);
    }
}

void NamedSystemWindow::ySetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    // Only initial values are checked. An emptied cell passes here and becomes "0" when the run
    // reads it.
    if (col != 1 || row < 1 || value.isEmpty()) return;
    // A text ending in a sign or an E may be half typed, such as "-" on the way to "-3" or "1E" on
    // the way to "1E5", so it is not reported yet.
    const QChar last = value.back();
    if (last == QLatin1Char('-') || last == QLatin1Char('+') || last == QLatin1Char('E') || last == QLatin1Char('e'))
        return;
    Extended v;
    if (TryStrToFloat(value.toStdString(), v)) return;
    ShowMessage(U("Número Inválido na Função digite novamente."));
    grid->SetCurrent(col, row);
    if (grid->isVisible()) grid->setFocus();
}

// Brings the rows of y in line with nEq. A count below 1 is raised to 1 in the field itself, and n
// equations take n + 1 rows because of the header.
void NamedSystemWindow::nEqExit()
{
    if (nEq->Value() < 1) nEq->SetValue(1);
    const long long n = RoundToInt64(nEq->Value());
    // A count whose grid of names would pass the grid's capacity is refused
    // with the table's message, before anything is sized by it.
    CheckTableCells(3, n + 1);
    y->SetRowCount(static_cast<int>(n + 1));
}

void NamedSystemWindow::ShowSteps(long long steps)
{
    // The label is set before OnPump is called, so a callback finds it already at the current
    // count.
    Iteracao->SetCaption(U("Iteração: ") + QString::number(steps));
    if (OnPump) OnPump(steps);
}

// The checks of names and steps come before RunCalculation, so a press they refuse leaves the
// result grid and the chart buttons as they were.
void NamedSystemWindow::CalculaClick()
{
    if (Calculating() || !Calcula->isEnabled()) return;
    // A count typed but not yet applied to `y` is applied first, as leaving
    // the field does.
    nEqExit();
    std::vector<std::string> names;
    for (int r = 1; r < y->RowCount(); ++r) names.push_back(y->CellUtf8(0, r));
    const std::vector<std::string> refused = SystemNameMessages(VarX->Text().toStdString(), names);
    // All messages are shown before the press is given up, so the user can correct the names
    // together.
    for (const std::string& m : refused) ShowMessage(QString::fromStdString(m));
    if (!refused.empty()) return;
    if (const char* m = SystemStepMessage(xi->Value(), xf->Value(), h->Value())) {
        ShowMessage(U(m));
        return;
    }
    const Extended printStep = SystemPrintInterval(hi->Value(), h->Value());
    // Written back to the field because the run takes its printing interval from there when it
    // fills lim.
    if (printStep != hi->Value()) hi->SetValue(printStep);

    // Remembered so that an equation the parser refuses can put both buttons back into this state.
    const bool chartBefore = Grafico->isEnabled(), plotBefore = BBTraca->isEnabled();
    RunCalculation([&] {
        // The inputs are locked because events still run during the calculation. The unlocking is
        // registered right after the locking, ahead of the parsing that can throw, and captures
        // the array by copy so that it does not depend on this local.
        const std::array<QWidget*, 6> fields{nEq, xi, xf, h, hi, VarX};
        for (QWidget* w : fields) w->setEnabled(false);
        y->SetOption(goEditing, false);
        AtRunEnd([this, fields] {
            for (QWidget* w : fields) w->setEnabled(true);
            y->SetOption(goEditing, true);
            d->ResetColWidths();
            d->ResetRowHeights();
            y->ResetRowHeights();
        });

        const int n = static_cast<int>(RoundToInt64(nEq->Value()));
        SystemRunLimits lim;
        lim.xi = xi->Value();
        lim.xf = xf->Value();
        lim.h = h->Value();
        lim.hi = hi->Value();
        // One column for the step, one for the independent variable and two for each equation: n =
        // 4 gives 10. The size of d below must use the same number.
        lim.Columns = 2 * n + 2;
        const QString xName = VarX->Text().trimmed();
        d->SetSize(2 * n + 2, 2);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, U("Iteração"));
        d->SetCells(1, 0, U(" ") + xName + U(" "));
        d->SetCells(0, 1, "  0 -");
        d->SetCells(1, 1, "");

        // The parser is given the addresses of XAtual and of the elements of Valor, so sys must
        // stay alive and Valor must keep its storage until the run is over.
        NamedSystem sys(n, method_);
        std::vector<int> indices(static_cast<size_t>(n), -1);
        TExpressionParser& parser = NewParser();
        try {
            parser.ClearExpressions();
            parser.DefineVariable(xName.toStdString(), &sys.XAtual);
            // All names are defined before the first equation is added, because an equation may
            // use a variable of a later row: the default V1 in row 2 uses X2 from row 3.
            for (int r = 1; r <= n; ++r) {
                Extended v = 0;
                if (!TrimmedCellNumber(y, 1, r, v)) {
                    v = 0;
                    y->SetCells(1, r, "0");
                }
                sys.Valor[static_cast<size_t>(r - 1)] = v;
                parser.DefineVariable(y->Cells(0, r).trimmed().toStdString(), &sys.Valor[static_cast<size_t>(r - 1)]);
            }
            for (int r = 1; r <= n; ++r) {
                // An equation empty after cleaning is the derivative 0.
                std::string text = LimpaExpressao(y->CellUtf8(2, r));
                if (text.empty()) text.assign(1, '0');
                indices[static_cast<size_t>(r - 1)] = parser.AddExpression(text);
                const QString varName = y->Cells(0, r).trimmed();
                // Equation r owns the columns 2r and 2r + 1, value and derivative: r = 1 fills 2
                // and 3, r = 4 fills 8 and 9.
                d->SetCells(2 * r, 0, U(" ") + varName + U(" "));
                d->SetCells(2 * r + 1, 0, U(" ") + varName + U("´ "));
                d->SetCells(2 * r, 1, "");
                d->SetCells(2 * r + 1, 1, "");
            }
        } catch (...) {
            Grafico->setEnabled(chartBefore);
            BBTraca->setEnabled(plotBefore);
            throw;
        }
        Iteracao->SetCaption(U("Iteração: "));
        d->setEnabled(true);
        Gauge1->SetProgress(0);
        // The chart buttons go off only once every equation has been accepted; from here on d is
        // being filled anew.
        Grafico->setEnabled(false);
        BBTraca->setEnabled(false);

        RunSystemIntoGrid(*this, Iteracao, Gauge1, d, [this](long long steps) { ShowSteps(steps); }, sys, parser,
                          std::move(indices), lim);
    });
}

// Rebuilds the chart page's lists: the independent variable, then name and name´ of each equation.
// Only the value rows of the dependent variables carry the flag true.
void NamedSystemWindow::Cria()
{
    // The variables the grid of names holds (a count typed since it was
    // sized names no more).
    const int n = static_cast<int>(
        std::clamp<long long>(RoundToInt64(nEq->Value()), 0, std::max(0, y->RowCount() - 1)));
    const QString x = VarX->Text().trimmed();
    std::vector<SelectionChart::Row> rows;
    QStringList abscissa;
    rows.push_back({U(" ") + x + U(" "), false});
    abscissa << rows.back().Label;
    for (int k = 1; k <= n; ++k) {
        const QString varName = y->Cells(0, k).trimmed();
        rows.push_back({U(" ") + varName + U(" "), true});
        rows.push_back({U(" ") + varName + U("´ "), false});
        // The second-last row is the value pushed just before its derivative, so the abscissa list
        // gets both in the order of the rows.
        abscissa << rows[rows.size() - 2].Label << rows.back().Label;
    }
    page_->Rebuild(rows, abscissa, true);
}

void NamedSystemWindow::Grafico2() { page_->Plot(d); }

void NamedSystemWindow::GraficoClick()
{
    // The lists are rebuilt before plotting, so names edited in y since the last rebuild are taken
    // up.
    Cria();
    Grafico2();
}

void NamedSystemWindow::BBPadraoClick()
{
    page_->Defaults();
    Cria();
}

bool NamedSystemWindow::CreateCellControl(const QString& name) { return page_->CreateCellControl(name); }

void NamedSystemWindow::closeEvent(QCloseEvent* e)
{
    // The base class decides first whether the window may close. After a refused close the window
    // stays in use and still needs its chart controls, so they are freed only on acceptance.
    MethodWindow::closeEvent(e);
    if (e->isAccepted()) page_->FreeAll();
}
