// The derivative windows over a table with any spacing: the Lagrange window
// (value, derivatives and power forms, refused abscissas, a fault, a long
// calculation stopped with Sair) and the divided-difference window (table,
// base points and degrees, refused abscissas, a smaller table after a larger
// one); a workspace round trip of each.
#include "IntegrationFixture.h"
#include "methods/differentiation/UDerDifDiv.h"
#include "methods/differentiation/UDerivadaLag.h"
#include "platform/ui/Controls.h"
#include "shell/Workspace.h"
#include <QTimer>
#include <vector>

namespace {

// Shared steps for the two windows that take freely spaced points. Pontos sets the count, runs the
// exit handler, lets the window reshape its grid through EnterTable and only then types the cells;
// a derived fixture overrides EnterTable when its window needs the grid entered first.
template <class W>
class PointTableTest : public IntegrationTest<W> {
protected:
    using IntegrationTest<W>::form;
    // The point count set and left, then the points typed.
    void Pontos(const std::vector<const char*>& x, const std::vector<const char*>& y)
    {
        // The count comes from x alone and y is read with the same index, so y needs at least as
        // many entries as x.
        form->SpinEdit1->SetValue(static_cast<Extended>(x.size()));
        // Called directly because setting the value does not move the focus; leaving the field is
        // what applies the new count.
        form->SpinEdit1Exit();
        EnterTable();
        for (std::size_t c = 0; c < x.size(); ++c) {
            // Column 0 holds the labels, so point c goes into column c + 1, with the abscissa in
            // row 1 and the ordinate in row 2.
            form->y->SetCells(static_cast<int>(c) + 1, 1, x[c]);
            form->y->SetCells(static_cast<int>(c) + 1, 2, y[c]);
        }
    }
    QStringList MemoLines() const { return form->l->Lines(); }
    void Calcula() { form->Calcula->Click(); }
    // Entering the grid (the window that reshapes it then).
    virtual void EnterTable() {}
};

// ---- 4.2 ------------------------------------------------------------------

class DerivadaLagTest : public PointTableTest<TfrmDerivadaLag> {
protected:
    const char* Item() const override { return "DerivaoNumricadeLagrange1"; }
    QStringList Memo() const { return form->Memo1->Lines(); }
    // Builds the expected result line of this window: 27 blanks and no blank between the colon and
    // the value.
    static QString Derivada(int r, const char* v)
    {
        return U(std::string(27, ' ') + "Derivada " + std::to_string(r) + ".a:" + v);
    }
};

// The three points lie on x², so at x = 3, outside the table, the value is 9 and the derivatives
// are 6, 2 and 0.
TEST_F(DerivadaLagTest, SquaresAtThreeThenAnotherTableAndAHighOrder)
{
    EXPECT_EQ(form->SpinEdit1->Value(), 5);
    EXPECT_EQ(form->SpinEdit2->Value(), 4);
    EXPECT_EQ(form->y->ColCount(), 6);
    EXPECT_EQ(CellString(form->y, 0, 0), "Funcao:");
    EXPECT_EQ(CellString(form->y, 0, 2), "Y - ");
    EXPECT_EQ(CellString(form->y, 5, 0), "  5");
    EXPECT_EQ(form->Calculo->objectName(), QStringLiteral("Calculo"));
    Pontos({"0", "1", "2"}, {"0", "1", "4"});
    // The label column plus three points, after the window opened with five.
    EXPECT_EQ(form->y->ColCount(), 4);
    form->u->SetValue(3);
    form->SpinEdit2->SetValue(3);
    Calcula();
    ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
    QStringList l = MemoLines();
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2], U("1)  X = 3              Valor Interpolado Y = 9         Usando o método de Lagrange."));
    EXPECT_EQ(l[3], Derivada(1, "6"));
    EXPECT_EQ(l[4], Derivada(2, "2"));
    EXPECT_EQ(l[5], Derivada(3, "0"));
    // The two outputs differ for a vanishing derivative: the result list shows 0, while this memo
    // shows the prefix with nothing after it.
    EXPECT_EQ(Memo(), (QStringList{U("O Polinômio Interpolador é : X^2"), U("A Função Derivada 1.a é :2*X"),
                                   U("A Função Derivada 2.a é :2"), U("A Função Derivada 3.a é :")}));
    EXPECT_EQ(form->interpolado->Caption(), U("Valor interpolado: 9"));

    // y = 1 - x², order 8 with 3 points: a second numbered block, the memo
    // of this calculation only, the prefix alone from order 3 on.
    for (int c = 1; c <= 3; ++c) form->y->SetCells(c, 2, c == 1 ? "1" : c == 2 ? "0" : "-3");
    // An order far above the degree of the polynomial is accepted; it only adds lines for zero
    // derivatives.
    form->SpinEdit2->SetValue(8);
    Calcula();
    l = MemoLines();
    // The six earlier lines stay, followed by one heading and eight derivatives.
    ASSERT_EQ(l.size(), 6 + 9);
    EXPECT_TRUE(l[6].startsWith(U("2)  X = 3"))) << l[6].toStdString();
    // The derivative of 1 - x² is -2x, which is -6 at x = 3.
    EXPECT_EQ(l[7], Derivada(1, "-6"));
    const QStringList m = Memo();
    // The interpolating polynomial plus eight derivatives. The memo is rewritten for each
    // calculation, unlike the result list, which grows.
    ASSERT_EQ(m.size(), 9);
    // A coefficient of -1 is written out, while the 1 of X^2 in the first table was left off.
    EXPECT_EQ(m[0], U("O Polinômio Interpolador é : 1  -1*X^2"));
    EXPECT_EQ(m[1], U("A Função Derivada 1.a é :-2*X"));
    for (int r = 3; r <= 8; ++r) EXPECT_EQ(m[r], U("A Função Derivada " + std::to_string(r) + ".a é :")) << r;
}

