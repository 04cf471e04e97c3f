// The branch-and-bound window from the menu: the default problem, a problem
// typed into the grids, the type row with its keys, its check, its chooser
// and the lower bounds of integer variables, the grids when n changes, the
// runs without a report (no solution, the subproblem limit), a stopped run
// and a workspace round trip.
#include "ProgWindowFixture.h"
#include "methods/programming/UProgMIPBB.h"
#include "numeric/NumberFormat.h"

namespace {

using namespace progtest;
QString N(Extended x) { return QString::fromStdString(FormataNumero(x)); }

class ProgMIPBBTest : public ProgWindowTest<TfrmProgMIPBB> {
protected:
    ProgMIPBBTest() : ProgWindowTest("ProgramaoLinearInteiraAlgoritmodeBranchandbound1") {}
    // One variable per column of `fo`: coefficient, type, lower and upper bound.
    void Type(int sense, const std::vector<std::vector<const char*>>& fo,
              const std::vector<std::vector<const char*>>& a, const std::vector<QString>& s,
              const std::vector<const char*>& b)
    {
        Sizes(static_cast<int>(fo.size()), static_cast<int>(b.size()));
        w->RG1->SetItemIndex(sense);
        for (size_t j = 0; j < fo.size(); ++j)
            for (int r = 0; r < 4; ++r) w->FO->SetCells(int(j) + 1, r + 1, fo[j][static_cast<size_t>(r)]);
        for (size_t i = 0; i < b.size(); ++i) {
            for (size_t j = 0; j < a[i].size(); ++j) w->A->SetCells(int(j) + 1, int(i) + 1, a[i][j]);
            w->S->SetCells(1, int(i) + 1, s[i]);
            w->B->SetCells(1, int(i) + 1, b[i]);
        }
    }
    int Line(const QString& line) const { return static_cast<int>(w->Memo1->Lines().indexOf(line)); }
    // A key typed into a type cell; it never reaches the cell itself.
    void Key(int col, int row, QChar key)
    {
        w->FO->SetCurrent(col, row);
        EXPECT_FALSE(w->FO->FilterKeyPress(key));
    }
};

TEST_F(ProgMIPBBTest, DefaultProblemEndsAtTheIntegerOptimum)
{
    EXPECT_TRUE(w->windowTitle().endsWith(U("Programação Linear Inteira - Algoritmo de Branch-and-bound")));
    EXPECT_EQ(w->objectName(), U("frmProgMIPBB"));
    EXPECT_EQ(w->RG1->ItemIndex(), 1);
    EXPECT_EQ(w->FO->RowCount(), 5);
    EXPECT_EQ(w->FO->ColCount(), 6);
    const QStringList rows = {U("Variáveis:"), U("Coeficientes:"), U("Tipo:"), U("Limite Inferior(>=):"),
                              U("Limite Superior(<=):")};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(w->FO->Cells(0, r), rows[r]);
    const QStringList types = {"Inteira", "Inteira", "Inteira", "Real", "Real"};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(w->FO->Cells(j, 0), QStringLiteral("X%1").arg(j));
        EXPECT_EQ(w->FO->Cells(j, 2), types[j - 1]);
        EXPECT_EQ(w->FO->Cells(j, 3), "0");
        EXPECT_EQ(w->FO->Cells(j, 4), "10000000");
    }
    // Columns as wide as the type chooser, widened where a text needs it.
    // (The window is scaled to the main window; the widths with it.)
    EXPECT_NEAR(w->FO->DefaultColWidth() * 44.0 / w->A->DefaultColWidth(), 50, 1);
    EXPECT_EQ(w->A->Cells(1, 0), U(" X1"));
    EXPECT_EQ(w->S->Cells(1, 3), kGe);
    EXPECT_EQ(w->A->objectName(), U("ASG"));
    EXPECT_EQ(w->X->objectName(), U("XSG"));
    EXPECT_FALSE(w->ComboBox2->isVisible());

