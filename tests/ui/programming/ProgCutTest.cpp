// The cutting-plane window from the menu: the default problem and typed ones
// solved through the grids, the bound rows of FO and the cut limit, the
// messages in the state label, a stopped run and a workspace round trip.
#include "ProgWindowFixture.h"
#include "methods/programming/UProgCut.h"

namespace {

using namespace progtest;

class ProgCutTest : public ProgWindowTest<TfrmProgCut> {
protected:
    ProgCutTest() : ProgWindowTest("ProgramaoInteiraAlgoritmodePlanodoCortedeGomory1") {}
    // Objective, bounds and rows (coefficients, sign, right side).
    void Type(std::vector<const char*> c, std::vector<const char*> lower, std::vector<const char*> upper,
              std::vector<std::pair<std::vector<const char*>, QString>> rows, std::vector<const char*> b)
    {
        Sizes(int(c.size()), int(rows.size()));
        for (int j = 1; j <= int(c.size()); ++j) {
            w->FO->SetCells(j, 1, c[size_t(j - 1)]);
            w->FO->SetCells(j, 2, lower[size_t(j - 1)]);
            w->FO->SetCells(j, 3, upper[size_t(j - 1)]);
        }
        for (int i = 1; i <= int(rows.size()); ++i) {
            for (int j = 1; j <= int(c.size()); ++j) w->A->SetCells(j, i, rows[size_t(i - 1)].first[size_t(j - 1)]);
            w->S->SetCells(1, i, rows[size_t(i - 1)].second);
            w->B->SetCells(1, i, b[size_t(i - 1)]);
        }
    }
};

TEST_F(ProgCutTest, DefaultProblemWithItsCut)
{
    EXPECT_TRUE(w->windowTitle().endsWith(U(")Programação Inteira - Algoritmo do Plano do Corte de Gomory")));
    EXPECT_EQ(w->FO->RowCount(), 4);
    EXPECT_EQ(w->FO->Cells(0, 1), U("Coeficientes:"));
    EXPECT_EQ(w->FO->Cells(0, 2), U("Limite Inferior:"));
    EXPECT_EQ(w->FO->Cells(0, 3), U("Limite Superior:"));
    EXPECT_EQ((QStringList{w->FO->Cells(1, 2), w->FO->Cells(2, 2), w->FO->Cells(1, 3), w->FO->Cells(2, 3)}),
              (QStringList{"0", "0", "1000", "1000"}));
    EXPECT_EQ(w->SECut->Value(), 20);
    EXPECT_EQ(w->RG1->ItemIndex(), 0);
    EXPECT_EQ(w->S->Cells(1, 1), kLe);
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet2);
    // One cut; the re-solve ends on the optimal edge X1 + X2 = 3.
    EXPECT_EQ(Values(), (QStringList{"1", "2", "12"}));
    EXPECT_EQ(w->X->Cells(0, 1), U(" X1"));
    EXPECT_EQ(w->X->Cells(0, 3), U("Valor Objetivo:"));
    EXPECT_TRUE(MemoHas(U(" 1.o Plano de Corte é adicionado.")));
    EXPECT_FALSE(MemoHas(U(" 2.o Plano de Corte é adicionado.")));
    EXPECT_TRUE(MemoHas(U(" *** Solução Inicial ***")));
    EXPECT_TRUE(MemoHas(U(" O valor da função objetiva = 12")));

    // Without the detailed trace only the reports, the cut and the solved lines.
    w->PageControl1->SetActivePage(w->TabSheet1);
    w->CBDetalha->SetChecked(false);
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"1", "2", "12"}));
    EXPECT_FALSE(MemoHas(U(" *** Solução Inicial ***")));
    EXPECT_EQ(w->Memo1->Lines().count(U(" O problema original de programação linear foi solucionado.")), 2);
}

