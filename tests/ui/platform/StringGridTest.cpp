#include "platform/Exceptions.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include "framework/UFuncoes.h"
#include "../GridTyping.h"
#include "../PeakMemory.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

struct Grid : ::testing::Test {
    TStringGrid g;
    void SetUp() override
    {
        g.SetSize(3, 6);
        g.SetFixedCols(1);
        g.SetFixedRows(1);
        g.Flush();
    }
};

} // namespace

TEST_F(Grid, CellsCountFixedRowsAndColumns)
{
    g.SetCells(0, 0, "Pontos:");
    g.SetCells(1, 0, "  Xi = ");
    g.SetCells(0, 1, " i = 1 - ");
    g.SetCells(2, 5, QStringLiteral("3,14"));
    EXPECT_EQ(g.Cells(0, 0), "Pontos:");
    EXPECT_EQ(g.Cells(1, 0), "  Xi = ");
    EXPECT_EQ(g.Cells(0, 1), " i = 1 - ");
    EXPECT_EQ(g.Cells(2, 5), "3,14");
    EXPECT_EQ(g.CellUtf8(2, 5), "3,14");
    // The view shows the body below and right of the fixed cells.
    g.Flush();
    QAbstractItemModel* m = g.model();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->data(m->index(4, 1)).toString(), "3,14");
    EXPECT_FALSE(g.horizontalHeader()->isHidden());
    EXPECT_FALSE(g.verticalHeader()->isHidden());
    g.SetFixedCols(0);
    g.Flush();
    EXPECT_TRUE(g.verticalHeader()->isHidden());
    EXPECT_EQ(g.model()->columnCount(), 3);
    EXPECT_EQ(g.model()->data(g.model()->index(0, 0)).toString(), " i = 1 - ");
}

TEST_F(Grid, OutsideReadsEmptyAndWritesAreDropped)
{
    const int outside[][2] = {{-1, 0}, {0, -1}, {3, 0}, {0, 6}, {3, 6}, {100000, 100000}};
    for (auto& p : outside) {
        g.SetCells(p[0], p[1], "x");
        EXPECT_EQ(g.Cells(p[0], p[1]), "") << p[0] << "," << p[1];
    }
    g.SetSize(200, 200);
    for (int r = 0; r < 200; ++r)
        for (int c = 0; c < 200; ++c)
            ASSERT_EQ(g.Cells(c, r), "");
}

TEST_F(Grid, ShrinkingDropsTextsUnlessHiddenTextsAreKept)
{
    for (bool keep : {false, true}) {
        TStringGrid h;
        h.SetKeepHiddenTexts(keep);
        h.SetSize(4, 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                h.SetCells(c, r, QString::number(10 * c + r));
        h.SetSize(2, 2);
        EXPECT_EQ(h.Cells(3, 3), "") << keep; // outside reads empty in both cases
        h.SetCells(5, 1, "fora");             // kept only by a grid keeping hidden texts
        h.SetSize(6, 4);
        EXPECT_EQ(h.Cells(1, 1), "11");
        EXPECT_EQ(h.Cells(3, 3), keep ? "33" : "") << keep;
        EXPECT_EQ(h.Cells(2, 0), keep ? "20" : "") << keep;
        EXPECT_EQ(h.Cells(5, 1), keep ? "fora" : "") << keep;
        EXPECT_EQ(h.Cells(4, 3), "");
    }
}

TEST_F(Grid, ColumnCountChangeKeepsCellsInPlace)
{
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c)
            g.SetCells(c, r, QStringLiteral("%1/%2").arg(c).arg(r));
    g.SetColCount(7);
    g.SetRowCount(9);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(g.Cells(c, r), (c < 3 && r < 6) ? QStringLiteral("%1/%2").arg(c).arg(r) : QString());
    EXPECT_EQ(g.ColWidths(6), g.DefaultColWidth());
    EXPECT_EQ(g.RowHeights(8), g.DefaultRowHeight());
}

