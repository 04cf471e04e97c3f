// Opening method windows from the menu: the registry of opened methods,
// numbered captions, bring-forward or restart, option 1.25 and the scaling
// of child windows to the client area.
#include "ShellFixture.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include "shell/ProgramIcon.h"
#include <QImage>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <utility>

namespace {

// A method window of fixed design: 400 x 300 with two placed controls.
class TestWindow : public QWidget {
public:
    // The label sets no font of its own and so follows the window's 11 pixels, while the field is
    // given 16. The scaling tests can therefore tell inherited text from text with its own size.
    // The caption carries no number, so a prefix such as "1)" seen in a test was added on opening.
    TestWindow()
    {
        setWindowTitle(QStringLiteral("Janela de Teste"));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(11);
        setFont(f);
        label = new QLabel(QStringLiteral("Valor:"), this);
        label->setObjectName(QStringLiteral("rotulo"));
        label->setGeometry(10, 20, 100, 20);
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("campo"));
        field->setGeometry(120, 20, 200, 24);
        // Starts from the inherited font, so only the size differs and the field stays in Arial.
        QFont large = field->font();
        large.setPixelSize(16);
        field->setFont(large);
        resize(400, 300);
    }
    // Both controls are children of the window, which deletes them; the pointers are only for the
    // tests to read.
    QLabel* label;
    QLineEdit* field;
};

// Puts TestWindow in place of two method windows, so that the tests of the menu, the registry and
// the scaling work on a design whose sizes they know.
class OpenWindowTest : public ShellTest {
protected:
    // The base comes first because it provides the main window used here. Availability is worked
    // out once both factories exist; a test that adds a factory of its own has to call
    // UpdateAvailability again before firing its command.
    void SetUp() override
    {
        ShellTest::SetUp();
        bisection = std::make_unique<ScopedFactory>(QStringLiteral("TfrmBissecao"),
                                                       [] { return new TestWindow; });
        chords = std::make_unique<ScopedFactory>(QStringLiteral("TfrmCordas"),
                                                     [] { return new TestWindow; });
        mainWindow->UpdateAvailability();
    }
    // The reverse of SetUp: the main window goes first, with the child windows in it, while these
    // two factories still exist, and the base cleans up last.
    void TearDown() override
    {
        mainWindow.reset();
        bisection.reset();
        chords.reset();
        ShellTest::TearDown();
    }

    // Reads the caption of the method window itself, not of the frame around it, in the order
    // ChildWindows gives.
    QStringList Titles() const
    {
        QStringList r;
        for (QMdiSubWindow* s : ChildWindows()) r.append(s->widget()->windowTitle());
        return r;
    }

    // Held by pointer so that SetUp can create them after the base has run and TearDown can end
    // them at a chosen point, before the base's own TearDown.
    std::unique_ptr<ScopedFactory> bisection, chords;
};

// Three commands give two windows but three entries: the repeated Bisseo1 is registered although
// it only activates its window.
TEST_F(OpenWindowTest, SameCommandTwiceBringsTheFirstForwardAndRegistersBoth)
{
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Cordas1")));
    EXPECT_EQ(Titles(), QStringList({"1)Janela de Teste", "2)Janela de Teste"}));
    QMdiSubWindow* first = ChildWindows().first();
    EXPECT_NE(mainWindow->ClientArea()->activeSubWindow(), first);

    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
    EXPECT_EQ(ChildWindows().size(), 2);
    EXPECT_EQ(mainWindow->ClientArea()->activeSubWindow(), first);
    // Stops the test here on a wrong count, as the loop below reads entries 0 to 2.
    ASSERT_EQ(mainWindow->NumeroChamadas(), 3);
    // Entries stay in the order of the commands, repeats included, and name the form without the
    // leading T of its class.
    const struct { const char* menu; const char* form; } expectedTexts[] = {
        {"Bisseo1", "frmBissecao"}, {"Cordas1", "frmCordas"}, {"Bisseo1", "frmBissecao"}};
    for (int i = 0; i < 3; ++i) {
        TItemChamado c = mainWindow->LeChamada(i);
        EXPECT_EQ(c.Proprietario, QStringLiteral("FrmPrincipal"));
        EXPECT_EQ(c.Menu, QLatin1String(expectedTexts[i].menu));
        EXPECT_EQ(c.Formulario, QLatin1String(expectedTexts[i].form));
        EXPECT_FALSE(c.NovoChamado);
    }
    // With three entries, 3 is one past the end. An index outside the list on either side yields
    // an item with an empty Menu.
    EXPECT_TRUE(mainWindow->LeChamada(3).Menu.isEmpty());
    EXPECT_TRUE(mainWindow->LeChamada(-1).Menu.isEmpty());

    // The next new window's number counts every entry.
    mainWindow->ClientArea()->closeAllSubWindows();
    // Carries out the pending deletions, so that Cordas1 finds no earlier window to bring forward.
    // Three entries are already registered, hence the caption "4)" on what is then the only window
    // open.
    DeletePending();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Cordas1")));
    EXPECT_EQ(Titles(), QStringList({"4)Janela de Teste"}));
    EXPECT_EQ(mainWindow->NumeroChamadas(), 4);
}

