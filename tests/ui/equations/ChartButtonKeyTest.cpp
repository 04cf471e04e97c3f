// Alt+G on the equation windows: the chart button "&Gráfico " draws while it
// can be pressed, the chart page's tab answers otherwise, and Alt+R stays the
// main menu's "Cálculo de &Raizes".
#include "EquationFixture.h"
#include "methods/equations/URungeKutta.h"
#include "platform/ui/Chart.h"
#include <QMenu>
#include <QTest>

using namespace eqtest;

class ChartButtonKeyTest : public EquationWindowTest {};

TEST_F(ChartButtonKeyTest, AltGDrawsOrShowsThePageAndAltRIsTheMenus)
{
    principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    for (const char* item : {"RungeKutta1", "MtododeEulercomMltiplasEquaeseVaraveis1"}) {
        SCOPED_TRACE(item);
        auto* w = Abre<TMethodWindow>(item);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Grafico->text(), U("&Gráfico "));
        auto tecla = [&](Qt::Key k) {
            w->PageControl1->SetActivePage(w->TabPrincipal);
            w->Calcula->setFocus();
            w->Chart1->FreeAllSeries();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, Qt::AltModifier);
            QCoreApplication::processEvents();
            if (QWidget* menu = QApplication::activePopupWidget()) {
                const QString nome = menu->objectName();
                menu->close();
                return nome;
            }
            return QString();
        };
        // Before a run the button is disabled: the tab brings the page up.
        ASSERT_FALSE(w->Grafico->isEnabled());
        EXPECT_EQ(tecla(Qt::Key_G), QString());
        EXPECT_EQ(w->PageControl1->ActivePage(), w->TabGrafico);
        EXPECT_EQ(w->Chart1->SeriesCount(), 0);

        if (auto* rk = qobject_cast<TfrmRungeKutta*>(w)) {
            rk->h->SetValue(0.1L);
            rk->n->SetValue(5);
        }
        w->Calcula->Click();
        ASSERT_TRUE(w->Grafico->isEnabled());
        EXPECT_EQ(tecla(Qt::Key_G), QString());
        EXPECT_EQ(w->PageControl1->ActivePage(), w->TabGrafico);
        EXPECT_GT(w->Chart1->SeriesCount(), 0);

        EXPECT_EQ(tecla(Qt::Key_R), QStringLiteral("ZerodeFuno1"));
        EXPECT_EQ(w->PageControl1->ActivePage(), w->TabPrincipal);
        EXPECT_EQ(w->Chart1->SeriesCount(), 0);
        EsperaOcioso();
    }
}
