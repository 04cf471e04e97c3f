/*
 * Integrates a typed function of one to five variables as nested integrals, with a shared base
 * window and two concrete windows on top of it. The base builds the fields and fixes the order of
 * a calculation: ValidateAxes, PrepareRun, integration from axis 0 inwards, then ShowResult, or
 * ShowStopped after a stop. One window takes numbers for all limits, the other takes the inner
 * limits as formulas in the outer variables. All parsers are bound to the addresses of the
 * variable values inside the MultipleIntegralRun, so that object must stay alive and in place
 * while anything is evaluated.
 */
#include "methods/integration/UIntegralMul.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/UFuncoes.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include <QApplication>
#include <algorithm>
#include <memory>

namespace {

// These tables share one index with the field rows and with Var and Axes of the run: 0 is x, the
// outermost variable, and 4 is t. Row 2, for example, is labelled Z, defines the variable z and
// shows f(x,y,z).
const char kTag[5] = {'X', 'Y', 'Z', 'W', 'T'};
const char* const kVar[5] = {"x", "y", "z", "w", "t"};
const char* const kFu[5] = {"f(x) =", "f(x,y) =", "f(x,y,z) =", "f(x,y,z,w) =", "f(x,y,z,w,t) ="};
const char* const kI[5] = {"f(x) dx", "f(x,y) dy dx", "f(x,y,z) dz dy dx", "f(x,y,z,w) dw dz dy dx",
                           "f(x,y,z,w,t) dt dw dz dy dx"};
// The first entry is blank because the limits of x are numbers in both forms of the window; the
// others name the variables a limit formula may use.
const char* const kPlaceholder[5] = {"", "Função de x", "Função de x e y", "Função de x, y e z",
                                     "Função de x,y,z e w"};

}  // namespace

