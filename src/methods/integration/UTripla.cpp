/*
 * Integrates w over x, y and z from numbers typed into the grids, one grid per z node. A
 * calculation accepts and completes the three axes, has the layers rebuilt, then sums each plane
 * through a ReadLayer and adds it to a running total with its z coefficient. The grids serve as
 * input and output at once, because a node's weighted text goes back into the cell its value was
 * read from.
 */
#include "methods/integration/UTripla.h"
#include "platform/ui/QtText.h"
#include "numeric/NumberFormat.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

class ReadLayer : public PlaneSource {
public:
    explicit ReadLayer(TStringGrid* g) : g_(g) {}
    Extended Value(int64_t i, int64_t j) override
    {
        // Node (i, j) sits one cell further along both directions, so node (1, 1) is cell (2, 2);
        // Write must keep the same shift.
        return ReadWeightedValue(std::string(g_->CellView(static_cast<int>(i + 1), static_cast<int>(j + 1))));
    }
    void Write(int64_t i, int64_t j, int weight, Extended v) override
    {
        g_->SetCells(static_cast<int>(i + 1), static_cast<int>(j + 1), WeightedText(weight, FormataNumero(v)));
    }

private:
    TStringGrid* g_;
};
}  // namespace

TfrmTripla::TfrmTripla(QWidget* parent) : TripleIntegralWindow(parent)
{
    setObjectName(QStringLiteral("frmTripla"));
    setWindowTitle(U("Integração Numérica dada a Tabela - Integral Tripla de f(x,y,z) dx dy dz"));
    LayOut(PageControl1, 110, 3, U("w="), U("f(x,y,z) dz dy dx"));
    FillExample();
}

void TfrmTripla::CalculaClick()
{
    RunCalculation([this] {
        InitialLabels();
        CBTrapezios->setEnabled(false);
        // Registered before AcceptAxes can return early, so a refusal also gives the check box
        // back.
        AtRunEnd([this] {
            CBTrapezios->setEnabled(true);
            for (TStringGrid* g : Grades)
                if (g) g->setEnabled(true);
        });
        FourValues v[3];
        if (!AcceptAxes(v, 3)) return;
        for (TStringGrid* g : Grades)
            if (g) g->setEnabled(false);
        CompleteAcceptedAxes(v, 3);
        const int64_t NX = RoundToInt64(v[0].n), NY = RoundToInt64(v[1].n), J = RoundToInt64(v[2].n);
        RefuseLayers(NX, NY, J);
        Rebuild(v[0], v[1], v[2], [&](int64_t k) { return v[2].xi + static_cast<Extended>(k) * v[2].h; }, false);
        const bool trap = CBTrapezios->Checked();
        const AxisRule rz = RegraDoEixo(J, v[2].h, trap);
        const Extended M = faultguard::Finite(
            PlaneMultiplier(v[0].h, AxisRuleKindOf(NX, trap), v[1].h, AxisRuleKindOf(NY, trap)));
        Extended T = 0;
        for (int64_t k = 0; k < J; ++k) {
            TStringGrid* g = Grades[static_cast<size_t>(k)];
            const std::vector<int> Cx = CoefficientsX(g, NX), Cy = CoefficientsY(g, NY);
            ReadLayer layer(g);
            const PlaneSum sum = SumPlane(NX, Cx.data(), NY, Cy.data(), layer);
            // M holds the x and y factors shared by every layer, so only the z coefficient,
            // counted from 1, changes with k.
            T = faultguard::Finite(T + rz.Coefficient(k + 1) * faultguard::Finite(sum.S * M));
            ApplyDefaultSizes(g);
        }
        const Extended I = IntegralInZ(T, v[2].h, J, trap);
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(T)));
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
    });
}