    w->FO->SetColWidths(2, 300);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet2);
    EXPECT_LT(w->FO->ColWidths(2), 300);
    const QStringList v = Values();
    ASSERT_EQ(v.size(), 6);
    EXPECT_TRUE(v.mid(0, 5) == (QStringList{N(1), N(0), N(1), N(0), N(2)}) ||
                v.mid(0, 5) == (QStringList{N(2), N(2), N(0), N(0), N(0)}))
        << v.join(' ').toStdString();
    EXPECT_EQ(v[5], N(12));
    EXPECT_EQ(w->X->Cells(0, 1), U(" X1"));
    EXPECT_EQ(w->X->Cells(0, 6), U("Valor Objetivo:"));
    EXPECT_GT(Line(U(" Fase = 1")), 0);
    const int integer = Line(U(" ** Ótima Solução Inteira **"));
    ASSERT_GT(integer, 0);
    EXPECT_GT(Line(U(" O valor da função objetiva = ") + N(12)), integer);
}

// Maximise X1 with 2 X1 <= 3: subproblem 2 (X1 <= 1) first, subproblem 1
// (X1 >= 2) without solution.
TEST_F(ProgMIPBBTest, ATypedProblemBranchesDepthFirst)
{
    Type(0, {{"1", "Inteira", "0", "10"}}, {{"2"}}, {kLe}, {"3"});
    w->CBDetalha->SetChecked(false);
    EXPECT_EQ(Calculate(), "");
    EXPECT_EQ(Values(), (QStringList{N(1), N(1)}));
    const int two = Line(U(" Problema Selecionado --- 2"));
    const int one = Line(U(" Problema Selecionado --- 1"));
    ASSERT_GT(two, 0);
    EXPECT_GT(one, two);
    EXPECT_GT(Line(U("  O problema não tem solução.")), one);
    EXPECT_GT(Line(U("  Problema 1 Aprofundado.")), one);
    EXPECT_LT(Line(U(" *** Iteração Maior ***")), 0);
}

TEST_F(ProgMIPBBTest, TheTypeRowTakesNoTyping)
{
    Key(2, 2, QLatin1Char('r'));
    EXPECT_EQ(w->FO->Cells(2, 2), "Real");
    Key(4, 2, QLatin1Char('I'));
    EXPECT_EQ(w->FO->Cells(4, 2), "Inteira");
    QChar x('x');
    w->FO->SetCurrent(4, 2);
    EXPECT_FALSE(w->FO->FilterKeyPress(x));  // dropped
    EXPECT_EQ(w->FO->Cells(4, 2), "Inteira");
    // Rows of numbers take the real-number keys.
    QChar comma(',');
    w->FO->SetCurrent(1, 1);
    EXPECT_TRUE(w->FO->FilterKeyPress(comma));

    w->FO->EditorTextEdited(3, 2, "Inteiro");
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_EQ(dialogs->Messages().back(), U("Tipo da variável esta inválida. Digite novamente. Deve ser Inteira ou Real."));
    EXPECT_EQ(w->FO->Cells(3, 2), "Inteira");
    EXPECT_EQ(w->FO->Col(), 3);
    EXPECT_EQ(w->FO->Row(), 2);

    // The lower bound of an integer variable ends as 0; of a real one it
    // stays, also when the variable becomes integer afterwards.
    const auto messages = dialogs->Messages().size();
    w->FO->EditorTextEdited(1, 3, "5");
    EXPECT_EQ(w->FO->Cells(1, 3), "0");
    w->FO->SetCells(5, 3, "5");
    w->FO->EditorTextEdited(5, 3, "5");
    EXPECT_EQ(w->FO->Cells(5, 3), "5");
    Key(5, 2, QLatin1Char('i'));
    EXPECT_EQ(w->FO->Cells(5, 3), "5");
    EXPECT_EQ(dialogs->Messages().size(), messages);

    // The chooser over a type cell: a stray text becomes "Inteira", a choice
    // is written back without a message.
    w->FO->SetCells(2, 2, "?");
    w->FOSelectCell(2, 2);
    EXPECT_EQ(w->FO->Cells(2, 2), "Inteira");
    EXPECT_TRUE(w->ComboBox2->isVisible());
    EXPECT_TRUE(w->ComboBox2->geometry().contains(
        w->FO->mapTo(w->ComboBox2->parentWidget(), w->FO->CellRect(2, 2).center())));
    EXPECT_EQ(w->ComboBox2->ItemIndex(), 0);
    w->FO->SetCurrent(2, 2);
    w->ComboBox2->SetItemIndex(1);
    EXPECT_EQ(w->FO->Cells(2, 2), "Real");
    EXPECT_FALSE(w->ComboBox2->isVisible());
    EXPECT_EQ(dialogs->Messages().size(), messages);
    w->FOSelectCell(2, 3);
    EXPECT_FALSE(w->ComboBox2->isVisible());

    // n from 5 to 7: the new columns get their headers and types, the old
    // ones keep theirs, the new bounds are empty.
    Sizes(7, 3);
    EXPECT_EQ(w->FO->Cells(6, 0), "X6");
    EXPECT_EQ(w->FO->Cells(7, 0), "X7");
    EXPECT_EQ(w->FO->Cells(6, 2), "Real");
    EXPECT_EQ(w->FO->Cells(7, 2), "Inteira");
    EXPECT_EQ(w->FO->Cells(2, 2), "Real");
    EXPECT_EQ(w->FO->Cells(4, 2), "Inteira");
    EXPECT_EQ(w->FO->Cells(6, 3), "");
    EXPECT_EQ(w->FO->Cells(7, 4), "");
    EXPECT_EQ(w->X->RowCount(), 9);
}

