// The multi-variable windows (menu 10.4 to 10.6): their default runs, limits
// and senses, the shared frame's grids, names and fallbacks, stopping a long
// run and a workspace round trip.
#include "../CheckedBuild.h"
#include "../OutsideClick.h"
#include "OptimWindowFixture.h"
#include "methods/optimization/UOtimGradiente.h"
#include "methods/optimization/UOtimNelder.h"
#include "methods/optimization/UOtimPowell.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QTimer>
#include <cmath>

using namespace optimtest;

namespace {

// Each key goes to OpenWindow together with the window class expected from it, so a key and its
// template argument have to change together.
const char* const kNelder = "OtimizaoMultidimensionalMtododeNeldereMead1";
const char* const kPowell = "OtimizaoMultidimensionalMtododePowell1";
const char* const kGradiente = "OtimizaoMultimensionalMtododaDescidaMaisngreme1";

// Reads column c, row r as a number. The grids show a decimal comma, as in "-0,2172336", so the
// text goes through TryStrToFloat. A blank or unreadable cell records a failure that quotes its
// text, and the test goes on with whatever v then holds.
double CellDouble(const TStringGrid* g, int c, int r)
{
    Extended v = 0;
    // EXPECT and not ASSERT: the fatal form returns without a value, which a function returning
    // double can't compile.
    EXPECT_TRUE(TryStrToFloat(g->CellUtf8(c, r), v)) << g->CellUtf8(c, r);
    return static_cast<double>(v);
}

// Both helpers take the common base class, so one pair serves the three windows. They return
// UTF-8, the encoding of the accented literals they are compared with.
class MultiTest : public OptimWindowTest {
protected:
    std::string Erro(MultiVariableOptimWindow* w) const { return w->lErro->Caption().toStdString(); }
    std::string CountText(MultiVariableOptimWindow* w) const { return w->Iteracao->Caption().toStdString(); }
};

// All the runs share one window, so each starts from the fields the previous one left; a step
// inserted here has to put back the sense, limit, tolerance and vertices that later steps count
// on.
TEST_F(MultiTest, NelderMeadDefaultsLimitsAndFaults)
{
    auto* w = OpenWindow<TfrmOtimNelder>(kNelder);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmOtimNelder"));
    EXPECT_EQ(w->A->CellUtf8(0, 0), "Variáveis:");
    EXPECT_EQ(w->A->CellUtf8(3, 0), "Vértice #3:");
    EXPECT_EQ(w->A->CellUtf8(0, 2), "Var. #2: Y");
    EXPECT_EQ(w->A->CellUtf8(2, 2), "-3");
    EXPECT_EQ(w->d->CellUtf8(0, 3), "Função:");
    // Index 1 minimises and index 0 maximises, in all three windows.
    EXPECT_EQ(w->TipoOtim->ItemIndex(), 1);
    EXPECT_EQ(Erro(w), "Converge:");
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(Erro(w), "Convergiu: Sim");
    EXPECT_EQ(CountText(w), "Número de Iterações:22");
    for (int k = 1; k <= 3; ++k) {
        // For sin(r)/r with r = sqrt(X^2 + Y^2) the lowest points form a circle of radius 4.4934,
        // so no single X, Y is the answer. Only each vertex's distance from the origin is checked,
        // along with the common value -0.21723 in row 3.
        EXPECT_NEAR(std::hypot(CellDouble(w->d, k, 1), CellDouble(w->d, k, 2)), 4.4934, 1e-3) << k;
        EXPECT_EQ(w->d->CellUtf8(k, 3).substr(0, 10), "-0,2172336") << k;
    }
    EXPECT_TRUE(w->Calcula->isEnabled());
    EXPECT_TRUE(w->funcao->isEnabled());

    // Maximisation negates the formula and shows its own values.
    w->TipoOtim->SetItemIndex(0);
    w->funcao->SetText(QStringLiteral("-(X-1)^2 - (Y-2)^2 + 3"));
    w->Calcula->Click();
    EXPECT_EQ(Erro(w), "Convergiu: Sim");
    // The peak is at X = 1, Y = 2, where both squares vanish and 3 remains. A value left negated
    // would read -3.
    EXPECT_NEAR(CellDouble(w->d, 1, 3), 3, 1e-5);

    // The limit 0 and equal vertices.
    struct Case {
        // With the limit 0 the run ends before its first iteration. Three equal vertices have a
        // spread of 0, which is below the tolerance 1e-8 at once, hence 0 iterations. It is not
        // below a tolerance of 0, so the same vertices then use up all 50.
        const char* formula;
        Extended limit, tolerance;
        bool equal;
        const char* error;
        const char* count;
    } cases[] = {
        {"SIN(  SQRT(X^2  + Y^2) ) /  ( SQRT(X^2 + Y^2) )", 0, 1e-8L, false, "Excedeu número máximo de iteração.",
         "Número de Iterações:0"},
        {"X^2 + Y^2 + 1", 50, 1e-8L, true, "Convergiu: Sim", "Número de Iterações:0"},
        {"X^2 + Y^2 + 1", 50, 0, true, "Excedeu número máximo de iteração.", "Número de Iterações:50"},
    };
    w->TipoOtim->SetItemIndex(1);
    for (const Case& c : cases) {
        w->funcao->SetText(QString::fromUtf8(c.formula));
        w->maxit->SetValue(c.limit);
        w->precisao->SetValue(c.tolerance);
        // Column k is a vertex and row j a variable. The unequal set is (1, 1), (-2, -2), (1, 1):
        // the function values differ, so the vertices can't pass as converged, and none is the
        // origin, where the first formula is 0/0.
        for (int k = 1; k <= 3; ++k)
            for (int j = 1; j <= 2; ++j) w->A->SetCells(k, j, c.equal ? "1" : (k == 2 ? "-2" : "1"));
        w->Calcula->Click();
        EXPECT_EQ(Erro(w), c.error) << c.formula;
        EXPECT_EQ(CountText(w), c.count) << c.formula;
        if (std::string(c.error) != "Convergiu: Sim") {
            // The default run filled this cell, so finding it blank shows that a run ending at the
            // limit clears older results.
            EXPECT_EQ(w->d->CellUtf8(1, 1), "");
        }
    }
    EXPECT_EQ(w->d->CellUtf8(1, 1), "");
    EXPECT_TRUE(dialogs->Records.empty());

    // "0*X" is 0 at every vertex: the spread is 0/0.
    w->funcao->SetText(QStringLiteral("0*X"));
    // The last case left a limit of 50 and a tolerance of 0. The vertices stay equal at (1, 1).
    w->maxit->SetValue(50000);
    w->precisao->SetValue(1e-8L);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0].toStdString(), MensagemErroMat(MathError::InvalidOp));
    // An exception leaves the label at its starting text, neither converged nor over the limit,
    // and the inputs must still be enabled again or no further run could be started.
    EXPECT_EQ(Erro(w), "Converge:");
    EXPECT_TRUE(w->Calcula->isEnabled());
    EXPECT_TRUE(w->nv->isEnabled());
}