// The shape decides which kind of limit field is made and which optional controls exist. Later
// casts of Starts and Final depend on the choices made here.
MultipleIntegralWindow::MultipleIntegralWindow(const MultipleIntegralShape& shape, QWidget* parent)
    : MethodWindow(NoChartShape(), parent), shape_(shape)
{
    setWindowTitle(U("Integração Numérica dada a Função - Integral Multípla de f(x,y,z,w,t) dx dy dz dw dt"));
    SetHelpContext(160);
    SetClientSize(760, 420);
    QWidget* p = MainTab;

    RG1 = new TRadioGroup(p);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("&Tipo de Integração:"));
    RG1->SetColumns(5);
    RG1->SetItems({U("Simples"), U("Dupla"), U("Tripla"), U("Quatrúpla"), U("Quintúpla")});
    RG1->SetItemIndex(2);
    RG1->setGeometry(8, 4, 744, 50);

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 58, 744, 150), "GroupBox1");
    for (int r = 0; r < 5; ++r) {
        const int y = 20 + 26 * r;
        const std::string L(1, kTag[r]);
        const std::string l(1, kVar[r][0]);
        // Object names count row and column from 1, so l34 is the step label of the z row.
        auto name = [&](int c) { return "l" + std::to_string(r + 1) + std::to_string(c + 1); };
        auto makeLabel = [&](int c, const std::string& text, int x, int w) {
            Labels[r][c] = MakeLabel(GroupBox1, U(text), QRect(x, y + 2, w, 18), name(c).c_str());
        };
        makeLabel(0, L + " inicial:", 8, 70);
        makeLabel(1, L + " final:", 206, 60);
        makeLabel(2, shape.SubIntervals ? "Número de SubInterv.:" : "Número de Pontos(n" + l + "):", 396, 140);
        makeLabel(3, "Passo(h" + l + "):", 614, 66);
        std::string ini = l + "i", finalName = l + "f";
        // In the sub-interval form the start fields of z and w are named zii and wii; the other
        // rows keep the single i.
        if (shape.SubIntervals && (r == 2 || r == 3)) ini = l + "ii";
        // The outermost variable has no other to depend on, so row 0 gets number fields even when
        // the inner limits are formulas. Starts and Final hold both kinds under a common type, and
        // each cast elsewhere must follow this condition.
        if (r > 0 && shape.FormulaLimits) {
            Starts[r] = MakeFormulaField(GroupBox1, ini.c_str(), QRect(80, y, 120, 21), U(kPlaceholder[r]));
            Final[r] = MakeFormulaField(GroupBox1, finalName.c_str(), QRect(268, y, 120, 21), U(kPlaceholder[r]));
        } else {
            auto* a = MakeRealField(GroupBox1, ini.c_str(), QRect(80, y, 120, 21));
            auto* b = MakeRealField(GroupBox1, finalName.c_str(), QRect(268, y, 120, 21));
            // Zero is an ordinary limit, so it must not be treated as an empty field.
            a->SetZeroEmpty(false);
            b->SetZeroEmpty(false);
            Starts[r] = a;
            Final[r] = b;
        }
        Counts[r] = MakeIntegerField(GroupBox1, ("n" + l).c_str(), QRect(538, y, 70, 21));
        Steps[r] = MakeRealField(GroupBox1, ("h" + l).c_str(), QRect(682, y, 56, 21));
    }

    for (int k = 0; k < 5; ++k) {
        // Right to left, so that the visible signs stand before `i`.
        I[k] = MakeLabel(p, QStringLiteral("ò"), QRect(8 + 16 * (4 - k), 210, 16, 34),
                         ("I" + std::to_string(k + 1)).c_str());
        I[k]->setFont(MakeFont(QStringLiteral("Symbol"), -21));
    }
    i = MakeLabel(p, U(kI[2]), QRect(96, 220, 200, 18), "i");
    fu = MakeLabel(p, U("f(x,y,z,w,t)="), QRect(300, 220, 90, 18), "fu");
    funcao = MakeFormulaField(p, "funcao", QRect(392, 218, 360, 21), U("X * X + 2 * Y + Z"));

    Integral = MakeResultLabel(p, "Integral", U("Valor da Integral:"), QRect(8, 250, 744, 18));
    metodo = MakeLabel(p, U("Método Usado:"), QRect(8, 272, 744, 18), "metodo");
    Iteracao = MakeResultLabel(p, "Iteracao", U("Iteração: "), QRect(8, 294, 300, 18));
    // The gauge and the trapezoid box are optional, so the shared code tests their pointers before
    // it uses them.
    if (shape.Gauge) {
        Gauge1 = new TGauge(p);
        Gauge1->setObjectName(QStringLiteral("Gauge1"));
        Gauge1->SetMinValue(0);
        Gauge1->SetMaxValue(100);
        Gauge1->SetProgress(0);
        Gauge1->setGeometry(320, 294, 220, 18);
    }
    if (shape.TrapezoidBox)
        CBTrapezios = MakeCheckBox(p, "CBTrapezios", U("Só Usar Regra dos Trapézios"), QRect(8, 320, 300, 18), false);
    Calcula->setGeometry(8, 348, 150, 26);
    Novo->setGeometry(166, 348, 150, 26);
    Sair->setGeometry(324, 348, 150, 26);
    for (TBitBtn* b : {Novo, Sair}) {
        SetControlHint(b, U("Para interromper o processamento dê um clique em Novo ou Sair."));
        SetControlShowHint(b, true);
    }
    QWidget::setTabOrder(RG1, Starts[0]);

    // Leaving the dimension choice shows the dimension.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (!FocusMovesWithinWindow(before, now)) return;
        // The focus rests on a button inside the group, not on the group itself, hence the
        // ancestor tests. Moving from one button of the group to another is not leaving it.
        if (before && RG1->isAncestorOf(before) && !(now && RG1->isAncestorOf(now))) RG1Exit();
    });

    // Creation: "Tripla", rows x, y and z.
    ShowDimension(2);
    funcao->setEnabled(true);
    funcao->SetReadOnly(false);
    Integral->SetCaption(U("Valor da Integral:"));
    Calcula->setEnabled(true);
    Iteracao->SetCaption(U("Iteração: "));
}

// Takes the index of the innermost variable in use. Index 1 enables the x and y rows, shows two
// integral signs and the captions for f(x,y); the disabled rows keep their contents. The index
// must not exceed 4, the end of the caption tables.
void MultipleIntegralWindow::ShowDimension(int index)
{
    for (int r = 0; r < 5; ++r) {
        const bool used = r <= index;
        for (QWidget* w : {Starts[r], Final[r], static_cast<QWidget*>(Counts[r]), static_cast<QWidget*>(Steps[r])})
            w->setEnabled(used);
        for (TLabel* l : Labels[r]) l->setEnabled(used);
        I[r]->setVisible(used);
    }
    const int k = index < 0 ? 2 : index;
    fu->SetCaption(U(kFu[k]));
    i->SetCaption(U(kI[k]));
}

