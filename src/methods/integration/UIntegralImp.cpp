/*
 * Builds the window that integrates a typed f(x) between limits that may be infinite, and answers
 * its buttons. CalculaClick checks the fields, has the range cut into pieces, integrates each with
 * PontoMedio and adds up the values, while a PieceRows object writes every point it is handed into
 * grid d. The radio buttons, read through Inferior and Superior, decide which limits are infinite
 * for the calculation, for the enabled fields and for the chart alike. Plotting is a separate
 * path: GraficoClick loads a default range and BBTracaClick completes the chart fields, samples
 * the formula and draws it.
 */
#include "methods/integration/UIntegralImp.h"
#include "framework/AxisFields.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/ChartPage.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/FunctionSampler.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "parser/ParsedFunction.h"
#include "platform/FloatFaults.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QHBoxLayout>
#include <memory>

namespace {

// The order of these headings is the column order that PieceRows::Point writes, from the row label
// in column 0 to the value of the piece in column 8. Moving a heading means moving its SetCells
// call too.
const char* const kHeadings[9] = {"Pontos:",          "  X = ",           " F(X) = ",
                                    "Coefic.=",         "Expressão=",       "Limite Inferior=",
                                    "Limite Superior=", "Passo (h)=",       "Valor de Parte da Integral="};

// The rows of one piece: appended after the last written one.
class PieceRows : public MidpointPoints {
public:
    // One object serves one piece: the expression and the two limits stay fixed and are repeated
    // in each row, while the point, its value, its weight and the step come with each call.
    PieceRows(TStringGrid* d, const std::string& expression, Extended inf, Extended sup)
        : d_(d), expression_(expression), inf_(inf), sup_(sup)
    {
    }
    // Writes one point as the last row of the grid. Rows of a later piece continue below those of
    // the earlier one, and their labels go on counting.
    void Point(Extended x, Extended y, int weight, Extended e) override
    {
        // A cleaned grid has the heading and one blank row. The first point finds cell (1,1) blank
        // and fills row 1; the second finds it filled, so the grid grows to three rows and the
        // point goes to row 2.
        if (d_->RowCount() > 1 && !QString::fromStdString(std::string(d_->CellView(1, 1))).trimmed().isEmpty())
            d_->SetRowCount(d_->RowCount() + 1);
        const int r = d_->RowCount() - 1;
        d_->SetCells(0, r, RowLabel(r, 1));
        d_->SetCells(1, r, FormataNumero(x));
        d_->SetCells(2, r, FormataNumero(y));
        d_->SetCells(3, r, IntToStr(weight));
        d_->SetCells(4, r, expression_);
        d_->SetCells(5, r, FormataNumero(inf_));
        d_->SetCells(6, r, FormataNumero(sup_));
        d_->SetCells(7, r, FormataNumero(e));
        // The value of the piece is not known until all its points are evaluated, so the star
        // marks the row as waiting. CalculaClick replaces it after PontoMedio returns.
        d_->SetCells(8, r, "*");
        d_->SetCurrent(1, r);
    }

private:
    // Borrowed from the window; this object must not outlive the grid.
    TStringGrid* d_;
    std::string expression_;
    Extended inf_, sup_;
};

// One line of the explanation, in the rectangle `where`: its pieces side by
// side, each a label named "Label" + the next number, a sign in the Symbol
// font. A layout keeps them side by side at every scale of the window.
struct RowPiece {
    // The flag asks for the Symbol font, in which certain ordinary letters are drawn as
    // mathematical signs.
    QString text;
    bool symbol;
};
// The counter is taken by reference, so the label numbers run on from one row to the next instead
// of starting again.
void LabelRow(QWidget* p, const QRect& where, int& number, std::initializer_list<RowPiece> pieces)
{
    auto* row = new QWidget(p);
    row->setGeometry(where);
    auto* arrangement = new QHBoxLayout(row);
    arrangement->setContentsMargins(0, 0, 0, 0);
    arrangement->setSpacing(0);
    for (const RowPiece& label : pieces) {
        auto* l = new TLabel(label.text, row);
        l->setObjectName(QStringLiteral("Label%1").arg(number++));
        if (label.symbol) l->setFont(MakeFont(QStringLiteral("Symbol"), -11));
        arrangement->addWidget(l);
    }
    // The stretch takes up the spare width, which keeps the pieces packed at the left instead of
    // spread across the rectangle.
    arrangement->addStretch(1);
}

}  // namespace

