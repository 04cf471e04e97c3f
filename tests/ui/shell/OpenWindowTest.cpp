// Opening method windows from the menu: the registry of opened methods,
// numbered captions, bring-forward or restart, option 1.25 and the scaling
// of child windows to the client area.
#include "ShellFixture.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <utility>

namespace {

// A method window of fixed design: 400 x 300 with two placed controls.
class TestWindow : public QWidget {
public:
    TestWindow()
    {
        setWindowTitle(QStringLiteral("Janela de Teste"));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        setFont(f);
        rotulo = new QLabel(QStringLiteral("Valor:"), this);
        rotulo->setObjectName(QStringLiteral("rotulo"));
        rotulo->setGeometry(10, 20, 100, 20);
        campo = new QLineEdit(this);
        campo->setObjectName(QStringLiteral("campo"));
        campo->setGeometry(120, 20, 200, 24);
        QFont grande = campo->font();
        grande.setPixelSize(16);
        campo->setFont(grande);
        resize(400, 300);
    }
    QLabel* rotulo;
    QLineEdit* campo;
};

class OpenWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bissecao = std::make_unique<ScopedFactory>(QStringLiteral("TfrmBissecao"),
                                                       [] { return new TestWindow; });
        cordas = std::make_unique<ScopedFactory>(QStringLiteral("TfrmCordas"),
                                                     [] { return new TestWindow; });
        mainWindow->UpdateAvailability();
    }
    void TearDown() override
    {
        mainWindow.reset();
        bissecao.reset();
        cordas.reset();
        ShellTest::TearDown();
    }

    QStringList Titles() const
    {
        QStringList r;
        for (QMdiSubWindow* s : ChildWindows()) r.append(s->widget()->windowTitle());
        return r;
    }

    std::unique_ptr<ScopedFactory> bissecao, cordas;
};

TEST_F(OpenWindowTest, SameCommandTwiceBringsTheFirstForwardAndRegistersBoth)
{
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Cordas1")));
    EXPECT_EQ(Titles(), QStringList({"1)Janela de Teste", "2)Janela de Teste"}));
    QMdiSubWindow* primeira = ChildWindows().first();
    EXPECT_NE(mainWindow->ClientArea()->activeSubWindow(), primeira);

    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    EXPECT_EQ(ChildWindows().size(), 2);
    EXPECT_EQ(mainWindow->ClientArea()->activeSubWindow(), primeira);
    ASSERT_EQ(mainWindow->NumeroChamadas(), 3);
    const struct { const char* menu; const char* form; } esperadas[] = {
        {"Bisseo1", "frmBissecao"}, {"Cordas1", "frmCordas"}, {"Bisseo1", "frmBissecao"}};
    for (int i = 0; i < 3; ++i) {
        TItemChamado c = mainWindow->LeChamada(i);
        EXPECT_EQ(c.Proprietario, QStringLiteral("FrmPrincipal"));
        EXPECT_EQ(c.Menu, QLatin1String(esperadas[i].menu));
        EXPECT_EQ(c.Formulario, QLatin1String(esperadas[i].form));
        EXPECT_FALSE(c.NovoChamado);
    }
    EXPECT_TRUE(mainWindow->LeChamada(3).Menu.isEmpty());
    EXPECT_TRUE(mainWindow->LeChamada(-1).Menu.isEmpty());

    // The next new window's number counts every entry.
    mainWindow->ClientArea()->closeAllSubWindows();
    DeletePending();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Cordas1")));
    EXPECT_EQ(Titles(), QStringList({"4)Janela de Teste"}));
    EXPECT_EQ(mainWindow->NumeroChamadas(), 4);
}

TEST_F(OpenWindowTest, AMinimizedWindowIsRestored)
{
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    QMdiSubWindow* sub = ChildWindows().first();
    sub->showMinimized();
    ASSERT_TRUE(sub->isMinimized());
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(ChildWindows().size(), 1);
}

TEST_F(OpenWindowTest, WithOptionOneTwentyFiveEveryCommandOpensAnotherWindow)
{
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    ASSERT_TRUE(mainWindow->PermiteAbrirVariasVezes());
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    EXPECT_EQ(Titles(), QStringList({"1)Janela de Teste", "2)Janela de Teste", "3)Janela de Teste"}));

    // Switched off again, the command brings one of the open ones forward.
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    EXPECT_EQ(ChildWindows().size(), 3);
    EXPECT_EQ(mainWindow->NumeroChamadas(), 4);
}

