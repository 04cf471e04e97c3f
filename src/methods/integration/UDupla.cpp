/*
 * Integrates a table of f(x,y) values that the user types into a node grid. Entering the grid runs
 * dEnter, which lays out its frame from the two axes; CalculaClick lays the frame out again, reads
 * the body through ReadCells, and multiplies the weighted sum by the factor of the two axis rules.
 * Both check the grid size before building the frame.
 */
#include "methods/integration/UDupla.h"
#include "platform/ui/QtText.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QCursor>

namespace {

// Values read from the body cells and written back as weighted texts.
class ReadCells : public PlaneSource {
public:
    explicit ReadCells(TStringGrid* d) : d_(d) {}
    // Nodes count from 1 and the body starts after two fixed columns and rows, so node (1, 1) is
    // cell (2, 2).
    Extended Value(int64_t i, int64_t j) override
    {
        return ReadWeightedValue(std::string(d_->CellView(static_cast<int>(i + 1), static_cast<int>(j + 1))));
    }
    void Write(int64_t i, int64_t j, int weight, Extended v) override
    {
        // The weight becomes part of the cell's text, which is why Value reads through
        // ReadWeightedValue and not as a plain number.
        d_->SetCells(static_cast<int>(i + 1), static_cast<int>(j + 1), WeightedText(weight, FormataNumero(v)));
    }

private:
    TStringGrid* d_;
};

}  // namespace

TfrmDupla::TfrmDupla(QWidget* parent) : NodeGridWindow(true, 2, parent)
{
    setObjectName(QStringLiteral("frmDupla"));
    setWindowTitle(U("Integração Numérica dada a Tabela - Integral Dupla de f(x,y) dx dy"));
    d = MakeResultGrid(MainTab, "d", QRect(8, 84, 664, 200));
    PrepareNodeGrid(d, true);
    ConnectNodeGrid(d);
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };
    LayOut(d, 84, 2, U("z="), U("f(x,y) dy dx"));
    d->setEnabled(true);
    InitialNodeFrame(d);
    InitialLabels();
    Calcula->setEnabled(true);
}

void TfrmDupla::dEnter()
{
    RunAction(Calcula, [this] {
        if (!CompleteAxes(2, false)) return;
        const FourValues x = AxisAt(0).Read(), y = AxisAt(1).Read();
        const int64_t Nx = RoundToInt64(x.n), Ny = RoundToInt64(y.n);
        // The 2 added to each count is for the heading cells. Focus goes to the x node count
        // before the exception ends the action.
        if (!GridFits(Nx + 2, Ny + 2)) {
            nx->setFocus();
            throw Exception(kTableCapMessage);
        }
        d->SetFixedRows(2);
        d->SetFixedCols(2);
        d->SetCurrent(2, 2);
        BuildNodeFrame(d, x, y, CBTrapezios->Checked(), metodo, metodo1, true);
        d->setEnabled(true);
    });
}

void TfrmDupla::CalculaClick()
{
    RunCalculation([this] {
        InitialLabels();
        CBTrapezios->setEnabled(false);
        // Registered ahead of the early return, so the trapezoid box is enabled again even when
        // the axes are incomplete.
        AtRunEnd([this] {
            CBTrapezios->setEnabled(true);
            ApplyDefaultSizes(d);
        });
        if (!CompleteAxes(2, true)) return;
        const FourValues x = AxisAt(0).Read(), y = AxisAt(1).Read();
        const int64_t Nx = RoundToInt64(x.n), Ny = RoundToInt64(y.n);
        RefuseGrid(Nx, Ny);
        BuildNodeFrame(d, x, y, CBTrapezios->Checked(), metodo, metodo1, true);
        d->SetCurrent(2, 2);
        const std::vector<int> Cx = CoefficientsX(d, Nx), Cy = CoefficientsY(d, Ny);
        ReadCells cells(d);
        const PlaneSum sum = SumPlane(Nx, Cx.data(), Ny, Cy.data(), cells);
        // This is the bare weighted sum; the step sizes enter only with M below.
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(sum.S)));
        const bool trap = CBTrapezios->Checked();
        // Each axis picks its rule from its own node count, so x and y may use different rules
        // unless the trapezoid box is checked.
        const Extended M = faultguard::Finite(PlaneMultiplier(x.h, AxisRuleKindOf(Nx, trap), y.h,
                                                                 AxisRuleKindOf(Ny, trap)));
        const Extended I = faultguard::Finite(sum.S * M);
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        d->setEnabled(true);
    });
}
