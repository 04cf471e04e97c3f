// The quadratic-programming window from the menu: the default problem and
// its trace, problems typed into the grids, errors with every cell kept,
// the product columns when n changes, the whole-number editor text, the
// frame's row heights, a stopped run, the size refusal and a workspace
// round trip.
#include "ProgWindowFixture.h"
#include "methods/programming/UProgQuad.h"
#include "numeric/NumberFormat.h"

namespace {

using namespace progtest;
QString N(Extended x) { return QString::fromStdString(FormataNumero(x)); }

class ProgQuadTest : public ProgWindowTest<TfrmProgQuad> {
protected:
    ProgQuadTest() : ProgWindowTest("ProgramaoQuadrticaMtodoSimplexdeWolfe1") {}
    // fo: the linear coefficients, then the products in grid order.
    void Type(int sense, int n, const std::vector<const char*>& fo, const std::vector<std::vector<const char*>>& a,
              const std::vector<QString>& s, const std::vector<const char*>& b)
    {
        Sizes(n, static_cast<int>(b.size()));
        w->RG1->SetItemIndex(sense);
        for (size_t j = 0; j < fo.size(); ++j) w->FO->SetCells(int(j) + 1, 1, fo[j]);
        for (size_t i = 0; i < b.size(); ++i) {
            for (size_t j = 0; j < a[i].size(); ++j) w->A->SetCells(int(j) + 1, int(i) + 1, a[i][j]);
            w->S->SetCells(1, int(i) + 1, s[i]);
            w->B->SetCells(1, int(i) + 1, b[i]);
        }
    }
};

TEST_F(ProgQuadTest, DefaultProblemWithItsTrace)
{
    EXPECT_TRUE(w->windowTitle().endsWith(U("Programação Quadrática - Método Simplex de Wolfe")));
    EXPECT_EQ(w->objectName(), U("frmProgQuad"));
    EXPECT_EQ(w->RG1->ItemIndex(), 0);
    EXPECT_EQ(w->FO->ColCount(), 6);
    const QStringList heads = {U(" X1"), U(" X2"), U(" X1 * X1"), U(" X1 * X2"), U(" X2 * X2")};
    const QStringList values = {"3", "4", "-1", "2", "-2"};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(w->FO->Cells(j, 0), heads[j - 1]);
        EXPECT_EQ(w->FO->Cells(j, 1), values[j - 1]);
    }
    EXPECT_EQ(w->S->Cells(1, 2), kLe);
    EXPECT_EQ(w->B->Cells(1, 1), "7");
    EXPECT_EQ(w->X->objectName(), U("XSG"));
    EXPECT_EQ(w->A->objectName(), U("ASG"));

    w->FO->SetRowHeights(1, 40);
    w->A->SetRowHeights(1, 40);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_EQ(Values(), (QStringList{N(3), N(2), N(12)}));
    EXPECT_EQ(w->X->Cells(0, 3), U("Valor Objetivo:"));
    EXPECT_EQ(w->FO->RowHeights(1), w->FO->DefaultRowHeight()) << "row heights go back after a run";
    EXPECT_EQ(w->A->RowHeights(1), w->A->DefaultRowHeight());
    EXPECT_TRUE(MemoHas(" 2   2   " + N(-6) + "   15    " + N(1) + "   " + N(-12)));
    EXPECT_TRUE(MemoHas(" 7   6   " + N(0) + "   6    " + N(3) + "   " + N(0)));
    EXPECT_TRUE(MemoHas(U(" ***  Solução Ótima para a Programação Quadrática  ***")));
    EXPECT_TRUE(MemoHas(U(" O valor da função objetiva é ") + N(12)));

    // Without the detail: the banner and the report only.
    w->CBDetalha->SetChecked(false);
    w->BBCalcula->Click();
    const QStringList l = w->Memo1->Lines();
    EXPECT_EQ(l.size(), 11);
    EXPECT_EQ(l.at(4), U(" ***  Solução Ótima para a Programação Quadrática  ***"));
}

