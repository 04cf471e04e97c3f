/*
 * Collects a bounded integer program and a cut limit from the window, runs the Gomory
 * cutting-plane method on them and shows the integer point. The constructor adds the limit field
 * and fills an example with bounds 0 and 1000. Method reads the signs first, because they decide
 * whether the number grids are read at all. Only an integer optimum reaches X; other outcomes pass
 * their message to SetFailure.
 */
#include "methods/programming/UProgCut.h"
#include "platform/ui/QtText.h"

#include "methods/programming/GomoryCut.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>
#include <cmath>

using namespace programming;

namespace {

ProgWindowDesign Design()
{
    ProgWindowDesign d = ProgDesign(2, 2, 0, true);
    d.Entry.ObjectiveRows = {"Limite Inferior:", "Limite Superior:"};
    return d;
}

}  // namespace

TfrmProgCut::TfrmProgCut(QWidget* parent) : ProgWindow(Design(), parent)
{
    setObjectName(QStringLiteral("frmProgCut"));
    setWindowTitle(U("Programação Inteira - Algoritmo do Plano do Corte de Gomory"));
    QWidget* p = TabSheet1;
    // " Detalha Processamento" with the cut limit beside it, on the line
    // above the state and the buttons.
    const int y = EntryBottom() + 6;
    CBDetalha->setGeometry(6, y + 2, 180, 20);
    MakeLabel(p, U("Número Máximo de Cortes:"), QRect(200, y + 4, 160, 16), "Label9");
    SECut = MakeIntegerField(p, "SECut", QRect(362, y, 80, 24));
    SECut->SetValue(20);

    FormCreate({"4", "4"}, {{{"2", "1"}, SignLess(), "5"}, {{"1", "2"}, SignLess(), "5"}});
    for (int j = 1; j <= 2; ++j) {
        FO->SetCells(j, 2, "0");
        FO->SetCells(j, 3, "1000");
    }
}

void TfrmProgCut::Method()
{
    CutProblem p(NumberFormat::Current());
    p.Sinal = RG1->ItemIndex() == 0 ? 1 : -1;
    p.Detalhe = CBDetalha->Checked() ? 2 : 1;
    // Rounded and clamped before the cast, because converting a value outside the range of int is
    // undefined. With the default rounding mode a half goes to the even neighbour, so 2.5 gives 2
    // cuts.
    p.MX = static_cast<int>(std::clamp<Extended>(std::nearbyint(SECut->Value()), -2e9L, 2e9L));
    p.m = FieldM();
    p.n = FieldN();
    const int n = p.n, m = p.m;
    for (int i = 1; i < S->RowCount(); ++i) p.Signs.push_back(S->CellUtf8(1, i));
    // The cells are read (and those that hold no number shown as "0") only
    // when the signs fit m, as the method reads them.
    if (CutSignsFit(p.Signs, m)) {
        p.A.reserve(static_cast<std::size_t>(m) * static_cast<std::size_t>(n));
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j) p.A.push_back(RealCell(A, j, i));
        for (int i = 1; i <= m; ++i) p.B.push_back(RealCell(B, 1, i));
        for (int j = 1; j <= n; ++j) {
            p.C.push_back(RealCell(FO, j, 1));
            p.LimInf.push_back(RealCell(FO, j, 2));
            p.LimSup.push_back(RealCell(FO, j, 3));
        }
    }
    // Reached even when the signs do not fit m. A, B, C and both limits are then empty, so the
    // callee must not index them before it has checked the signs.
    const CutResult r = RunGomoryCut(p, *this, Progress());
    if (r.Outcome != CutResult::End::IntegerOptimum) {
        SetFailure(r.Message);
        return;
    }
    LayOutResultGrid(n);
    for (int j = 1; j <= n; ++j)
        X->SetCells(1, j, QString::fromStdString(FormataNumero(r.XInteiro[static_cast<std::size_t>(j)])));
    X->SetCells(1, n + 1, QString::fromStdString(FormataNumero(r.Objective)));
}
