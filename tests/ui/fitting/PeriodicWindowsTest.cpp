// The periodic-fit windows (9.4, 9.5) opened from the menu.
#include "ShellFixture.h"
#include "methods/fitting/UAjustePeri.h"
#include "methods/fitting/UAjustePeriOPt.h"
#include "numeric/Settings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QPointer>
#include <cmath>
#include <string>
#include <vector>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

template <class W>
class PeriodicTest : public ShellTest {
protected:
    virtual const char* Item() const = 0;
    void SetUp() override
    {
        ShellTest::SetUp();
        if (!principal->FireItem(QString::fromLatin1(Item()))) FAIL() << "menu item " << Item();
        QCoreApplication::processEvents();
        janela = qobject_cast<W*>(principal->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(janela, nullptr);
    }
    void TearDown() override
    {
        janela = nullptr;
        ShellTest::TearDown();
    }
    static std::string Cel(const TStringGrid* g, int c, int r) { return g->CellUtf8(c, r); }
    static double Num(const std::string& s)
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(s, v)) << s;
        return static_cast<double>(v);
    }
    // The windows saved to a workspace and opened from it again; the fixture
    // then holds the reopened window.
    void RoundTrip()
    {
        OpenWorkspaceBytes(*principal, WorkspaceBytes(*principal));
        QCoreApplication::processEvents();
        Apaga();
        janela = qobject_cast<W*>(principal->ClientArea()->activeSubWindow()->widget());
        ASSERT_NE(janela, nullptr);
    }
    void Ys(const std::vector<const char*>& ys)
    {
        for (std::size_t i = 0; i < ys.size(); ++i) janela->d->SetCells(static_cast<int>(i) + 1, 2, ys[i]);
    }
    TDialogRecorderScope dialogos;
    QPointer<W> janela;
};

class PeriTest : public PeriodicTest<TfrmAjustePeri> {
protected:
    const char* Item() const override { return "AjustedeFunesPerodicascomSomadeSenoseCossenos1"; }
};

TEST_F(PeriTest, InstantsHeadersSumsAndCoefficients)
{
    const char* headers[] = {"Tabela", " ti ", " Yi ", " Yi Cos( 1 Wo t )=", " Yi Sin( 1 Wo t )=", " Yi Cos( 2 Wo t )=",
                             " Yi Sin( 2 Wo t )="};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(Cel(janela->X, c, 0), headers[c]);
    EXPECT_FALSE(janela->Grafico->isEnabled());
    janela->dEnter();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(Cel(janela->d, k, 1), std::to_string(2 * (k - 1)));
    Ys({"2", "1", "0", "1"});  // 1 + cos(Wo t)
    janela->calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(Cel(janela->X, 0, 5), "Soma = ");
    EXPECT_EQ(Cel(janela->X, 0, 6), "Termos = ");
    EXPECT_EQ(Cel(janela->X, 2, 5), "4");
    EXPECT_EQ(Cel(janela->X, 2, 6), "A(0)= 1");
    EXPECT_EQ(Cel(janela->X, 2, 1), "2");
    EXPECT_TRUE(Cel(janela->X, 3, 6).rfind("A(1)= ", 0) == 0);
    EXPECT_NEAR(Num(Cel(janela->X, 3, 6).substr(6)), 1, 1e-15);
    EXPECT_TRUE(Cel(janela->X, 4, 6).rfind("B(1)= ", 0) == 0);
    EXPECT_TRUE(Cel(janela->X, 6, 6).rfind("B(2)= ", 0) == 0);
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_TRUE(janela->Memo1->Text().startsWith(U("A função periódica é : 1  +")));
    EXPECT_EQ(janela->d->RowCount(), 5);
    EXPECT_EQ(Cel(janela->d, 0, 4), "d Resíduo=");
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(Num(Cel(janela->d, k, 4)), 0, 1e-15);
    EXPECT_EQ(janela->FormulaAjuste().find('t'), std::string::npos);
    EXPECT_NE(janela->FormulaAjuste().find("cos("), std::string::npos);
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Series1->Count(), 4);
    ASSERT_GT(janela->Series2->Count(), 100);
    for (int i = 0; i < janela->Series2->Count(); ++i) {
        const double x = janela->Series2->XValue(i);
        EXPECT_NEAR(janela->Series2->YValue(i), 1 + std::cos(x * 2 * M_PI / 8), 1e-12);
    }
}