TEST_F(OpenWindowTest, RestartReplacesTheOpenWindowsOfTheClass)
{
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->FireItem(QStringLiteral("Cordas1"));
    QPointer<QWidget> antiga = ChildWindows().first()->widget();
    QWidget* nova = AbreFormulario(QStringLiteral("TfrmBissecao"), true);
    DeletePending();
    EXPECT_TRUE(antiga.isNull());
    ASSERT_NE(nova, nullptr);
    EXPECT_EQ(mainWindow->WindowRef(QStringLiteral("TfrmBissecao")), nova);
    // No registry entry is added by the reopening itself.
    EXPECT_EQ(Titles(), QStringList({"2)Janela de Teste", "2)Janela de Teste"}));

    // With 1.25 on, the current window stays beside the new one.
    mainWindow->PermiteAbrirVariasVezes(true);
    AbreFormulario(QStringLiteral("TfrmBissecao"), true);
    DeletePending();
    EXPECT_EQ(ChildWindows().size(), 3);
}

TEST_F(OpenWindowTest, AnUnknownClassOpensNothing)
{
    QPointer<QWidget> ref;
    EXPECT_EQ(AbreFormulario(QStringLiteral("TfrmQueNaoExiste"), ref, false), nullptr);
    EXPECT_TRUE(ChildWindows().isEmpty());
}

TEST_F(OpenWindowTest, NewWindowIsScaledByTheSmallerRatioToTheTopLeft)
{
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    QMdiSubWindow* sub = ChildWindows().first();
    const QSize area = mainWindow->AvailableArea();
    EXPECT_EQ(area, mainWindow->ClientArea()->size() - QSize(4, 4));
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // It fits, and touches the limiting side.
    EXPECT_LE(sub->width(), area.width());
    EXPECT_LE(sub->height(), area.height());
    EXPECT_TRUE(qAbs(sub->width() - area.width()) <= 1 || qAbs(sub->height() - area.height()) <= 1)
        << sub->width() << "x" << sub->height() << " in " << area.width() << "x" << area.height();

    auto* janela = static_cast<TestWindow*>(sub->widget());
    const double r = double(janela->campo->width()) / 200;
    EXPECT_GT(r, 1.0);
    // The window's own area grows by the ratio of its contents; only the
    // title bar and the border keep their size.
    EXPECT_NEAR(janela->width(), 400 * r, 1.5);
    EXPECT_NEAR(janela->height(), 300 * r, 1.5);
    EXPECT_NEAR(janela->campo->x(), 120 * r, 1.5);
    EXPECT_NEAR(janela->rotulo->y(), 20 * r, 1.5);
    EXPECT_NEAR(janela->rotulo->width(), 100 * r, 1.5);
    EXPECT_NEAR(janela->font().pixelSize(), 11 * r, 1.0);
    EXPECT_NEAR(janela->campo->font().pixelSize(), 16 * r, 1.0);
    EXPECT_NEAR(janela->rotulo->font().pixelSize(), 11 * r, 1.0);
}

