/*
 * Solves up to six simultaneous first-order equations in X and charts the results from the grid.
 * RG1 gives the number n of equations, and leaving it opens or clears the fields to match.
 * CalculaClick checks the input, binds the variables to a parser and lets RunSystemIntoGrid fill
 * the grid, two columns per equation. GraficoClick then reads the points back from the grid's
 * cells, finding columns by their header text. Equation j therefore has fixed places throughout:
 * columns 2j + 2 and 2j + 3, boxes 2j and 2j + 1, colour buttons 2j + 1 and 2j + 2.
 */
#include "methods/equations/URungeMul.h"
#include "platform/ui/CellNumber.h"
#include "numeric/ChartLimit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/GridTableSink.h"
#include "framework/UFuncoes.h"
#include "methods/equations/OneEquationWindow.h"
#include "methods/equations/SelectionChart.h"
#include "methods/equations/SystemRunWindow.h"
#include "methods/equations/SystemRun.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <cmath>

namespace {

// One row of texts per equation, so that the constructor, the run and the abscissa list can work
// by index instead of by variable. The letter is upper case for display; CalculaClick turns it to
// lower case for the parser.
struct EquationFields {
    const char* letter;      // the variable, as the parser and CB name it
    const char* initialField;    // its initial-value field and label
    const char* initialLabel;
    const char* formulaField;      // its formula field, label and default
    const char* formulaLabel;
    const char* defaultFormula;
    const char* valueHeader;      // the headers of its two columns
    const char* derivativeHeader;
};

// The order of the rows is the order of InitialFields, FormulaFields and the curve pairs, so a row
// can't be moved without moving the matching curves in ChartDesign.
const EquationFields kEquations[6] = {
    {"Y", "yi", "Y inicial:", "funcaoy", "y'=f(x,y):", "X * X + 2 * Y", "  Y = ", " Y´=F(X,Y) =DY"},
    {"Z", "zi", "Z inicial:", "Funcaoz", "z'=g(x,z):", "X * X + 2 * Y + Z", "  Z = ", " Z´=G(X,Z) =DZ"},
    {"W", "wi", "W inicial:", "Funcaow", "w'=h(x,w):", "X * X + 2 * Y + W", "  W = ", " W´=H(X,W) =DW"},
    {"U", "ui", "U inicial:", "Funcaou", "u'=i(x,u):", "X * X + 2 * Y + U", "  U = ", " U´=I(X,U) =DU"},
    {"V", "vi", "V inicial:", "Funcaov", "v'=j(x,v):", "X * X + 2 * Y + V", "  V = ", " V´=J(X,V) =DV"},
    {"S", "si", "S inicial:", "Funcaos", "s'=k(x,s):", "X * X + 2 * Y + S", "  S = ", " S´=K(X,S) =DS"},
};

// The curves follow kEquations, a value and its derivative in turn, with X last at index 12. The
// one- or two-character titles must equal the keys that ColumnKey cuts from the grid headers,
// since GraficoClick matches the two.
ChartPageDesign ChartDesign()
{
    ChartPageDesign d;
    d.Curves = {
        BoxedCurve("CY", "Y", "CBY", QColor(255, 0, 0), false),
        BoxedCurve("CY1", "Y´", "CBY1", QColor(0, 128, 0), false),
        BoxedCurve("CZ", "Z", "CBZ", QColor(255, 255, 0), false),
        BoxedCurve("CZ1", "Z´", "CBZ1", QColor(0, 0, 255), false),
        BoxedCurve("CW", "W", "CBW", QColor(255, 255, 255), false),
        BoxedCurve("CW1", "W´", "CBW1", QColor(128, 128, 128), false),
        BoxedCurve("CU", "U", "CBU", QColor(255, 0, 255), false),
        BoxedCurve("CU1", "U´", "CBU1", QColor(0, 128, 128), false),
        BoxedCurve("CV", "V", "CBV", QColor(0, 0, 128), false),
        BoxedCurve("CV1", "V´", "CBV1", QColor(128, 0, 0), false),
        BoxedCurve("CS", "S", "CBS", QColor(0, 255, 0), false),
        BoxedCurve("CS1", "S´", "CBS1", QColor(128, 128, 0), false),
        BoxedCurve("CX", "X", "CBX", QColor(128, 0, 128), false),
    };
    // The colour buttons' tags in order; the boxes' captions are not painted.
    for (size_t i = 0; i < d.Curves.size(); ++i) {
        // Tags run from 1 to 13, the same numbers as the series buttons have in BotoesCor, where 0
        // is the background button.
        d.Curves[i].Tag = static_cast<int>(i) + 1;
        d.Curves[i].PaintBox = false;
    }
    return d;
}

// The header's column key: trimmed, cut to two characters, trimmed again.
QString ColumnKey(const QString& header) { return header.trimmed().left(2).trimmed(); }

}  // namespace

