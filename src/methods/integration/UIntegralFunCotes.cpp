/*
 * Integrates a typed f(x) by Newton-Cotes formulas, open or closed, whose coefficients come from a
 * table the window loads once at creation. The two radio groups and the sub-interval field
 * together select a formula, and a change in any of them limits the field again and refills the
 * coefficient grid. The calculation reads that same selection, splits the range into N panels, and
 * passes the work to NewtonCotesSum, which reports points to an object that appends rows to the
 * grid.
 */
#include "methods/integration/UIntegralFunCotes.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QTimer>

namespace {
std::string FormatValue(Extended x) { return FormataNumero(x); }
}  // namespace

TfrmIntegralFunCotes::TfrmIntegralFunCotes(QWidget* parent)
    : RuleTableWindow("frmIntegralFunCotes", U("Fórmulas de Newton-Cotes.   Integral Simples de f(x) dx"),
                      ValuesBox{126, 128, 128, 140, 152, "Número de Fórmulas:"}, parent)
{
    QWidget* p = MainTab;

    TGroupBox* g2 = MakeGroup(p, U("Fórmula a ser Utilizada:"), QRect(8, 136, 300, 122), "GroupBox2");
    RG1 = new TRadioGroup(g2);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("Tipo de Fórmula:"));
    RG1->SetItems({U("Abertas"), U("Fechadas")});
    RG1->SetItemIndex(0);
    RG1->setGeometry(8, 20, 138, 66);
    RG2 = new TRadioGroup(g2);
    RG2->setObjectName(QStringLiteral("RG2"));
    RG2->SetCaption(U("Tipo de Coeficientes:"));
    RG2->SetItems({U("Inteiros"), U("Reais")});
    RG2->SetItemIndex(0);
    RG2->setGeometry(154, 20, 138, 66);
    MakeLabel(g2, U("Número de Sub-intervalos:"), QRect(8, 94, 160, 18), "Label4");
    SE = MakeIntegerField(g2, "SE", QRect(170, 92, 122, 21));
    SetControlHint(SE, U("Evite fórmulas com número de sub-intervalos maior que 30,\r\npois existe um grande erro de "
                          "arrendondamento devido aos \r\naltos valores dos coeficientes."));
    SetControlShowHint(SE, true);
    // The handler is set anew for this field, so it calls the shared xiChange itself before
    // refreshing the coefficients.
    SE->OnChange = [this](QObject* s) {
        xiChange(s);
        SEChange();
    };
    SE->OnEnter = [this](QObject* s) {
        xiEnter(s);
        SEEnter();
    };
    RG1->OnClick = [this](QObject*) { SEChange(); };
    RG2->OnClick = [this](QObject*) { SEChange(); };

    BuildResults(QRect(8, 262, 300, 100), 2, 5, "Método Usado: Fórmulas de Newton-Cotes");
    SetControlHint(co, U("Coeficientes Inteiros:\nI = Numerador*h / Denominador * (C1*Y1 + C2*Y2 + ... + Cn*Yn)\n\n"
                          "Coeficientes Reais:\nI = h * (C1*Y1 + C2*Y2 + ... + Cn*Yn)"));

    // Creation.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, xf, n, funcao}) w->setEnabled(true);
    xi->SetValue(0);
    xf->SetValue(2);
    n->SetValue(2);
    funcao->SetText(U("X * X + 2"));
    PointGridCreation({"Pontos:", "  X = ", " F(X) = ", " Coef. = ", " Fórmula = "});
    // The handlers above may already be called while Tables is null, which SEChange tests for. The
    // table is loaded before SE gets its first value, so that change finds it complete.
    Tables = std::make_unique<NewtonCotesTables>();
    Tables->CarregaTabelaCotes();
    SE->SetValue(1);
    FinishCreation();
    // When the window is shown the field takes its bounds and `co` the formula.
    SEChange();
}

// Only index 1 means closed or real coefficients; any other index, even no selection, counts as
// open and integer. Limits uses the same tests, so the bounds belong to the formula returned here.
TFormulaCotes TfrmIntegralFunCotes::Formula() const
{
    return {RG1->ItemIndex() != 1, RG2->ItemIndex() != 1, static_cast<int>(RoundToInt64(SE->Value()))};
}

// Keeps SE within the range of the chosen formula type. The old bounds are set to 0 first so they
// can't interfere with the new value, and the new bounds go on once the value lies within them.
// SetValue is called only when the value differs, so a change event it raises finds nothing left
// to correct and the calls end.
void TfrmIntegralFunCotes::Limits()
{
    const bool open = RG1->ItemIndex() != 1, integers = RG2->ItemIndex() != 1;
    const auto [lo, hi] = CotesFormulaLimits(open, integers);
    SE->SetMinValue(0);
    SE->SetMaxValue(0);
    const Extended v = ClampCotesFormula(SE->Value(), open, integers);
    if (v != SE->Value()) SE->SetValue(v);
    SE->SetMinValue(lo);
    SE->SetMaxValue(hi);
}