TEST_F(Grid, RowsAppendedBetweenPumpsReachTheViewInOneBatch)
{
    int inserts = 0;
    QObject::connect(g.model(), &QAbstractItemModel::rowsInserted, [&] { ++inserts; });
    for (int i = 1; i <= 20000; ++i) {
        g.SetRowCount(i + 1);
        g.SetCells(1, i, QString::number(i));
    }
    EXPECT_EQ(g.RowCount(), 20001);
    EXPECT_EQ(g.Cells(1, 20000), "20000");
    QCoreApplication::processEvents();
    EXPECT_EQ(inserts, 1);
    EXPECT_EQ(g.model()->rowCount(), 20000);
    EXPECT_EQ(g.model()->data(g.model()->index(19999, 0)).toString(), "20000");
}

TEST_F(Grid, SelectionSurvivesRowsAppendedAndShrinksWithTheGrid)
{
    g.SetSelection({1, 2, 2, 4});
    for (int n = 7; n < 50; ++n)
        g.SetRowCount(n);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 2, 4}));
    g.SetRowCount(3);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 2, 1, 2}));
    g.Flush();
    EXPECT_EQ(g.currentIndex().row(), 1);
}

TEST_F(Grid, RefusesMoreThanTenMillionCells)
{
    g.SetColCount(10);
    EXPECT_NO_THROW(g.SetRowCount(1'000'000));
    EXPECT_THROW(g.SetRowCount(1'000'001), Exception);
    EXPECT_EQ(g.RowCount(), 1'000'000);
    g.SetRowCount(6);
    // Hidden texts never make the store outgrow the cap either.
    TStringGrid h;
    h.SetKeepHiddenTexts(true);
    h.SetSize(5000, 2);
    h.SetCells(4999, 1, "longe");
    h.SetSize(2, 2);
    h.SetSize(2, 5'000'000);
    EXPECT_LE(h.StorageBytes(), size_t(8 * 10'000'000) + (1u << 20));
    h.SetSize(5000, 2);
    EXPECT_EQ(h.Cells(4999, 1), "");
}

TEST_F(Grid, CurrentCellAndSelectionCountFixedCells)
{
    g.SetCurrent(2, 4);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 4);
    EXPECT_EQ(g.currentIndex().row(), 3);
    EXPECT_EQ(g.currentIndex().column(), 1);
    EXPECT_EQ(g.Selection(), (TGridRect{2, 4, 2, 4}));
    g.SetCurrent(0, 0); // fixed cells cannot become current
    EXPECT_EQ(g.Col(), 2);
    g.SetSelection({1, 1, 2, 3});
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 2, 3}));
    EXPECT_EQ(g.selectionModel()->selectedIndexes().size(), 6);
    // A user's move goes through OnSelectCell, which can refuse it.
    std::vector<std::pair<int, int>> asked;
    g.OnSelectCell = [&](TStringGrid*, int c, int r, bool& can) {
        asked.push_back({c, r});
        can = r != 5;
    };
    g.setCurrentIndex(g.model()->index(4, 0));
    EXPECT_EQ(asked.back(), std::make_pair(1, 5));
    EXPECT_EQ(g.Row(), 1);
    g.setCurrentIndex(g.model()->index(2, 1));
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 3);
}

TEST_F(Grid, EditingGoesThroughTheHooks)
{
    g.SetOptions(g.Options() | goEditing);
    g.SetCells(1, 2, "  12  ");
    std::vector<QString> set;
    g.OnGetEditText = [](TStringGrid*, int, int, QString& v) { v = v.trimmed(); };
    g.OnSetEditText = [&](TStringGrid*, int, int, const QString& v) { set.push_back(v); };
    g.OnKeyPress = [](TStringGrid*, QChar& k) { FilterGridKey(k); };
    g.show();
    g.Flush();
    g.setFocus();
    g.SetCurrent(1, 2);
    g.edit(g.currentIndex());
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "12");
    editor->end(false);
    QTest::keyClicks(editor, "x.5e");
    EXPECT_EQ(editor->text(), "12,5E");
    EXPECT_EQ(g.Cells(1, 2), "12,5E");
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back(), "12,5E");
    EXPECT_EQ(set.size(), 3u); // "x" was discarded
    g.hide();
}