// Creates the controls first, then sets the starting state, because the second half reads the
// boxes, buttons and chart series that must exist by then.
TfrmRungeMul::TfrmRungeMul(QWidget* parent) : MethodWindow(WindowShape{true, true, ChartDesign()}, parent)
{
    setObjectName(QStringLiteral("frmRungeMul"));
    setWindowTitle(U("Método de Runge-Kutta com Múltiplas Equações - Tendo X com variável independente"));
    SetHelpContext(170);
    SetClientSize(680, 446);
    SetControlHint(this, U("Redução de Ordem:\r\n  Y´´ = F( X, Y, Y´ )    muda para :   Z´  =   F( X,  Y,  Y´ )  e\r\n")
                             + QString(54, QLatin1Char(' ')) + U("Y´  =   Z\r\n\r\nonde Y´=Z   e Y´´ = Z´"));
    SetControlShowHint(this, true);
    QWidget* p = MainTab;

    RG1 = new TRadioGroup(p);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("&Entre com o número de equações:"));
    RG1->SetColumns(6);
    RG1->SetItems({U("Um"), U("Dois"), U("Três"), U("Quatro"), U("Cinco"), U("Seis")});
    RG1->SetItemIndex(1);
    RG1->setGeometry(8, 2, 664, 42);
    // RG1Exit runs when the focus leaves the whole radio group. A move from one of its radio
    // buttons to another is ignored, or the fields would be cleared while the user is still
    // choosing with the arrow keys.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (!FocusMovesWithinWindow(before, now)) return;
        if (before && RG1->isAncestorOf(before) && !(now && RG1->isAncestorOf(now)))
            Guarded([this] { RG1Exit(); });
    });

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 46, 664, 196), "GroupBox1");
    MakeLabel(GroupBox1, U("X inicial:"), QRect(10, 22, 54, 18), "Label1");
    xi = MakeRealField(GroupBox1, "xi", QRect(66, 20, 90, 21));
    MakeLabel(GroupBox1, U("X final:"), QRect(170, 22, 50, 18), "Label2");
    xf = MakeRealField(GroupBox1, "xf", QRect(222, 20, 90, 21));
    MakeLabel(GroupBox1, U("Passo(h):"), QRect(326, 22, 60, 18), "Label3");
    h = MakeRealField(GroupBox1, "h", QRect(388, 20, 90, 21));
    MakeLabel(GroupBox1, U("Passo de Impressão:"), QRect(488, 22, 110, 18), "Label4");
    hi = MakeRealField(GroupBox1, "hi", QRect(596, 20, 60, 21));
    for (int j = 0; j < 6; ++j) {
        const EquationFields& e = kEquations[j];
        // Rows are 24 pixels apart below the line of X fields: j = 0 stands at 48 and j = 5 at
        // 168, whose 21-pixel field ends at 189, inside the group's height of 196.
        const int top = 48 + 24 * j;
        MakeLabel(GroupBox1, U(e.initialLabel), QRect(10, top + 2, 62, 18));
        InitialFields[size_t(j)] = MakeRealField(GroupBox1, e.initialField, QRect(74, top, 90, 21));
        MakeLabel(GroupBox1, U(e.formulaLabel), QRect(176, top + 2, 70, 18));
        FormulaFields[size_t(j)] = MakeFormulaField(GroupBox1, e.formulaField, QRect(248, top, 408, 21), U(e.defaultFormula));
    }
    // Every numeric field shows 0 as "0", the chart limits too.
    for (TRxCalcEdit* f : {xi, xf, h, hi, AInf, ASup, OInf, OSup}) f->SetZeroEmpty(false);
    for (TRxCalcEdit* f : InitialFields) f->SetZeroEmpty(false);

    Label7 = MakeLabel(p, U("Problema de Valor Inicial P.V.I."), QRect(34, 246, 200, 16), "Label7");
    Iteracao = MakeLabel(p, U("Iteração:"), QRect(250, 246, 240, 16), "Iteracao");
    Gauge1 = MakeRunGauge(p, 264, 176);
    d = MakeResultGrid(p, "d", QRect(34, 264, 534, 176));
    StyleRunGrid(d);
    PlaceRunButtons(*this, 264);

    // The 13 boxes and buttons stand in a column beside the chart.
    TChartPage* page = Chart();
    auto* series = new TGroupBox(U("Séries:"), ChartTab);
    series->setObjectName(QStringLiteral("GroupBox22"));
    // A layout sizes the column from its controls, at every window scale.
    auto* grid = new QGridLayout(series);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int i = 0; i < 13; ++i) {
        TCheckBox* box = page->Box(i);
        TColorButton* colorButton = page->ColorButton(i);
        // Qt hides a widget when its parent changes, so the box and its button need the show calls
        // below.
        box->setParent(series);
        colorButton->setParent(series);
        grid->addWidget(box, i, 0);
        grid->addWidget(colorButton, i, 1);
        box->show();
        colorButton->show();
        // Only the X box acts on a click, by switching its colour button; the other boxes are
        // simply read when the chart is drawn.
        box->OnClick = [this, box](QObject*) {
            if (box == CX) CXMouseUp();
        };
        colorButton->OnClick = [this, colorButton](QObject*) { Guarded([this, colorButton] { CBXClick(colorButton); }); };
    }
    // The empty row under the 13 pairs takes the spare height, which keeps the pairs together at
    // the top.
    grid->setRowStretch(13, 1);
    // The chart leaves the page's vertical layout and returns inside a row with the series group.
    // The stretch of 1 gives the chart the width that the group doesn't need.
    if (auto* lay = qobject_cast<QVBoxLayout*>(ChartTab->layout())) {
        lay->removeWidget(Chart1);
        auto* rowLayout = new QHBoxLayout;
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(2);
        rowLayout->addWidget(Chart1, 1);
        rowLayout->addWidget(series);
        lay->insertLayout(0, rowLayout, 1);
    }

    // This window's design gives its chart button the key G, the key of the
    // chart page's tab as well.
    Grafico->setText(U("&Gráfico "));

    // Creation.
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
    Gauge1->SetProgress(0);
    for (TRxCalcEdit* f : {xi, xf, h, hi}) {
        f->setEnabled(true);
        f->SetValue(0);
    }
    for (int j = 0; j < 6; ++j) {
        InitialFields[size_t(j)]->SetValue(0);
        FormulaFields[size_t(j)]->SetText(U(kEquations[j].defaultFormula));
        // Two equations are open at the start, in step with RG1's initial index of 1.
        InitialFields[size_t(j)]->setEnabled(j < 2);
        FormulaFields[size_t(j)]->setEnabled(j < 2);
    }
    d->SetSize(4, 2);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, U("Iteração"));
    d->SetCells(1, 0, U("  X = "));
    d->SetCells(2, 0, U("  Y = "));
    d->SetCells(3, 0, U(" Y´=F(X,Y) ="));
    d->SetCells(0, 1, "  0 -");
    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
    d->setEnabled(true);
    // Must come before the loops below, which go through BotoesCor and CaixasSerie; until this
    // call both arrays hold null pointers.
    FillReferences();
    CBFundo->SetFontColor(Chart1->Color());
    // Series i - 1, box i - 1 and button i belong together here. The bound on SeriesCount keeps
    // the loop inside the chart's own list.
    for (int i = 1; i <= 13 && i <= Chart1->SeriesCount(); ++i) {
        TChartSeries* s = Chart1->Series(i - 1);
        BotoesCor[size_t(i)]->SetFontColor(s->SeriesColor());
        s->Clear();
        s->SetTitle(CaixasSerie[size_t(i - 1)]->Caption().trimmed());
    }
    for (int i = 0; i < 13; ++i) {
        CaixasSerie[size_t(i)]->SetChecked(false);
        // Index 12 is X, which can be ticked from the start, while its colour button waits for the
        // tick in CXMouseUp.
        CaixasSerie[size_t(i)]->setEnabled(i < 2 || i == 12);
        BotoesCor[size_t(i + 1)]->setEnabled(i < 2);
    }
    CB->SetItems({U("X"), U("Y"), U("Y´")});
    CB->SetItemIndex(0);
    CaixasSerie[0]->SetChecked(true);
    CaixasSerie[1]->SetChecked(true);
}

