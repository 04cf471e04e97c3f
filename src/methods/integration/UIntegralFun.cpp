/*
 * Integrates f(x) over equally spaced points, either from a formula the user types or from
 * ordinates typed into a grid. A shared base builds the fields, rule boxes, grid and result
 * labels; its flag tells the two windows apart in layout and in whether the grid can be edited.
 * Both calculations settle the four axis values first, then prepare the rule boxes, choose a rule
 * for N points, and only then sum. The formula window hands the summing to IntegrateClosedRule and
 * gets its rows back through a listing object, while the table window reads its column of
 * ordinates and feeds the sum itself. The grid holds the listing or the input, with row 0 for
 * headings and row k for point k.
 */
#include "methods/integration/UIntegralFun.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QCursor>
#include <vector>

namespace {

const char* const kIntegral = "Valor da Integral:";
const char* const kSumCaption = "Valor do Somatório:";
const char* const kMethodCaption = "Método Usando:";

}  // namespace

IntegralWindowBase::IntegralWindowBase(bool listTable, QWidget* parent) : MethodWindow(GridChartShape(), parent)
{
    SetHelpContext(150);
    SetClientSize(714, 430);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, QStringLiteral("Entre com os &Valores:"), QRect(8, 6, 364, listTable ? 126 : 152),
                          "GroupBox1");
    SetControlHint(GroupBox1, QStringLiteral("Dos 4 valores: X inicial,  X final, Número de Pontos e Passo.\r\n"
                                             "Basta entrar com 3 valores, o quarto é calculado automáticamente."));
    SetControlShowHint(GroupBox1, true);
    // The formula window needs one more line at the top of the group, so its four fields start 26
    // pixels lower and the group is 26 pixels taller (152 against 126). The formula field goes
    // into that gap at y = 20.
    const int y0 = listTable ? 20 : 46;
    MakeLabel(GroupBox1, QStringLiteral("X inicial:"), QRect(10, y0 + 2, 110, 18), "Label1");
    xi = MakeRealField(GroupBox1, "xi", QRect(130, y0, 200, 21));
    MakeLabel(GroupBox1, QStringLiteral("X final:"), QRect(10, y0 + 28, 110, 18), "Label2");
    xf = MakeRealField(GroupBox1, "xf", QRect(130, y0 + 26, 200, 21));
    SetControlHint(xf, QStringLiteral("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    MakeLabel(GroupBox1, QStringLiteral("Número de Pontos:"), QRect(10, y0 + 54, 118, 18), "Label3");
    n = MakeIntegerField(GroupBox1, "n", QRect(130, y0 + 52, 200, 21));
    SetControlHint(n, QStringLiteral("Número de pontos = Número de Sub-Intervalos  + 1.\r\nExemplo:\r\n"
                                     "2 pontos -> 1 sub-intervalos.\r\n3 pontos -> 2 sub-intervalos.\r\n"
                                     "4 pontos -> 3 sub-intervalos."));
    SetControlShowHint(n, true);
    MakeLabel(GroupBox1, QStringLiteral("Passo(h):"), QRect(10, y0 + 80, 110, 18), "Label4");
    h = MakeRealField(GroupBox1, "h", QRect(130, y0 + 78, 200, 21));
    SetControlHint(h, QStringLiteral("Acréscimo de X. (Delta X).\r\n"
                                     "h = ( Xfinal  -  Xinicial)  /  ( número de pontos  -  1)."));
    SetControlShowHint(h, true);

    const int g2 = listTable ? 138 : 164;
    GroupBox2 = MakeGroup(p, QStringLiteral("Método a ser Utilizado"), QRect(8, g2, 364, 96), "GroupBox2");
    Cbtrapezio = MakeCheckBox(GroupBox2, "Cbtrapezio", QStringLiteral("Regra dos Trapézios I=h.(Y1+Y2)/2"),
                              QRect(10, 18, 350, 18), true);
    // As a check of the formula in the caption: for x * x + 2 on 0 to 2 with three points, h = 1
    // and Y = 2, 3, 6, so I = 1 * (2 + 12 + 6) / 3 = 6.67.
    cb1simpson = MakeCheckBox(GroupBox2, "cb1simpson", QStringLiteral("Primeira Regra de Simpson I=h.(Y1+4Y2+Y3)/3"),
                              QRect(10, 36, 350, 18), true);
    Cb2Simpson = MakeCheckBox(GroupBox2, "Cb2Simpson",
                              listTable ? QStringLiteral("Segunda Regra de Simpson I= 3h.(Y1+3Y2+3Y3+Y4)/8")
                                     : QStringLiteral("Segunda Regra de Simpson I=3h.(Y1+3Y2+3Y3+Y4)/8"),
                              QRect(10, 54, 350, 18), true);
    CbBoole = MakeCheckBox(GroupBox2, "CbBoole", QStringLiteral("Regra de Boole I=2h.(7Y1+32Y2+12Y3+32Y4+7Y5)/45"),
                           QRect(10, 72, 350, 18), false);

    // The extra 24 pixels leave room for the listing check box that the formula window adds at y =
    // 266. There g2 = 164, the group ends at 260 and the buttons start at 292; in the table window
    // they start at 138 + 104 = 242.
    const int yb = g2 + 104 + (listTable ? 0 : 24);
    Calcula->setGeometry(8, yb, 178, 26);
    Novo->setGeometry(194, yb, 178, 26);
    Grafico->setGeometry(8, yb + 32, 178, 26);
    Sair->setGeometry(194, yb + 32, 178, 26);

    d = listTable ? MakeInputGrid(p, "d", QRect(382, 6, 324, 262)) : MakeResultGrid(p, "d", QRect(382, 6, 324, 262));
    StyleSmallGrid(d, listTable ? 3 : 4, listTable ? 2 : 1);
    // Only the table window lets cells be edited, because there the ordinates are input; in the
    // formula window the grid is output.
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goTabs
                  | (listTable ? goEditing : TGridOptions{}));

    MakeIntegralSign(p, QStringLiteral("I="), 382, 276, 20);
    metodo = MakeLabel(p, QStringLiteral("Método Usado:"), QRect(382, 318, 324, 18), "metodo");
    somatorio = MakeResultLabel(p, "somatorio", U(kSumCaption), QRect(382, 340, 324, 18));
    Integral = MakeResultLabel(p, "Integral", U(kIntegral), QRect(382, 362, 324, 18));

}