// The exit handlers are called directly, through member pointers, so no focus change is needed.
// Each case tries the default first, to show that the message comes from the bad value alone.
TEST_F(MultiTest, NelderMeadCoefficientChecksOnLeavingTheirFields)
{
    auto* w = OpenWindow<TfrmOtimNelder>(kNelder);
    ASSERT_NE(w, nullptr);
    // The values 0 for the reflection and 1 for the contraction sit exactly on their bounds, which
    // are excluded.
    struct Case {
        TRxCalcEdit* field;
        void (TfrmOtimNelder::*output)();
        Extended value;
        const char* message;
    } cases[] = {
        {w->Reflexao, &TfrmOtimNelder::ReflexaoExit, 0, "Parâmetro de Reflexão deve ser maior que zero(>0)."},
        {w->Expansao, &TfrmOtimNelder::ExpansaoExit, 0.9L,
         "Parâmetro de Expansão deve ser maior que um(>1) e maior que a Reflexão."},
        {w->Contracao, &TfrmOtimNelder::ContracaoExit, 1,
         "Parâmetro de Contração deve estar entre zero e um (0 < Contração < 1 )."},
        {w->Encolhimento, &TfrmOtimNelder::EncolhimentoExit, -0.5L,
         "Parâmetro de Encolhimento deve estar entre zero e um (0 < Encolhimento < 1 )."},
    };
    for (const Case& c : cases) {
        const Extended antes = c.field->Value();
        (w->*c.output)();   // the default passes
        EXPECT_TRUE(dialogs->Messages().empty());
        c.field->SetValue(c.value);
        (w->*c.output)();
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        EXPECT_EQ(dialogs->Messages()[0], U(c.message));
        // The handler only reports: the refused value stays in the field, so the test has to
        // restore the old one itself before the next case.
        EXPECT_EQ(c.field->Value(), c.value);
        c.field->SetValue(antes);
        dialogs->Clear();
    }
    // Expansion below the reflection.
    w->Reflexao->SetValue(3);
    // The expansion is back at its default, which passed above, so only the comparison with the
    // reflection of 3 can bring the message.
    w->ExpansaoExit();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
}