TEST_F(ProgQuadTest, ProblemsTypedIntoTheGrids)
{
    struct Case {
        const char* name;
        int sense, n;
        std::vector<const char*> fo;
        std::vector<std::vector<const char*>> a;
        std::vector<QString> s;
        std::vector<const char*> b;
        QStringList values;
    };
    const Case cases[] = {
        {"one row", 0, 2, {"4", "6", "-2", "-2", "-2"}, {{"1", "2"}}, {kLe}, {"2"},
         {N(1.0L / 3), N(5.0L / 6), N(25.0L / 6)}},
        {"the same minimised", 1, 2, {"-4", "-6", "2", "2", "2"}, {{"1", "2"}}, {kLe}, {"2"},
         {N(1.0L / 3), N(5.0L / 6), N(-25.0L / 6)}},
        {"no rows, X2 nonbasic", 0, 2, {"4", "0", "-1", "0", "-1"}, {}, {}, {}, {N(2), N(0), N(4)}},
        {"a >= row for the first <= row", 0, 2, {"3", "4", "-1", "2", "-2"}, {{"-1", "-2"}, {"-1", "2"}},
         {kGe, kLe}, {"-7", "4"}, {N(3), N(2), N(12)}},
        {"the stalled restricted entry", 0, 1, {"-3", "-1"}, {{"1"}}, {kGe}, {"1"}, {N(1), N(-4)}},
    };
    for (const Case& c : cases) {
        Type(c.sense, c.n, c.fo, c.a, c.s, c.b);
        EXPECT_EQ(Calculate(), "") << c.name;
        EXPECT_EQ(w->LStatus->Caption(), U("Terminado")) << c.name;
        EXPECT_EQ(Values(), c.values) << c.name;
    }
    // 1,5 and an empty cell read as 0 and show "0".
    Type(0, 2, {"4", "6", "-2", "-2", "-2"}, {{"1,5", ""}}, {kLe}, {"2"});
    Calculate();
    EXPECT_EQ(w->A->Cells(1, 1), "0");
    EXPECT_EQ(w->A->Cells(2, 1), "0");
}

TEST_F(ProgQuadTest, ErrorsAreRaisedAndKeepTheCells)
{
    struct Case {
        const char* name;
        int sense, n;
        std::vector<const char*> fo;
        std::vector<std::vector<const char*>> a;
        std::vector<QString> s;
        std::vector<const char*> b;
        const char* error;
    };
    const Case cases[] = {
        {"maximise X1", 0, 1, {"1", "0"}, {}, {}, {}, "ERRO:O problema é indeterminado."},
        {"infeasible", 0, 1, {"0", "-1"}, {{"1"}}, {kLe}, {"-1"}, "ERRO:O problema é indeterminado."},
        {"maximise X1 * X1", 0, 1, {"0", "1"}, {{"1"}}, {kLe}, {"1"},
         "ERRO:A função objetivo deve ser côncava para Maximizar e convexa para Minimizar."},
    };
    for (const Case& c : cases) {
        Type(c.sense, c.n, c.fo, c.a, c.s, c.b);
        EXPECT_EQ(Calculate(), c.error) << c.name;
        EXPECT_EQ(w->LStatus->Caption(), U(c.error)) << c.name;
        EXPECT_TRUE(MemoHas(U(" ") + U(c.error))) << c.name;
        EXPECT_EQ(w->X->Cells(1, 1), "") << c.name;
        EXPECT_TRUE(w->BBCalcula->isEnabled());
    }
    // A sign cell with none of the three signs: no cell is read or changed.
    Type(0, 2, {"4", "6", "1.5", "-2", "-2"}, {{"1", "2"}, {"1,5", "1"}}, {kLe, "x"}, {"2", "3"});
    EXPECT_EQ(Calculate(), "ERRO:Este problema tem dimensão invalida.");
    EXPECT_EQ(w->FO->Cells(3, 1), "1.5");
    EXPECT_EQ(w->A->Cells(1, 2), "1,5");
    EXPECT_EQ(w->S->Cells(1, 2), "x");
    // Signs beyond m fill the count while a row of m has none.
    w->S->SetCells(1, 2, kGe);
    w->SEm->SetValue(1);
    w->S->SetCells(1, 1, "x");
    w->S->SetCells(1, 2, kLe);
    EXPECT_EQ(Calculate(), "Erro na quantidade de <=, = e >=.");
    // A run from the button shows the error in the platform's dialog.
    w->SEm->SetValue(2);
    w->S->SetCells(1, 1, kLe);
    w->S->SetCells(1, 2, "x");
    w->BBCalcula->Click();
    ASSERT_FALSE(dialogs->Exceptions().empty());
    EXPECT_EQ(dialogs->Exceptions().back(), U("ERRO:Este problema tem dimensão invalida."));
}