ClosedRuleBoxes IntegralWindowBase::ReadBoxes() const
{
    return {Cbtrapezio->Checked(), cb1simpson->Checked(), Cb2Simpson->Checked(), CbBoole->Checked()};
}

void IntegralWindowBase::WriteBoxes(const ClosedRuleBoxes& c)
{
    Cbtrapezio->SetChecked(c.Trapezoid);
    cb1simpson->SetChecked(c.Simpson1);
    Cb2Simpson->SetChecked(c.Simpson2);
    CbBoole->SetChecked(c.Boole);
}

// Puts the captions back to their state without a result. Both calculations call it before their
// first check, so a run that ends early does not leave the previous sum, integral or rule on
// display.
void IntegralWindowBase::InitialLabels()
{
    Integral->SetCaption(U(kIntegral));
    somatorio->SetCaption(U(kSumCaption));
    metodo->SetCaption(U(kMethodCaption));
}

// Starts from the ticks as they stand on the window, so callers must write the prepared boxes back
// before calling. The set is written again after the choice, so the window shows it as the choice
// left it. On None the method label keeps its caption, and the caller shows kNoRuleFits and stops.
ClosedRule IntegralWindowBase::Rule(int64_t N)
{
    ClosedRuleBoxes c = ReadBoxes();
    const ClosedRule r = EscolheRegraFechada(N, c);
    WriteBoxes(c);
    if (r != ClosedRule::None) metodo->SetCaption(U(ClosedRuleText(r)));
    return r;
}

// ---- 5.2 ------------------------------------------------------------------