// Nome holds the names and start values, A one starting direction per column, d the vectors after
// the run and Resp the result with the function value in its last row.
TEST_F(MultiTest, PowellDefaultsLimitAndFlatLines)
{
    auto* w = OpenWindow<TfrmOtimPowell>(kPowell);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Nome->CellUtf8(2, 0), "Valor Inicial:");
    EXPECT_EQ(w->Nome->CellUtf8(2, 1), "2");
    EXPECT_EQ(w->A->CellUtf8(2, 0), "Direção #2:");
    EXPECT_EQ(w->d->CellUtf8(0, 0), "Vetores:");
    EXPECT_EQ(w->Resp->CellUtf8(1, 0), "Valores:");
    EXPECT_EQ(w->Resp->CellUtf8(0, 3), "Função:");
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(Erro(w), "Convergiu: Sim");
    // The start 2, 2 lies on the diagonal and so does the result: 3.1773 * sqrt(2) = 4.4934, the
    // same radius as in the Nelder-Mead run.
    EXPECT_NEAR(CellDouble(w->Resp, 1, 1), 3.1773, 1e-3);
    EXPECT_NEAR(CellDouble(w->Resp, 1, 2), 3.1773, 1e-3);
    EXPECT_EQ(w->Resp->CellUtf8(1, 3).substr(0, 8), "-0,21723");
    EXPECT_NE(w->d->CellUtf8(1, 1), "");

    // Identity directions, and the maximum of the negated bowl.
    struct Case {
        int sense;
        const char* formula;
        double value;
    } cases[] = {{1, "(X-1)^2 + (Y+2)^2", 0}, {0, "5 - (X-1)^2 - (Y+2)^2", 5}};
    for (const Case& c : cases) {
        w->TipoOtim->SetItemIndex(c.sense);
        w->funcao->SetText(QString::fromUtf8(c.formula));
        // Cells are (direction, component): column 1 becomes (1, 0) and column 2 (0, 1). They are
        // written again for each case, because a column describes a whole vector and not one
        // variable.
        w->A->SetCells(1, 1, "1");
        w->A->SetCells(1, 2, "0");
        w->A->SetCells(2, 1, "0");
        w->A->SetCells(2, 2, "1");
        w->Calcula->Click();
        EXPECT_EQ(Erro(w), "Convergiu: Sim");
        EXPECT_NEAR(CellDouble(w->Resp, 1, 1), 1, 1e-6);
        EXPECT_NEAR(CellDouble(w->Resp, 1, 2), -2, 1e-6);
        EXPECT_NEAR(CellDouble(w->Resp, 1, 3), c.value, 1e-9);
    }
    EXPECT_TRUE(dialogs->Records.empty());

    // The limit 1: the method's message, then the frame's.
    w->TipoOtim->SetItemIndex(1);
    w->funcao->SetText(QStringLiteral("SIN(  SQRT(X^2  + Y^2) ) /  ( SQRT(X^2 + Y^2) )"));
    w->A->SetCells(1, 2, "1");
    w->A->SetCells(2, 1, "1");
    w->A->SetCells(1, 1, "1");
    w->A->SetCells(2, 2, "0");
    w->maxit->SetValue(1);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U(" Powell excedeu máxima iteração."));
    EXPECT_EQ(Erro(w), "Excedeu número máximo de iteração.");
    EXPECT_EQ(CountText(w), "Número de Iterações:1");
    EXPECT_EQ(w->Resp->CellUtf8(1, 1), "");

    // A direction of zeros and a formula without variables converge.
    dialogs->Clear();
    w->maxit->SetValue(50000);
    for (const char* formula : {"SIN(  SQRT(X^2  + Y^2) ) /  ( SQRT(X^2 + Y^2) )", "1"}) {
        w->funcao->SetText(QString::fromUtf8(formula));
        // The first formula gets zero vectors, so a search can't leave the start. The constant
        // gets (1, 1) twice but is flat along them. Both must therefore show the start value,
        // exactly "2".
        for (int k = 1; k <= 2; ++k)
            for (int j = 1; j <= 2; ++j) w->A->SetCells(k, j, std::string(formula) == "1" ? "1" : "0");
        w->Calcula->Click();
        EXPECT_EQ(Erro(w), "Convergiu: Sim") << formula;
        EXPECT_EQ(w->Resp->CellUtf8(1, 1), "2") << formula;
    }
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(MultiTest, SteepestAscentDefaultsAndEdgeRuns)
{
    auto* w = OpenWindow<TfrmOtimGradiente>(kGradiente);
    ASSERT_NE(w, nullptr);
    // This method takes no starting vectors, so the shared A pointer is null here; code written
    // for all three windows has to test it before use.
    EXPECT_EQ(w->A, nullptr);
    EXPECT_EQ(w->TipoOtim->ItemIndex(), 0);
    EXPECT_EQ(w->d->CellUtf8(1, 0), "Valor Ótimo:");
    EXPECT_EQ(w->d->CellUtf8(0, 4), "Função:");
    EXPECT_EQ(w->Constante->Value(), 1);
    w->Calcula->Click();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(Erro(w), "Convergiu: Sim");
    // SIN(X) + 2*COS(Y) - SIN(Z) peaks at pi/2, 0 and 3*pi/2, with the value 1 + 2 + 1 = 4. The
    // run stops just short of it, hence the leading digits 3,99999999.
    EXPECT_NEAR(CellDouble(w->d, 1, 1), 1.5708, 1e-3);
    EXPECT_NEAR(CellDouble(w->d, 1, 2), 0, 1e-3);
    EXPECT_NEAR(CellDouble(w->d, 1, 3), 4.7124, 1e-3);
    EXPECT_EQ(w->d->CellUtf8(1, 4).substr(0, 10), "3,99999999");

    // Runs that end after one iteration.
    struct Case {
        const char* formula;
        // The step constant h. The formula 7 has no slope, yet the point moves once: with n = 3
        // and h = 1 by 3/sqrt(3) = 1.732, from 1 to 2.732. With h = 0 it stays at 1.
        Extended constant;
        Extended limit;
        const char* error;
        double x1;   // the first coordinate shown (start value 1); 0: no result shown
    } cases[] = {
        {"7", 1, 50000, "Convergiu: Sim", 1 + std::sqrt(3.0)},   // moved by 3h/sqrt(n)
        {"SIN(X) + 2 * COS(Y) - SIN(Z)", 0, 50000, "Convergiu: Sim", 1},
        {"SIN(X) + 2 * COS(Y) - SIN(Z)", 1, 1, "Excedeu número máximo de iteração.", 0},
    };
    for (const Case& c : cases) {
        w->funcao->SetText(QString::fromUtf8(c.formula));
        w->Constante->SetValue(c.constant);
        w->maxit->SetValue(c.limit);
        w->Calcula->Click();
        EXPECT_EQ(Erro(w), c.error) << c.formula;
        EXPECT_EQ(CountText(w), "Número de Iterações:1") << c.formula;
        if (c.x1 != 0) {
            EXPECT_NEAR(CellDouble(w->d, 1, 1), c.x1, 1e-12) << c.formula;
        }
    }
    // Minimisation shows the formula's own value.
    w->TipoOtim->SetItemIndex(1);
    w->funcao->SetText(QStringLiteral("(X-1)^2 + (Y-2)^2 + (Z-3)^2 + 4"));
    w->Constante->SetValue(0.1L);
    // The last case left a limit of 1, which would end this run after one iteration.
    w->maxit->SetValue(50000);
    w->Calcula->Click();
    EXPECT_EQ(Erro(w), "Convergiu: Sim");
    // At (1, 2, 3) the squares vanish and 4 remains; a value still negated would read -4.
    EXPECT_NEAR(CellDouble(w->d, 1, 4), 4, 1e-6);
    EXPECT_TRUE(dialogs->Records.empty());
}