// Lays out the main page, attaches the handlers and then sets the starting state. The base class
// has to be built first, because MainTab, Chart() and the four buttons placed here come from it.
TfrmIntegralImp::TfrmIntegralImp(QWidget* parent) : MethodWindow(FormulaPlotShape("cen"), parent)
{
    setObjectName(QStringLiteral("frmIntegralImp"));
    setWindowTitle(U("Integração Numérica de Integrais Simples Impróprias - Regra do Ponto Médio Extendida"));
    SetHelpContext(150);
    SetClientSize(760, 440);
    QWidget* p = MainTab;
    h = Chart()->h;
    cen = Chart()->n;

    TGroupBox* g1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 6, 360, 74), "GroupBox1");
    MakeLabel(g1, U("y = f(x) :"), QRect(10, 22, 60, 18), "Label5");
    funcao = MakeFormulaField(g1, "funcao", QRect(72, 20, 280, 21), U("Exp( - X ^ 2 / 2 )  /  Sqrt( 2 * Pi )"));
    MakeLabel(g1, U("Número de Pontos:"), QRect(10, 48, 120, 18), "Label3");
    n = MakeIntegerField(g1, "n", QRect(132, 46, 220, 21));
    SetControlHint(n, U("Número de pontos = Número de Sub-Intervalos.\r\nExemplo:\r\n1 pontos -> 2 sub-intervalos.\r\n"
                         "2 pontos -> 3 sub-intervalos.\r\n3 pontos -> 4 sub-intervalos.\r\n\r\nO ponto corresponde ao "
                         "ponto médio dos extremos de cada sub-intervalos.\r\nPor Exemplo:\r\nNo Sub-intervalo X0 e X1 o "
                         "ponto é X [1/2].\r\nNo Sub-intervalo X1 e X2 o ponto é X [3/2].\r\nNo Sub-intervalo X2 e X3 o "
                         "ponto é X [5/2]."));
    SetControlShowHint(n, true);
    // Any character outside 0 to 9 is replaced by a null character, so neither a sign nor a
    // decimal separator can be typed into the point count.
    n->OnKeyPress = [](QObject*, QChar& k) {
        if (k < QLatin1Char('0') || k > QLatin1Char('9')) k = QChar();
    };

    // Each limit has its own group box with its own pair of buttons, so the lower and the upper
    // limit are chosen independently: both, one or neither may be infinite.
    TGroupBox* gi = MakeGroup(p, U("X Inicial:"), QRect(8, 84, 176, 70), "GroupBox3");
    RadioButton1 = new TRadioButton(QString(), gi);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton1->setGeometry(8, 20, 20, 18);
    xi = MakeRealField(gi, "xi", QRect(30, 18, 138, 21));
    RadioButton2 = new TRadioButton(U("- Infinito (-)"), gi);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton2->setGeometry(8, 44, 160, 18);
    TGroupBox* gf = MakeGroup(p, U("X Final:"), QRect(192, 84, 176, 70), "GroupBox4");
    RadioButton3 = new TRadioButton(QString(), gf);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    RadioButton3->setGeometry(8, 20, 20, 18);
    xf = MakeRealField(gf, "xf", QRect(30, 18, 138, 21));
    SetControlHint(xf, U("Entre com X final.\r\nX final = X inicial + Passo(h) x ( Número de Pontos  -  1)"));
    SetControlShowHint(xf, true);
    RadioButton4 = new TRadioButton(U("+ Infinito (+)"), gf);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton4->setGeometry(8, 44, 160, 18);
    RadioButton1->SetChecked(true);
    RadioButton3->SetChecked(true);

    MakeLabel(p, U("X Intermediário Inferior (Xinti):"), QRect(8, 162, 200, 18), "Label9");
    Xinti = MakeRealField(p, "Xinti", QRect(210, 160, 158, 21));
    SetControlHint(Xinti, U("Deve ser um número negativo."));
    SetControlShowHint(Xinti, true);
    MakeLabel(p, U("X Intermediário Superior (Xints):"), QRect(8, 188, 200, 18), "Label10");
    Xints = MakeRealField(p, "Xints", QRect(210, 186, 158, 21));
    SetControlHint(Xints, U("Deve ser um número positivo."));
    SetControlShowHint(Xints, true);
    // The common xiEnter runs first, then XintiEnter decides again whether the field applies,
    // because the other limit may have changed since it was last enabled.
    Xinti->OnEnter = [this](QObject* s) {
        xiEnter(s);
        XintiEnter();
    };
    Xints->OnEnter = [this](QObject* s) {
        xiEnter(s);
        XintsEnter();
    };

    TGroupBox* gc = MakeGroup(p, U("Fórmula de Newton-Cotas Aberta a serem usadas:"), QRect(8, 210, 744, 114), "GroupBox5");
    cb6 = MakeCheckBox(gc, "cb6", U("6 subint. I=3h.[11f(x1)-14f(x2)+26f(x3)-14f(x4)+11f(x5)]/10"), QRect(8, 20, 728, 18), true);
    cb5 = MakeCheckBox(gc, "cb5", U("Múltiplo de 5 subint. I=5h.[11f(x1)+f(x2)+f(x3)+11f(x4)]/24"), QRect(8, 38, 728, 18), true);
    cb4 = MakeCheckBox(gc, "cb4", U("Múltiplo de 4 subintervalos I=4h.[2f(x1)-f(x2)+2f(x3)]/3"), QRect(8, 56, 728, 18), true);
    cb3 = MakeCheckBox(gc, "cb3", U("Múltiplo de 3 subintervalos I=3h.[f(x1)+f(x2)]/2"), QRect(8, 74, 728, 18), true);
    cb2 = MakeCheckBox(gc, "cb2", U("Regra do Ponto Médio - Número Par de subintervalos I=2h.f(x1)"), QRect(8, 92, 728, 18), true);

    d = MakeResultGrid(p, "d", QRect(376, 6, 376, 150));
    StyleSmallGrid(d, 9);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goTabs);
    // The explanation: the integral and infinity signs are the letters "ò"
    // and "¥" of the Symbol font, so the captions keep to the workspace
    // file's code page.
    const QString integral = QStringLiteral("ò"), infinite = QStringLiteral("¥");
    // Numbering starts at 11 and runs through the three rows: 5 pieces give Label11 to Label15,
    // the next 11 give Label16 to Label26, and the last 3 give Label27 to Label29. Adding a piece
    // renames all the labels after it.
    int labelLeft = 11;
    LabelRow(p, QRect(376, 160, 376, 16), labelLeft,
                   {{U("Se a.b>0 então "), false}, {integral, true}, {U("[a,b] f(x) dx = "), false},
                    {integral, true}, {U("[1/a,1/b] f( 1/ t ) / t² dt"), false}});
    LabelRow(p, QRect(376, 176, 376, 16), labelLeft,
                   {{U("senão "), false}, {integral, true}, {U("[-"), false}, {infinite, true},
                    {U(",b] f(x) dx = "), false}, {integral, true}, {U("[-"), false}, {infinite, true},
                    {U(",Xinti] + "), false}, {integral, true}, {U("[Xinti,b]"), false}});
    LabelRow(p, QRect(376, 192, 376, 16), labelLeft,
                   {{U("Regra do Ponto Médio: "), false}, {integral, true},
                    {U("[xº,x¹] f(x) dx = (x¹ - xº) . f(x½)"), false}});
    metodo = MakeLabel(p, U("Método:"), QRect(8, 326, 744, 18), "metodo");
    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(8, 348, 744, 18));
    Calcula->setGeometry(8, 374, 180, 26);
    Novo->setGeometry(196, 374, 180, 26);
    Grafico->setGeometry(384, 374, 180, 26);
    Sair->setGeometry(572, 374, 180, 26);

    // The handler captures k by value, so each button keeps its own number; RadioButtonExit uses
    // it to tell the lower pair from the upper pair.
    for (int k = 1; k <= 4; ++k) {
        TRadioButton* r = k == 1 ? RadioButton1 : k == 2 ? RadioButton2 : k == 3 ? RadioButton3 : RadioButton4;
        r->OnClick = [this, k](QObject*) { RadioButtonExit(k); };
    }
    // The signal covers the whole application, so changes that are not moves within this window
    // are dropped first. Leaving the formula, the count or a limit sets the enabled fields again;
    // leaving a cut point corrects its sign.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (!FocusMovesWithinWindow(before, now)) return;
        if (before == funcao || before == n || before == xi || before == xf) xiExit();
        else if (before == Xinti) XintiExit();
        else if (before == Xints) XintsExit();
    });

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, n, funcao}) w->setEnabled(true);
    xi->SetValue(0);
    xf->SetValue(0);
    n->SetValue(0);
    // CalculaClick tests the sign of both cut points even when their fields are disabled, so these
    // defaults must be strictly negative and strictly positive. Starting them at zero would block
    // even an integral with two finite limits.
    Xinti->SetValue(-1);
    Xints->SetValue(1);
    Xinti->setEnabled(false);
    Xints->setEnabled(false);
    // One heading and five numbered blank rows, for show only: a calculation cuts the grid to two
    // rows before it writes.
    d->SetRowCount(6);
    for (int c = 0; c < 9; ++c) d->SetCells(c, 0, kHeadings[c]);
    for (int r = 1; r <= 5; ++r) {
        d->SetCells(0, r, RowLabel(r, 1));
        for (int c = 1; c < 9; ++c) d->SetCells(c, r, "");
    }
    Integral->SetCaption(U("Valor da Integral:"));
    Calcula->setEnabled(true);
    Grafico->setEnabled(true);
    BBTraca->setEnabled(true);
}