// Gives the page's controls their numbers. The background button takes slot 0, so the button of
// box i is at i + 1.
void TfrmRungeMul::FillReferences()
{
    BotoesCor[0] = CBFundo;
    for (int i = 0; i < 13; ++i) {
        BotoesCor[size_t(i + 1)] = Chart()->ColorButton(i);
        CaixasSerie[size_t(i)] = Chart()->Box(i);
    }
}

// The result is always 1 to 6, which keeps the loops inside the six-element arrays. With nothing
// selected, an index of -1 is raised to 0 and gives one equation.
int TfrmRungeMul::EquationCount() const { return std::clamp(RG1->ItemIndex(), 0, 5) + 1; }

// Lists X and then a pair for each equation in use: n = 3 gives X, Y, Y´, Z, Z´, W, W´.
// GraficoClick looks these texts up among the column keys.
QStringList TfrmRungeMul::Abscissas() const
{
    QStringList l{U("X"), U("Y"), U("Y´")};
    for (int j = 1; j < EquationCount(); ++j) l << U(kEquations[j].letter) << U(kEquations[j].letter) + U("´");
    return l;
}

// CalculaClick passes this to RunSystemIntoGrid as its progress callback. The caption is set
// before OnPump, so a hook sees the new count.
void TfrmRungeMul::ShowSteps(long long steps)
{
    Iteracao->SetCaption(U("Iteração: ") + QString::number(steps));
    if (OnPump) OnPump(steps);
}

