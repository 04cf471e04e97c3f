// Every text of the integration windows shows whole after a calculation, at
// every window scale: labels, buttons, check and radio boxes hold what they
// show and lie inside their parents.
#include "ShellFixture.h"
#include "TextFits.h"
#include "framework/MethodWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include <QMdiSubWindow>
#include <utility>
#include <vector>

namespace {

// Item goes to FireItem as it stands, and the other names are looked up as child widgets, so they
// must be spelled exactly like this, missing letters included. Numbers are set on TRxCalcEdit
// fields, Texts on TEdit fields.
struct WindowCase {
    const char* Item;
    std::vector<std::pair<const char*, Extended>> Numbers;  // numeric fields
    std::vector<std::pair<const char*, const char*>> Texts;  // formula fields
};

class CaptionFitTest : public ShellTest {
protected:
    TDialogRecorderScope dialogs;
};

TEST_F(CaptionFitTest, EveryTextShowsWholeAfterACalculationAtEveryWindowScale)
{
    // The input has to let every window calculate without a message. A limit that is a formula
    // goes into Texts, as in y from 0 to X and z from 0 to Y; the Fourier window has no entries
    // and runs on what it opens with.
    const std::vector<WindowCase> cases = {
        {"SimplesDadaaTabela1", {{"xi", 0}, {"xf", 2}, {"n", 5}}, {}},
        {"SimplesDadaaFuno1", {{"xi", 0}, {"xf", 2}, {"n", 5}}, {}},
        {"DuplaDadaaTabela1", {{"xi", 0}, {"xf", 1}, {"nx", 3}, {"yi", 0}, {"yf", 1}, {"ny", 3}}, {}},
        {"DuplaDadaaFuno1", {{"xi", 0}, {"xf", 1}, {"nx", 3}, {"yi", 0}, {"yf", 1}, {"ny", 3}}, {}},
        {"MtiplaDadaaFuno1",
         {{"xi", 0}, {"xf", 1}, {"nx", 3}, {"yi", 0}, {"yf", 1}, {"ny", 3}, {"zi", 0}, {"zf", 1}, {"nz", 3}},
         {}},
        {"MltiplaDadaaFinoLimitesVariveis1",
         {{"xi", 0}, {"xf", 1}, {"nx", 3}, {"ny", 3}, {"nz", 3}},
         {{"yi", "0"}, {"yf", "X"}, {"zi", "0"}, {"zf", "Y"}}},
        {"ripladada1",
         {{"xi", 2}, {"xf", 3}, {"nx", 3}, {"yi", 4}, {"yf", 10}, {"ny", 4}, {"zi", 0}, {"zf", 1}, {"nz", 2}},
         {}},
        {"riplaDadaaFuno1",
         {{"xi", 0}, {"xf", 1}, {"nx", 3}, {"yi", 0}, {"yf", 1}, {"ny", 3}, {"zi", 0}, {"zf", 1}, {"nz", 3}},
         {}},
        {"ExtrapolaodeRichardson1", {{"xi", 0}, {"xf", 2}, {"n1", 3}, {"n2", 5}}, {}},
        {"SimplesporRhomberg1", {{"xi", 0}, {"xf", 2}}, {}},
        {"ImprpriaDadaaFuno1", {{"xi", 0}, {"xf", 1}, {"n", 6}}, {}},
        {"FrmuladeNewtonCotesAbertaeFechada1", {{"xi", 0}, {"xf", 2}, {"n", 2}}, {}},
        {"QuadraturaGaussiana1", {{"xi", 0}, {"xf", 2}, {"n", 4}}, {}},
        {"QuadraturaGaussianaMltipla1",
         {{"xi", 0}, {"xf", 1}, {"nx", 1}, {"ny", 1}, {"nz", 1}},
         {{"yi", "0"}, {"yf", "X"}, {"zii", "0"}, {"zf", "Y"}}},
        {"SriedeFourierporIntegraoNumrica1", {}, {}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.Item);
        // With the earlier window gone, the active subwindow below has to be the one just opened.
        // The size is set back because the previous case left the main window at 1600 x 1000.
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        mainWindow->resize(1000, 700);
        ASSERT_TRUE(mainWindow->FireItem(QString::fromLatin1(c.Item)));
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        ASSERT_NE(sub, nullptr);
        auto* w = qobject_cast<MethodWindow*>(sub->widget());
        ASSERT_NE(w, nullptr);
        for (const auto& [name, value] : c.Numbers) {
            auto* field = w->findChild<TRxCalcEdit*>(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr) << name;
            field->SetValue(value);
        }
        for (const auto& [name, text] : c.Texts) {
            auto* field = w->findChild<TEdit*>(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr) << name;
            field->SetText(QString::fromLatin1(text));
        }
        w->Calcula->Click();
        QCoreApplication::processEvents();
        // The recorder is not cleared between cases, so a message from one window also fails the
        // ones after it.
        EXPECT_TRUE(dialogs->Messages().empty());
        // The results are already on show when the window is resized, and events run before the
        // texts are measured so that the layout has taken the new size.
        for (QSize size : {QSize(800, 560), QSize(1000, 700), QSize(1600, 1000)}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            mainWindow->resize(size);
            QCoreApplication::processEvents();
            // Comparing with an empty list, rather than asking whether the list is empty, prints
            // the cut texts on a failure.
            EXPECT_EQ(textfits::CutTexts(w), std::vector<std::string>{});
        }
    }
}

}  // namespace