TEST_F(Grid, PaintsFixedCellsInTheHeadersWithTheFixedState)
{
    std::set<std::tuple<int, int, bool>> painted;
    g.OnDrawCell = [&](TStringGrid* s, int c, int r, const QRect& rect, TGridDrawState st, QPainter* p) {
        painted.insert({c, r, (st & gdFixed) != 0});
        s->DefaultDrawCell(p, c, r, rect, st);
    };
    g.resize(400, 300);
    g.show();
    g.Flush();
    g.grab();
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(painted.count({c, 0, true})) << c;
    for (int r = 1; r < 6; ++r) {
        EXPECT_TRUE(painted.count({0, r, true})) << r;
        EXPECT_TRUE(painted.count({1, r, false})) << r;
    }
    EXPECT_FALSE(painted.count({1, 1, true}));
    g.hide();
}

TEST_F(Grid, WideningFollowsTextsAndNotPainting)
{
    UseCellPainter(&g);
    g.SetDefaultColWidth(44);
    const QString longText = QStringLiteral("0,333333333333333333");
    const QFontMetrics fm(g.font());
    // A blank on either side of the text, and the grid line inside the width.
    const int need = fm.horizontalAdvance(QStringLiteral(" ") + longText + QStringLiteral(" "));
    g.SetCells(1, 1, "2");
    EXPECT_EQ(g.ColWidths(1), 44);
    g.SetCells(1, 2, longText);
    EXPECT_EQ(g.ColWidths(1), need + 1);
    g.SetCells(1, 2, "1");
    EXPECT_EQ(g.ColWidths(1), need + 1); // never narrowed by texts
    // Back to the default width while the text is still shown: widened again
    // when the view catches up, before any painting.
    g.SetCells(2, 3, longText);
    g.SetColWidths(2, 44);
    EXPECT_EQ(g.ColWidths(2), 44);
    g.resize(600, 400);
    g.show();
    g.Flush();
    EXPECT_EQ(g.ColWidths(2), need + 1);
    g.hide();
}

// A column out of view is measured when it comes into view, against every
// text written to it meanwhile, in rows out of view too; a column in view at
// once. Texts a grid kept while it was smaller count when they come back.
TEST_F(Grid, ColumnsOutOfViewWidenWhenTheyComeIntoView)
{
    UseCellPainter(&g);
    g.SetDefaultColWidth(44);
    g.SetDefaultRowHeight(18);
    g.SetKeepHiddenTexts(true);
    g.SetSize(5000, 300);
    g.resize(400, 200);
    g.show();
    g.Flush();
    const QFontMetrics fm(g.font());
    auto need = [&](const QString& t) { return fm.horizontalAdvance(QLatin1Char(' ') + t + QLatin1Char(' ')) + 1; };
    const QString shortRun = QStringLiteral("X^12 -> A(12)="), longRun = QStringLiteral("0,333333333333333333333");
    g.SetCells(2, 0, shortRun);
    EXPECT_EQ(g.ColWidths(2), need(shortRun)) << "in view: widened at once";
    g.SetCells(4000, 0, shortRun);
    g.SetCells(4000, 250, longRun);
    g.SetCells(4500, 0, shortRun);
    g.Flush();
    EXPECT_EQ(g.ColWidths(4000), 44);
    EXPECT_EQ(g.ColWidths(4500), 44);
    g.SetLeftCol(4000);
    gridtyping::Settle();
    EXPECT_EQ(g.LeftCol(), 4000);
    EXPECT_EQ(g.ColWidths(4000), need(longRun)) << "measured against the row out of view too";
    EXPECT_EQ(g.ColWidths(4500), 44) << "still out of view";
    g.SetLeftCol(4500);
    gridtyping::Settle();
    EXPECT_EQ(g.ColWidths(4500), need(shortRun));

    // Shrunk past a written column and grown again: its text comes back and
    // widens it when it shows.
    g.SetLeftCol(1);
    gridtyping::Settle();
    g.SetCells(4900, 1, longRun);
    g.SetColCount(100);
    g.SetColCount(5000);
    EXPECT_EQ(g.CellView(4900, 1), longRun.toStdString());
    g.SetLeftCol(4900);
    gridtyping::Settle();
    EXPECT_EQ(g.ColWidths(4900), need(longRun));
    g.hide();
}

