/*
 * Holds the window shared by the complex-coefficient root methods, and the Newton window built on
 * it. `RunRoots` is the frame of a calculation: it tests the entries, locks the grid, reads the
 * coefficients and then calls the function given by the derived window. That function runs the
 * solver and hands each root back to `ShowRoot`, which writes it with its residual. Coefficients
 * stay in leading-first order from the grid to the solver.
 */
#include "methods/roots/URaizPolNewton.h"
#include "platform/ui/CellNumber.h"
#include "methods/roots/PolynomialRootGrids.h"
#include "methods/roots/PolynomialRoots.h"
#include "numeric/NumberFormat.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace polyrootwindow;

ComplexRootsWindow::ComplexRootsWindow(const char* name, const char* caption, int extraHeight, QWidget* parent)
    : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(U(caption));
    SetHelpContext(200);
    SetClientSize(680, 420 + extraHeight);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 656, 150 + extraHeight), "GroupBox1");
    MakeLabel(GroupBox1, U("Grau do Polinômio (n):"), QRect(8, 22, 130, 18), "Label4");
    n = MakeIntegerField(GroupBox1, "n", QRect(140, 20, 70, 21));
    // The coefficient grid starts below the derived window's fields: at 48 with no extra height,
    // at 76 with 28. The controls under the group move down by the same amount through `low`.
    const int top = ExtraTop() + extraHeight;
    MakeLabel(GroupBox1, U("Coeficientes do Polinômio:"), QRect(8, top, 200, 18), "Label1");
    y = MakeInputGrid(GroupBox1, "y", QRect(8, top + 18, 640, 78));
    SetUpRootGrid(y, 100);
    y->OnEnter = [this](TStringGrid*) { Guarded([&] { yEnter(); }); };

    const int low = 160 + extraHeight;
    d = MakeResultGrid(p, "d", QRect(8, low, 656, 186));
    SetUpRootGrid(d, 150);
    d->SetColCount(4);
    LStatus = MakeLabel(p, U("Converge:"), QRect(8, low + 200, 220, 18), "LStatus");
    Calcula->setGeometry(328, low + 194, 104, 28);
    Novo->setGeometry(440, low + 194, 104, 28);
    Sair->setGeometry(552, low + 194, 104, 28);

    // The window's state at creation: the default polynomial
    // (2,5 + i) x^3 + (7,5 - 12i) x^2 + (-3,75 + 0,4i) x + 4,25 - i.
    n->SetValue(3);
    y->SetRowCount(3);
    y->SetCells(0, 0, "Coef. do Termo:");
    y->SetCells(0, 1, "Parte Real (A):");
    y->SetCells(0, 2, "Parte Imag.(B):");
    SetCoefficientColumns(y, 3, 'C');
    // Leading coefficient first, real part then imaginary part, so entry c - 1 fills column c.
    const Extended standard[4][2] = {{2.5L, 1}, {7.5L, -12}, {-3.75L, 0.4L}, {4.25L, -1}};
    for (int c = 1; c <= 4; ++c) {
        y->SetCells(c, 1, FormataNumero(standard[c - 1][0]));
        y->SetCells(c, 2, FormataNumero(standard[c - 1][1]));
    }
    SetRootRows(d, 4);
    y->setEnabled(true);
    d->setEnabled(true);
}

// Fits both grids to the degree typed and resets the status label, because a verdict on the
// earlier polynomial no longer applies.
void ComplexRootsWindow::yEnter()
{
    const long long g = Degree(n, true);
    RefuseOversizedGrids(g, 3);
    SetCoefficientColumns(y, static_cast<int>(g), 'C');
    SetRootRows(d, static_cast<int>(g) + 1);
    LStatus->SetCaption(U("Converge:"));
}

void ComplexRootsWindow::RunRoots(const std::function<void(const std::vector<TComplexo>&, RunControl&)>& method)
{
    RunCalculation([&] {
        // Set up before the grid is locked, so the early return below does not leave `y` without
        // its unlocking step.
        AtRunEnd([this] { y->SetOption(goEditing, true); });
        ClearRoots(d);
        Extended leader = 0;
        const bool convert = CellNumber(y, 1, 1, leader);
        y->SetOption(goEditing, false);
        const long long degree = RoundToInt64(n->Value());
        if (degree < 1 || !convert || leader == 0) return;
        RefuseOversizedGrids(degree, 3);
        std::vector<TComplexo> c(static_cast<size_t>(degree) + 1);
        // Column 1 goes to c[0], the leading term, and for degree 3 column 4 goes to c[3], the
        // constant; nothing is reversed as in the real-coefficient window. The two parts are read
        // independently, so a bad imaginary cell becomes 0 without losing the real part beside it.
        for (int col = 1; col <= degree + 1; ++col) {
            Extended v = 0;
            if (CellNumber(y, col, 1, v)) c[static_cast<size_t>(col - 1)].Re = v;
            else y->SetCells(col, 1, "0");
            if (CellNumber(y, col, 2, v)) c[static_cast<size_t>(col - 1)].Im = v;
            else y->SetCells(col, 2, "0");
        }
        ClearRoots(d);
        AtRunStop([this] { LStatus->SetCaption(U("Interrompido.")); });
        WindowRun run(*this, [this](long long) {
            if (OnPump) OnPump();
        });
        method(c, run);
    });
}

// The residual is taken in `c`, the polynomial as entered and not a deflated one, so it also shows
// error gathered during deflation.
void ComplexRootsWindow::ShowRoot(int k, TComplexo z, const std::vector<TComplexo>& c)
{
    WriteRoot(d, k, z, polyroots::ResidualText(polyroots::ResidualAt(c, z), [](Extended v) { return FormataNumero(v); }));
}

TfrmRaizPolNewton::TfrmRaizPolNewton(QWidget* parent)
    : ComplexRootsWindow("frmRaizPolNewton",
                         "Cálculo das Raizes de um Polinômio - Método de Newton - "
                         "Coeficientes Complexos ( C = A + Bi)",
                         0, parent)
{
}

void TfrmRaizPolNewton::CalculaClick()
{
    RunRoots([this](const std::vector<TComplexo>& c, RunControl& run) {
        polyroots::NewtonResult r;
        // Reads `r` by reference when called, so the same code lists a complete result or a
        // partial one.
        auto show = [&] {
            for (size_t k = 0; k < r.Roots.size(); ++k) ShowRoot(static_cast<int>(k) + 1, r.Roots[k], c);
        };
        try {
            polyroots::NewtonRoots(c, run, r);
        } catch (...) {
            // A stop or a fault in the solver still lists the roots already in `r`; the exception
            // then goes on to `RunRoots`'s caller, and the convergence label below is not written.
            show();
            throw;
        }
        // An `ErrorIndex` of 0 means every root converged. The rows are shown in either case, so
        // the label is what tells a full result from a doubtful one.
        LStatus->SetCaption(r.ErrorIndex == 0 ? U("Convergiu: Sim.") : U("Convergiu: Não."));
        show();
    });
}