// RadioButton2 alone decides; with neither button of the pair checked the limit counts as a
// number.
ImproperLimit TfrmIntegralImp::Inferior() const
{
    return RadioButton2->Checked() ? ImproperLimit::Infinite : ImproperLimit::Number;
}

ImproperLimit TfrmIntegralImp::Superior() const
{
    return RadioButton4->Checked() ? ImproperLimit::Infinite : ImproperLimit::Number;
}

// Buttons 1 and 2 switch the lower side, 3 and 4 the upper. Checking button 2, for example,
// disables xi and enables Xinti. Only the clicked side is looked at here; xiExit weighs both
// limits together.
void TfrmIntegralImp::RadioButtonExit(int k)
{
    if (k == 1 || k == 2) {
        xi->setEnabled(RadioButton1->Checked());
        Xinti->setEnabled(RadioButton2->Checked());
    } else {
        xf->setEnabled(RadioButton3->Checked());
        Xints->setEnabled(RadioButton4->Checked());
    }
}

// The four states are worked out together from both limits, since whether a cut point applies on
// one side depends on the limit at the other.
void TfrmIntegralImp::xiExit()
{
    const ImproperFieldStates e = ImproperFieldStatesFor(Inferior(), xi->Value(), Superior(), xf->Value());
    xi->setEnabled(e.xi);
    xf->setEnabled(e.xf);
    Xinti->setEnabled(e.Xinti);
    Xints->setEnabled(e.Xints);
}