TEST_F(DerivadaLagTest, RefusedAbscissasAndTooFewPointsWriteNothing)
{
    struct Case {
        std::vector<const char*> x;
        const char* message;
    };
    // With three equal abscissas the pair reported is the last one, 2 and 3, not the first one
    // found.
    const Case cases[] = {
        {{"1", "2", "1"}, "Valores de X com erro. X[1] é igual ao X[3], troque um dos valores."},
        {{"5", "5", "5"}, "Valores de X com erro. X[2] é igual ao X[3], troque um dos valores."},
        // Cells that do not convert become 0 first: two zeros are equal.
        {{"1", "", "a"}, "Valores de X com erro. X[2] é igual ao X[3], troque um dos valores."},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below also proves that exactly one message
        // appeared.
        dialogs->Clear();
        Pontos(c.x, {"1", "2", "3"});
        Calcula();
        ASSERT_EQ(dialogs->Messages(), std::vector<QString>{U(c.message)});
        EXPECT_EQ(MemoLines().size(), 2);
    }
    // The conversion is written back: the empty cell and the "a" of the last case now show 0 in
    // the grid.
    EXPECT_EQ(CellString(form->y, 2, 1), "0");
    EXPECT_EQ(CellString(form->y, 3, 1), "0");
    // One point: the calculation does nothing; leaving the field says why.
    dialogs->Clear();
    // Set without running the exit handler, so the calculation meets a count of one by itself and
    // returns silently.
    form->SpinEdit1->SetValue(1);
    Calcula();
    EXPECT_TRUE(dialogs->Records.empty());
    form->SpinEdit1Exit();
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{U("Valor do Número de Pontos (n) inválido digite novamente.")});
    // Two points are the smallest table that is calculated.
    Pontos({"0", "1"}, {"0", "1"});
    Calcula();
    EXPECT_TRUE(MemoLines()[2].startsWith(U("1)  X = 0")));
    // Refused calculations are not counted in this window, so the first one that succeeds is
    // number 1.
    EXPECT_EQ(form->NCalculos(), 1);
}