TEST_F(ProgCutTest, TypedProblemsAndTheirMessages)
{
    Type({"4", "5"}, {"0", "0"}, {"1000", "1000"}, {{{"1", "4"}, kGe}, {{"3", "2"}, kGe}}, {"5", "7"});
    w->RG1->SetItemIndex(1);
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"2", "1", "13"}));
    EXPECT_TRUE(MemoHas(U(" 2.o Plano de Corte é adicionado.")));

    // The cut limit: MX 3 allows two cuts, the grid stays empty.
    Type({"5", "8"}, {"0", "0"}, {"1000", "1000"}, {{{"1", "1"}, kLe}, {{"5", "9"}, kLe}}, {"6", "45"});
    w->RG1->SetItemIndex(0);
    w->SECut->SetValue(3);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("MX é muito pequeno."));
    EXPECT_EQ(w->X->RowCount(), 2);
    EXPECT_EQ(w->X->Cells(1, 1), "");
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet2);
    EXPECT_EQ(w->Memo1->Lines().mid(w->Memo1->Lines().size() - 2),
              (QStringList{U(" MX é muito pequeno."), " "}));
    w->SECut->SetValue(20);
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"0", "5", "40"}));

    // A row that is not whole: 0,5 X1 <= 1,2 gives X1 = 2.
    Type({"1"}, {"0"}, {"1000"}, {{{"0,5"}, kLe}}, {"1,2"});
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"2", "2"}));

    // 2 X1 = 1 has no whole solution.
    Type({"1"}, {"0"}, {"1000"}, {{{"2"}, U("=")}}, {"1"});
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("O problema de programação inteira não tem solução (impraticável)."));

    // Upper bounds 1e25: unbounded.
    Type({"1", "1"}, {"0", "0"}, {"1E25", "1E25"}, {{{"1", "-1"}, kLe}}, {"5"});
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("O Problema é ilimitado."));
}

TEST_F(ProgCutTest, CellsAsTheMethodReadsThem)
{
    // An empty upper bound reads 0 and shows "0": X2 stays at 0.
    w->FO->SetCells(2, 3, "");
    w->BBCalcula->Click();
    EXPECT_EQ(w->FO->Cells(2, 3), "0");
    EXPECT_EQ(Values(), (QStringList{"2", "0", "8"}));

    // A sign that is none of the three: the message, and no cell is read.
    w->PageControl1->SetActivePage(w->TabSheet1);
    w->S->SetCells(1, 2, "x");
    w->A->SetCells(1, 1, "abc");
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Problema com dimensões erradas."));
    EXPECT_EQ(w->A->Cells(1, 1), "abc");
    EXPECT_EQ(w->X->RowCount(), 2);

    // A third variable's bound cells start empty; the earlier ones stay.
    Sizes(3, 2);
    EXPECT_EQ(w->FO->Cells(3, 2), "");
    EXPECT_EQ(w->FO->Cells(3, 3), "");
    EXPECT_EQ(w->FO->Cells(1, 3), "1000");
    EXPECT_EQ(w->FO->Cells(0, 3), U("Limite Superior:"));
}

TEST_F(ProgCutTest, AnOverflowEndsTheRunWithItsText)
{
    // No rows: X1 moves to its upper bound 1000 and the objective passes the
    // Extended range.
    Type({"1E4930"}, {"0"}, {"1000"}, {}, {});
    EXPECT_THROW(w->BBCalculaClick(), EOverflow);
    EXPECT_EQ(w->LStatus->Caption(), U("Erro de OverFlow, número muito grande."));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_EQ(w->X->RowCount(), 2);
}

TEST_F(ProgCutTest, SairStopsARunThenCloses)
{
    PressSairAtStep(2);
    w->BBCalcula->Click();
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_EQ(w->X->RowCount(), 2);
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    SairCloses();
}

TEST_F(ProgCutTest, AWorkspaceKeepsTheCutLimitAndTheBounds)
{
    w->SECut->SetValue(7);
    w->FO->SetCells(1, 2, "1");
    w->FO->SetCells(2, 3, "3");
    w->S->SetCells(1, 2, kGe);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SECut->Value(), 7);
    EXPECT_EQ(r->FO->Cells(1, 2), "1");
    EXPECT_EQ(r->FO->Cells(2, 3), "3");
    EXPECT_EQ(r->FO->Cells(1, 3), "1000");
    EXPECT_EQ(r->FO->RowCount(), 4);
    EXPECT_EQ(r->S->Cells(1, 2), kGe);
}

}  // namespace