TEST_F(OpenWindowTest, ControlsDesignedInSmallerTextWriteInTheirWindowsTextSize)
{
    ScopedFactory comGrade(QStringLiteral("TfrmPegaso"), [] {
        auto* w = new TestWindow;
        auto* g = new TStringGrid(w);
        g->setObjectName(QStringLiteral("grade"));
        g->SetFontName(QStringLiteral("Symbol"));
        g->SetFontHeight(-9);
        g->setGeometry(10, 60, 300, 100);
        auto* memo = new QPlainTextEdit(w);
        memo->setObjectName(QStringLiteral("memo"));
        memo->setFont(MakeFont(QStringLiteral("Courier New"), -9));
        memo->setGeometry(10, 170, 300, 60);
        auto* estado = new QLabel(QStringLiteral("Inicio"), w);
        estado->setObjectName(QStringLiteral("estado"));
        estado->setFont(MakeFont(QStringLiteral("Arial"), -9));
        estado->setGeometry(10, 240, 300, 16);
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Pegaso1"));
    QWidget* janela = ChildWindows().last()->widget();
    auto* g = janela->findChild<TStringGrid*>(QStringLiteral("grade"));
    ASSERT_NE(g, nullptr);
    const int tamanho = janela->font().pixelSize();
    EXPECT_GT(tamanho, 11);
    EXPECT_EQ(g->font().pixelSize(), tamanho);
    EXPECT_EQ(g->FontName(), QStringLiteral("Symbol"));
    auto* memo = janela->findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    EXPECT_EQ(memo->font().pixelSize(), tamanho);
    EXPECT_EQ(WidgetFontName(memo), QStringLiteral("Courier New"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("estado"))->font().pixelSize(), tamanho);
    // Larger text stays larger.
    EXPECT_GT(static_cast<TestWindow*>(janela)->campo->font().pixelSize(), tamanho);
}

TEST_F(OpenWindowTest, AWindowGrowsToHoldControlsPlacedPastItsEdges)
{
    ScopedFactory larga(QStringLiteral("TfrmPegaso"), [] {
        auto* w = new TestWindow;
        auto* pe = new QLabel(QStringLiteral("Rodapé"), w);
        pe->setObjectName(QStringLiteral("pe"));
        pe->setGeometry(330, 290, 100, 24);  // past the foot and the right edge of 400 x 300
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Pegaso1"));
    QWidget* janela = ChildWindows().last()->widget();
    auto* pe = janela->findChild<QLabel*>(QStringLiteral("pe"));
    ASSERT_NE(pe, nullptr);
    EXPECT_TRUE(janela->rect().contains(pe->geometry()))
        << pe->geometry().right() << "," << pe->geometry().bottom() << " in " << janela->width() << "x" << janela->height();
    // Still scaled to fit the client area.
    EXPECT_LE(ChildWindows().last()->height(), mainWindow->AvailableArea().height());
}

TEST_F(OpenWindowTest, ResizingTheMainWindowRefitsScaledWindowsOnly)
{
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    QMdiSubWindow* escalada = ChildWindows().first();
    ScopedFactory fixa(QStringLiteral("TfrmPegaso"), [] {
        auto* w = new TestWindow;
        w->setProperty("Scaled", false);
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Pegaso1"));
    QMdiSubWindow* naoEscalada = ChildWindows().last();
    const QSize tamanhoFixo = naoEscalada->size();
    naoEscalada->move(30, 40);
    escalada->move(50, 60);

    mainWindow->resize(700, 500);
    QCoreApplication::processEvents();
    const QSize area = mainWindow->AvailableArea();
    EXPECT_EQ(escalada->pos(), QPoint(0, 0));
    EXPECT_LE(escalada->width(), area.width());
    EXPECT_LE(escalada->height(), area.height());
    EXPECT_TRUE(qAbs(escalada->width() - area.width()) <= 1 || qAbs(escalada->height() - area.height()) <= 1);
    EXPECT_EQ(naoEscalada->size(), tamanhoFixo);
    EXPECT_EQ(naoEscalada->pos(), QPoint(30, 40));

    // Already fitting: the window is still moved to the corner.
    escalada->move(5, 5);
    mainWindow->FormResize();
    EXPECT_EQ(escalada->pos(), QPoint(0, 0));
}

TEST(ScalingTest, ScalesPlacedControlsFontsAndSize)
{
    TestWindow w;
    ScaleContents(&w, 3, 2);
    EXPECT_EQ(w.campo->geometry(), QRect(180, 30, 300, 36));
    EXPECT_EQ(w.rotulo->geometry(), QRect(15, 30, 150, 30));
    EXPECT_EQ(w.campo->font().pixelSize(), 24);
    EXPECT_EQ(w.rotulo->font().pixelSize(), 17);  // 16.5 rounds away from zero
    ScaleContents(&w, 1, 3);
    EXPECT_EQ(w.campo->geometry(), QRect(60, 10, 100, 12));
    EXPECT_EQ(w.campo->font().pixelSize(), 8);
}

TEST(ScalingTest, ControlsThatTouchKeepTouching)
{
    QWidget w;
    auto* rotulo = new QLabel(QStringLiteral("Infer.:"), &w);
    rotulo->setGeometry(1, 3, 37, 18);
    auto* campo = new QLineEdit(&w);
    campo->setGeometry(38, 1, 66, 21);
    for (auto [m, d] : {std::pair{3, 2}, std::pair{7, 5}, std::pair{5, 7}, std::pair{13, 11}}) {
        SCOPED_TRACE(testing::Message() << m << "/" << d);
        rotulo->setGeometry(1, 3, 37, 18);
        campo->setGeometry(38, 1, 66, 21);
        ScaleContents(&w, m, d);
        EXPECT_EQ(rotulo->geometry().right() + 1, campo->x());
    }
}

TEST(ScalingTest, ScalesGridSizes)
{
    QWidget w;
    auto* g = new TStringGrid(&w);
    g->setGeometry(10, 10, 200, 100);
    g->SetColCount(3);
    g->SetRowCount(4);
    g->SetDefaultColWidth(40);
    g->SetDefaultRowHeight(18);
    g->SetColWidths(1, 60);
    ScaleContents(&w, 3, 2);
    EXPECT_EQ(g->DefaultColWidth(), 60);
    EXPECT_EQ(g->DefaultRowHeight(), 27);
    EXPECT_EQ(g->ColWidths(0), 60);
    EXPECT_EQ(g->ColWidths(1), 90);
    EXPECT_EQ(g->RowHeights(3), 27);
    EXPECT_EQ(g->geometry(), QRect(15, 15, 300, 150));
}

TEST(ScalingTest, ScaledFlagDefaultsToOn)
{
    QWidget a, b;
    EXPECT_TRUE(IsScaledWindow(&a));
    b.setProperty("Scaled", false);
    EXPECT_FALSE(IsScaledWindow(&b));
    EXPECT_FALSE(IsScaledWindow(nullptr));
}

} // namespace
