/*
 * Integrates a typed formula f(x,y) over a node grid and shows each node's value with its weight.
 * CalculaClick binds x_ and y_ to the parser, then SumPlane walks the nodes through FunctionNodes.
 * Column and Row store the coordinates in those two members, Value evaluates the formula on them,
 * and Write fills the cell. The coordinates must therefore be set before Value is called.
 */
#include "methods/integration/UDuplaFun.h"
#include "platform/ui/QtText.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

// Values of the formula at the nodes, written as weighted texts; the run
// pumps where the grid column or row is a multiple of 128.
class FunctionNodes : public PlaneSource {
public:
    // x and y are references to the very variables the parser reads, so the object must not
    // outlive the window or the parser. The axis values are copied.
    FunctionNodes(TfrmDuplaFun& w, RunControl& run, TStringGrid* d, TExpressionParser& p, int index, Extended& x,
                Extended& y, const FourValues& ex, const FourValues& ey)
        : w_(w), run_(run), d_(d), p_(p), index_(index), x_(x), y_(y), ex_(ex), ey_(ey),
          Nx_(RoundToInt64(ex.n)), Ny_(RoundToInt64(ey.n))
    {
    }
    void Column(int64_t i) override
    {
        const int c = static_cast<int>(i + 1);
        // Tests the grid column, not the node number: the first pump comes at i = 127, where c =
        // 128. Row does the same with j.
        if (c % 128 == 0) Pump(c, 0);
        // Node 1 lies at the start of the axis, so the coordinate is asked for with the zero-based
        // index i - 1.
        x_ = NodeCoordinate(ex_, Nx_, i - 1);
    }
    void Row(int64_t i, int64_t j) override
    {
        const int r = static_cast<int>(j + 1);
        if (r % 128 == 0) Pump(static_cast<int>(i + 1), r);
        y_ = NodeCoordinate(ey_, Ny_, j - 1);
    }
    // Ignores its indexes: the result depends only on what the latest Column and Row calls stored.
    Extended Value(int64_t, int64_t) override { return p_.EvaluateExpression(index_); }
    void Write(int64_t i, int64_t j, int weight, Extended v) override
    {
        d_->SetCells(static_cast<int>(i + 1), static_cast<int>(j + 1), WeightedText(weight, FormataNumero(v)));
    }

private:
    void Pump(int c, int r)
    {
        if (w_.OnCadence) w_.OnCadence(c, r);
        run_.Pump();
    }
    TfrmDuplaFun& w_;
    RunControl& run_;
    TStringGrid* d_;
    TExpressionParser& p_;
    int index_;
    Extended &x_, &y_;
    FourValues ex_, ey_;
    int64_t Nx_, Ny_;
};

}  // namespace

TfrmDuplaFun::TfrmDuplaFun(QWidget* parent) : NodeGridWindow(false, 2, parent)
{
    setObjectName(QStringLiteral("frmDuplaFun"));
    setWindowTitle(U("Integração Numérica dada a Função - Integral Dupla de f(x,y) dx dy"));
    MakeLabel(GroupBox1, U("z=f(x,y)="), QRect(8, 74, 62, 18), "Label9");
    // The same formula is set again below, once the field is enabled.
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(72, 72, 584, 21), U("X * X + 2 * Y"));
    d = MakeResultGrid(MainTab, "d", QRect(8, 110, 664, 200));
    PrepareNodeGrid(d, false);
    ConnectNodeGrid(d);
    LayOut(d, 110, 2, U("z="), U("f(x,y) dy dx"));
    funcao->setEnabled(true);
    funcao->SetText(U("X * X + 2 * Y"));
    InitialNodeFrame(d);
    InitialLabels();
    Calcula->setEnabled(true);
}

void TfrmDuplaFun::CalculaClick()
{
    RunCalculation([this] {
        InitialLabels();
        CBTrapezios->setEnabled(false);
        AtRunEnd([this] {
            CBTrapezios->setEnabled(true);
            ApplyDefaultSizes(d);
        });
        if (!CompleteAxes(2, true)) return;
        // A blank formula ends the run here, before the grid is resized or cleared.
        if (FormulaIsBlank(funcao)) return;
        const FourValues x = AxisAt(0).Read(), y = AxisAt(1).Read();
        const int64_t Nx = RoundToInt64(x.n), Ny = RoundToInt64(y.n);
        // Comes before the resize, where the counts are narrowed to int.
        RefuseGrid(Nx, Ny);
        d->SetRowCount(static_cast<int>(Ny + 2));
        d->SetColCount(static_cast<int>(Nx + 2));
        d->SetCurrent(2, 2);
        // Empties the body, so a run stopped halfway shows no values from an earlier one. With Nx
        // = 3 the columns cleared are 2 to 4.
        for (int c = 2; c < Nx + 2; ++c)
            for (int r = 2; r < Ny + 2; ++r) d->SetCells(c, r, "");
        BuildNodeFrame(d, x, y, CBTrapezios->Checked(), metodo, metodo1, true);
        TExpressionParser& parser = NewParser();
        // The parser gets the addresses of members, not values, so each later assignment to x_ or
        // y_ is what the next evaluation sees. Both names are defined before the formula that uses
        // them is added.
        parser.DefineVariable("x", &x_);
        parser.DefineVariable("y", &y_);
        const int index = parser.AddExpression(CleanFormula(funcao));
        const std::vector<int> Cx = CoefficientsX(d, Nx), Cy = CoefficientsY(d, Ny);
        FunctionNodes nodes(*this, RunContract(), d, parser, index, x_, y_, x, y);
        // The run is passed here as well as to the nodes, so the summation has its own access to
        // it besides the pumps in Column and Row.
        const PlaneSum sum = SumPlane(Nx, Cx.data(), Ny, Cy.data(), nodes, RunContract());
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(sum.S)));
        const bool trap = CBTrapezios->Checked();
        const Extended M = faultguard::Finite(PlaneMultiplier(x.h, AxisRuleKindOf(Nx, trap), y.h,
                                                                 AxisRuleKindOf(Ny, trap)));
        // S already holds the node weights; M brings in the step sizes and the rule factors of
        // both axes.
        const Extended I = faultguard::Finite(sum.S * M);
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        d->setEnabled(true);
    });
}