TfrmIntegralFun::TfrmIntegralFun(QWidget* parent) : IntegralWindowBase(false, parent)
{
    setObjectName(QStringLiteral("frmIntegralFun"));
    setWindowTitle(QStringLiteral("Integração Numérica dada a Função - Integral Simples de f(x) dx"));
    MakeLabel(GroupBox1, QStringLiteral("y = f(x) :"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(70, 20, 260, 21), QStringLiteral("X * X + 2"));
    TabFun = MakeCheckBox(MainTab, "TabFun", QStringLiteral("&Tabela a Função na Planilha"),
                          QRect(16, 266, 280, 18), true);
    // The tick decides whether a run fills the grid, and the chart buttons follow it, since
    // without a listing there are no rows to draw.
    TabFun->OnClick = [this](QObject*) { TabFunMouseUp(); };
    QWidget::setTabOrder(funcao, xi);

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, h, n, funcao}) w->setEnabled(true);
    for (TRxCalcEdit* f : {xi, xf, n, h}) f->SetValue(0);
    funcao->SetText(QStringLiteral("X * X + 2"));
    d->SetRowCount(6);
    d->SetCurrent(1, 1);
    d->SetCells(0, 0, "Pontos:");
    d->SetCells(1, 0, "  X = ");
    d->SetCells(2, 0, " F(X) = ");
    d->SetCells(3, 0, "Coefic.=");
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, RowLabel(r, 1));
        for (int c = 1; c <= 3; ++c) d->SetCells(c, r, "");
    }
    InitialLabels();
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

// Acts only on buttons that are enabled, so a tick can't open the chart before a calculation has.
// Unticking disables the buttons, and ticking again does not bring them back: the next calculation
// with the box ticked does.
void TfrmIntegralFun::TabFunMouseUp()
{
    if (Grafico->isEnabled()) Grafico->setEnabled(TabFun->Checked());
    if (BBTraca->isEnabled()) BBTraca->setEnabled(TabFun->Checked());
}

namespace {

// The rows of the function window's listing.
class FunctionListing : public ClosedRulePoints {
public:
    // Turns the integrator's callbacks into grid rows. With listTable false both callbacks return
    // at once and the grid is left alone, so N is then not bound by the size of a grid. The grid
    // is borrowed and must outlive the listing.
    FunctionListing(TStringGrid* d, bool listTable) : d_(d), listTable_(listTable) {}
    void BeforePoint(int64_t k, Extended x) override
    {
        if (!listTable_) return;
        const int r = static_cast<int>(k);
        // The grid grows one row at a time: point 3 makes RowCount 4 and goes into row 3, below
        // the headings. AfterPoint relies on this row being there when it writes the ordinate and
        // the coefficient.
        d_->SetRowCount(r + 1);
        d_->SetCells(0, r, RowLabel(k, 2));
        d_->SetCells(1, r, FormataNumero(x));
    }
    void AfterPoint(int64_t k, Extended y, int weight) override
    {
        if (!listTable_) return;
        const int r = static_cast<int>(k);
        d_->SetCells(2, r, FormataNumero(y));
        d_->SetCells(3, r, IntToStr(weight));
    }

private:
    TStringGrid* d_;
    bool listTable_;
};

// Every row and column of a grid back to its default size (done when a
// calculation ends, however it ends: the painter widens them again).
void DefaultSizes(TStringGrid* d)
{
    for (int r = 0; r < d->RowCount(); ++r) d->SetRowHeights(r, d->DefaultRowHeight());
    for (int c = 0; c < d->ColCount(); ++c) d->SetColWidths(c, d->DefaultColWidth());
}

}  // namespace