TEST_F(DerivadaLagTest, OverflowOfPowersKeepsTheLinesWritten)
{
    // Squaring 1E3000 gives 1E6000, beyond the range of an 80-bit long double, although the
    // abscissas themselves fit.
    Pontos({"-1E3000", "0", "1E3000"}, {"1", "1", "1"});
    Calcula();
    ASSERT_EQ(dialogs->Exceptions(), std::vector<QString>{U("Erro de OverFlow, número muito grande.")});
    // Only the heading joins the two opening lines; no derivative is written once the powers
    // overflow.
    ASSERT_EQ(MemoLines().size(), 3);
    EXPECT_TRUE(MemoLines()[2].startsWith(U("1)  X = 0")));
    // The button has to come back after a fault as well, or the window could not calculate again.
    EXPECT_TRUE(form->Calculo->isEnabled());
}

TEST_F(DerivadaLagTest, SairDuringALongCalculationStopsItThenCloses)
{
    std::vector<std::string> x;
    for (int i = 1; i <= 150; ++i) x.push_back(std::to_string(i));
    // These hold pointers into the strings of x, so they are filled only after x is complete:
    // growing x could move its strings and leave the pointers dangling.
    std::vector<const char*> xs, ys;
    for (const std::string& s : x) {
        xs.push_back(s.c_str());
        ys.push_back("1");
    }
    Pontos(xs, ys);
    // 150 points with 150 orders keep the calculation busy long enough for the click to arrive in
    // the middle of it.
    form->SpinEdit2->SetValue(150);
    // The timer fires once events are handled, which has to happen inside the calculation for the
    // click to interrupt it. Tying it to the form cancels it if the form goes away first.
    QTimer::singleShot(0, form.data(), [this] { form->Sair->Click(); });
    Calcula();
    // During a calculation the first Sair only stops the work; the window must still exist.
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(MemoLines().last(), U("Processamento Interrompido."));
    // The last order was not reached, so the run was cut short and did not simply finish before
    // the click.
    EXPECT_FALSE(MemoLines().join(QLatin1Char('\n')).contains(U("Derivada 150.a")));
    // With no calculation running, the same button closes the window.
    form->Sair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    // The pointer clears itself when the window is destroyed, which happens only after the pending
    // deletions are carried out.
    EXPECT_TRUE(form.isNull());
}

TEST_F(DerivadaLagTest, WorkspaceRoundTripAfterACalculation)
{
    Pontos({"0", "1", "2"}, {"0", "1", "4"});
    form->u->SetValue(3);
    Calcula();
    // Copies taken before loading replaces the window they are read from.
    const QStringList rows = MemoLines(), memo = Memo();
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    form = qobject_cast<TfrmDerivadaLag*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SpinEdit1->Value(), 3);
    EXPECT_EQ(form->u->Value(), 3);
    EXPECT_EQ(CellString(form->y, 3, 2), "4");
    EXPECT_EQ(MemoLines().size(), rows.size());
    // Trimmed on both sides because blanks around a stored text are not kept.
    EXPECT_EQ(MemoLines()[2].trimmed(), rows[2].trimmed());
    EXPECT_EQ(Memo()[0], memo[0]);
    Calcula();
    // Five lines from the end: one heading and the four derivatives of the order the window opens
    // with. The numbering starts again at 1 in the loaded window.
    EXPECT_TRUE(MemoLines()[MemoLines().size() - 5].startsWith(U("1)  X = 3")));
}

// ---- 4.3 ------------------------------------------------------------------

class DerDifDivTest : public PointTableTest<TfrmDerDifDiv> {
protected:
    const char* Item() const override { return "DerivaoNumricaporDiferenasDivididas1"; }
    void EnterTable() override { form->yEnter(); }
    std::string D(int c, int r) const { return CellString(form->d, c, r); }
    // This window writes one blank on each side of the equals sign, unlike the other derivative
    // windows.
    static QString Derivada(int s, const char* v) { return U("     Derivada " + std::to_string(s) + ".a = " + v); }
};

