#include "methods/programming/UProgQuad.h"
#include "framework/GridRefusal.h"
#include "platform/ui/QtText.h"

#include "methods/programming/WolfeQuadratic.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

using namespace programming;

namespace {

ProgWindowDesign Design()
{
    ProgWindowDesign d = ProgDesign(2, 2, 0, false);
    d.ResetRowHeights = true;
    return d;
}

}  // namespace

TfrmProgQuad::TfrmProgQuad(QWidget* parent) : ProgWindow(Design(), parent)
{
    setObjectName(QStringLiteral("frmProgQuad"));
    setWindowTitle(U("Programação Quadrática - Método Simplex de Wolfe"));
    // The number grids take real-number keys, but the calculation reads
    // whole numbers: an opening editor keeps only the signs and digits.
    for (TStringGrid* g : {FO, A, B})
        g->OnGetEditText = [](TStringGrid*, int, int, QString& v) { v = WholeNumberEditText(v); };
    FormCreate({"3", "4"}, {{{"1", "2"}, SignLess(), "7"}, {{"-1", "2"}, SignLess(), "4"}});
    // The products X1 * X1, X1 * X2 and X2 * X2.
    FO->SetCells(3, 1, "-1");
    FO->SetCells(4, 1, "2");
    FO->SetCells(5, 1, "-2");
}

QString TfrmProgQuad::ProductHeading(int i, int j) { return QStringLiteral(" X%1 * X%2").arg(i).arg(j); }

bool TfrmProgQuad::WindowSizesAllowed(int n, int)
{
    // FO holds two rows of n linear and n(n+1)/2 product columns.
    if (GridFits(ObjectiveColumns(n), 2)) return true;
    ShowGridRefusal(SEn, U(kCountsCapMessage));
    return false;
}

void TfrmProgQuad::RebuildWindow(int n, int m)
{
    // After the n linear columns, one column per product, widening FO as
    // the next product lies beyond its last column. The texts stay by
    // position, so a change of n moves them under other headings.
    int col = n;
    for (int i = 1; i <= n; ++i)
        for (int j = i; j <= n; ++j) {
            ++col;
            if (col >= FO->ColCount()) FO->SetColCount(col + 1);
            FO->SetCells(col, 0, ProductHeading(i, j));
        }
    FO->SetFixedRows(1);
    FO->SetFixedCols(1);
    ProgWindow::RebuildWindow(n, m);
}

void TfrmProgQuad::Method()
{
    QuadraticChoice c;
    c.Sinal = RG1->ItemIndex() == 0 ? 1 : -1;
    c.Detalhe = CBDetalha->Checked() ? 2 : 1;
    c.m = FieldM();
    c.n = FieldN();
    std::vector<std::string> signs;
    for (int i = 1; i < S->RowCount(); ++i) signs.push_back(S->CellUtf8(1, i));
    GridCells fo(FO), asg(A), bsg(B);
    WolfeQuadratic w(*this, NumberFormat::Current(), Progress());
    const QuadraticResult r = w.CalculaQuadratica(c, fo, asg, signs, bsg);
    const int n = c.n;
    LayOutResultGrid(n);
    for (int j = 1; j <= n + 1; ++j) X->SetCells(1, j, FormataNumero(0));
    for (const auto& [j, v] : r.Report) X->SetCells(1, j, FormataNumero(v));
    X->SetCells(1, n + 1, FormataNumero(r.Objective));
}
