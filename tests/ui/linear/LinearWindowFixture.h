// The matrix windows opened through the main window's menu, with the dialog
// recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include <string>
#include <vector>

namespace lineartest {

// Menu items 7.1 to 7.9 by their object names.
inline const char* const kInversa = "MatrizesInversaMtododeJordan1";
inline const char* const kSistemas = "SistemasLinearesMtodosDiretos1";
inline const char* const kIterativo = "SistemasLinearesMtodosIterativos1";
inline const char* const kAutoValor = "AutoValoreseAutoVetoresdeumaMatriz1";
inline const char* const kAutoValorComplexo = "AutovaloreseAutovetoresdeumaMatrizComplexa1";
inline const char* const kCarMatriz = "PolinmioCaractersticodeumaMatriz1";
inline const char* const kCarMatrizCompl = "PolinmioCaractersticodeumaMatrizComplexa1";
inline const char* const kOperMatriz = "OperaescomMatrizes1";
inline const char* const kOperMatrizCompl = "OperaescomMatrizesComplexasaib1";

// Fills a block of a grid row after row, from (col, row).
inline void Fill(TStringGrid* g, int col, int row, int cols, const std::vector<const char*>& texts)
{
    for (size_t k = 0; k < texts.size(); ++k)
        g->SetCells(col + static_cast<int>(k) % cols, row + static_cast<int>(k) / cols, texts[k]);
}

} // namespace lineartest

class LinearWindowTest : public RecordedDialogsTest {};

namespace lineartest {
// The sixteen operations of the matrix-operations windows, in the order of
// their option boxes `Opt`.
enum Op { O11, O12, O13, O14, O15, O16, O17, O18, O21, O22, O23, O24, O25, O26, O27, O28 };
} // namespace lineartest

// The real or the complex matrix-operations window W, opened from `item`.
template <class W, const char* const& item>
class MatrixOpsTest : public LinearWindowTest {
protected:
    void SetUp() override
    {
        LinearWindowTest::SetUp();
        w = OpenWindow<W>(item);
        ASSERT_NE(w, nullptr);
    }
    // The dimension fields of A and B, then A and B entered.
    void SetSizes(int la, int ca, int lb, int cb)
    {
        w->La->SetValue(la);
        w->Ca->SetValue(ca);
        w->Lb->SetValue(lb);
        w->Cb->SetValue(cb);
        w->AEnter();
        w->BEnter();
    }
    void Choose(lineartest::Op op)
    {
        w->Opt[op]->SetChecked(true);
        w->Opt11Click(w->Opt[op]);
    }
    QPointer<W> w;
};
