// The texts that mix words and numbers which the windows take from their
// kernels (labels, polynomial and function lines, table headings, the best
// points, the formula table) follow the format of the moment as every other
// number does: one window per kind of text, its numbers written under a
// fixed format with two decimals and "." as the decimal separator.
#include "ShellFixture.h"
#include "methods/fitting/UAjustePoli.h"
#include "methods/utilities/UCombinatoria.h"
#include "numeric/Settings.h"
#include "platform/FormatSettings.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QAbstractButton>
#include <QTest>
#include <functional>

namespace {

template <class T>
T* Child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void Press(QWidget* w, const char* button)
{
    QAbstractButton* b = Child<QAbstractButton>(w, button);
    if (!b) return;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QCoreApplication::processEvents();
}

void Set(QWidget* w, const char* field, Extended v)
{
    if (TRxCalcEdit* f = Child<TRxCalcEdit>(w, field)) f->SetValue(v);
}

QString Cell(QWidget* w, const char* grid, int col, int row)
{
    const TStringGrid* g = Child<TStringGrid>(w, grid);
    return g ? g->Cells(col, row) : QString();
}

QString Caption(QWidget* w, const char* label)
{
    const TLabel* l = Child<TLabel>(w, label);
    return l ? l->Caption() : QString();
}

QString Memo(QWidget* w, const char* memo)
{
    const TMemo* m = Child<TMemo>(w, memo);
    return m ? m->Text() : QString();
}

struct Case {
    const char* item;                        // the menu item that opens the window
    std::function<QString(QWidget*)> run;    // the inputs, the click and the text read
    const char* text;
};

class FormattedTextsTest : public ShellTest {
protected:
    TDialogRecorderScope dialogs;
};

TEST_F(FormattedTextsTest, KernelTextsFollowTheFormatOfTheMoment)
{
    const Case cases[] = {
        // The root labels.
        {"Bisseo1",
         [](QWidget* w) {
             Press(w, "Passo");
             return Caption(w, "resultado");
         },
         "Resultado: X = 10.99"},
        {"Bisseo1",
         [](QWidget* w) {
             Child<TCheckBox>(w, "cBPasso")->SetChecked(true);
             Press(w, "Passo");
             Press(w, "Passo");
             return Caption(w, "Erro");
         },
         "Erro : 2.00"},
        // The Taylor polynomial.
        {"Adams1",
         [](QWidget* w) {
             Set(w, "xi", -1.5L);
             Set(w, "yi", 2);
             Set(w, "h", 0.25L);
             Set(w, "n", 2);
             Set(w, "y2", 0.5L);
             Press(w, "Calcula");   // the slope at the start: X * X + 2 * Y
             return Memo(w, "Memo1");
         },
         "Polinômio de Taylor: P(X)= 2.00  +(X+1.50)*(6.25)  +(X+1.50)^2*(0.50)/2  +(X+1.50)^3*(0.00)/6"
         "  +(X+1.50)^4*(0.00)/24  +(X+1.50)^5*(0.00)/120"},
        // The interpolating polynomial.
        {"Lagrange1",
         [](QWidget* w) {
             Set(w, "SpinEdit1", 2);
             TStringGrid* y = Child<TStringGrid>(w, "y");
             y->SetCells(1, 1, "1");
             y->SetCells(2, 1, "2");
             y->SetCells(1, 2, "1");
             y->SetCells(2, 2, "3.5");
             Set(w, "u", 1.5L);
             Press(w, "Calculo");
             return Memo(w, "Memo1");
         },
         "O polinômio interpolador é : -1.50  +2.50*X"},
        // The formula table's catalogue, written when the window opens.
        {"DerivaoNumricaporDiferenasFinitasFrmulas1",
         [](QWidget* w) { return Cell(w, "d", 6, 1360).left(55); },
         "F(15)(Xi)=[F(Xi+15)-15.00*F(Xi+14)+105.00*F(Xi+13)-455."},
        // The headings of the two-variable table.
        {"abelarUmaFunodeDuasVariveis1",
         [](QWidget* w) {
             Set(w, "xf", 1);
             Set(w, "nx", 3);
             Set(w, "yf", 2);
             Set(w, "ny", 2);
             Press(w, "Calcula");
             return Cell(w, "d", 2, 0) + "|" + Cell(w, "d", 0, 2) + "|" + Cell(w, "d", 2, 2);
         },
         "i=2 : Xi=0.50|j=2 : Yj=2.00|3.00"},
        // A factorial beyond the Extended range: its mantissa.
        {"ClculodeAnliseCombinatria1",
         [](QWidget* w) {
             auto& pg = static_cast<TfrmCombinatoria*>(w)->Pages[0];
             pg.RG->SetItemIndex(0);
             pg.nFirst->SetValue(1755);
             QTest::mouseClick(pg.Calcula, Qt::LeftButton, {}, pg.Calcula->rect().center());
             QCoreApplication::processEvents();
             return pg.d->Cells(1, 1);
         },
         "3.47E4933"},
        // The best points: the variables' texts; the objective is the grid's.
        {"OtimizaoDiscretacomRestries1",
         [](QWidget* w) {
             Press(w, "Passo");
             QString row;
             for (int c = 1; c <= 4; ++c) row += Cell(w, "IMin", c, 1) + "|";
             return row;
         },
         "1.00|2.00|2.20|12.19|"},
        // The normal equations and the function line of a fit.
        {"AjustePolinmial2",
         [](QWidget* w) {
             auto* fit = static_cast<TfrmAjustePoli*>(w);
             fit->n->SetValue(3);
             fit->p->SetValue(1);
             fit->dEnter();
             const char* const points[2][3] = {{"0", "1", "2"}, {"1", "2", "4"}};
             for (int k = 0; k < 2; ++k)
                 for (int j = 0; j < 3; ++j) fit->d->SetCells(j + 1, k + 1, points[k][j]);
             Press(w, "calcula");
             return Cell(w, "A", 2, 2) + "|" + Memo(w, "Memo1");
         },
         "\u00E5C\u00AD2 |5.00|A função polinômial é : 0.83  +1.50*X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        RestoreDefaultFormat();
        SeparatorScope separators(".", ",");
        ProgramFormatSettings() = NumberFormatSettings{true, 2, 19, 2};
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
        ASSERT_TRUE(mainWindow->FireItem(QString::fromLatin1(c.item)));
        QCoreApplication::processEvents();
        ASSERT_EQ(ChildWindows().size(), 1);
        const QString text = c.run(ChildWindows().last()->widget());
        for (const QString& m : dialogs->Messages()) ADD_FAILURE() << m.toStdString();
        dialogs->Records.clear();
        EXPECT_EQ(text.toStdString(), c.text);
        mainWindow->ClientArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        DeletePending();
    }
}

}  // namespace
