/*
 * Takes a press of the calculation button from the input fields to a new row of the result grid.
 * The builders attach change handlers that set the run's step count back to 0, and a count of 0
 * makes CompileIfNewRun parse the formula again. Within a press, StepPass does the start once and
 * then hands each pass to the derived window's OnePass. The parser is bound to the addresses of
 * the run's current point, so the numerical code moves x and y by writing its own state and gets
 * the new slope from Evaluate.
 */
#include "methods/equations/OneEquationWindow.h"
#include "framework/UFuncoes.h"
#include "parser/ParseExpr.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "numeric/FormulaCleaner.h"

// The order of the curves is fixed by its users: the constructor takes box and colour button 1 as
// those of Y´, and CBY1Click and CY1MouseUp pass the same index.
ChartPageDesign ThreeSeriesChartDesign()
{
    ChartPageDesign d;
    d.Curves = {BoxedCurve("CY", "Y", "CBY", clRed, true), BoxedCurve("CY1", "Y´", "CBY1", clGreen, false),
                BoxedCurve("CX", "X", "CBX", clYellow, false)};
    // Their ordinate columns of the grid; every curve keeps its points in x order.
    const int columns[] = {2, 3, 1};
    // `columns` runs parallel to the curves, so a curve added above needs its column added too, or
    // the loop reads past the array.
    for (size_t i = 0; i < d.Curves.size(); ++i) {
        d.Curves[i].Column = columns[i];
        d.Curves[i].Sorted = true;
    }
    return d;
}

const QString& StopHint()
{
    static const QString hint = QString::fromUtf8("Para interromper o processamento dê um clique em Novo ou Sair.");
    return hint;
}

namespace {

// "&Calcula >>" keeps its name `Calcula`; no restart button; the chart
// buttons follow the passes; `Iteracao` is written at the pumps only, so a
// long run of fast steps does not pay for a label per step.
StepControls OneEquationStepControls()
{
    StepControls c;
    c.StepButton = "Calcula";
    c.RestartButton = nullptr;
    c.ChartButtonsAtEnd = false;
    c.LabelsAtPump = true;
    return c;
}

}  // namespace

OneEquationWindow::OneEquationWindow(bool threeSeries, QWidget* parent)
    : StepWindow(threeSeries ? WindowShape{true, true, ThreeSeriesChartDesign()} : WindowShape{true, true, [] {
          ChartPageDesign d;
          d.Curves.clear();
          return d;
      }()},
                  OneEquationStepControls(), parent)
{
    // Only this design has a curve 1. With the empty design CY1 and CBY1 stay null and the
    // abscissa list is left for the derived window to fill.
    if (threeSeries) {
        CB->SetItems({QStringLiteral("X"), QStringLiteral("Y"), QString::fromUtf8("Y´")});
        CB->SetItemIndex(0);
        CY1 = Chart()->Box(1);
        CBY1 = Chart()->ColorButton(1);
        for (TRxCalcEdit* f : {AInf, ASup, OInf, OSup}) f->SetZeroEmpty(false);
    }
}

OneEquationWindow::~OneEquationWindow() = default;

TRxCalcEdit* OneEquationWindow::MakeRunField(QWidget* parent, const char* name, const QRect& geom, bool integer)
{
    TRxCalcEdit* f = integer ? MakeIntegerField(parent, name, geom) : MakeRealField(parent, name, geom);
    f->SetZeroEmpty(false);
    // ResetRun accepts a null RunState(), so a change that arrives while the window is still being
    // built does no harm.
    f->OnChange = [this](QObject* s) {
        ResetRun();
        xiChange(s);
    };
    return f;
}

TEdit* OneEquationWindow::MakeRunFormula(QWidget* parent, const QRect& geom, const QString& text)
{
    funcao = MakeFormulaField(parent, "funcao", geom, text);
    // An edit only marks the run to start over. The text is parsed at the next run's start, so a
    // half-typed formula raises no parser error.
    funcao->OnChange = [this](QObject*) { ResetRun(); };
    return funcao;
}

TCheckBox* OneEquationWindow::MakeStepBox(QWidget* parent, const QRect& geom)
{
    PlaceStepControl(cBPasso, parent, geom);
    cBPasso->SetChecked(true);
    return cBPasso;
}

TLabel* OneEquationWindow::MakeIterationLabel(QWidget* parent, const QRect& geom, bool copies)
{
    if (copies) {
        Iteracao = MakeResultLabel(parent, "Iteracao", QString::fromUtf8("Iteração:"), geom);
        Iteracao->OnClick = [this](QObject*) { Guarded([this] { IteracaoClick(); }); };
    } else {
        Iteracao = MakeLabel(parent, QString::fromUtf8("Iteração:"), geom, "Iteracao");
    }
    return Iteracao;
}