void TfrmIntegralFunCotes::SEEnter() { Limits(); }

void TfrmIntegralFunCotes::SEChange()
{
    if (!Tables) return;
    // Must come before Formula, which reads SE: switching the type can leave a count outside the
    // new range.
    Limits();
    const TFormulaCotes f = Formula();
    const auto rows = CotesFormulaLines(*Tables, f, FormatValue);
    co->SetRowCount(static_cast<int>(rows.size()) + 1);
    co->SetCells(0, 0, U("Coeficientes:"));
    co->SetCells(1, 0, U("Valores:"));
    for (size_t i = 0; i < rows.size(); ++i) {
        co->SetCells(0, static_cast<int>(i + 1), rows[i].first);
        co->SetCells(1, static_cast<int>(i + 1), rows[i].second);
    }
    co->SetColWidths(0, co->DefaultColWidth());
    co->SetColWidths(1, co->DefaultColWidth());
}

namespace {

// Appends one row per reported point, so the grid must be cut to its heading row before the sum
// starts. The abscissa is counted in steps from xi, with k = 0 at xi itself.
class CotesRows : public CotesPoints {
public:
    CotesRows(TStringGrid* d, Extended xi, Extended h) : d_(d), xi_(xi), h_(h) {}
    void Point(int64_t k, Extended y, Extended c, int64_t j, bool shared) override
    {
        const int r = d_->RowCount();
        d_->SetRowCount(r + 1);
        d_->SetCells(0, r, RowLabel(r, 2));
        d_->SetCells(1, r, FormataNumero(xi_ + static_cast<Extended>(k) * h_));
        d_->SetCells(2, r, FormataNumero(y));
        d_->SetCells(3, r, FormataNumero(c));
        // A point on the border of two panels is listed once with both numbers: the border of
        // panels 1 and 2 shows "1/2".
        d_->SetCells(4, r, shared ? IntToStr(j) + "/" + IntToStr(j + 1) : IntToStr(j));
    }

private:
    TStringGrid* d_;
    Extended xi_, h_;
};

}  // namespace

void TfrmIntegralFunCotes::CalculaClick()
{
    RunCalculation([this] {
        Integral->SetCaption(U("Valor da Integral:"));
        AtRunEnd([this] {
            for (TStringGrid* g : {d, co})
                for (int c = 0; c < g->ColCount(); ++c) g->SetColWidths(c, g->DefaultColWidth());
        });
        if (n->Value() < 1) {
            ShowMessage(U("Número de Fórmulas deve ser maior que zero."));
            n->setFocus();
            return;
        }
        // With N at least 1 and xf above xi, the step computed below is positive.
        if (xf->Value() <= xi->Value()) {
            ShowMessage(U("Xi deve ser menor que Xf."));
            xi->setFocus();
            return;
        }
        if (FormulaIsBlank(funcao)) return;
        const TFormulaCotes f = Formula();
        const Extended N = n->Value();
        // An open formula uses s - 1 inner points per panel; closed panels share their borders.
        // With s = 2 and N = 2 that is 2 points open and 5 closed. The check then adds the heading
        // row.
        const long double points = f.Open ? static_cast<long double>(N) * (f.s - 1) : static_cast<long double>(N) * f.s + 1;
        CheckTableCells(5, points + 1);
        // The step is that of a sub-interval, not of a panel: from 0 to 2 with s = 2 and N = 2 it
        // is 2 / 4 = 0.5.
        const Extended h = faultguard::Finite((xf->Value() - xi->Value()) / (static_cast<Extended>(f.s) * N));
        d->SetRowCount(1);
        TExpressionParser& parser = NewParser();
        parser.DefineVariable("x", &x_);
        const int index = parser.AddExpression(CleanFormula(funcao));
        auto func = [&](Extended x) {
            x_ = x;
            return parser.EvaluateExpression(index);
        };
        CotesRows rows(d, xi->Value(), h);
        const Extended I = NewtonCotesSum(*Tables, f, N, xi->Value(), xf->Value(), func, rows);
        // Only closed formulas have points at the two limits, so only there are the first and last
        // abscissas replaced by the values in the fields. Open ones keep their inner abscissas.
        if (!f.Open && d->RowCount() > 1) {
            d->SetCells(1, 1, FormataNumero(xi->Value()));
            d->SetCells(1, d->RowCount() - 1, FormataNumero(xf->Value()));
        }
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        d->setEnabled(true);
        Grafico->setEnabled(true);
        BBTraca->setEnabled(true);
    });
}
