/*
 * Adds the two error bounds and the iteration limit to the shared complex-root window and supplies
 * Laguerre's method as the step that `RunRoots` carries out. The base reads the coefficients and
 * handles locking and stopping; the code here reads its own three fields, calls the solver and
 * fills the status label and the root rows.
 */
#include "methods/roots/URaizPolLaguerre.h"
#include "methods/roots/PolynomialRootGrids.h"
#include "methods/roots/PolynomialRoots.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"

using namespace polyrootwindow;

TfrmRaizPolLaguerre::TfrmRaizPolLaguerre(QWidget* parent)
    : ComplexRootsWindow("frmRaizPolLaguerre",
                         "Cálculo das Raizes de um Polinômio - Método de Laguerre - "
                         "Coeficientes Complexos ( C = A + Bi)",
                         28, parent)
{
    // `ExtraTop()` is 48, so the fields start at 46 and their labels at 48. The 28 passed to the
    // base as extra height moves the coefficient grid down to make room for this row.
    const int top = ExtraTop() - 2;
    MakeLabel(GroupBox1, U("N.o Máximo de Iterações:"), QRect(240, 22, 160, 18), "Label3");
    IterMax = MakeIntegerField(GroupBox1, "IterMax", QRect(402, 20, 90, 21));
    MakeLabel(GroupBox1, U("Mínimo Erro Rel.:"), QRect(8, top + 2, 120, 18), "Label5");
    ErroMin = MakeRealField(GroupBox1, "ErroMin", QRect(130, top, 150, 21));
    ErroMin->SetDecimalPlaces(18);
    ErroMin->SetDisplayFormat(QStringLiteral("0.##################"));
    SetControlHint(ErroMin, U("Corresponde ao menor erro desejado."));
    SetControlShowHint(ErroMin, true);
    MakeLabel(GroupBox1, U("Máximo Erro Rel.:"), QRect(290, top + 2, 110, 18), "Label2");
    ErroMax = MakeRealField(GroupBox1, "ErroMax", QRect(402, top, 150, 21));
    ErroMax->SetDecimalPlaces(18);
    ErroMax->SetDisplayFormat(QStringLiteral("0.#################"));
    SetControlHint(ErroMax, U("Corresponde ao maior erro desejado."));
    SetControlShowHint(ErroMax, true);
    ErroMin->SetValue(1e-8L);
    ErroMax->SetValue(1e-6L);
    IterMax->SetValue(5000);
}

void TfrmRaizPolLaguerre::CalculaClick()
{
    RunRoots([this](const std::vector<TComplexo>& c, RunControl& run) {
        // A lower bound of 0 or below would never accept a root: the run
        // takes the smallest tolerance the arithmetic can tell, and the field
        // shows it.
        if (!(ErroMin->Value() > 0)) ErroMin->SetValue(polyroots::LaguerreMinimumError());
        polyroots::LaguerreResult r;
        polyroots::LaguerreRoots(c, RoundToInt64(IterMax->Value()), ErroMin->Value(), ErroMax->Value(), run, r);
        // Roots are listed only after convergence; otherwise the root grid stays as `RunRoots`
        // cleared it. The Newton window differs here and lists what it has in both cases.
        if (!r.Converged) {
            LStatus->SetCaption(U("Convergiu: Não."));
        } else {
            LStatus->SetCaption(U("Convergiu: Sim."));
            // Root k goes to row k + 1, because row 0 is the heading.
            for (size_t k = 0; k < r.Roots.size(); ++k) ShowRoot(static_cast<int>(k) + 1, r.Roots[k], c);
        }
    });
}
