/*
 * Integrates a typed formula f(x,y,z) and fills the layer grids with the values it takes at the
 * nodes. The parser is bound to the window's x_, y_ and z_, so evaluating a node means setting
 * these three and then asking for the expression. CalculaClick sets z_ once per layer, while
 * FunctionLayer sets x_ and y_ as the plane sum moves through columns and rows.
 */
#include "methods/integration/UTriplaFun.h"
#include "platform/ui/QtText.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

class FunctionLayer : public PlaneSource {
public:
    // The x and y passed here must be the variables the parser was given, since they are held by
    // reference and are the only way a node's position reaches the formula.
    FunctionLayer(TStringGrid* g, TExpressionParser& p, int index, Extended& x, Extended& y,
                   const FourValues& ex, const FourValues& ey)
        : g_(g), p_(p), index_(index), x_(x), y_(y), ex_(ex), ey_(ey), NX_(RoundToInt64(ex.n)),
          NY_(RoundToInt64(ey.n))
    {
    }
    void Column(int64_t i) override { x_ = NodeCoordinate(ex_, NX_, i - 1); }
    void Row(int64_t, int64_t j) override { y_ = NodeCoordinate(ey_, NY_, j - 1); }
    // The indices are ignored: the result belongs to whatever node Column and Row last selected,
    // so both must have run before it.
    Extended Value(int64_t, int64_t) override { return p_.EvaluateExpression(index_); }
    void Write(int64_t i, int64_t j, int weight, Extended v) override
    {
        g_->SetCells(static_cast<int>(i + 1), static_cast<int>(j + 1), WeightedText(weight, FormataNumero(v)));
    }

private:
    TStringGrid* g_;
    TExpressionParser& p_;
    int index_;
    Extended &x_, &y_;
    FourValues ex_, ey_;
    int64_t NX_, NY_;
};
}  // namespace

TfrmTriplaFun::TfrmTriplaFun(QWidget* parent) : TripleIntegralWindow(parent)
{
    setObjectName(QStringLiteral("frmTriplaFun"));
    setWindowTitle(U("Integração Numérica dada a Tabela - Integral Tripla de f(x,y,z) dx dy dz"));
    MakeLabel(GroupBox1, U("w=f(x,y,z)="), QRect(8, 100, 70, 18), "Label13");
    funcao = new TEdit(GroupBox1);
    funcao->setObjectName(QStringLiteral("funcao"));
    funcao->setGeometry(80, 98, 576, 21);
    funcao->SetText(U("X * X + 2 * Y + Z"));
    SetControlHint(funcao, FormulaHint());
    SetControlShowHint(funcao, true);
    // The formula field ends at 98 + 21 = 119, so the group grows to 128 and the layers start
    // below it at 136.
    GroupBox1->resize(GroupBox1->width(), 128);
    LayOut(PageControl1, 136, 3, U("w="), U("f(x,y,z) dz dy dx"));
    FillExample();
}

void TfrmTriplaFun::CalculaClick()
{
    RunCalculation([this] {
        InitialLabels();
        CBTrapezios->setEnabled(false);
        AtRunEnd([this] { CBTrapezios->setEnabled(true); });
        FourValues v[3];
        if (!AcceptAxes(v, 3)) return;
        // A blank formula ends the run before a parser is made or the axes are completed.
        if (FormulaIsBlank(funcao)) return;
        TExpressionParser& parser = NewParser();
        parser.DefineVariable("x", &x_);
        parser.DefineVariable("y", &y_);
        parser.DefineVariable("z", &z_);
        const int index = parser.AddExpression(CleanFormula(funcao));
        CompleteAcceptedAxes(v, 3);
        const int64_t NX = RoundToInt64(v[0].n), NY = RoundToInt64(v[1].n), J = RoundToInt64(v[2].n);
        RefuseLayers(NX, NY, J);
        // One function gives z both to Rebuild and to the evaluation below, so a layer is computed
        // at the same z it was built with.
        auto zOfLayer = [&](int64_t k) { return NodeCoordinate(v[2], J, k); };
        Rebuild(v[0], v[1], v[2], zOfLayer, true);
        const bool trap = CBTrapezios->Checked();
        const AxisRule rz = RegraDoEixo(J, v[2].h, trap);
        const Extended M = faultguard::Finite(
            PlaneMultiplier(v[0].h, AxisRuleKindOf(NX, trap), v[1].h, AxisRuleKindOf(NY, trap)));
        Extended T = 0;
        for (int64_t k = 0; k < J; ++k) {
            TStringGrid* g = Grades[static_cast<size_t>(k)];
            // Must precede SumPlane, because FunctionLayer never touches z_ and the plane would
            // otherwise be evaluated at the previous layer's z.
            z_ = zOfLayer(k);
            const std::vector<int> Cx = CoefficientsX(g, NX), Cy = CoefficientsY(g, NY);
            FunctionLayer layer(g, parser, index, x_, y_, v[0], v[1]);
            const PlaneSum sum = SumPlane(NX, Cx.data(), NY, Cy.data(), layer);
            T = faultguard::Finite(T + rz.Coefficient(k + 1) * faultguard::Finite(sum.S * M));
            ApplyDefaultSizes(g);
        }
        // T already includes the x and y factors through M; the z step enters here.
        const Extended I = IntegralInZ(T, v[2].h, J, trap);
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(T)));
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
    });
}