TEST_F(PeriTest, NyquistHarmonicZeroDataAndRefusals)
{
    janela->dEnter();
    Ys({"1", "-1", "1", "-1"});
    janela->calcula->Click();
    EXPECT_EQ(Cel(janela->X, 5, 6), "A(2)= 1");
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(Num(Cel(janela->d, k, 4)), 0, 1e-15);
    EXPECT_EQ(janela->Coeficiente->Caption().left(28), U("Coeficiente de Determinação:"));
    EXPECT_NEAR(Num(janela->Coeficiente->Caption().mid(28).toStdString()), 1, 1e-15);

    Ys({"0", "0", "0", "0"});
    janela->calcula->Click();
    EXPECT_EQ(janela->Memo1->Text(), U("A função periódica é : "));
    EXPECT_EQ(janela->erro->Caption(), U("Erro Total:0"));
    EXPECT_EQ(janela->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));
    EXPECT_EQ(janela->FormulaAjuste(), " ");

    // Empty y cells in columns 2 and 4: the last becomes current.
    janela->d->SetCells(2, 2, "");
    janela->d->SetCells(4, 2, "");
    janela->calcula->Click();
    EXPECT_EQ(janela->d->Col(), 4);
    EXPECT_EQ(janela->d->Row(), 2);
    EXPECT_EQ(janela->Memo1->Text(), U("A função periódica é : "));
    // T of 0, or n changed without entering the table: nothing.
    Ys({"1", "2", "3", "4"});
    janela->t->SetValue(0);
    janela->calcula->Click();
    janela->t->SetValue(8);
    janela->n->SetValue(5);
    janela->calcula->Click();
    EXPECT_EQ(janela->Memo1->Text(), U("A função periódica é : "));
    EXPECT_TRUE(dialogos->Records.empty());
    janela->n->SetValue(4);
    janela->p->SetValue(0);
    janela->pExit();
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0], U("Valor inválido digite novamente."));
}

TEST_F(PeriTest, GridsPastTheCapAreRefusedBeforeTheyChange)
{
    // Entering the table for 3.000.000 points (5 rows each) passes the cap.
    janela->n->SetValue(3000000);
    Guarded([&] { janela->dEnter(); });
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(janela->d->ColCount(), 5);
    // 2.000.000 harmonics of a calculated table: X refused, the results kept.
    dialogos->Clear();
    janela->n->SetValue(4);
    janela->dEnter();
    Ys({"2", "1", "0", "1"});
    janela->calcula->Click();
    const std::string a0 = Cel(janela->X, 2, 6);
    janela->p->SetValue(2000000);
    janela->calcula->Click();
    EXPECT_EQ(dialogos->Exceptions(), std::vector<QString>{U("A grade não comporta mais de 10.000.000 de células.")});
    EXPECT_EQ(janela->X->ColCount(), 7);
    EXPECT_EQ(Cel(janela->X, 2, 6), a0);
}