// Powell's window is used because it has all four grids: Nome, A, d and Resp.
TEST_F(MultiTest, TheFrameResizesRelabelsAndReadsItsCells)
{
    auto* w = OpenWindow<TfrmOtimPowell>(kPowell);
    ASSERT_NE(w, nullptr);
    // n = 0 is refused; the grids stay.
    w->nv->SetValue(0);
    w->nvExit();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], U("Número de Variáveis deve ser maior ou igual a 1."));
    EXPECT_EQ(w->Nome->RowCount(), 3);
    EXPECT_EQ(w->A->ColCount(), 3);
    // From 2 to 3 variables: names, start values and directions stay.
    w->nv->SetValue(3);
    w->nvExit();
    // Row 0 is the header, so three variables give 4 rows; Resp has 5 because of its function row.
    EXPECT_EQ(w->Nome->RowCount(), 4);
    EXPECT_EQ(w->Nome->CellUtf8(1, 2), "Y");
    EXPECT_EQ(w->Nome->CellUtf8(2, 2), "2");
    EXPECT_EQ(w->Nome->CellUtf8(1, 3), "");
    EXPECT_EQ(w->A->ColCount(), 4);
    EXPECT_EQ(w->A->RowCount(), 4);
    EXPECT_EQ(w->A->CellUtf8(2, 2), "1");
    EXPECT_EQ(w->A->CellUtf8(3, 3), "");
    EXPECT_EQ(w->d->ColCount(), 4);
    EXPECT_EQ(w->d->RowCount(), 4);
    EXPECT_EQ(w->Resp->RowCount(), 5);
    EXPECT_EQ(w->Resp->CellUtf8(0, 4), "Função:");
    // Renaming X and leaving the name grid relabels the other grids.
    w->Nome->SetCells(1, 1, "Alfa");
    w->Nome->SetCells(1, 3, "Z");
    // The same handler serves the variable count and the name grid. The count is unchanged here,
    // so the cells stay and only the labels follow the names.
    w->nvExit();
    for (TStringGrid* g : {w->A, w->d, w->Resp}) EXPECT_EQ(g->CellUtf8(0, 1), "Var. #1: Alfa");

    // The name check while typing.
    struct Nome {
        // The text up to "y" has 25 characters, the longest accepted; "z" makes 26. A leading
        // underscore passes, a leading digit doesn't.
        const char* text;
        bool accepted1;
    } names[] = {{"_a1", true}, {"abcdefghijklmnopqrstuvwxy", true}, {"abcdefghijklmnopqrstuvwxyz", false},
                 {"1x", false}, {"", false}, {"x-y", false}};
    for (const Nome& n : names) {
        dialogs->Clear();
        w->NomeSetEditText(1, 2, QString::fromUtf8(n.text));
        EXPECT_EQ(dialogs->Messages().empty(), n.accepted1) << n.text;
        if (!n.accepted1) {
            EXPECT_EQ(dialogs->Messages()[0], U("Nome da Variável inválido. Digite novamente."));
            EXPECT_EQ(w->Nome->Row(), 2);
        }
    }
    // Keys: names take letters, digits and "_"; start values the formula keys.
    QChar k('-');
    // Column 1 holds names, column 2 start values. The handler picks its key set by the current
    // column and swallows a key by setting it to null, so "-" is dropped in one and kept in the
    // other.
    w->Nome->SetCurrent(1, 1);
    w->NomeKeyPress(k);
    EXPECT_TRUE(k.isNull());
    k = QChar('_');
    w->NomeKeyPress(k);
    EXPECT_EQ(k, QChar('_'));
    k = QChar('-');
    w->Nome->SetCurrent(2, 1);
    w->NomeKeyPress(k);
    EXPECT_EQ(k, QChar('-'));

    // Empty cells read as their fallbacks and show them: a direction 1, a
    // start value 0.
    dialogs->Clear();
    // X was renamed to Alfa above, and the formula below needs X, Y and Z as names.
    w->Nome->SetCells(1, 1, "X");
    w->Nome->SetCells(1, 2, "Y");
    w->funcao->SetText(QStringLiteral("(X-1)^2 + (Y+2)^2 + Z^2"));
    w->A->SetCells(3, 2, "");
    w->Nome->SetCells(2, 3, "");
    w->Calcula->Click();
    // The fallback is written back to the grid, so what is shown is what the run used. A fallback
    // of 0 would turn a blank direction column into a zero vector, along which nothing moves.
    EXPECT_EQ(w->A->CellUtf8(3, 2), "1");
    EXPECT_EQ(w->Nome->CellUtf8(2, 3), "0");
    EXPECT_EQ(Erro(w), "Convergiu: Sim");

    // A blank formula only moves the focus; the results stay.
    const std::string result = w->Resp->CellUtf8(1, 1);
    w->funcao->SetText(QStringLiteral("   "));
    w->Calcula->Click();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w->funcao));
    EXPECT_EQ(w->Resp->CellUtf8(1, 1), result);
    EXPECT_EQ(Erro(w), "Convergiu: Sim");
    EXPECT_TRUE(dialogs->Exceptions().empty());

    // n below 1 with a formula: the run refuses it before any evaluation.
    w->funcao->SetText(QStringLiteral("X"));
    // nvExit is not called this time, so the 0 reaches the run, whose own check raises an
    // exception instead of the handler's message. The formula must not be blank, or the click
    // would stop at the focus change.
    w->nv->SetValue(0);
    w->Calcula->Click();
    ASSERT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_EQ(dialogs->Exceptions()[0], U("Número de Variáveis deve ser maior ou igual a 1."));
}