void MultipleIntegralWindow::RG1Exit() { ShowDimension(Dimension()); }

// Returns the index of the last axis, not the number of variables: "Dupla" gives 1, which is why
// the loops run up to and including it. With nothing selected the result is 0, a simple integral.
int MultipleIntegralWindow::Dimension() const
{
    const int k = RG1->ItemIndex();
    return k < 0 || k > 4 ? 0 : k;
}

QString MultipleIntegralWindow::IterationText(int64_t n) const
{
    return U(std::string("Iteração: ") + IntToStr(n));
}

void MultipleIntegralWindow::ShowProgress(int64_t count) { Iteracao->SetCaption(IterationText(count)); }

// Valid only for rows built with number fields, because of the casts; with formula limits that
// means row 0 alone.
bool MultipleIntegralWindow::CompleteAxisFields(int p, const FourValueOptions& options)
{
    auto* a = static_cast<TRxCalcEdit*>(Starts[p]);
    auto* b = static_cast<TRxCalcEdit*>(Final[p]);
    return CompleteAxis({a, b, Counts[p], Steps[p]}, options, FourValueAxis::Points, false);
}

void MultipleIntegralWindow::CalculaClick()
{
    // Windows derived from this class supply the hooks, and the order of the calls matters: the
    // axes are validated first, so that PrepareRun reads fields already completed.
    RunCalculation([this] {
        Integral->SetCaption(U("Valor da Integral:"));
        if (CBTrapezios) metodo->SetCaption(U("Método Usando:"));
        if (CBTrapezios) CBTrapezios->setEnabled(false);
        // The window still handles events during the run, so the formula is locked against typing
        // until the end.
        funcao->SetReadOnly(true);
        // Registered before the early returns below, so that a refused entry also unlocks the
        // controls. It clears run_ too, which would otherwise point at a finished run.
        AtRunEnd([this] {
            funcao->SetReadOnly(false);
            if (CBTrapezios) CBTrapezios->setEnabled(true);
            run_ = nullptr;
        });

        // The run outlives the click's locals: a stop shows its count.
        const auto shared = std::make_shared<MultipleIntegralRun>();
        MultipleIntegralRun& run = *shared;
        // Set before PrepareRun, which needs it to name the rule of each axis.
        run.TrapezoidsOnly = CBTrapezios && CBTrapezios->Checked();
        if (Gauge1) Gauge1->SetProgress(0);
        if (!ValidateAxes(run)) return;
        if (FormulaIsBlank(funcao)) {
            funcao->setFocus();
            return;
        }
        PrepareRun(run);
        // Set only after PrepareRun, so the hooks ask Dimension() and must not read this member.
        run.Dimension = Dimension();
        TExpressionParser& parser = NewParser();
        // Only the variables in use are defined: a double integral knows x and y, not z. The
        // parser is given addresses, so changing a value in the run is enough for the next
        // evaluation to see it.
        for (int r = 0; r <= run.Dimension; ++r) parser.DefineVariable(kVar[r], &run.Var[r]);
        const int index = parser.AddExpression(CleanFormula(funcao));
        // This function and the batched one capture locals of the click by reference, so they may
        // be called only while the click is running.
        auto integrand = [&] { return parser.EvaluateExpression(index); };
        run.IntegrandFn = integrand;
        auto batched = [&](Extended* var, const Extended* xs, Extended* ys, std::size_t n, std::size_t* done) {
            parser.EvaluateBatch(index, var, xs, ys, n, done);
        };
        // Only the Gauss form is given the batched evaluation; any other form has the
        // point-by-point function alone.
        if (run.Form == AxisForm::Gauss) run.BatchIntegrandFn = batched;
        // ShowProgress is reached through the window, so a derived window can add its own display;
        // OnCadence is optional and comes after it.
        WindowRun contract(*this, [this](long long c) {
            ShowProgress(c);
            if (OnCadence) OnCadence(c);
        });
        // The contract is a local, whereas the run is shared and may live longer. Code that runs
        // after the click must not follow this pointer.
        run.Run = &contract;
        run_ = &run;
        // The shared pointer is captured by value, which keeps the counters readable for
        // ShowStopped after the locals are gone.
        AtRunStop([this, shared] { ShowStopped(*shared); });
        const Extended value = run.IntegraEixo(0);
        // A stop seen at the last pump of the run ends it unshown.
        contract.Check();
        ShowResult(value, run);
    });
}