// The lower cut point applies only if the range starts at minus infinity and reaches zero or
// beyond. From minus infinity to 3 the field stays enabled; from minus infinity to -2 it is
// disabled.
void TfrmIntegralImp::XintiEnter()
{
    Xinti->setEnabled(Inferior() == ImproperLimit::Infinite
                      && (Superior() == ImproperLimit::Infinite || xf->Value() >= 0));
}

// Mirror of XintiEnter: the range must end at plus infinity and start at or below zero. A start of
// 5 disables the field, a start of 0 keeps it.
void TfrmIntegralImp::XintsEnter()
{
    Xints->setEnabled(Superior() == ImproperLimit::Infinite
                      && (Inferior() == ImproperLimit::Infinite || xi->Value() <= 0));
}

// A positive entry is replaced by a tiny negative one, so 4 becomes -0.00001. Zero is left alone
// here and is refused later by CalculaClick, which needs a value strictly below zero.
void TfrmIntegralImp::XintiExit()
{
    if (Xinti->Value() > 0) Xinti->SetValue(-0.00001L);
}

// The same correction with the signs reversed: -4 becomes 0.00001.
void TfrmIntegralImp::XintsExit()
{
    if (Xints->Value() < 0) Xints->SetValue(0.00001L);
}

void TfrmIntegralImp::CalculaClick()
{
    // Only "&Calcula >>" waits for the calculation: the chart buttons stay as
    // they were (a plot needs only the formula and the chart's fields), and a
    // result enables "G&ráfico ".
    const bool beforeChart = Grafico->isEnabled(), beforeDraw = BBTraca->isEnabled();
    RunCalculation([this, beforeChart, beforeDraw] {
        // Registered before the field checks below, so that the early return on bad input is
        // covered as well.
        AtRunEnd([this, beforeChart, beforeDraw] {
            if (beforeChart) Grafico->setEnabled(true);
            if (beforeDraw) BBTraca->setEnabled(true);
        });
        Integral->SetCaption(U("Valor da Integral:"));
        metodo->SetCaption(U("Método:"));
        AtRunEnd([this] {
            for (int c = 0; c < d->ColCount(); ++c) d->SetColWidths(c, d->DefaultColWidth());
            for (int r = 0; r < d->RowCount(); ++r) d->SetRowHeights(r, d->DefaultRowHeight());
        });
        // The negated comparisons also turn away a value that is not a number, for which every
        // ordered comparison is false. At least two points are needed, and whichever test fails,
        // the focus goes to the point count.
        if (FormulaIsBlank(funcao) || !(Xinti->Value() < 0) || !(Xints->Value() > 0) || !(n->Value() > 1)) {
            n->setFocus();
            return;
        }
        // The table to be allowed for has 9 columns and one row per point plus the heading: 10
        // points ask for 11 rows. The check stands before any change to the grid.
        CheckTableCells(9, static_cast<long double>(n->Value()) + 1);
        const std::string text = CleanFormula(funcao);
        // The mapped formula is built once and shared by all the pieces that need it. It is given
        // the current decimal separator, or a comma if none is set.
        const std::string transformed = TransformedExpression(text, DecimalSeparator().empty() ? ',' : DecimalSeparator()[0]);
        // Leaves the heading and one blank row, the state PieceRows::Point relies on to recognise
        // the first point. It also serves to wipe the rows after a failure.
        auto clean = [&] {
            d->SetRowCount(2);
            for (int c = 1; c < 9; ++c) d->SetCells(c, 1, "");
        };
        clean();
        const std::vector<ImproperPiece> parts =
            ImproperPieces(Inferior(), xi->Value(), Superior(), xf->Value(), Xinti->Value(), Xints->Value(), n->Value());
        const MidpointBoxes boxes{cb6->Checked(), cb5->Checked(), cb4->Checked(), cb3->Checked(), cb2->Checked()};
        Extended sum = 0;
        bool failed = false;
        for (const ImproperPiece& piece : parts) {
            // The flag of the piece picks the formula, and the limits of the piece belong to that
            // choice. The chosen text is also what column 4 shows.
            const std::string& expression = piece.Transformed ? transformed : text;
            ParsedFunction f(expression);
            PieceRows rows(d, expression, piece.Inferior, piece.Superior);
            const ImproperPart part = PontoMedio(piece.Points, f, piece.Inferior, piece.Superior, boxes, rows);
            // A failed piece adds nothing to the sum and the loop goes on, but one failure is
            // enough to discard the whole result after the loop.
            if (part.Failed) {
                failed = true;
                continue;
            }
            // Each piece may end up with a different rule, so the suffixes are strung together in
            // the order of the pieces.
            metodo->SetCaption(metodo->Caption() + U(part.Rule.Suffix));
            // Only rows still marked with a star belong to this piece; earlier ones already hold a
            // number. If the first piece filled rows 1 to 6, the second changes only the rows from
            // 7 on.
            for (int r = 1; r < d->RowCount(); ++r)
                if (QString::fromStdString(std::string(d->CellView(8, r))).trimmed() == QLatin1String("*"))
                    d->SetCells(8, r, FormataNumero(part.Value));
            // The guard is applied at each addition, so an overflowing partial sum is met at the
            // piece that causes it.
            sum = faultguard::Finite(sum + part.Value);
        }
        if (failed) {
            clean();
            Integral->SetCaption(U("Aumente o número de pontos."));
            return;
        }
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(sum)));
        Grafico->setEnabled(true);
    });
}