// Matches the window to the chosen number of equations. Going to a smaller number discards what
// was entered beyond it: those initial values become 0 and the formulas empty.
void TfrmRungeMul::RG1Exit()
{
    const int n = EquationCount();
    for (TRxCalcEdit* f : {xi, xf, h, hi}) f->setEnabled(true);
    for (int j = 0; j < 6; ++j) {
        InitialFields[size_t(j)]->setEnabled(j < n);
        FormulaFields[size_t(j)]->setEnabled(j < n);
        if (j >= n) {
            InitialFields[size_t(j)]->SetValue(0);
            FormulaFields[size_t(j)]->SetText(QString());
        }
    }
    // The abscissa is kept by its text, since replacing the items can shift or remove it. If W was
    // chosen and n drops from 3 to 2, W is no longer listed and the choice returns to X.
    const QString before = CB->Text();
    const QStringList items = Abscissas();
    CB->SetItems(items);
    const int i = items.indexOf(before);
    CB->SetItemIndex(i >= 0 ? i : 0);
    // Starts at 1 because the pair of Y is in use for every n. With n = 3 it ticks boxes 2 to 5
    // and enables buttons 3 to 6.
    for (int j = 1; j < n; ++j)
        for (int k = 0; k < 2; ++k) {
            CaixasSerie[size_t(2 * j + k)]->SetChecked(true);
            CaixasSerie[size_t(2 * j + k)]->setEnabled(true);
            BotoesCor[size_t(2 * j + k + 1)]->setEnabled(true);
        }
    Chart1->LeftAxis().Automatic = true;
}

void TfrmRungeMul::CXMouseUp() { CBX->setEnabled(CX->Checked()); }

// Wired to each of the 13 series buttons, not just to that of X.
void TfrmRungeMul::CBXClick(TColorButton* button) { button->Choose(); }