TEST_F(PeriTest, WorkspaceRoundTripAfterACalculation)
{
    janela->t->SetValue(4);
    janela->dEnter();
    Ys({"2", "1", "0", "1"});  // 1 + cos(Wo t) with Wo = pi/2
    janela->calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    const std::string a1 = Cel(janela->X, 3, 6), residuo = Cel(janela->d, 2, 4);
    const QString memo = janela->Memo1->Text(), erro = janela->erro->Caption();
    RoundTrip();
    EXPECT_EQ(janela->t->Value(), 4);
    EXPECT_EQ(Cel(janela->d, 2, 1), "1");
    EXPECT_EQ(Cel(janela->d, 1, 2), "2");
    EXPECT_EQ(janela->d->RowCount(), 5);
    EXPECT_EQ(Cel(janela->d, 2, 4), residuo);
    EXPECT_EQ(Cel(janela->X, 3, 6), a1);
    EXPECT_EQ(janela->Memo1->Text(), memo);
    EXPECT_EQ(janela->erro->Caption(), erro);
    ASSERT_TRUE(janela->Grafico->isEnabled());
    // The reopened window draws the fit of its memo line, not a line at 0.
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Series1->Count(), 4);
    ASSERT_GT(janela->Series2->Count(), 100);
    for (int i = 0; i < janela->Series2->Count(); i += 50) {
        const double x = janela->Series2->XValue(i);
        EXPECT_NEAR(janela->Series2->YValue(i), 1 + std::cos(x * M_PI / 2), 1e-12) << x;
    }
    // And it calculates again from the restored table.
    janela->calcula->Click();
    EXPECT_EQ(Cel(janela->X, 3, 6), a1);
}

class PeriOptTest : public PeriodicTest<TfrmAjustePeriOPt> {
protected:
    const char* Item() const override { return "AjustedeFunesPeridicascomOpes1"; }
};

TEST_F(PeriOptTest, DefaultAbscissasAndPeriodCheck)
{
    janela->dEnter();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Cel(janela->d, i, 1), std::to_string(i - 5));
    // A single kind: half a period from 0; typed abscissas stay.
    janela->RG1->SetItemIndex(0);
    for (int i = 1; i <= 8; ++i) janela->d->SetCells(i, 1, i == 3 ? "7" : "");
    janela->dEnter();
    EXPECT_EQ(Cel(janela->d, 1, 1), "0");
    EXPECT_EQ(Cel(janela->d, 2, 1), "0,5");
    EXPECT_EQ(Cel(janela->d, 3, 1), "7");
    EXPECT_EQ(Cel(janela->d, 8, 1), "3,5");
    janela->dExit();
    EXPECT_TRUE(dialogos->Records.empty());  // 0 to 7 is within T = 8
    janela->d->SetCells(3, 1, "-5");  // -5 to 3,5 is wider than T
    janela->dExit();
    ASSERT_EQ(dialogos->Messages().size(), 1u);
    EXPECT_EQ(dialogos->Messages()[0], U("Valores de ti devem estar em um período (T)."));
}

