/*
 * Sets up a window that optimises a function of one variable by parabolic interpolation and feeds
 * its input to a ParabolicRun. StartRun parses the formula and starts the run from the three
 * points; each StepRun then advances that run with the same parsed formula, so StartRun has to
 * come first.
 */
#include "methods/optimization/UOtimQuad.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "parser/ParsedFunction.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"

namespace {

OneVariableDesign Design()
{
    OneVariableDesign d;
    d.Name = "frmOtimQuad";
    d.Caption = "Otimização de Funções de uma Váriavel - Método da Interpolação Quadratica";
    d.Width = 678;
    d.Height = 401;
    d.Criteria = {"|X3-X1|<Precisão", "|f(X3)-f(X1)|<Precisão", "|X3-X1|/|X3|<Precisão",
                  "|f(X3)-f(X1)|/|f(X3)|<Precisão"};
    d.DefaultCriterion = 0;
    d.Fields = {{"X inicial:", "xi", -10}, {"X médio:", "xm", 1}, {"X final:", "xf", 10},
                {"Precisão:", "precisao", 1e-7L}};
    d.Formulas = {{"y = f(x) :", "funcao", "2*sin(x) - x^2/10"}};
    d.Headers = {"Iteração:", "X0:", "f( X0 ):", "X1:", "f( X1 ):", "X2:", "f( X2 ):", "X3:", "f( X3 ):", "Erro:"};
    d.CreationRows = 6;
    return d;
}

} // namespace

TfrmOtimQuad::TfrmOtimQuad(QWidget* parent) : OneVariableOptimWindow(Design(), parent)
{
    xm = Field("xm");
    run_ = std::make_unique<ParabolicRun>(Table());
    AttachRun(*run_);
}

TfrmOtimQuad::~TfrmOtimQuad()
{
    // Releases the run before the formula. Left to the members' own destruction the order would be
    // reversed, since formula_ is declared last.
    run_.reset();
    formula_.reset();
}

bool TfrmOtimQuad::InputsValid() const
{
    // The three points must be strictly increasing, as -10, 1, 10 are; two equal points are
    // refused.
    return !FormulaEmpty(funcao) && xi->Value() < xm->Value() && xm->Value() < xf->Value();
}

void TfrmOtimQuad::StartRun()
{
    const Extended precisao = this->precisao->Value();
    formula_.reset();
    formula_ = std::make_unique<ParsedFunction>(LimpaExpressao(funcao->Text().toStdString()));
    ParsedFunction& f = *formula_;
    run_->Start(f, xi->Value(), xm->Value(), xf->Value(), precisao, RG1->ItemIndex());
}

void TfrmOtimQuad::StepRun()
{
    ParsedFunction& f = *formula_;
    run_->Step(f, Maximizing(), RG1->ItemIndex());
}