// The headers decide the column count: four of them give columns 0 to 3, with `firstRow` in column
// 0 of row 1 and blanks in columns 1 to 3. Row 1 belongs to the starting point.
TStringGrid* OneEquationWindow::MakeRunGrid(QWidget* parent, const QRect& geom,
                                            std::initializer_list<const char*> headers, const char* firstRow)
{
    d = MakeResultGrid(parent, "d", geom);
    d->SetColCount(static_cast<int>(headers.size()));
    d->SetRowCount(2);
    d->SetFixedCols(1);
    d->SetFixedRows(1);
    d->SetDefaultColWidth(64);
    d->SetDefaultRowHeight(18);
    d->SetOptions(DefaultGridOptions | goRangeSelect | goRowSizing | goColSizing | goRowMoving | goColMoving
                  | goTabs);
    int c = 0;
    for (const char* t : headers) d->SetCells(c++, 0, t);
    d->SetCurrent(1, 1);
    d->SetCells(0, 1, firstRow);
    for (c = 1; c < d->ColCount(); ++c) d->SetCells(c, 1, "");
    return d;
}

void OneEquationWindow::SetStopHints()
{
    for (QWidget* b : {static_cast<QWidget*>(Novo), static_cast<QWidget*>(Sair)}) {
        SetControlHint(b, StopHint());
        SetControlShowHint(b, true);
    }
}

std::string OneEquationWindow::FormulaText() const
{
    return funcao ? LimpaExpressao(funcao->Text().toStdString()) : std::string();
}

// With n = 0 the run has no last point, so the step box is ticked and locked. Changing n from 0 to
// 10 unlocks the box but leaves it ticked until the user clears it.
void OneEquationWindow::nExit()
{
    cBPasso->setEnabled(true);
    if (n->Value() == 0) {
        cBPasso->setEnabled(false);
        cBPasso->SetChecked(true);
    }
}

void OneEquationWindow::IteracaoClick() { CopiaValorDoRotulo(Iteracao); }
void OneEquationWindow::CBY1Click() { CurveColorClick(1); }
void OneEquationWindow::CY1MouseUp() { CurveBoxMouseUp(1); }

// The step is tested first, so when both inputs are wrong only its message appears. A negative h
// is accepted and walks towards smaller x.
bool OneEquationWindow::StepRefused()
{
    if (h->Value() == 0) {
        ShowMessage(QString::fromUtf8("Passo(h) deve ser preenchido com valor diferente de zero(0)."));
        return true;
    }
    if (funcao && FormulaEmpty(funcao)) {
        ShowMessage(QString::fromUtf8("Função não preenchida."));
        return true;
    }
    return false;
}

// Both pointers must outlive the parser, which reads the variables through them at each
// evaluation. The index is -1 while the text is being added, so a formula that fails to parse
// leaves no index of an earlier one behind.
void OneEquationWindow::Compile(Extended* x, Extended* y)
{
    TextoFuncao = FormulaText();
    runParser_.reset();
    runParser_ = std::make_unique<TExpressionParser>();
    runParser_->Optimize = true;
    runParser_->DefineVariable("x", x);
    runParser_->DefineVariable("y", y);
    IndiceFuncao = -1;
    IndiceFuncao = runParser_->AddExpression(TextoFuncao);
}

void OneEquationWindow::CompileIfNewRun()
{
    OneEquationState& run = State();
    if (run.NumIteracao == 0) Compile(&run.XAtual, &run.YAtual);
}

// Needs an earlier Compile, since `runParser_` is null before the first run.
Extended OneEquationWindow::Evaluate() { return runParser_->EvaluateExpression(IndiceFuncao); }

bool OneEquationWindow::StepPass()
{
    if (!pressBegun_) {
        // Set before the fields are read, so the start is made at most once in a click;
        // StepBeginClick clears it for the next one.
        pressBegun_ = true;
        d->setEnabled(true);
        ReadFields();
        BeginPress();
    }
    return OnePass();
}

void OneEquationWindow::ShowStepLabels() { Iteracao->SetCaption(QString::fromStdString(State().IterationLabelText())); }

void OneEquationWindow::StepPassDone(bool pumped)
{
    // The pump lets the user edit fields in the middle of a press, so later passes must work with
    // the values as they now stand.
    if (pumped) ReadFields();
    if (Grafico) Grafico->setEnabled(true);
    if (BBTraca) BBTraca->setEnabled(true);
}

void OneEquationWindow::StepEndClick()
{
    d->ResetColWidths();
    d->ResetRowHeights();
    if (d->RowCount() > 1) d->SetCurrent(2, d->RowCount() - 1);
    d->update();
    // Focus moves only when the first page is showing and the grid can take it, so a user looking
    // at another page is not disturbed.
    if (PageControl1->ActivePageIndex() == 0 && d->isVisible() && d->isEnabled()) d->setFocus();
}