// A column widened past the grid's view (a long number in a narrow result
// grid, here its only body column) is reached by the scroll bar to its end,
// where the short numbers drawn at its right edge show. Once every column
// fits beside the others again the grid scrolls by whole columns.
TEST_F(Grid, AColumnWiderThanTheViewIsReachedToItsEnd)
{
    UseCellPainter(&g);
    g.SetDefaultColWidth(36);
    g.SetSize(2, 4);
    g.resize(160, 172);
    g.show();
    g.Flush();
    QScrollBar* bar = g.horizontalScrollBar();
    g.SetCells(1, 1, "1");
    g.SetCells(1, 2, "0,99999999999999999989");
    gridtyping::Settle();
    const int room = g.viewport()->width();
    ASSERT_GT(g.ColWidths(1), room);
    EXPECT_GT(bar->maximum(), 0);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    gridtyping::Settle();
    const QRect column = g.visualRect(g.model()->index(0, 0));
    EXPECT_LT(column.right(), room);
    EXPECT_GE(column.right(), room - 2);

    g.SetCells(1, 2, "2");
    g.SetColWidths(1, 36);
    gridtyping::Settle();
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(g.horizontalScrollMode(), QAbstractItemView::ScrollPerItem);
    g.hide();
}

TEST_F(Grid, ScrollsAndReportsItsVisibleRange)
{
    g.SetSize(30, 200);
    g.SetDefaultColWidth(50);
    g.SetDefaultRowHeight(20);
    g.resize(400, 300);
    g.show();
    g.Flush();
    EXPECT_EQ(g.LeftCol(), 1);
    EXPECT_EQ(g.TopRow(), 1);
    EXPECT_GT(g.VisibleRowCount(), 5);
    EXPECT_LT(g.VisibleRowCount(), 15);
    EXPECT_GT(g.VisibleColCount(), 2);
    int moves = 0;
    g.OnTopLeftChanged = [&](TStringGrid*) { ++moves; };
    g.SetTopRow(50);
    EXPECT_EQ(g.TopRow(), 50);
    g.SetLeftCol(10);
    EXPECT_EQ(g.LeftCol(), 10);
    EXPECT_EQ(moves, 2);
    // A cell's rectangle follows the scrolling; fixed cells stay put.
    EXPECT_EQ(g.CellRect(10, 50).topLeft(), g.CellRect(10, 0).topLeft() + QPoint(0, 20));
    EXPECT_EQ(g.CellRect(0, 50).left(), g.CellRect(0, 0).left());
    g.hide();
}

TEST_F(Grid, CellObjectsGoWithTheirCells)
{
    QObject a, b;
    g.SetObjects(1, 1, &a);
    g.SetObjects(2, 5, &b);
    g.SetObjects(9, 9, &b); // outside: dropped
    EXPECT_EQ(g.Objects(1, 1), &a);
    EXPECT_EQ(g.Objects(2, 5), &b);
    EXPECT_EQ(g.Objects(9, 9), nullptr);
    g.SetRowCount(3);
    g.SetRowCount(6);
    EXPECT_EQ(g.Objects(1, 1), &a);
    EXPECT_EQ(g.Objects(2, 5), nullptr);
}

TEST_F(Grid, TheCellEditorBelongsToItsGrid)
{
    g.SetOptions(g.Options() | goEditing);
    g.show();
    g.Flush();
    g.SetCurrent(1, 1);
    g.edit(g.currentIndex());
    auto* editor = g.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(OwningGrid(editor), &g);
    EXPECT_EQ(OwningGrid(&g), &g);
    QWidget other;
    EXPECT_EQ(OwningGrid(&other), nullptr);
    g.hide();
}