// Activating the window is not enough when it is minimised: the repeated command has to restore
// it, and must not open a second one.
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
    // Qt delivers shortcuts to the active window only, so the test waits for activation before it
    // sends F3.
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    // Makes sure the key really switched the option on; otherwise the three commands below would
    // open a single window.
    ASSERT_TRUE(mainWindow->AllowSeveralCopies());
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    EXPECT_EQ(Titles(), QStringList({"1)Janela de Teste", "2)Janela de Teste", "3)Janela de Teste"}));

    // Switched off again, the command brings one of the open ones forward.
    QTest::keyClick(mainWindow.get(), Qt::Key_F3);
    // A fourth entry is registered, while the number of windows stays at three.
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    EXPECT_EQ(ChildWindows().size(), 3);
    EXPECT_EQ(mainWindow->NumeroChamadas(), 4);
}

// Two commands leave two entries. The restart adds none, and its window takes its number from that
// count, so it is captioned "2)" just like the Cordas window.
TEST_F(OpenWindowTest, RestartReplacesTheOpenWindowsOfTheClass)
{
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    mainWindow->FireItem(QStringLiteral("Cordas1"));
    // A QPointer turns null when its widget is destroyed, which tells a replaced window from one
    // that was reused.
    QPointer<QWidget> previous = ChildWindows().first()->widget();
    QWidget* opened = AbreFormulario(QStringLiteral("TfrmBissecao"), true);
    DeletePending();
    EXPECT_TRUE(previous.isNull());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(mainWindow->WindowRef(QStringLiteral("TfrmBissecao")), opened);
    // No registry entry is added by the reopening itself.
    EXPECT_EQ(Titles(), QStringList({"2)Janela de Teste", "2)Janela de Teste"}));

    // With 1.25 on, the current window stays beside the new one.
    mainWindow->AllowSeveralCopies(true);
    // Cordas, the Bissecao window reopened above and this new one make three.
    AbreFormulario(QStringLiteral("TfrmBissecao"), true);
    DeletePending();
    EXPECT_EQ(ChildWindows().size(), 3);
}

// A child window shows the program's icon in its title bar, as the main
// window does, and not the toolkit's.
TEST_F(OpenWindowTest, AChildWindowShowsTheProgramsIcon)
{
    ASSERT_NE(OpenWindow<QWidget>("SistemasLinearesMtodosDiretos1"), nullptr);
    QMdiSubWindow* sub = ChildWindows().value(0);
    ASSERT_NE(sub, nullptr);
    // QIcon has no comparison of its own, so the icons are compared by their pixels at one size.
    const QImage program = ProgramIcon().pixmap(16).toImage();
    // Two empty icons would give equal images, so the comparison means something only once this
    // one is known to hold a picture.
    ASSERT_FALSE(sub->windowIcon().isNull());
    EXPECT_EQ(sub->windowIcon().pixmap(16).toImage(), program);
    EXPECT_EQ(mainWindow->windowIcon().pixmap(16).toImage(), program);
}

// A class name without a factory gives a null result and leaves no empty child window behind.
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
    // Rounding to whole pixels may leave the limiting side one pixel off, and which side limits
    // depends on the shape of the client area, so either one may match.
    EXPECT_TRUE(qAbs(sub->width() - area.width()) <= 1 || qAbs(sub->height() - area.height()) <= 1)
        << sub->width() << "x" << sub->height() << " in " << area.width() << "x" << area.height();

    auto* window = static_cast<TestWindow*>(sub->widget());
    // The scale is measured on the field, designed 200 wide, rather than computed. Half a pixel of
    // rounding there shifts the ratio by 0.0025, which is already one pixel over the window's 400,
    // so the checks below need some slack.
    const double r = double(window->field->width()) / 200;
    EXPECT_GT(r, 1.0);
    // The window's own area grows by the ratio of its contents; only the
    // title bar and the border keep their size.
    EXPECT_NEAR(window->width(), 400 * r, 1.5);
    EXPECT_NEAR(window->height(), 300 * r, 1.5);
    EXPECT_NEAR(window->field->x(), 120 * r, 1.5);
    EXPECT_NEAR(window->label->y(), 20 * r, 1.5);
    EXPECT_NEAR(window->label->width(), 100 * r, 1.5);
    EXPECT_NEAR(window->font().pixelSize(), 11 * r, 1.0);
    EXPECT_NEAR(window->field->font().pixelSize(), 16 * r, 1.0);
    EXPECT_NEAR(window->label->font().pixelSize(), 11 * r, 1.0);
}