TEST_F(DerDifDivTest, SquaresFromEveryBaseAndDegree)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("frmderdifdiv"));
    EXPECT_EQ(form->nTer->Value(), 4);
    EXPECT_EQ(form->d->RowCount(), 6);
    EXPECT_EQ(D(0, 5), " Y5");
    EXPECT_EQ(D(1, 0), "");
    EXPECT_EQ(D(2, 0), "2");
    // Degree 0 with the 5 points of a new window, from the first one: the
    // calculation writes 4 into the field and uses it.
    const char* x5[] = {"0", "1", "2", "3", "4"};
    for (int c = 1; c <= 5; ++c) {
        form->y->SetCells(c, 1, x5[c - 1]);
        form->y->SetCells(c, 2, "1");
    }
    // Degree 0 is entered after the points, just before the calculation that replaces it.
    form->nTer->SetValue(0);
    Calcula();
    EXPECT_EQ(form->nTer->Value(), 4);
    // Two opening lines, the heading and one derivative, the order count of a new window.
    ASSERT_EQ(MemoLines().size(), 4);
    EXPECT_TRUE(MemoLines()[2].contains(U("potência até 4 "))) << MemoLines()[2].toStdString();
    struct Case {
        std::vector<const char*> x, y;
        int base, degree;
        const char* value;
        std::vector<const char*> derivatives;
    };
    // From base 1 the differences are 1 and 1: 0 + 1*3 + 1*3*2 = 9, with slope 1 + (3 + 2) = 6 and
    // second derivative 2. From base 2 they are 3 and 1: 1 + 3*2 + 1*2*1 = 9. A base at the last
    // point leaves no difference to use, so the value is its ordinate 4 and the derivatives are 0.
    const Case cases[] = {
        {{"0", "1", "2"}, {"0", "1", "4"}, 1, 2, "9", {"6", "2", "0"}},
        // The points 2, 3 and 4 give the same polynomial.
        {{"0", "1", "2", "3"}, {"0", "1", "4", "9"}, 2, 2, "9", {"6", "2", "0"}},
        // The base at the last point: degree 0, its ordinate.
        {{"0", "1", "2"}, {"0", "1", "4"}, 3, 0, "4", {"0", "0", "0"}},
        // A base above the points at the calculation becomes the last one
        // (the degree field's range, 1 and up, now holds it at 1).
        {{"0", "1", "2"}, {"0", "1", "4"}, 9, 1, "4", {"0", "0", "0"}},
    };
    // The calculation above already took number 1.
    int number = 1;
    for (const Case& c : cases) {
        Pontos(c.x, c.y);
        form->iInicial->SetValue(c.base);
        form->nTer->SetValue(c.degree);
        form->nDer->SetValue(3);
        form->u->SetValue(3);
        Calcula();
        ASSERT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
        const QStringList l = MemoLines();
        // The four lines so far plus four for each case, so the total is four times the
        // calculation number. The macro evaluates its arguments once, so number rises by one per
        // case.
        ASSERT_EQ(l.size(), 4 * ++number);
        const int k = l.size() - 4;
        EXPECT_EQ(l[k], U(std::to_string(number) + ")  X = 3              Valor Interpolado Y = " + c.value
                          + "         Usando o método de Newton com potência até " + std::to_string(c.degree)
                          + " da diferenças divididas. "));
        for (int s = 1; s <= 3; ++s) EXPECT_EQ(l[k + s], Derivada(s, c.derivatives[s - 1])) << c.base;
        EXPECT_EQ(form->interpolado->Caption(), U(std::string("Valor interpolado: ") + c.value));
    }
    // The base of 9 was written back as 3, the number of points.
    EXPECT_EQ(form->iInicial->Value(), 3);
    // The table of the last calculation: x² on 0, 1, 2.
    EXPECT_EQ(D(1, 1), "1");
    // (4 - 1)/(2 - 1) = 3. The second order in row 1 is then (3 - 1)/(2 - 0) = 1, and row 2 has
    // too few points after it for one.
    EXPECT_EQ(D(1, 2), "3");
    EXPECT_EQ(D(2, 1), "1");
    EXPECT_EQ(D(2, 2), "");
    EXPECT_EQ(D(0, 3), " Y3");
}