TEST_F(PeriOptTest, CombinedSineAndFailureCases)
{
    // y = 3 + 2 cos(w t) - sin(w t) with p = 1.
    janela->p->SetValue(1);
    janela->dEnter();
    std::vector<std::string> ys;
    for (int i = 1; i <= 8; ++i) {
        const double tt = i - 5, w = 2 * M_PI / 8;
        janela->d->SetCells(i, 2, std::to_string(3 + 2 * std::cos(w * tt) - std::sin(w * tt)).replace(1, 1, ","));
    }
    janela->calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->X->ColCount(), 5);
    EXPECT_EQ(Cel(janela->X, 0, 9), "Termos = ");
    EXPECT_EQ(Cel(janela->X, 1, 9), "");
    EXPECT_EQ(Cel(janela->X, 2, 9).substr(0, 6), "A(0)= ");
    EXPECT_NEAR(Num(Cel(janela->X, 2, 9).substr(6)), 3, 1e-5);
    EXPECT_EQ(Cel(janela->X, 3, 9).substr(0, 6), "A(1)= ");
    EXPECT_NEAR(Num(Cel(janela->X, 3, 9).substr(6)), 2, 1e-5);
    EXPECT_EQ(Cel(janela->X, 4, 9).substr(0, 6), "B(1)= ");
    EXPECT_NEAR(Num(Cel(janela->X, 4, 9).substr(6)), -1, 1e-5);
    EXPECT_EQ(Cel(janela->X, 3, 0), " Yi Cos( 1 Wo(t+d))=");
    EXPECT_EQ(Cel(janela->X, 4, 0), " Yi Sin( 1 Wo(t+d))=");
    EXPECT_TRUE(janela->Grafico->isEnabled());
    EXPECT_EQ(janela->d->RowCount(), 5);
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Series1->Count(), 8);

    // Sines only: the constant is B(0), first in the line.
    janela->RG1->SetItemIndex(0);
    janela->calcula->Click();
    EXPECT_EQ(janela->X->ColCount(), 4);
    EXPECT_EQ(Cel(janela->X, 2, 9).substr(0, 6), "B(0)= ");
    EXPECT_TRUE(janela->Memo1->Text().startsWith(U("A função periódica é : ")));

    // All Y 0: the first words alone.
    for (int i = 1; i <= 8; ++i) janela->d->SetCells(i, 2, "0");
    janela->calcula->Click();
    EXPECT_EQ(janela->Memo1->Text(), U("A função periódica é : "));
    EXPECT_EQ(janela->Coeficiente->Caption(), U("Coeficiente de Determinação:1"));

    // Empty cells at row 1 of point 3 and row 2 of point 5.
    janela->d->SetCells(3, 1, "");
    janela->d->SetCells(5, 2, "");
    janela->calcula->Click();
    EXPECT_EQ(janela->d->Col(), 5);
    EXPECT_EQ(janela->d->Row(), 2);
    EXPECT_TRUE(dialogos->Records.empty());

    // Every abscissa equal: the cosine and constant columns coincide.
    janela->RG1->SetItemIndex(1);
    for (int i = 1; i <= 8; ++i) {
        janela->d->SetCells(i, 1, "0");
        janela->d->SetCells(i, 2, "1");
    }
    janela->calcula->Click();
    EXPECT_EQ(janela->Memo1->Text(), U("Não foi possível resolvel o sistema."));
    EXPECT_EQ(janela->erro->Caption(), U("Não foi possível resolver o sistema."));
    EXPECT_FALSE(janela->Grafico->isEnabled());
    EXPECT_EQ(janela->d->RowCount(), 3);
}

TEST_F(PeriOptTest, WorkspaceRoundTripAfterACalculation)
{
    // Cosines only with a shift: y = 3 + 2 cos(w (t + 1)), w = pi/4.
    janela->p->SetValue(1);
    janela->desl->SetValue(1);
    janela->RG1->SetItemIndex(1);
    janela->dEnter();
    for (int i = 1; i <= 8; ++i) {
        const double tt = (i - 1) * 0.5;
        janela->d->SetCells(i, 2, std::to_string(3 + 2 * std::cos(M_PI / 4 * (tt + 1))).replace(1, 1, ","));
    }
    janela->calcula->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    const std::string a1 = Cel(janela->X, 3, 9);
    const QString memo = janela->Memo1->Text();
    ASSERT_NE(memo.indexOf(U("(t+1))")), -1) << memo.toStdString();
    RoundTrip();
    EXPECT_EQ(janela->RG1->ItemIndex(), 1);
    EXPECT_EQ(janela->desl->Value(), 1);
    EXPECT_EQ(janela->p->Value(), 1);
    EXPECT_EQ(Cel(janela->d, 2, 1), "0,5");
    EXPECT_EQ(janela->X->ColCount(), 4);
    EXPECT_EQ(Cel(janela->X, 3, 9), a1);
    EXPECT_EQ(janela->Memo1->Text(), memo);
    ASSERT_TRUE(janela->Grafico->isEnabled());
    janela->Grafico->Click();
    ASSERT_TRUE(dialogos->Records.empty());
    EXPECT_EQ(janela->Series1->Count(), 8);
    ASSERT_GT(janela->Series2->Count(), 100);
    for (int i = 0; i < janela->Series2->Count(); i += 50) {
        const double x = janela->Series2->XValue(i);
        EXPECT_NEAR(janela->Series2->YValue(i), 3 + 2 * std::cos(M_PI / 4 * (x + 1)), 1e-5) << x;
    }
}

}  // namespace