// An infinite limit is drawn as -100 or 100. The step is set to 0 and the count to 2001, which
// leaves the step to be completed by BBTracaClick; over -100 to 100, that many evenly spaced
// points lie 200 / 2000 = 0.1 apart.
void TfrmIntegralImp::GraficoClick()
{
    AInf->SetValue(Inferior() == ImproperLimit::Number ? xi->Value() : Extended{-100});
    ASup->SetValue(Superior() == ImproperLimit::Number ? xf->Value() : Extended{100});
    h->SetValue(0);
    cen->SetValue(2001);
    BBTracaClick();
}

void TfrmIntegralImp::BBTracaClick()
{
    if (funcao->Text().trimmed().isEmpty()) return;
    TChartPage* page = Chart();
    page->BeginDrawing();
    TChartSeries* series = page->AddSeries(0);
    ImproperAbscissa a{AInf->Value(), ASup->Value(), h->Value(), cen->Value()};
    // The function changes the abscissa values in place and returns whether they can be drawn; the
    // limits of the integral, or -100 and 100, go along with them.
    const bool draw =
        CompleteImproperAbscissa(a, Inferior() == ImproperLimit::Number ? xi->Value() : Extended{-100},
                                  Superior() == ImproperLimit::Number ? xf->Value() : Extended{100});
    // The completed values are written back even when nothing will be drawn, so the user sees
    // them. This must come before the sampling, which reads the step from the field h and not from
    // the local copy.
    WriteIfChanged({{AInf, a.AInf}, {ASup, a.ASup}, {h, a.h}, {cen, a.cen}});
    if (!draw) {
        AInf->setFocus();
        return;
    }
    // The count is checked before the formula is parsed and sampled, so a huge count stops here
    // and not halfway through the work.
    RefuseOversizedPlot(a.cen);
    ParsedFunction f(funcao->Text().remove(QLatin1Char(' ')).toStdString());
    page->SetAxes(a.AInf, a.ASup);
    for (const ChartPoint& pt : SampleFunction(f, a.AInf, h->Value(), RoundToInt64(a.cen))) series->AddXY(pt.x, pt.y);
    Chart1->Refresh();
}

// Sets the ordinate fields and colours only; the chart is not drawn again from here.
void TfrmIntegralImp::BBPadraoClick()
{
    OInf->SetValue(0);
    OSup->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    CBY->SetFontColor(clRed);
}