// The grid, the memo and the label start out smaller than the window's 11 pixels and must end at
// exactly the window's scaled size. Only the size is taken over: Symbol and Courier New survive.
TEST_F(OpenWindowTest, ControlsDesignedInSmallerTextWriteInTheirWindowsTextSize)
{
    ScopedFactory withGrid(QStringLiteral("TfrmPegaso"), [] {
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
        auto* state = new QLabel(QStringLiteral("Inicio"), w);
        state->setObjectName(QStringLiteral("estado"));
        state->setFont(MakeFont(QStringLiteral("Arial"), -9));
        state->setGeometry(10, 240, 300, 16);
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Pegaso1"));
    QWidget* window = ChildWindows().last()->widget();
    auto* g = window->findChild<TStringGrid*>(QStringLiteral("grade"));
    ASSERT_NE(g, nullptr);
    // Read from the opened window, because the scale depends on the client area.
    const int size = window->font().pixelSize();
    EXPECT_GT(size, 11);
    EXPECT_EQ(g->font().pixelSize(), size);
    EXPECT_EQ(g->FontName(), QStringLiteral("Symbol"));
    auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    EXPECT_EQ(memo->font().pixelSize(), size);
    EXPECT_EQ(WidgetFontName(memo), QStringLiteral("Courier New"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("estado"))->font().pixelSize(), size);
    // Larger text stays larger.
    EXPECT_GT(static_cast<TestWindow*>(window)->field->font().pixelSize(), size);
}

// The extra label ends at 330 + 100 = 430 and 290 + 24 = 314, outside the 400 x 300 design. The
// window has to widen and deepen to hold it, and the scale must still let the enlarged window fit.
TEST_F(OpenWindowTest, AWindowGrowsToHoldControlsPlacedPastItsEdges)
{
    ScopedFactory wide(QStringLiteral("TfrmPegaso"), [] {
        auto* w = new TestWindow;
        auto* bottom = new QLabel(QStringLiteral("Rodapé"), w);
        bottom->setObjectName(QStringLiteral("pe"));
        bottom->setGeometry(330, 290, 100, 24);  // past the foot and the right edge of 400 x 300
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Pegaso1"));
    QWidget* window = ChildWindows().last()->widget();
    auto* bottom = window->findChild<QLabel*>(QStringLiteral("pe"));
    ASSERT_NE(bottom, nullptr);
    EXPECT_TRUE(window->rect().contains(bottom->geometry()))
        << bottom->geometry().right() << "," << bottom->geometry().bottom() << " in " << window->width() << "x" << window->height();
    // Still scaled to fit the client area.
    EXPECT_LE(ChildWindows().last()->height(), mainWindow->AvailableArea().height());
}

TEST_F(OpenWindowTest, ResizingTheMainWindowRefitsScaledWindowsOnly)
{
    mainWindow->FireItem(QStringLiteral("Bisseo1"));
    QMdiSubWindow* scaled = ChildWindows().first();
    ScopedFactory fixedOne(QStringLiteral("TfrmPegaso"), [] {
        auto* w = new TestWindow;
        // This property takes a window out of the scaling; without it a window counts as scaled.
        w->setProperty("Scaled", false);
        return w;
    });
    mainWindow->UpdateAvailability();
    mainWindow->FireItem(QStringLiteral("Pegaso1"));
    QMdiSubWindow* unscaled = ChildWindows().last();
    const QSize fixedSize = unscaled->size();
    // Both windows are moved off the corner first, so that the refit shows: the scaled one must
    // return to 0,0 and the other must stay where it was put.
    unscaled->move(30, 40);
    scaled->move(50, 60);

    mainWindow->resize(700, 500);
    QCoreApplication::processEvents();
    const QSize area = mainWindow->AvailableArea();
    EXPECT_EQ(scaled->pos(), QPoint(0, 0));
    EXPECT_LE(scaled->width(), area.width());
    EXPECT_LE(scaled->height(), area.height());
    EXPECT_TRUE(qAbs(scaled->width() - area.width()) <= 1 || qAbs(scaled->height() - area.height()) <= 1);
    EXPECT_EQ(unscaled->size(), fixedSize);
    EXPECT_EQ(unscaled->pos(), QPoint(30, 40));

    // Already fitting: the window is still moved to the corner.
    scaled->move(5, 5);
    // Called directly, without a change of size, to show that the move to the corner does not
    // depend on the window needing a new scale.
    mainWindow->FormResize();
    EXPECT_EQ(scaled->pos(), QPoint(0, 0));
}

// After a resize the menu and status bars take the heights of their new
// texts, each on a layout request of the main window. A tick of the status
// bar's clock just before the resize (its new text waits for its layout)
// made both heights come in one request, and a window was then fitted in one
// step fewer and came out a pixel apart now and then. It is refitted alike
// either way.
TEST_F(OpenWindowTest, AWindowIsRefittedAlikeWhenTheClockTicksBeforeTheResize)
{
    mainWindow->ScaleTextsWithArea(true);
    // Opens the window afresh at the large size, shrinks the main window and returns the resulting
    // layout as text. Both runs begin by closing what the previous one left, so they differ only
    // in the tick.
    auto refitted = [this](bool tick) {
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        mainWindow->resize(1920, 1050);
        // Handling one layout request can post another, so several rounds are run to let the sizes
        // settle.
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
        EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("DerivaoNumricaporRegressoPolinomial1")));
        QCoreApplication::processEvents();
        if (tick) {
            // 3,723,000 ms is 1 hour, 2 minutes and 3 seconds, a fixed time in place of the
            // running clock.
            mainWindow->ElapsedMs = [] { return qint64(3'723'000); };
            // No events are processed between this tick and the resize below. That keeps the
            // layout for the new text pending, which is the case under test; a processEvents here
            // would remove it.
            mainWindow->Timer1Timer();
        }
        mainWindow->resize(1366, 738);
        for (int k = 0; k < 5; ++k) QCoreApplication::processEvents();
        QStringList shape;
        for (QWidget* c : ChildWindows().last()->widget()->findChildren<QWidget*>()) {
            const QRect g = c->geometry();
            shape << QStringLiteral("%1 %2,%3 %4x%5 %6")
                         .arg(c->objectName())
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .arg(c->font().pixelSize());
            // Row heights do not show in the geometry of the grid's widgets, so they are listed as
            // well.
            if (auto* grid = qobject_cast<TStringGrid*>(c))
                for (int r = 0; r < grid->RowCount(); ++r) shape << QString::number(grid->RowHeights(r));
        }
        return shape.join(QLatin1Char('\n')).toStdString();
    };
    // The quiet run has to come first, because the ticking run leaves its replaced ElapsedMs in
    // the main window.
    const std::string quiet = refitted(false);
    EXPECT_EQ(refitted(true), quiet);
}

TEST(ScalingTest, ScalesPlacedControlsFontsAndSize)
{
    TestWindow w;
    ScaleContents(&w, 3, 2);
    EXPECT_EQ(w.field->geometry(), QRect(180, 30, 300, 36));
    EXPECT_EQ(w.label->geometry(), QRect(15, 30, 150, 30));
    EXPECT_EQ(w.field->font().pixelSize(), 24);
    EXPECT_EQ(w.label->font().pixelSize(), 17);  // 16.5 rounds away from zero
    // Scaling starts from the present sizes, not from the design: the field's 180 becomes 60 and
    // its 24 pixel text becomes 8.
    ScaleContents(&w, 1, 3);
    EXPECT_EQ(w.field->geometry(), QRect(60, 10, 100, 12));
    EXPECT_EQ(w.field->font().pixelSize(), 8);
}

// The label ends at 1 + 37 = 38, where the field starts. At 3/2, rounding position and width
// separately would give 2 + 56 = 58 against a field at 57, an overlap of one pixel. Scaling the
// shared edge gives 57 for both.
TEST(ScalingTest, ControlsThatTouchKeepTouching)
{
    QWidget w;
    auto* label = new QLabel(QStringLiteral("Infer.:"), &w);
    label->setGeometry(1, 3, 37, 18);
    auto* field = new QLineEdit(&w);
    field->setGeometry(38, 1, 66, 21);
    for (auto [m, d] : {std::pair{3, 2}, std::pair{7, 5}, std::pair{5, 7}, std::pair{13, 11}}) {
        SCOPED_TRACE(testing::Message() << m << "/" << d);
        // ScaleContents changes the controls in place, so each ratio starts again from the design.
        label->setGeometry(1, 3, 37, 18);
        field->setGeometry(38, 1, 66, 21);
        ScaleContents(&w, m, d);
        // QRect's right() is the last pixel inside, so the edge itself is one further.
        EXPECT_EQ(label->geometry().right() + 1, field->x());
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
    // One column departs from the default, so the test shows that individual widths are scaled
    // too: 60 becomes 90 while column 0 goes from 40 to 60.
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
    // Nothing has set the property here, and its absence counts as on.
    EXPECT_TRUE(IsScaledWindow(&a));
    b.setProperty("Scaled", false);
    EXPECT_FALSE(IsScaledWindow(&b));
    // A null window is accepted and counts as not scaled.
    EXPECT_FALSE(IsScaledWindow(nullptr));
}

} // namespace