TEST(Symbol, LettersAreShownAsTheGreekLettersTheyStandFor)
{
    EXPECT_EQ(SymbolText(QStringLiteral("D")), QStringLiteral("Δ"));
    EXPECT_EQ(SymbolText(QString(QChar(0xD1))), QStringLiteral("∇"));
    EXPECT_EQ(SymbolText(QStringLiteral("m")), QStringLiteral("μ"));
    EXPECT_EQ(SymbolText(QStringLiteral("d")), QStringLiteral("δ"));
    EXPECT_EQ(SymbolText(QStringLiteral("        D3    ")), QStringLiteral("        Δ3    "));
    EXPECT_EQ(SymbolText(QStringLiteral("md3")), QStringLiteral("μδ3"));
}

TEST(Fonts, FallBackAndKeepTheirPlatformHeight)
{
    QFont arial = MakeFont("Arial", -11);
    EXPECT_EQ(FontName(arial), "Arial");
    EXPECT_EQ(arial.pixelSize(), 11);
    EXPECT_TRUE(arial.families().contains("sans-serif"));
    QFont courier = MakeFont("Courier New", -13);
    EXPECT_TRUE(courier.families().contains("monospace"));
    EXPECT_TRUE(QFontInfo(courier).fixedPitch());
    TStringGrid g;
    for (int h : {-11, -1, 0, 9}) {
        g.SetFontHeight(h);
        EXPECT_EQ(g.FontHeight(), h);
    }
}

