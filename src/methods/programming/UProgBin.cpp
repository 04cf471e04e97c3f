/*
 * Carries a 0-1 program from the grids to the additive algorithm and its answer back to X. The
 * constructor loads a worked example, and Method copies signs, coefficients, right sides and
 * objective into a BinaryProblem, passing the window itself along with it. A sign message or an
 * undetermined result ends the run before the result grid is laid out.
 */
#include "methods/programming/UProgBin.h"
#include "platform/ui/QtText.h"

#include "methods/programming/AdditiveAlgorithm.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

using namespace programming;

namespace {

ProgWindowDesign Design()
{
    ProgWindowDesign d = ProgDesign(3, 3, 1, false);
    d.Entry.CoefficientGrid = "A";
    d.Entry.RightSideGrid = "B";
    d.Entry.WholeNumbers = true;
    d.ResultGrid = "X";
    return d;
}

}  // namespace

TfrmProgBin::TfrmProgBin(QWidget* parent) : ProgWindow(Design(), parent)
{
    setObjectName(QStringLiteral("frmProgBin"));
    setWindowTitle(U("Programação Binária (0-1) - por Algoritmo Aditivo"));
    FormCreate({"4", "10", "7"}, {{{"-2", "3", "1"}, SignLess(), "-1"},
                                  {{"2", "1", "-2"}, SignLess(), "0"},
                                  {{"0", "1", "-2"}, SignLess(), "1"}});
}

void TfrmProgBin::Method()
{
    BinaryProblem p;
    p.Sense = RG1->ItemIndex() == 0 ? 1 : -1;
    p.Detail = CBDetalha->Checked();
    p.Constraints = FieldM();
    p.Variables = FieldN();
    const int n = p.Variables, m = p.Constraints;

    // The signs of every row the sign grid has, counted against m.
    std::vector<std::string> signs;
    for (int i = 1; i < S->RowCount(); ++i) signs.push_back(S->CellUtf8(1, i));
    // An empty message lets the run go on. The wrong-type text stops it before a cell is read,
    // while another text is held back until A and B have been read, which leaves FO unread.
    const std::string message = ReadSigns(signs, m, p.IBT);
    auto fail = [&] {
        WritelnMemo(" ");
        MostraErro(message);
        SetFailure(message);
    };
    if (message == "Cuidado!! Tipos de restrição errado.") {
        fail();
        return;
    }
    p.A.reserve(static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
    // Stored row by row: with n = 3, constraint 2 and variable 1 land at index 3.
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) p.A.push_back(WholeCell(A, j, i));
    for (int i = 1; i <= m; ++i) p.B.push_back(WholeCell(B, 1, i));
    if (!message.empty()) {
        fail();
        return;
    }
    for (int j = 1; j <= n; ++j) p.FO.push_back(WholeCell(FO, j, 1));

    // The move gives p away, so only the copied n may be used after this call.
    const BinaryResult r = AdditiveAlgorithm(std::move(p), *this, Progress());
    if (r.Status == BinaryResult::Outcome::Undetermined) {
        const std::string undetermined = "O problema é indeterminado.";
        MostraErro(undetermined);
        SetFailure(undetermined);
        return;
    }
    LayOutResultGrid(n);
    for (const auto& [j, x] : r.Report) X->SetCells(1, j, QString::number(x));
    X->SetCells(1, n + 1, QString::number(r.Objective));
}