// Abscissas must increase strictly here, while the Lagrange window only needs them to differ.
TEST_F(DerDifDivTest, AbscissasThatDoNotIncreaseSkipANumber)
{
    struct Case {
        std::vector<const char*> x;
        const char* message;
    };
    // In 3, 2, 1 both neighbouring pairs are out of order, and the message names the last one.
    const Case cases[] = {
        {{"0", "2", "1"}, "Valores de X com erro. X[2] é maior ou igual ao X[3], troque um dos valores."},
        {{"3", "2", "1"}, "Valores de X com erro. X[2] é maior ou igual ao X[3], troque um dos valores."},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        Pontos(c.x, {"0", "0", "0"});
        Calcula();
        ASSERT_EQ(dialogs->Messages(), std::vector<QString>{U(c.message)});
        EXPECT_EQ(MemoLines().size(), 2);
        // A refused calculation leaves the difference table empty.
        EXPECT_EQ(D(1, 1), "");
    }
    Pontos({"0", "1", "2"}, {"0", "1", "4"});
    Calcula();
    // The two refusals each used up a number, unlike in the Lagrange window, so the first result
    // is numbered 3.
    EXPECT_TRUE(MemoLines()[2].startsWith(U("3)  X = 0"))) << MemoLines()[2].toStdString();
}

TEST_F(DerDifDivTest, SmallerTableAfterALargerOne)
{
    Pontos({"0", "1", "2", "3", "4", "5"}, {"1", "2", "4", "8", "16", "32"});
    Calcula();
    EXPECT_EQ(form->d->RowCount(), 7);
    // Six points are the fewest that give a fifth-order difference.
    EXPECT_FALSE(D(5, 1).empty());
    Pontos({"0", "1", "2", "3"}, {"0", "1", "8", "27"});
    Calcula();
    // One heading row plus four points; the columns are the label and orders 1 to 3.
    ASSERT_EQ(form->d->RowCount(), 5);
    ASSERT_EQ(form->d->ColCount(), 4);
    EXPECT_EQ(D(0, 4), " Y4");
    // No difference starts at the last point. Row 4 held values in the larger table, so blanks
    // here show that they were cleared.
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(D(c, 4), "") << c;
    // The third divided difference of x³ is its leading coefficient, 1.
    EXPECT_EQ(D(3, 1), "1");
    EXPECT_EQ(D(3, 2), "");
    EXPECT_EQ(D(3, 0), "3");
}

// The window is named frmderdifdiv while the menu registers frmDerDifDiv:
// the workspace finds it either way.
TEST_F(DerDifDivTest, WorkspaceRoundTripAfterACalculation)
{
    Pontos({"0", "1", "2"}, {"0", "1", "4"});
    form->u->SetValue(3);
    // Two orders instead of the one a new window has, so the loaded value can be told from the
    // default.
    form->nDer->SetValue(2);
    Calcula();
    const QStringList rows = MemoLines();
    OpenWorkspaceBytes(*mainWindow, WorkspaceBytes(*mainWindow));
    QCoreApplication::processEvents();
    DeletePending();
    form = qobject_cast<TfrmDerDifDiv*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SpinEdit1->Value(), 3);
    EXPECT_EQ(form->nDer->Value(), 2);
    // The difference table is already filled after loading, before another calculation runs.
    EXPECT_EQ(D(1, 2), "3");
    EXPECT_EQ(MemoLines().size(), rows.size());
    Calcula();
    EXPECT_EQ(MemoLines().last(), Derivada(2, "2"));
    // The heading stands before the two derivatives, and the numbering starts again at 1 in the
    // loaded window.
    EXPECT_TRUE(MemoLines()[MemoLines().size() - 3].startsWith(U("1)  X = 3")));
}

}  // namespace
