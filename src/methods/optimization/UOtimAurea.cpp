/*
 * Connects the golden-section run to its window: Design() supplies the fields and table headers,
 * StartRun() parses the formula and starts the run, and StepRun() advances it with the same
 * parser. StepRun() dereferences formula_, so a StartRun() must have completed before it.
 */
#include "methods/optimization/UOtimAurea.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParsedFunction.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"

namespace {

OneVariableDesign Design()
{
    OneVariableDesign d;
    d.Name = "frmOtimAurea";
    d.Caption = "Otimização de Funções de uma Váriavel - Método da Seção Aurea (Sqrt(5)-1)/2";
    d.Width = 682;
    d.Height = 400;
    d.Criteria = {"|Xs-Xi|<Precisão", "|f(Xs)-f(Xi)|<Precisão", "|Xs-Xi|/|Xopt|<Precisão",
                  "|f(Xs)-f(Xi)|/|f(Xopt)|<Precisão"};
    d.Fields = {{"X inicial:", "xi", -10}, {"X final:", "xf", 10}, {"Precisão:", "precisao", 1e-7L}};
    d.Formulas = {{"y = f(x) :", "funcao", "2*sin(x) - x^2/10"}};
    d.Headers = {"Iteração:", "X inferior:", "f( X inferior ):", "X2:", "f( X2 ):", "X1:", "f( X1 ):",
                 "X superior:", "f( X superior ):", "Erro:"};
    d.CreationRows = 6;
    return d;
}

} // namespace

TfrmOtimAurea::TfrmOtimAurea(QWidget* parent) : OneVariableOptimWindow(Design(), parent)
{
    run_ = std::make_unique<GoldenSectionRun>(Table());
    AttachRun(*run_);
}

TfrmOtimAurea::~TfrmOtimAurea()
{
    run_.reset();
    formula_.reset();
}

void TfrmOtimAurea::StartRun()
{
    const Extended precisao = this->precisao->Value();
    // The old parser goes first: if cleaning or parsing the new text throws, formula_ is left
    // empty instead of holding the former formula.
    formula_.reset();
    formula_ = std::make_unique<ParsedFunction>(LimpaExpressao(funcao->Text().toStdString()));
    ParsedFunction& f = *formula_;
    run_->Start(f, xi->Value(), xf->Value(), precisao, Maximizing(), RG1->ItemIndex());
}

void TfrmOtimAurea::StepRun()
{
    ParsedFunction& f = *formula_;
    // The sense and the stopping criterion are passed anew at each step, so a criterion changed
    // between clicks counts from the next step.
    run_->Step(f, Maximizing(), RG1->ItemIndex());
}
