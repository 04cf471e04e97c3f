// The least-squares derivative window (menu 4.7): a new window, a fit with
// its derivatives and formula, a degree that fails, cells that do not read,
// the calculate button with no fit to read, a run stopped with Sair, the
// chart page's sampling fields and a workspace round trip.
#include "IntegrationFixture.h"
#include "methods/differentiation/UAjustePoliDer.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"
#include <QTest>
#include <vector>

namespace {

class AjustePoliDerTest : public IntegrationTest<TfrmAjustePoliDer> {
protected:
    const char* Item() const override { return "DerivaoNumricaporRegressoPolinomial1"; }
    // The point count left and the table entered, then the points typed.
    void Pontos(const std::vector<const char*>& x, const std::vector<const char*>& y)
    {
        form->n->SetValue(static_cast<Extended>(x.size()));
        form->nExit();
        form->d->SetCells(1, 2, "");
        form->dEnter();
        for (std::size_t c = 0; c < x.size(); ++c) {
            form->d->SetCells(static_cast<int>(c) + 1, 1, x[c]);
            form->d->SetCells(static_cast<int>(c) + 1, 2, y[c]);
        }
    }
    void Regressao() { form->Regressao->Click(); }
    void Calcula() { form->calcula->Click(); }
    std::string Y(int c, int r) const { return CellString(form->y, c, r); }
    QStringList MemoLines() const { return form->ll->Lines(); }
    QStringList Memo() const { return form->Memo1->Lines(); }
};

TEST_F(AjustePoliDerTest, ANewWindow)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmAjustePoliDer"));
    EXPECT_EQ(form->n->Value(), 4);
    EXPECT_EQ(form->pi->Value(), 0);
    EXPECT_EQ(form->pf->Value(), 3);
    EXPECT_EQ(form->p->Value(), 2);
    EXPECT_EQ(form->p->MinValue(), 0);
    EXPECT_EQ(form->p->MaxValue(), 3);
    EXPECT_EQ(form->nDer->Value(), 3);
    ASSERT_EQ(form->d->ColCount(), 5);
    ASSERT_EQ(form->d->RowCount(), 3);
    EXPECT_EQ(CellString(form->d, 0, 1), " X  = ");
    EXPECT_EQ(CellString(form->d, 4, 0), "Ponto: 4 = ");
    EXPECT_EQ(CellString(form->d, 4, 1), "");
    ASSERT_EQ(form->y->ColCount(), 5);
    ASSERT_EQ(form->y->RowCount(), 8);
    EXPECT_EQ(Y(1, 0), "De Grau: 0");
    EXPECT_EQ(Y(4, 0), "De Grau: 3");
    EXPECT_EQ(Y(0, 3), "Coeficiente de Determinação(R2):");
    EXPECT_EQ(Y(0, 4), "Termo Independente   (b0) :");
    EXPECT_EQ(Y(0, 5), "Termo de X   (b1) :");
    EXPECT_EQ(Y(0, 7), "Termo de X^3 (b3) :");
    EXPECT_EQ(MemoLines(), (QStringList{U("Resultado da Derivação Numérica :"), QString(70, QLatin1Char('-'))}));
    for (QWidget* w : std::initializer_list<QWidget*>{form->p, form->nDer, form->u, form->calcula,
                                                      form->Grafico, form->BBTraca})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(form->Regressao->isEnabled());
}

TEST_F(AjustePoliDerTest, FitOfALineWithItsDerivativesAndFormula)
{
    Pontos({"0", "1", "2"}, {"1", "3", "5"});
    EXPECT_EQ(form->pf->Value(), 2);
    Regressao();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    EXPECT_EQ(Y(1, 4), "3");
    EXPECT_EQ(Y(2, 1), "0");
    EXPECT_EQ(Y(2, 3), "1");
    EXPECT_EQ(Y(2, 4), "1");
    EXPECT_EQ(Y(2, 5), "2");
    EXPECT_EQ(Y(2, 6), "");
    EXPECT_TRUE(form->calcula->isEnabled());
    EXPECT_FALSE(form->Grafico->isEnabled());
    form->p->SetValue(1);
    form->u->SetValue(0);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    const QStringList l = MemoLines();
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[2], U("1) Polinômio de Grau 1 com X = 0 :"));
    EXPECT_EQ(l[3], U("    Valor do Polinômio: 1"));
    EXPECT_EQ(l[4], U("    Derivada 1.a:   2"));
    EXPECT_EQ(l[5], U("    Derivada 2.a:   0"));
    EXPECT_EQ(l[6], U("    Derivada 3.a:   0"));
    EXPECT_EQ(Memo(), QStringList{U("A função polinômial é : 1  +2*X")});
    EXPECT_EQ(form->FuncaoPolinomial, " 1  +2*X");
    EXPECT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->BBTraca->isEnabled());
    // A second calculation is numbered 2); a new run starts the count again.
    Calcula();
    EXPECT_TRUE(MemoLines()[7].startsWith(U("2) Polinômio de Grau 1")));
    Regressao();
    EXPECT_EQ(MemoLines().size(), 2);
    EXPECT_FALSE(form->Grafico->isEnabled());
    Calcula();
    EXPECT_TRUE(MemoLines()[2].startsWith(U("1) Polinômio")));
}

