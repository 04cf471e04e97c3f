// The engine window on large and small screens at the scale factor the test
// program runs with: every tab, label and option whole, and the default model
// in view cell by cell: no row or column of the objective, the names, the
// matrix, the signs or the right-hand sides behind an edge or a scroll bar.
#include "TextFitFixture.h"
#include "TextFits.h"
#include "lpengine/window/USimplexInt.h"
#include <QScrollBar>
#include <string>

namespace {

using EngineWindowTextTest = TextFitTest;

TEST_F(EngineWindowTextTest, EveryPageWholeAndTheDefaultModelInView)
{
    SetScreen(1920, 1080);
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("ProgramaoInteiraBranchandBound1")));
    auto* w = qobject_cast<TfrmSimplexInt*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(w, nullptr);
    for (const QSize screen : {QSize(1920, 1080), QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " at scale "
                                        << mainWindow->devicePixelRatioF());
        SetScreen(screen.width(), screen.height());
        std::string list;
        for (const std::string& f : textfits::AllFaults(w)) list += "\n  " + f;
        EXPECT_TRUE(list.empty()) << list;
        for (TStringGrid* g : {w->FO, w->Nome, w->A, w->S, w->B}) {
            SCOPED_TRACE(g->objectName().toStdString());
            const QRect visibleArea = g->viewport()->geometry();
            for (int c = 0; c < g->ColCount(); ++c)
                for (int r = 0; r < g->RowCount(); ++r) {
                    const QRect cell = g->CellRect(c, r);
                    ASSERT_FALSE(cell.isEmpty()) << c << "," << r;
                    EXPECT_TRUE(g->rect().contains(cell)) << c << "," << r;
                    if (c >= g->FixedCols() && r >= g->FixedRows()) {
                        EXPECT_TRUE(visibleArea.contains(cell)) << c << "," << r;
                    }
                }
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(g->verticalScrollBar()->isVisible());
        }
    }
}

}  // namespace