// Validates, then runs the whole integration inside RunCalculation. A refusal returns before the
// grid or any field has been changed.
void TfrmRungeMul::CalculaClick()
{
    if (Calculating() || !Calcula->isEnabled()) return;
    const int n = EquationCount();
    const Extended h0 = h->Value(), x0 = xi->Value(), x1 = xf->Value();
    // The checks in their order; an equation in use whose formula is empty
    // is refused like the formula of Y.
    const char* refusal = nullptr;
    // The zero test must come first, as the next one divides by h0. A negative quotient means the
    // step leads away from the end: from 0 to 1 with h = -0.1 it is -10.
    if (h0 == 0) refusal = "Passo(h) deve ser preenchido com valor diferente de zero(0).";
    else if ((x1 - x0) / h0 < 0) refusal = "Valor final não será atingido.";
    else {
        for (int j = 0; j < n && !refusal; ++j)
            if (LimpaExpressao(FormulaFields[size_t(j)]->Text().toStdString()).empty()) refusal = "Função não preenchida.";
        // Equal limits give a quotient of 0 and pass the sign test above, so they need their own
        // check.
        if (!refusal && x0 == x1) refusal = "Valor Inicial deve ser diferente do Valor Final.";
    }
    if (refusal) {
        ShowMessage(U(refusal));
        return;
    }
    // The interval actually used is written back to its field, both to show it and because the run
    // reads hi again below.
    const Extended printStep = SystemPrintInterval(hi->Value(), h0);
    if (printStep != hi->Value()) hi->SetValue(printStep);

    RunCalculation([&] {
        for (TEdit* f : FormulaFields) f->SetReadOnly(true);
        // Undoes the read-only state set just above when the run ends, and resets the column
        // widths and row heights of the filled grid.
        AtRunEnd([this] {
            for (TEdit* f : FormulaFields) f->SetReadOnly(false);
            d->ResetColWidths();
            d->ResetRowHeights();
        });

        // The parser receives the addresses of XAtual and the elements of Valor, so formulas see
        // new values as the run stores them. The system must stay in place until RunSystemIntoGrid
        // returns.
        NamedSystem sys(n, SystemMethod::RungeKutta);
        TExpressionParser& parser = NewParser();
        parser.ClearExpressions();
        parser.DefineVariable("x", &sys.XAtual);
        for (int j = 0; j < n; ++j) {
            // Turns the letter into lower case, 'Y' to "y". Only the n variables in use are
            // defined, so a formula can count on x and those alone.
            std::string name(1, static_cast<char>(kEquations[j].letter[0] - 'A' + 'a'));
            parser.DefineVariable(name, &sys.Valor[size_t(j)]);
        }
        d->SetSize(4, 2);
        d->SetCurrent(1, 1);
        d->SetCells(0, 0, U("Iteração"));
        d->SetCells(1, 0, U("  X = "));
        d->SetCells(2, 0, U("  Y = "));
        d->SetCells(3, 0, U(" Y´=F(X,Y) ="));
        d->SetCells(0, 1, "  0 -");
        for (int c = 1; c <= 3; ++c) d->SetCells(c, 1, "");
        Iteracao->SetCaption(U("Iteração: "));
        d->setEnabled(true);
        Gauge1->SetProgress(0);
        // Iteration and X take two columns and each equation two more: n = 3 gives 8.
        d->SetSize(2 * n + 2, 2);
        d->SetCurrent(1, 1);
        d->SetCells(3, 0, U(" Y´=F(X,Y) =DY"));
        // Entry j keeps the parser's number for the formula of equation j, in the same order as
        // Valor.
        std::vector<int> indices(size_t(n), -1);
        for (int j = 0; j < n; ++j) {
            // The headers of Y are already in columns 2 and 3; Z goes to 4 and 5, W to 6 and 7.
            if (j > 0) {
                d->SetCells(2 * j + 2, 0, U(kEquations[j].valueHeader));
                d->SetCells(2 * j + 3, 0, U(kEquations[j].derivativeHeader));
            }
            indices[size_t(j)] = parser.AddExpression(LimpaExpressao(FormulaFields[size_t(j)]->Text().toStdString()));
        }
        SystemRunLimits lim;
        lim.xi = xi->Value();
        lim.xf = xf->Value();
        lim.h = h->Value();
        lim.hi = hi->Value();
        lim.Columns = 2 * n + 2;
        // The starting point is loaded into the same variables the parser is bound to, before the
        // first evaluation.
        sys.XAtual = lim.xi;
        for (int j = 0; j < n; ++j) sys.Valor[size_t(j)] = InitialFields[size_t(j)]->Value();

        RunSystemIntoGrid(*this, Iteracao, Gauge1, d, [this](long long steps) { ShowSteps(steps); }, sys, parser,
                          std::move(indices), lim);
    });
}