TEST_F(AjustePoliDerTest, FailedDegreeBadCellsAndNoFitToRead)
{
    // Before any run there is no fit to differentiate.
    form->calcula->setEnabled(true);
    Calcula();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(MemoLines().size(), 2);
    dialogs->Clear();

    Pontos({"0", "0"}, {"1", "2"});
    Regressao();
    EXPECT_EQ(form->Erro->Caption(), U("Não foi possível resolver o sistema."));
    EXPECT_EQ(Memo(), QStringList{U("Não foi possível resolvel o sistema, para o polinômio de grau (1).")});
    EXPECT_EQ(Y(1, 4), "1,5");
    EXPECT_EQ(Y(2, 1), "");
    EXPECT_TRUE(dialogs->Records.empty());

    // An empty X cell of point 3: nothing computed, no message, that cell
    // current; "&Calcula >>" then has no fit to read.
    Pontos({"0", "1", "", "3"}, {"1", "2", "3", "4"});
    Regressao();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->d->Col(), 3);
    EXPECT_EQ(form->d->Row(), 1);
    EXPECT_EQ(Y(1, 4), "");
    Calcula();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(MemoLines().size(), 2);
    // Points past the columns the table has: the last cell of their row.
    dialogs->Clear();
    form->d->SetCells(3, 1, "2");
    form->n->SetValue(6);
    Regressao();
    EXPECT_EQ(form->d->Col(), 4);
    EXPECT_EQ(form->d->Row(), 2);

    // The exit rules of the fields.
    form->n->SetValue(0);
    form->nExit();
    form->p->SetValue(-1);
    form->pExit();
    // (Focus moving from field to field may leave n again and repeat its
    // message: only the first two are these calls'.)
    const std::vector<QString> m = dialogs->Messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[0], U("Valor do Número de Pontos (n) inválido digite novamente."));
    EXPECT_EQ(m[1], U("Valor do Grau (p) inválido digite novamente."));
}

// "R&egressão" on a table with an empty cell sends the focus to n.
TEST_F(AjustePoliDerTest, ARegressionOnATableWithEmptyCellsGivesNTheFocus)
{
    mainWindow->activateWindow();
    QTest::mouseClick(form->Regressao, Qt::LeftButton, {}, form->Regressao->rect().center());
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->n));
}

TEST_F(AjustePoliDerTest, SairDuringARunStopsAfterTheDegreeThenCloses)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 12; ++i) texts.push_back(std::to_string(i));
    std::vector<const char*> x, y;
    for (const std::string& s : texts) {
        x.push_back(s.c_str());
        y.push_back("1");
    }
    Pontos(x, y);
    form->pf->SetValue(11);
    int degrees = 0;
    form->OnDegree = [&](int) {
        if (++degrees == 2) form->sair->Click();
    };
    Regressao();
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(degrees, 2);
    EXPECT_FALSE(Y(2, 4).empty());
    EXPECT_EQ(Y(3, 4), "");
    EXPECT_TRUE(form->Regressao->isEnabled());
    EXPECT_TRUE(form->n->isEnabled());
    form->OnDegree = nullptr;
    form->sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(form.isNull());
}