TEST_F(ProgQuadTest, ProductColumnsFollowNAndTheEditorTakesWholeNumbers)
{
    // n 2 -> 3: the texts stay by position, under the new headings.
    Sizes(3, 2);
    EXPECT_EQ(w->FO->ColCount(), 10);
    EXPECT_EQ(w->FO->Cells(3, 0), U(" X3"));
    EXPECT_EQ(w->FO->Cells(4, 0), U(" X1 * X1"));
    EXPECT_EQ(w->FO->Cells(9, 0), U(" X3 * X3"));
    EXPECT_EQ(w->FO->Cells(3, 1), "-1");
    EXPECT_EQ(w->FO->Cells(4, 1), "2");
    Sizes(2, 2);
    EXPECT_EQ(w->FO->ColCount(), 6);
    EXPECT_EQ(w->FO->Cells(5, 0), U(" X2 * X2"));
    // 2,5 is taken by the key filter and the check, and the editor opens
    // again on 25.
    QChar comma(',');
    w->AKeyPress(comma);
    EXPECT_NE(comma, QChar());
    QChar x('x');
    w->AKeyPress(x);
    EXPECT_EQ(x, QChar());
    w->ASetEditText(w->FO, 1, 1, U("2") + comma + U("5"));
    EXPECT_TRUE(dialogs->Messages().empty());
    QString text = U("2") + comma + U("5");
    w->FO->OnGetEditText(w->FO, 1, 1, text);
    EXPECT_EQ(text, U("25"));
    // Sizes the objective grid could not hold are refused with a message.
    w->SEn->SetValue(5000);
    w->SEnExit();
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_TRUE(dialogs->Messages().back().startsWith(U("As grades passariam de 10.000.000 de células.")));
    EXPECT_EQ(w->FO->ColCount(), 6);
}

TEST_F(ProgQuadTest, SairStopsARunThenCloses)
{
    PressSairAtStep(2);
    EXPECT_EQ(Calculate(), "");
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_EQ(w->X->Cells(1, 3), "");
    SairCloses();
}

TEST_F(ProgQuadTest, AWorkspaceKeepsTheProductColumns)
{
    Sizes(3, 1);
    w->FO->SetCells(9, 1, "-7");
    w->S->SetCells(1, 1, kEq);
    w->RG1->SetItemIndex(1);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SEn->Value(), 3);
    EXPECT_EQ(r->FO->ColCount(), 10);
    // The workspace reads values trimmed, as its files always did.
    EXPECT_EQ(r->FO->Cells(9, 0).trimmed(), U("X3 * X3"));
    EXPECT_EQ(r->FO->Cells(9, 1), "-7");
    EXPECT_EQ(r->FO->Cells(4, 1), "2");
    EXPECT_EQ(r->S->Cells(1, 1), kEq);
    EXPECT_EQ(r->RG1->ItemIndex(), 1);
}

}  // namespace