// A limit of -1 means none, and a tolerance of 0 is never undercut, so only the click on Sair can
// end this run.
TEST_F(MultiTest, SairStopsARunWithoutLimit)
{
    auto* w = OpenWindow<TfrmOtimNelder>(kNelder);
    ASSERT_NE(w, nullptr);
    QPointer<TfrmOtimNelder> window(w);
    w->maxit->SetValue(-1);
    w->precisao->SetValue(0);
    // The click comes once the method is evaluating: a click before it
    // starts ends the run quietly, and on a busy machine a click timed on
    // the clock could come that early.
    OutsideClick clique(w->Sair, 1000);
    w->OnPump = [&](long long evaluations) { clique.Progress(evaluations); };
    w->Calcula->Click();
    ASSERT_TRUE(clique.Stop());
    EXPECT_LT(clique.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_LT(clique.MillisecondsSinceClick(), checkedbuild::Ms(1000));
    // The pointer turns null if the window is destroyed. During a run Sair must only stop the
    // calculation and leave the window open, which also has to hold before w is read below.
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(CountText(w), "Número de Iterações: Interrompido.");
    EXPECT_EQ(Erro(w), "Converge:");
    EXPECT_EQ(w->d->CellUtf8(1, 1), "");
    EXPECT_TRUE(w->Calcula->isEnabled());
    EXPECT_FALSE(w->Calculating());
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(MultiTest, APowellWorkspaceKeepsTheGrids)
{
    auto* w = OpenWindow<TfrmOtimPowell>(kPowell);
    ASSERT_NE(w, nullptr);
    w->nv->SetValue(3);
    // The third row and column exist only after this call, so it has to come before the cells of
    // the third variable are filled.
    w->nvExit();
    w->Nome->SetCells(1, 3, "Z");
    w->Nome->SetCells(2, 3, "-1,5");
    w->nvExit();   // leaving the name grid
    w->A->SetCells(3, 3, "2");
    w->A->SetCells(1, 2, "0,25");
    w->funcao->SetText(QStringLiteral("X^2 + Y^2 + Z^2"));
    w->TipoOtim->SetItemIndex(0);
    w->maxit->SetValue(77);
    const std::string bytes = WorkspaceBytes(*mainWindow);
    // The bytes are taken while the window is open. It is then closed and its pending deletion
    // carried out before loading, so that the single child window found afterwards can only be the
    // restored one.
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    DeletePending();
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> f = ChildWindows();
    ASSERT_EQ(f.size(), 1);
    auto* r = qobject_cast<TfrmOtimPowell*>(f.last()->widget());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->nv->Value(), 3);
    EXPECT_EQ(r->Nome->RowCount(), 4);
    EXPECT_EQ(r->Nome->CellUtf8(1, 3), "Z");
    EXPECT_EQ(r->Nome->CellUtf8(2, 3), "-1,5");
    EXPECT_EQ(r->A->CellUtf8(3, 3), "2");
    EXPECT_EQ(r->A->CellUtf8(1, 2), "0,25");
    // This label was never typed into the grid: it combines the variable's number and name, so it
    // shows that labels, names and count agree after loading.
    EXPECT_EQ(r->A->CellUtf8(0, 3), "Var. #3: Z");
    EXPECT_EQ(r->funcao->Text(), QStringLiteral("X^2 + Y^2 + Z^2"));
    EXPECT_EQ(r->TipoOtim->ItemIndex(), 0);
    EXPECT_EQ(r->maxit->Value(), 77);
}

} // namespace