// Holds the compiled limits of the inner axes. Entry 0 stays empty, because x takes plain numbers.
struct MultipleIntegralWindow::LimitFormulas {
    // One compiled limit formula, evaluated at the outer variables' values.
    struct Limit {
        // Owning the parser makes a Limit impossible to copy, so whoever evaluates it has to refer
        // to the one stored here.
        std::unique_ptr<TExpressionParser> parser;
        int index = -1;
        Extended operator()() const { return parser->EvaluateExpression(index); }
    };
    Limit lower[5], upper[5];
};

// Defined after LimitFormulas, where the type is complete and can be destroyed.
MultipleIntegralWindow::~MultipleIntegralWindow() = default;

// Checks and compiles the limits of each axis below x, and stops at the first bad row with the
// focus on its start field. On success the axes refer to formulas held by limits_, which must not
// be released before the integration ends.
bool MultipleIntegralWindow::CompileInnerLimits(MultipleIntegralRun& run, Extended minimumCount)
{
    limits_ = std::make_unique<LimitFormulas>();
    const int dim = Dimension();
    for (int p = 1; p <= dim; ++p) {
        auto* L = static_cast<TEdit*>(Starts[p]);
        // Within this loop U is the upper limit field and hides the text function U() used
        // elsewhere.
        auto* U = static_cast<TEdit*>(Final[p]);
        const Extended n = Counts[p]->Value(), h = Steps[p]->Value();
        // A step other than zero makes up for a small count or for two identical limit texts, but
        // not for a negative count or a blank formula. With a minimum of 2, a count of 1 and step
        // 0 is refused, while a count of 0 and step 0.1 passes.
        const bool passes = (n >= minimumCount || h != 0) && (L->Text() != U->Text() || h != 0) && n >= 0
                        && !FormulaIsBlank(L) && !FormulaIsBlank(U);
        if (!passes) {
            L->setFocus();
            return false;
        }
        for (int side = 0; side < 2; ++side) {
            LimitFormulas::Limit& limit = side == 0 ? limits_->lower[p] : limits_->upper[p];
            limit.parser = std::make_unique<TExpressionParser>();
            limit.parser->Optimize = true;
            // A limit sees only the variables outside its own: the limits of z may use x and y,
            // those of y only x. Each limit has its own parser because these sets differ.
            for (int q = 0; q < p; ++q) limit.parser->DefineVariable(kVar[q], &run.Var[q]);
            limit.index = limit.parser->AddExpression(CleanFormula(side == 0 ? L : U));
        }
        AxisRange& axis = run.Axes[p];
        axis.lower = limits_->lower[p];
        axis.upper = limits_->upper[p];
        // Count and step go over as typed. The length of an inner interval can change with the
        // outer variables, so neither can be settled from the other here.
        axis.count = n;
        axis.step = h;
    }
    return true;
}

// Fills the numeric members of axis 0, where the inner axes get formulas. It expects
// CompleteAxisFields to have been run on row 0, since it takes the count from the field.
void MultipleIntegralWindow::SetXAxis(MultipleIntegralRun& run) const
{
    AxisRange& x = run.Axes[0];
    x.a = static_cast<TRxCalcEdit*>(Starts[0])->Value();
    x.b = static_cast<TRxCalcEdit*>(Final[0])->Value();
    x.n = RoundToInt64(Counts[0]->Value());
}

// After this call the lower and upper limits of the inner axes must not be evaluated again.
void MultipleIntegralWindow::ReleaseInnerLimits() { limits_.reset(); }

// ---- 5.5 ------------------------------------------------------------------

TfrmIntegralMul::TfrmIntegralMul(QWidget* parent)
    : MultipleIntegralWindow(MultipleIntegralShape{false, false, true, true}, parent)
{
    setObjectName(QStringLiteral("frmIntegralMul"));
    // All five rows hold number fields in this window, so the casts are valid for each r.
    for (int r = 0; r < 5; ++r) {
        static_cast<TRxCalcEdit*>(Starts[r])->SetValue(0);
        static_cast<TRxCalcEdit*>(Final[r])->SetValue(0);
        Counts[r]->SetValue(0);
        Steps[r]->SetValue(0);
    }
    metodo->SetCaption(U("Método Usando:"));
}

