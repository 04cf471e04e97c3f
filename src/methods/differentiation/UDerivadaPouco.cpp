/*
 * Shows a catalogue of few-point derivative formulas in a grid and evaluates it at a chosen point
 * of an equally spaced table. The constructor loads the formulas before the first List, which
 * shows them without values. A calculation passes the formulas by reference to EvaluateFormulaAt,
 * and List(true) then reads the applicability flag and value from the same objects, so the
 * evaluation has to come first.
 */
#include "methods/differentiation/UDerivadaPouco.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

constexpr int kValueColumn = 4;

}  // namespace

TfrmDerivadaPouco::TfrmDerivadaPouco(QWidget* parent) : EqualTableWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmDerivadaPouco"));
    setWindowTitle(U("Derivação Numérica usando Diferenças Finitas - Poucos Pontos"));
    SetControlHint(this, U("A derivação por diferenças finitas, em geral, deve ser feita com poucos pontos."));
    SetControlShowHint(this, true);
    SetHelpContext(140);
    SetClientSize(680, 470);
    PageControl1->setTabBarAutoHide(true);
    QWidget* p = MainTab;

    MakeTableInput(p, QRect(6, 4, 664, 134), 64);
    MakePointList(p, U("Valor de x onde se vai derivar:"), QRect(8, 150, 176, 18), QRect(186, 146, 150, 22));
    Calcula->setGeometry(346, 144, 104, 26);
    Novo->setGeometry(456, 144, 104, 26);
    Sair->setGeometry(566, 144, 104, 26);
    d = MakeResultGrid(p, "d", QRect(6, 178, 664, 262));
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goRowMoving | goColMoving);
    // Only the values are right-aligned; the formula texts read from the left.
    d->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(g, c, r, rc, st, pt, QColor(), c == kValueColumn);
    };

    // Creation.
    formulas_.CarregaFormulasPoucos();
    // List reads formulas_ and writes to d, so the load and the grid creation both come before
    // this point.
    OpeningTableState();
    List(false);
}

void TfrmDerivadaPouco::List(bool results)
{
    d->SetColCount(5);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetRowCount(2);
    const char* heading[] = {"Seq.:", "Tipo:", "Derivada:", "Erro:", "Valor:"};
    for (int c = 0; c < 5; ++c) d->SetCells(c, 0, heading[c]);
    int r = 1;
    for (int32_t pos = 0; pos < NFormulas(); ++pos) {
        // Listing position and storage slot are separate numbers; the index table maps the first
        // to the second, so the display order can change without moving a formula.
        const UDerivadaPouco::TFormulas& f = formulas_.Formulas[static_cast<size_t>(LeIndiceFormula(pos))];
        // Skipped formulas use up no number: if position 0 is not applicable and position 1 is,
        // position 1 is shown as " 1 )" in row 1.
        if (f.OrdemDerivada <= 0 || (results && f.FormulaAplicavel != 1)) continue;
        d->SetRowCount(r + 1);
        d->SetCells(0, r, " " + std::to_string(r) + " )");
        const std::string kind = UDerivadaPouco::KindName(f.TipoFormula);
        if (!kind.empty()) d->SetCells(1, r, kind);
        d->SetCells(2, r, f.TextoFormula);
        d->SetCells(3, r, UDerivadaPouco::ErrorTermText(f.OrdemErro));
        d->SetCells(kValueColumn, r, results ? FormataNumero(f.ValorFormula) : std::string());
        ++r;
    }
    // The row made ready for a next formula goes.
    if (r == 1) d->SetRowCount(1);
}

// Blanks the values but keeps the rows, so a list narrowed to the applicable formulas stays
// narrowed until List runs again.
void TfrmDerivadaPouco::AfterTableGrid(int64_t)
{
    for (int r = 1; r < d->RowCount(); ++r) d->SetCells(kValueColumn, r, "");
}

void TfrmDerivadaPouco::CalculaClick()
{
    RunCalculation([this] {
        // Registered before StartFormulaRun, so it is already in place when that call returns
        // false and the calculation leaves early.
        AtRunEnd([this] { EndFormulaRun(y, d, d->ColCount() - 1); });
        int64_t N = 0, I = 0;
        tvet yv;
        if (!StartFormulaRun(d, N, yv, I)) return;
        const Extended step = h->Value();
        // Goes by slot and not by listing order, since the order matters to the display alone.
        for (int32_t s = 0; s < NFormulas(); ++s) {
            UDerivadaPouco::TFormulas& f = formulas_.Formulas[static_cast<size_t>(s)];
            if (f.OrdemDerivada > 0) EvaluateFormulaAt(f, MaxTermos(), I, N, yv, step);
        }
        List(true);
        u->setFocus();
    });
}