// Fixed rows and columns whose sizes add up past what an int holds give the
// largest extent a widget can have, not a wrapped one.
TEST(GridSizesSum, ManyLargeFixedRowsAndColumnsDoNotOverflow)
{
    TStringGrid g;
    g.SetSize(2, 30000);
    g.SetFixedRows(29999);
    for (int r = 0; r < 29999; ++r) g.SetRowHeights(r, 100000);
    g.Flush();
    EXPECT_EQ(g.FixedRowsHeight(), QWIDGETSIZE_MAX);
    EXPECT_EQ(g.horizontalHeader()->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_GE(g.CellRect(0, 29998).top(), 0);

    TStringGrid h;
    h.SetSize(30000, 2);
    h.SetFixedCols(29999);
    for (int c = 0; c < 29999; ++c) h.SetColWidths(c, 100000);
    h.Flush();
    EXPECT_EQ(h.FixedColsWidth(), QWIDGETSIZE_MAX);
    EXPECT_GE(h.CellRect(29998, 0).left(), 0);
    h.resize(300, 200);
    h.show();
    QCoreApplication::processEvents();   // paints only the fixed cells in sight
    h.hide();
}

TEST_F(Grid, ResettingSizesPutsEveryRowAndColumnBackToTheDefault)
{
    g.SetRowCount(200'000);
    g.SetRowHeights(3, 40);
    g.SetRowHeights(150'000, 41);
    g.SetColWidths(2, 99);
    g.Flush();
    EXPECT_EQ(g.rowHeight(150'000 - 1), 41);
    g.ResetRowHeights();
    g.ResetColWidths();
    g.Flush();
    EXPECT_EQ(g.RowHeights(3), g.DefaultRowHeight());
    EXPECT_EQ(g.rowHeight(150'000 - 1), g.DefaultRowHeight());
    EXPECT_EQ(g.ColWidths(2), g.DefaultColWidth());
    EXPECT_EQ(g.columnWidth(1), g.DefaultColWidth());
}

// A check of the editor's text that shows a box (which takes the focus and
// runs an event loop) and moves the current cell elsewhere, while the editor
// is still handling the key: the editor lives through the key, then closes;
// the grid is neither left nor entered again because of the box.
TEST_F(Grid, ACheckThatMovesTheCurrentCellClosesTheEditorAfterItsKey)
{
    QWidget window;
    window.resize(300, 200);
    struct Back {
        TStringGrid& g;
        ~Back() { g.setParent(nullptr); }
    } back{g};
    g.setParent(&window);
    g.setGeometry(0, 0, 300, 200);
    g.SetOptions(g.Options() | goEditing);
    int enters = 0, exits = 0;
    g.OnEnter = [&](TStringGrid*) { ++enters; };
    g.OnExit = [&](TStringGrid*) { ++exits; };
    g.OnSetEditText = [](TStringGrid* s, int, int, const QString& v) {
        if (v == QLatin1String("12")) {
            ShowMessage(QStringLiteral("errado"));
            s->SetCurrent(2, 3);
            s->setFocus();
        }
    };
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    g.setFocus();
    g.SetCurrent(1, 2);
    TModalBoxScope boxes;
    gridtyping::Type(QStringLiteral("12"));
    ASSERT_EQ(boxes->Messages().size(), 1u);
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("12"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gridtyping::Editor(&g), nullptr);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    // The next key types into the new current cell.
    gridtyping::Type(QStringLiteral("7"));
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("7"));
}

// Texts written one after another past a grid that keeps hidden texts (a
// window filling coefficients beyond the columns shown) cost each a share
// of the store's growth: a million of them take a moment, not hours.
TEST_F(Grid, TextsWrittenOneByOnePastTheGridAreKeptWithoutRelayingTheStoreEachTime)
{
    TStringGrid h;
    h.SetKeepHiddenTexts(true);
    h.SetSize(3, 2);
    for (int c = 3; c < 1'000'003; ++c) h.SetCells(c, 1, "0");
    h.SetCells(2'000'000, 0, "");  // nothing to keep: the store does not grow for it
    EXPECT_LE(h.StorageBytes(), size_t(64) * 2'000'006 + (1u << 20));
    h.SetColCount(1'000'003);
    EXPECT_EQ(h.Cells(1'000'002, 1), "0");
    EXPECT_EQ(h.Cells(500'000, 1), "0");
    EXPECT_EQ(h.Cells(500'000, 0), "");
}

// Many new columns of their own widths (a window that adds a column per
// unit of an order typed into it, each widened to its heading) reach the
// view in one step per column: half a million take a moment.
TEST_F(Grid, ManyNewColumnsOfTheirOwnWidthsReachTheViewInOneStepEach)
{
    QWidget window;
    TStringGrid h(&window);
    h.setGeometry(0, 0, 300, 120);
    window.show();
    h.SetSize(3, 2);
    h.Flush();
    const int n = 500'000;
    h.SetColCount(n);
    for (int c = 3; c < n; ++c) h.SetColWidths(c, 50 + c % 7);
    h.Flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(h.columnWidth(n - 2), 50 + (n - 1) % 7);
    EXPECT_EQ(h.columnWidth(1), h.DefaultColWidth());
}

// A cell of any length costs what its visible part costs: a text of 16 MB
// widens its column only to the widest a text makes, and neither widening
// nor painting ever lays it out whole. What shows is what a short text that
// also runs past the cell shows, drawn the ordinary way.
TEST_F(Grid, ALongCellIsMeasuredAndPaintedOnlyAsFarAsItShows)
{
    UseCellPainter(&g);
    g.resize(600, 200);
    g.show();
    g.Flush();
    const std::string longText(16u << 20, '7');
    {
        PeakMemory peak;
        g.SetCells(1, 1, longText);
        g.Flush();
        EXPECT_EQ(g.ColWidths(1), TStringGrid::kWidestFit);
        (void)g.grab();
        if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
            EXPECT_LT(peak.GrowthBytes(), (16ll << 20) + (32ll << 20));
        }
    }
    g.SetWidenToFit(false);
    g.SetColWidths(1, 300);
    g.SetCells(1, 1, std::string(400, '7'));
    g.Flush();
    const QImage shortLook = g.grab().toImage();
    g.SetCells(1, 1, longText);
    g.Flush();
    EXPECT_EQ(g.grab().toImage(), shortLook);
    g.hide();
}