void TfrmIntegralFun::CalculaClick()
{
    RunCalculation([this] {
        // Registered before the first check, so the early returns below are covered too.
        AtRunEnd([this] { DefaultSizes(d); });
        InitialLabels();
        if (!CompleteAxis({xi, xf, n, h}, {true, true, true}, FourValueAxis::Points, true)) return;
        if (FormulaIsBlank(funcao)) return;
        FourValues v{xi->Value(), xf->Value(), n->Value(), h->Value()};
        // Count and step are settled on a copy and then written to the fields. N and the step are
        // read from the fields only after that, so the sum uses the values the user sees.
        RepeatCountAndStep(v);
        AxisFields{xi, xf, n, h}.Write(v);
        const int64_t N = RoundToInt64(n->Value());
        const bool listTable = TabFun->Checked();
        // Four columns by N rows plus the headings. The sum is made in long double so that a huge
        // N can't overflow, and the check comes before the grid is touched. Without a listing no
        // rows are added, so no check is needed.
        if (listTable) CheckTableCells(4, static_cast<long double>(N) + 1);

        ClosedRuleBoxes boxes = ReadBoxes();
        // The prepared set must be on the window before Rule is called, because Rule reads the
        // boxes again instead of taking this copy.
        PrepareClosedRuleBoxes(N, boxes);
        WriteBoxes(boxes);

        // Cuts the grid down to the headings and one blank row, which removes the rows of the
        // previous run; the listing then grows it again.
        d->SetRowCount(2);
        d->SetCurrent(1, 1);
        d->SetCells(0, 1, RowLabel(1, 2));
        for (int c = 1; c <= 3; ++c) d->SetCells(c, 1, "");

        TExpressionParser& parser = NewParser();
        // The parser is given the address of x_, so the expression reads whatever the member holds
        // at the time. That is why f stores its argument in x_ before each evaluation, and why the
        // variable is defined before the formula is added.
        parser.DefineVariable("x", &x_);
        const int index = parser.AddExpression(CleanFormula(funcao));

        const ClosedRule rule = Rule(N);
        if (rule == ClosedRule::None) {
            ShowMessage(U(kNoRuleFits));
            d->setEnabled(true);
            return;
        }
        // Used here only to show the coefficient of the first point before the integration starts;
        // the integral itself comes from IntegrateClosedRule.
        ClosedRuleSum weights(rule, N);
        if (listTable) d->SetCells(3, 1, IntToStr(weights.EndWeight()));
        auto f = [&](Extended x) {
            x_ = x;
            return parser.EvaluateExpression(index);
        };
        FunctionListing listing(d, listTable);
        // A stopped run keeps the points listed and opens the grid and the
        // chart buttons as a finished one does.
        auto open = [this, listTable] {
            d->setEnabled(true);
            Grafico->setEnabled(listTable);
            BBTraca->setEnabled(listTable);
        };
        AtRunStop(open);
        WindowRun run(*this, [this](long long k) {
            // The hook is optional, and calling an empty std::function would throw, hence the
            // test.
            if (OnCadence) OnCadence(k);
        });
        const ClosedRuleResult r =
            IntegrateClosedRule(rule, N, xi->Value(), h->Value(), xf->Value(), f, listing, run);
        // The first and last abscissas are shown as the limits in the fields, so rounding in the
        // step can't make the last row differ from X final.
        if (listTable) {
            d->SetCells(1, 1, FormataNumero(xi->Value()));
            d->SetCells(1, static_cast<int>(N), FormataNumero(xf->Value()));
        }
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(r.S)));
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(r.I)));
        open();
    });
}

// ---- 5.1 ------------------------------------------------------------------

TfrmIntegral::TfrmIntegral(QWidget* parent) : IntegralWindowBase(true, parent)
{
    setObjectName(QStringLiteral("frmIntegral"));
    setWindowTitle(QStringLiteral("Integração Numérica dada a Tabela - Integral Simples de f(x) dx - Passo Constante (h)"));
    // Entering the grid is what lays out the table: the user fills in the axis fields first, and
    // the rows are ready when the focus arrives.
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };

    // Creation.
    for (TRxCalcEdit* f : {xi, xf, n, h}) {
        f->setEnabled(true);
        f->SetValue(0);
    }
    d->setEnabled(true);
    d->SetRowCount(6);
    // Three columns while values are being typed; the coefficient column is added by CalculaClick
    // and dropped again by dEnter.
    d->SetColCount(3);
    d->SetCurrent(2, 1);
    d->SetCells(0, 0, "Pontos:");
    d->SetCells(1, 0, "  X = ");
    d->SetCells(2, 0, " F(X) = ");
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, RowLabel(r, 1));
        d->SetCells(1, r, "");
        d->SetCells(2, r, "");
    }
    InitialLabels();
    Calcula->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