// Rebuilds the chart from the grid alone, without calculating again, so a change of abscissa,
// colour or ticked boxes needs no new run.
void TfrmRungeMul::GraficoClick()
{
    PageControl1->SetActivePage(ChartTab);
    Chart1->FreeAllSeries();
    Chart1->SetColor(CBFundo->FontColor());
    const QString axis = CB->Text().trimmed();
    for (int i = 1; i <= 13; ++i) {
        TCheckBox* box = CaixasSerie[size_t(i - 1)];
        if (!box->Checked()) continue;
        const QString title = box->Caption().trimmed();
        TChartSeries* s = Chart1->AddSeries(TSeriesKind::FastLine, title, BotoesCor[size_t(i)]->FontColor());
        // Points stay in row order. Sorting by abscissa would break a curve drawn against a
        // variable that rises and falls, such as Z against Y.
        s->SetSorted(false);
        // Column 1, X, is used for whichever of the two finds no matching header. ColumnKey turns
        // "  Y = " into "Y" and " Y´=F(X,Y) =DY" into "Y´", so a value and its derivative stay
        // distinct.
        int a = 1, o = 1;
        for (int c = 0; c < d->ColCount(); ++c) {
            const QString k = ColumnKey(d->Cells(c, 0));
            if (k == axis) a = c;
            if (k == title) o = c;
        }
        ApplyAxisLimits(Chart1->LeftAxis(), OInf->Value(), OSup->Value());
        ApplyAxisLimits(Chart1->BottomAxis(), AInf->Value(), ASup->Value());
        for (int r = 1; r < d->RowCount(); ++r) {
            Extended xv, yv;
            // A row counts only if both cells hold numbers; blank cells and text are passed over
            // without ending the curve.
            if (!TrimmedCellNumber(d, a, r, xv) || !TrimmedCellNumber(d, o, r, yv))
                continue;
            if (OnChart(xv, yv)) s->AddXY(xv, yv);
        }
    }
    Chart1->Refresh();
}

// Restores the chart page's settings for the equations in use. It also empties the curves, which
// stay empty until GraficoClick reads the grid again.
void TfrmRungeMul::BBPadraoClick()
{
    for (TRxCalcEdit* f : {AInf, ASup, OInf, OSup}) f->SetValue(0);
    FillReferences();
    CBFundo->SetFontColor(Chart1->Color());
    for (int i = 1; i <= 13 && i <= Chart1->SeriesCount(); ++i) {
        TChartSeries* s = Chart1->Series(i - 1);
        BotoesCor[size_t(i)]->SetFontColor(s->SeriesColor());
        s->Clear();
        s->SetTitle(CaixasSerie[size_t(i - 1)]->Caption().trimmed());
    }
    // Built from the current number of equations, so the derived variables are offered even if RG1
    // has not been left since.
    CB->SetItems(Abscissas());
    CB->SetItemIndex(0);
    CX->setEnabled(true);
    CBX->setEnabled(false);
    for (int k = 0; k < 2; ++k) {
        CaixasSerie[size_t(k)]->SetChecked(true);
        CaixasSerie[size_t(k)]->setEnabled(true);
        BotoesCor[size_t(k + 1)]->setEnabled(true);
    }
    // The same numbering as in RG1Exit: with n = 2 this reaches boxes 2 and 3 and buttons 3 and 4.
    for (int j = 1; j < EquationCount(); ++j)
        for (int k = 0; k < 2; ++k) {
            CaixasSerie[size_t(2 * j + k)]->SetChecked(true);
            CaixasSerie[size_t(2 * j + k)]->setEnabled(true);
            BotoesCor[size_t(2 * j + k + 1)]->setEnabled(true);
        }
    Chart1->LeftAxis().Automatic = true;
}