TEST_F(AjustePoliDerTest, ChartSamplingFields)
{
    Pontos({"0", "1", "2"}, {"1", "3", "5"});
    Regressao();
    form->p->SetValue(1);
    Calcula();
    // After "P&adrão" and "&Traça": the limits of the table, 1001 samples.
    form->BBPadraoClick();
    form->BBTraca->Click();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
    EXPECT_EQ(form->AInf->Value(), 0);
    EXPECT_EQ(form->ASup->Value(), 2);
    EXPECT_EQ(form->ngraf->Value(), 1001);
    EXPECT_EQ(form->hgraf->Value(), 2.0L / 1000);
    EXPECT_EQ(form->Series1->Count(), 3);
    EXPECT_EQ(form->Series2->Count(), 1001);

    struct Case {
        Extended AInf, ASup, hgraf, ngraf;
        Extended AInf2, ASup2, hgraf2, ngraf2;
    };
    const Case cases[] = {
        {0, 10, 0.5L, 1, 0, 10, 0.5L, 21},
        {0, 10, 1, 5, 6, 10, 1, 5},
        {2, 0, 1, 5, 2, 6, 1, 5},
    };
    for (const Case& c : cases) {
        form->AInf->SetValue(c.AInf);
        form->ASup->SetValue(c.ASup);
        form->hgraf->SetValue(c.hgraf);
        form->ngraf->SetValue(c.ngraf);
        form->BBTraca->Click();
        EXPECT_EQ(form->AInf->Value(), c.AInf2);
        EXPECT_EQ(form->ASup->Value(), c.ASup2);
        EXPECT_EQ(form->hgraf->Value(), c.hgraf2);
        EXPECT_EQ(form->ngraf->Value(), c.ngraf2);
    }
    // Ordinate limits given the other way round.
    form->OInf->SetValue(5);
    form->OSup->SetValue(1);
    form->BBTraca->Click();
    EXPECT_EQ(form->Chart1->LeftAxis().Minimum, 1);
    EXPECT_EQ(form->Chart1->LeftAxis().Maximum, 5);
    // The table changed after the run: its points move, the line stays; a
    // sample is moved onto the table abscissa 0,25.
    form->d->SetCells(2, 1, "0,25");
    form->AInf->SetValue(0);
    form->ASup->SetValue(1);
    form->hgraf->SetValue(0);
    form->ngraf->SetValue(3);
    form->d->SetCells(3, 1, "1");
    form->BBTraca->Click();
    EXPECT_EQ(form->hgraf->Value(), 0.5L);
    ASSERT_EQ(form->Series2->Count(), 3);
    EXPECT_EQ(form->Series2->XValue(0), 0);
    EXPECT_EQ(form->Series2->XValue(1), 0.25);
    EXPECT_EQ(form->Series2->XValue(2), 1);
    EXPECT_EQ(form->Series2->YValue(1), 1.5);
    // Ten points with no step and 3 samples: 10 samples.
    Pontos({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"});
    form->AInf->SetValue(0);
    form->ASup->SetValue(0);
    form->hgraf->SetValue(0);
    form->ngraf->SetValue(3);
    form->BBTraca->Click();
    EXPECT_EQ(form->ngraf->Value(), 10);
}

TEST_F(AjustePoliDerTest, WorkspaceRoundTripAfterARun)
{
    Pontos({"0", "1", "2"}, {"1", "3", "5"});
    Regressao();
    const std::string b1 = Y(2, 5);
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    form = qobject_cast<TfrmAjustePoliDer*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->n->Value(), 3);
    EXPECT_EQ(CellString(form->d, 3, 2), "5");
    EXPECT_EQ(Y(2, 5), b1);
    EXPECT_TRUE(form->calcula->isEnabled());
    EXPECT_TRUE(form->p->isEnabled());
    // The reopened window holds no fit: a short message, nothing read.
    Calcula();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(MemoLines().size(), 2);
    Regressao();
    Calcula();
    EXPECT_EQ(MemoLines()[2], U("1) Polinômio de Grau 2 com X = 0 :"));
}

TEST_F(AjustePoliDerTest, AReopenedWindowDrawsItsLastPolynomial)
{
    Pontos({"0", "1", "2"}, {"1", "3", "5"});
    Regressao();
    form->p->SetValue(1);
    Calcula();
    ASSERT_TRUE(form->Grafico->isEnabled());
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    form = qobject_cast<TfrmAjustePoliDer*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->Grafico->isEnabled());
    EXPECT_TRUE(form->FuncaoPolinomial.empty());
    form->Grafico->Click();
    ASSERT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(form->FuncaoPolinomial, " 1  +2*X");
    EXPECT_EQ(form->Series1->Count(), 3);
    ASSERT_EQ(form->Series2->Count(), 1001);
    for (int i = 0; i < form->Series2->Count(); i += 100)
        EXPECT_NEAR(form->Series2->YValue(i), 1 + 2 * form->Series2->XValue(i), 1e-12);
}

}  // namespace