// Lays out one row per point with its label and abscissa and leaves the ordinates to the user.
// Column 2 is not written, so the layout itself puts nothing over what was typed there. While
// Calcula is disabled it does nothing.
void TfrmIntegral::dEnter()
{
    if (!Calcula->isEnabled()) return;
    RunAction(Calcula, [this] {
        if (!CompleteAxis({xi, xf, n, h}, {true, false, false}, FourValueAxis::Points, false)) return;
        const int64_t N = RoundToInt64(n->Value());
        // Tested before the grid is resized, so a count that is too large leaves the table as it
        // was; the focus goes to the field that has to change.
        if (!GridFits(3, static_cast<long double>(N) + 1)) {
            n->setFocus();
            throw Exception(kTableCapMessage);
        }
        ClosedRuleBoxes boxes = ReadBoxes();
        PrepareClosedRuleBoxes(N, boxes);
        WriteBoxes(boxes);
        d->SetRowCount(static_cast<int>(N) + 1);
        d->SetColCount(3);
        d->SetFixedRows(1);
        // With the label and abscissa columns fixed, column 2 is the only one left for typing, and
        // the cursor is put on its first row.
        d->SetFixedCols(2);
        d->SetCurrent(2, 1);
        const Extended x0 = xi->Value(), step = h->Value();
        for (int64_t k = 1; k <= N; ++k) {
            const int r = static_cast<int>(k);
            d->SetCells(0, r, RowLabel(k, 2));
            // Each abscissa is computed from x0 instead of by adding the step to the one before,
            // so rounding errors do not pile up. With x0 = 1 and h = 0.25, row 4 gets 1 + 3 * 0.25
            // = 1.75.
            d->SetCells(1, r, FormataNumero(x0 + static_cast<Extended>(k - 1) * step));
        }
        d->SetCells(1, 1, FormataNumero(xi->Value()));
        d->SetCells(1, static_cast<int>(N), FormataNumero(xf->Value()));
        d->setEnabled(true);
    });
}

// Rebuilds labels and abscissas from the fields, reads the ordinates, then picks the rule and
// sums. The abscissas are rewritten because the fields may have changed since the table was laid
// out.
void TfrmIntegral::CalculaClick()
{
    RunCalculation([this] {
        AtRunEnd([this] { DefaultSizes(d); });
        InitialLabels();
        if (!CompleteAxis({xi, xf, n, h}, {true, false, false}, FourValueAxis::Points, true)) return;
        FourValues v{xi->Value(), xf->Value(), n->Value(), h->Value()};
        RepeatCountAndStep(v);
        AxisFields{xi, xf, n, h}.Write(v);
        const int64_t N = RoundToInt64(n->Value());
        CheckTableCells(4, static_cast<long double>(N) + 1);
        ClosedRuleBoxes boxes = ReadBoxes();
        PrepareClosedRuleBoxes(N, boxes);
        WriteBoxes(boxes);
        d->SetColCount(4);
        d->SetCells(3, 0, "Coefic.=");
        d->SetRowCount(static_cast<int>(N) + 1);
        const Extended x0 = xi->Value(), step = h->Value();
        // The ordinates are gathered in a first pass, zero-based, so row k is y[k - 1]. The sum
        // runs only after a rule has been found.
        std::vector<Extended> y(static_cast<size_t>(N));
        for (int64_t k = 1; k <= N; ++k) {
            const int r = static_cast<int>(k);
            d->SetCells(0, r, RowLabel(k, 2));
            d->SetCells(1, r, FormataNumero(x0 + static_cast<Extended>(k - 1) * step));
            Extended value = 0;
            // A cell that gives no number counts as 0, and the 0 is written into the cell so that
            // the table shows what was summed.
            if (!CellNumber(d, 2, r, value)) {
                d->SetCells(2, r, "0");
                value = 0;
            }
            y[static_cast<size_t>(k - 1)] = value;
            // Old coefficients are cleared here, so none remain beside the new data if no rule
            // fits and the method returns below.
            d->SetCells(3, r, "");
        }
        const ClosedRule rule = Rule(N);
        if (rule == ClosedRule::None) {
            ShowMessage(U(kNoRuleFits));
            d->setEnabled(true);
            return;
        }
        ClosedRuleSum sum(rule, N);
        for (int64_t k = 1; k <= N; ++k) {
            sum.Add(k, y[static_cast<size_t>(k - 1)]);
            // Shows the factor of each ordinate as given by the same object that does the sum, so
            // the column matches the rule used.
            d->SetCells(3, static_cast<int>(k), IntToStr(sum.Weight(k)));
        }
        // The step enters only here: the loop works on ordinates and coefficients alone, and this
        // turns the sum into the integral.
        const Extended I = sum.Integral(step);
        d->SetCells(1, 1, FormataNumero(xi->Value()));
        d->SetCells(1, static_cast<int>(N), FormataNumero(xf->Value()));
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(sum.S())));
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        d->setEnabled(true);
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}
