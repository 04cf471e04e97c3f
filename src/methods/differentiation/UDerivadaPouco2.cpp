/*
 * Lists the derivative formula table in a grid, one row per formula with its text, value and
 * coefficients, and evaluates the formulas at a chosen table point. The coefficients stand in
 * columns by their offset from that point, so the grid's width follows from MaxTermos(). A
 * calculation updates the formulas held in table_ and then rebuilds the grid from them, keeping
 * the applicable ones. The table must therefore be loaded before the first List.
 */
#include "methods/differentiation/UDerivadaPouco2.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/differentiation/FewPointFormulas.h"
#include "methods/differentiation/FormulaTableTexts.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

namespace {

constexpr int kValueColumn = 5;
constexpr int kFormula = 6;
// The coefficient columns start right after the nine fixed headings, numbered 0 to 8.
constexpr int kFirstConstantColumn = 9;

}  // namespace

TfrmDerivadaPouco2::TfrmDerivadaPouco2(QWidget* parent) : EqualTableWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("frmDerivadaPouco2"));
    setWindowTitle(U("Derivação Numérica usando Diferenças Finitas - Poucos Pontos"));
    SetControlHint(this, U("A derivação por diferenças finitas, em geral, deve ser feita com poucos pontos."));
    SetControlShowHint(this, true);
    SetHelpContext(140);
    SetClientSize(671, 413);
    PageControl1->setTabBarAutoHide(true);
    QWidget* p = MainTab;

    MakeTableInput(p, QRect(4, 2, 659, 132), 64);
    MakePointList(p, U("Valor de x onde se vai derivar:"), QRect(6, 144, 176, 18), QRect(184, 140, 150, 22));
    Calcula->setGeometry(342, 138, 104, 26);
    Novo->setGeometry(450, 138, 104, 26);
    Sair->setGeometry(558, 138, 104, 26);
    d = MakeResultGrid(p, "d", QRect(4, 170, 659, 236));
    d->SetDefaultColWidth(44);
    d->SetDefaultRowHeight(18);
    d->SetFontName(QStringLiteral("Arial"));
    d->SetFontHeight(9);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goRowMoving | goColMoving
                  | goTabs | goThumbTracking);
    // The formula texts keep the grid's left-aligned drawing.
    d->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(g, c, r, rc, st, pt, QColor(), c != kFormula);
    };

    // Creation.
    CarregaTabelaFormulas();
    // The table is loaded by now; List needs its formulas, and SetHeadings needs its MaxTermos()
    // to size the grid.
    OpeningTableState();
    List(false);
}

void TfrmDerivadaPouco2::SetHeadings()
{
    d->SetRowCount(2);
    // Going back to nine columns drops the offset columns of an earlier call; without this the
    // loop below would append a second set on each new listing.
    d->SetColCount(9);
    d->SetFixedRows(1);
    d->SetFixedCols(1);
    const char* heading[] = {"Seq.:", "Derivada:", "N.o Termos:", "Mínimo Índice:", "Máximo Índice:",
                         "Valor:", "Fórmulas:", "Numerador:", "Denominador:"};
    for (int c = 0; c < 9; ++c) d->SetCells(c, 0, heading[c]);
    d->SetCol(kFormula);
    // Adds 2 * MaxTermos() - 1 columns, one per possible offset. With MaxTermos() = 3 the offsets
    // -2 to 2 take columns 9 to 13, and offset 0 is column 11.
    for (int j = -(MaxTermos() - 1); j <= MaxTermos() - 1; ++j) {
        d->SetColCount(d->ColCount() + 1);
        d->SetCells(d->ColCount() - 1, 0, OffsetTitle(j));
    }
}

void TfrmDerivadaPouco2::List(bool results)
{
    SetHeadings();
    int rows = 0;
    // A first pass counts the rows so that the grid is sized once. Its test must stay the exact
    // opposite of the skip test in the second pass, or rows would be left over or written past the
    // end.
    for (int32_t i = 0; i < NFormulas(); ++i) {
        const UDerivadaPouco2::TFormulas& f = table_.Formulas[static_cast<size_t>(i)];
        if (f.OrdemDerivada != 0 && (!results || f.FormulaAplicavel)) ++rows;
    }
    d->SetRowCount(rows + 1);
    const int columns = d->ColCount();
    const NumberFormat format = NumberFormat::Current();
    int r = 1;
    for (int32_t i = 0; i < NFormulas(); ++i) {
        const UDerivadaPouco2::TFormulas& f = table_.Formulas[static_cast<size_t>(i)];
        if (f.OrdemDerivada == 0 || (results && !f.FormulaAplicavel)) continue;
        d->SetCells(0, r, " " + std::to_string(r) + " )");
        d->SetCells(1, r, std::to_string(f.OrdemDerivada));
        d->SetCells(2, r, std::to_string(f.NumeroTermos));
        d->SetCells(3, r, std::to_string(f.IndiceMinimo));
        d->SetCells(4, r, std::to_string(f.IndiceMaximo));
        d->SetCells(kValueColumn, r, results ? FormataNumero(f.ValorFormula) : std::string());
        d->SetCells(kFormula, r, FormulaTableText(f, format));
        d->SetCells(7, r, std::to_string(f.NumeradorFormula));
        d->SetCells(8, r, FormataNumero(f.DenominadorFormula));
        // Zero coefficients are skipped below, so a cell not blanked here could keep the text of a
        // formula listed earlier in this row.
        for (int c = kFirstConstantColumn; c < columns; ++c) d->SetCells(c, r, "");
        for (int32_t t = 0; t < f.TermosFormula.Length(); ++t) {
            const UDerivadaPouco2::TTermoFormula& term = f.TermosFormula[t];
            if (term.ConstanteTermo == 0) continue;
            // The middle column stands for offset 0: with MaxTermos() = 16 it is 9 + 15 = 24, and
            // a term at offset -1 goes to column 23. An offset beyond MaxTermos() - 1 on either
            // side would miss the coefficient columns.
            d->SetCells(kFirstConstantColumn + MaxTermos() - 1 + term.DeslocamentoTermo, r,
                        FormataNumero(term.ConstanteTermo));
        }
        ++r;
    }
}

// The old values go while the texts and coefficients stay, because those do not depend on the
// table's data.
void TfrmDerivadaPouco2::AfterTableGrid(int64_t)
{
    for (int r = 1; r < d->RowCount(); ++r) d->SetCells(kValueColumn, r, "");
}

void TfrmDerivadaPouco2::CalculaClick()
{
    RunCalculation([this] {
        // Set up ahead of StartFormulaRun so that the early return below is covered too.
        AtRunEnd([this] { EndFormulaRun(y, d, kValueColumn); });
        int64_t N = 0, I = 0;
        tvet yv;
        if (!StartFormulaRun(d, N, yv, I)) return;
        const Extended step = h->Value();
        for (int32_t i = 0; i < NFormulas(); ++i) {
            UDerivadaPouco2::TFormulas& f = table_.Formulas[static_cast<size_t>(i)];
            // Order 0 marks an entry without a formula; List leaves out the same entries.
            if (f.OrdemDerivada != 0) EvaluateFormulaAt(f, MaxTermos(), I, N, yv, step);
        }
        List(true);
        u->setFocus();
    });
}
