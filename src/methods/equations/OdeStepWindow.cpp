/*
 * Lays out the window for one equation y' = f(x, y) and connects it to the object that does the
 * stepping. The constructor makes the fields and the result grid, then the sink over that grid and
 * the run over the sink, and sets the defaults last. In a calculation ReadFields copies the fields
 * into fields_, and OnePass gives that copy to the run, whose results reach the grid through
 * sink_.
 */
#include "methods/equations/OdeStepWindow.h"
#include "platform/ui/QtText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

OdeStepWindow::OdeStepWindow(OdeMethod method, QWidget* parent) : OneEquationWindow(true, parent)
{
    const bool rk = method == OdeMethod::RungeKutta;
    SetHelpContext(170);
    SetClientSize(rk ? 678 : 679, 416);
    QWidget* p = MainTab;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 662, 78), "GroupBox1");
    MakeLabel(GroupBox1, U("X inicial:"), QRect(10, 22, 58, 18), "Label1");
    xi = MakeRunField(GroupBox1, "xi", QRect(70, 20, 86, 21));
    MakeLabel(GroupBox1, U("Y inicial:"), QRect(166, 22, 58, 18), "Label2");
    yi = MakeRunField(GroupBox1, "yi", QRect(226, 20, 86, 21));
    MakeLabel(GroupBox1, U("Passo(h):"), QRect(322, 22, 58, 18), "Label3");
    h = MakeRunField(GroupBox1, "h", QRect(382, 20, 86, 21));
    h->SetZeroEmpty(true);
    MakeLabel(GroupBox1, U("Número de Pontos:"), QRect(478, 22, 116, 18), "Label4");
    n = MakeRunField(GroupBox1, "n", QRect(596, 20, 58, 21), true);
    SetControlHint(n, U("Pode ser deixado como nulo para uma \r\nquantidade variável de pontos a ser calculado."));
    SetControlShowHint(n, true);
    n->OnExit = [this](QObject*) { nExit(); };
    MakeLabel(GroupBox1, U("y'=f(x,y) :"), QRect(10, 50, 58, 18), "Label5");
    MakeRunFormula(GroupBox1, QRect(68, 48, 586, 21), U("X * X + 2 * Y"));

    Label7 = MakeLabel(p, U("y' = f(x,y)   com  y( Xo ) = Yo   Problema de Valor Inicial P.V.I."),
                       QRect(8, 88, 370, 16), "Label7");
    MakeIterationLabel(p, QRect(380, 88, 130, 16), !rk);
    MakeStepBox(p, QRect(512, 86, 160, 20));

    // Eight columns take the full 662 pixels, so the buttons stand in a row above the grid. The
    // four-column grid is 560 wide and leaves room for a column of buttons at x = 576.
    if (rk) {
        Calcula->setGeometry(8, 110, 100, 26);
        Grafico->setGeometry(114, 110, 100, 26);
        Novo->setGeometry(220, 110, 100, 26);
        Sair->setGeometry(326, 110, 100, 26);
        MakeRunGrid(p, QRect(8, 142, 662, 268),
                    {"Iteração", "  X = ", "  Y = ", " Y´=F(X,Y) =", "  K1 = ", "  K2 = ", "  K3 = ", "  K4 = "});
    } else {
        MakeRunGrid(p, QRect(8, 110, 560, 300), {"Iteração", "  X = ", "  Y = ", " Y´=F(X,Y) ="});
        Calcula->setGeometry(576, 110, 96, 26);
        Grafico->setGeometry(576, 142, 96, 26);
        Novo->setGeometry(576, 174, 96, 26);
        Sair->setGeometry(576, 206, 96, 26);
        // "," and "." typed into n become the decimal separator as well.
        n->OnKeyPress = [this](QObject* s, QChar& k) { xiKeyPress(s, k); };
    }
    SetStopHints();
    SetControlHint(funcao, FormulaHint());

    // The grid d must exist by now. The run refers to the sink and to this window as its formula;
    // run_ is declared after sink_ and so is destroyed before it.
    sink_ = std::make_unique<GridTableSink>(d);
    OdeFormula& formula = *this;
    run_ = std::make_unique<OdeStepRun>(method, formula, *sink_);

    // Defaults.
    run_->NumIteracao = 0;
    run_->Fim = false;
    for (QWidget* w : std::initializer_list<QWidget*>{xi, yi, h, n, funcao}) w->setEnabled(true);
    funcao->SetReadOnly(false);
    // Zero in n sets no end: Pass then makes one step, returns false and does not set Fim.
    for (TRxCalcEdit* f : {xi, yi, n, h}) f->SetValue(0);
    funcao->SetText(U("X * X + 2 * Y"));
    run_->ResetInputs();
    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
    d->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

OdeStepWindow::~OdeStepWindow() = default;

void OdeStepWindow::ReadFields()
{
    // A pass works on this copy, so text typed later counts only after the next call.
    fields_.Xo = xi->Value();
    fields_.Yo = yi->Value();
    fields_.h = h->Value();
    fields_.n = n->Value();
}