// Rows are completed from x inwards and the first one refused ends the check, so the inner rows
// are then left as they were.
bool TfrmIntegralMul::ValidateAxes(MultipleIntegralRun&)
{
    const int dim = Dimension();
    for (int p = 0; p <= dim; ++p)
        if (!CompleteAxisFields(p, {false, true, false})) return false;
    return true;
}

void TfrmIntegralMul::PrepareRun(MultipleIntegralRun& run)
{
    std::string text = "Método Usado : ";
    // The product of the counts starts from 1, its neutral value: three axes of 10 points come to
    // 1000. ShowProgress measures the percentage against it, so it must be ready before the
    // integration starts.
    total_ = 1;
    const int dim = Dimension();
    for (int p = 0; p <= dim; ++p) {
        AxisRange& axis = run.Axes[p];
        axis.a = static_cast<TRxCalcEdit*>(Starts[p])->Value();
        axis.b = static_cast<TRxCalcEdit*>(Final[p])->Value();
        axis.n = RoundToInt64(Counts[p]->Value());
        total_ = MultiplyTotal(total_, axis.n);
        // The rule is named for each axis separately, from its own count and the trapezoid choice,
        // so one caption may list different rules.
        text += MultipleRuleText(AxisRuleKindOf(axis.n, run.TrapezoidsOnly), kTag[p]);
    }
    metodo->SetCaption(U(text));
}

// The base shows the count and this window adds the gauge, which its shape always creates; hence
// no test of the pointer.
void TfrmIntegralMul::ShowProgress(int64_t count)
{
    MultipleIntegralWindow::ShowProgress(count);
    Gauge1->SetProgress(TotalPercent(count, total_));
}

void TfrmIntegralMul::ShowResult(Extended value, const MultipleIntegralRun&)
{
    Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(value)));
    // The last progress call need not fall on the final evaluation, so the gauge and the count are
    // brought to their end values here.
    Gauge1->SetProgress(100);
    Iteracao->SetCaption(IterationText(total_));
}

// ---- 5.6 ------------------------------------------------------------------

TfrmIntegralMulFun::TfrmIntegralMulFun(QWidget* parent)
    : MultipleIntegralWindow(MultipleIntegralShape{true, false, true, false}, parent)
{
    setObjectName(QStringLiteral("frmIntegralMulFun"));
    // Only row 0 has number fields to cast to; the inner limits are formula fields and are left
    // untouched. Counts and steps are numbers in all five rows.
    static_cast<TRxCalcEdit*>(Starts[0])->SetValue(0);
    static_cast<TRxCalcEdit*>(Final[0])->SetValue(0);
    for (int r = 0; r < 5; ++r) {
        Counts[r]->SetValue(0);
        Steps[r]->SetValue(0);
    }
    metodo->SetCaption(U("Método Usando:"));
}

// The x row is completed as numbers first, then the inner rows are compiled. An inner row without
// a step needs a count of at least 2.
bool TfrmIntegralMulFun::ValidateAxes(MultipleIntegralRun& run)
{
    if (!CompleteAxisFields(0, {false, true, false})) return false;
    return CompileInnerLimits(run, 2);
}

void TfrmIntegralMulFun::PrepareRun(MultipleIntegralRun& run)
{
    // The caption is fixed and names all three rules, since no rule is worked out for each axis
    // here.
    metodo->SetCaption(U("Métodos Usados : Trapézio, Primeira de Simpson e Segunda de Simpson. "));
    SetXAxis(run);
}

void TfrmIntegralMulFun::ShowResult(Extended value, const MultipleIntegralRun& run)
{
    // This window computes no total beforehand, so it shows the evaluations counted by the run
    // itself.
    Iteracao->SetCaption(IterationText(run.Evaluations));
    Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(value)));
    // The value is already computed, so the limit formulas are no longer needed.
    ReleaseInnerLimits();
}

// Shows how far the run got and frees the limit formulas, as ShowResult does at a normal end. The
// result caption is left alone, because a stopped run has no value to show.
void TfrmIntegralMulFun::ShowStopped(const MultipleIntegralRun& run)
{
    Iteracao->SetCaption(IterationText(run.Evaluations));
    ReleaseInnerLimits();
}