TEST_F(ProgMIPBBTest, RunsWithoutAReportSayWhy)
{
    Type(0, {{"1", "Inteira", "0", "1"}}, {{"1"}}, {kGe}, {"2"});
    EXPECT_EQ(Calculate(), "");
    EXPECT_EQ(w->LStatus->Caption(), U("O problema original não tem solução."));
    EXPECT_GT(Line(U(" O problema original não tem solução.")), 0);
    EXPECT_EQ(Values(), (QStringList{""}));

    // x1 - x2 = 1/2 in whole numbers: the search goes deeper than 5
    // pending subproblems per integer variable allow.
    Type(0, {{"1", "Inteira", "0", "100"}, {"0", "Inteira", "0", "100"}}, {{"2", "-2"}}, {kEq}, {"1"});
    w->PageControl1->SetActivePage(w->TabSheet1);
    EXPECT_EQ(Calculate(), "Aumente o Número Máximo de Sub-problemas(MX).");
    EXPECT_EQ(w->LStatus->Caption(), U("Aumente o Número Máximo de Sub-problemas(MX)."));
    EXPECT_EQ(w->PageControl1->ActivePage(), w->TabSheet1);
    const QStringList lines = w->Memo1->Lines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[lines.size() - 4], U(" Erro---"));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_TRUE(w->FO->HasOption(goEditing));
}

TEST_F(ProgMIPBBTest, SairStopsARunThenCloses)
{
    PressSairAtStep(2);
    EXPECT_EQ(Calculate(), "");
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_EQ(Values(), (QStringList{""}));
    SairCloses();
}

TEST_F(ProgMIPBBTest, AWorkspaceKeepsTypesAndBounds)
{
    Sizes(6, 2);
    w->FO->SetCells(2, 2, "Real");
    w->FO->SetCells(6, 1, "4");
    w->FO->SetCells(6, 3, "-2");
    w->FO->SetCells(6, 4, "7");
    w->S->SetCells(1, 2, kEq);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SEn->Value(), 6);
    EXPECT_EQ(r->FO->RowCount(), 5);
    EXPECT_EQ(r->FO->Cells(2, 2), "Real");
    EXPECT_EQ(r->FO->Cells(1, 2), "Inteira");
    EXPECT_EQ(r->FO->Cells(6, 2), "Real");
    EXPECT_EQ(r->FO->Cells(6, 1), "4");
    EXPECT_EQ(r->FO->Cells(6, 3), "-2");
    EXPECT_EQ(r->FO->Cells(6, 4), "7");
    EXPECT_EQ(r->FO->Cells(6, 0).trimmed(), "X6");
    EXPECT_EQ(r->S->Cells(1, 2), kEq);
}

}  // namespace
