/*
 * Connects the input fields, grid and memo of one equation y' = f(x, y) to a TaylorPolynomialRun,
 * which also takes the second to fifth derivatives at the initial point. ReadFields copies the
 * controls into fields_, and BeginPress hands that copy to the run and shows the polynomial it
 * returns. The run gets the window itself as its formula and writes through sink_ to the grid.
 */
#include "methods/equations/UTaylor.h"
#include "platform/ui/QtText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"

TfrmTaylor::TfrmTaylor(QWidget* parent) : OneEquationWindow(true, parent)
{
    setObjectName(QStringLiteral("frmTaylor"));
    setWindowTitle(U("Equações Diferenciais Ordinárias de Primeira Ordem - Método de Taylor/Adams y'=f(x,y)"));
    SetHelpContext(170);
    SetClientSize(678, 416);
    QWidget* p = MainTab;

    GB = MakeGroup(p, U("Entre com os &Valores:"), QRect(8, 4, 662, 104), "GB");
    MakeLabel(GB, U("y'=f(x,y) :"), QRect(10, 22, 58, 18), "Label5");
    MakeRunFormula(GB, QRect(68, 20, 586, 21), U("X * X + 2 * Y"));
    MakeLabel(GB, U("X inicial:"), QRect(10, 50, 58, 18), "Label1");
    xi = MakeRunField(GB, "xi", QRect(70, 48, 86, 21));
    MakeLabel(GB, U("Y inicial:"), QRect(166, 50, 58, 18), "Label2");
    yi = MakeRunField(GB, "yi", QRect(226, 48, 86, 21));
    MakeLabel(GB, U("Passo(h):"), QRect(322, 50, 58, 18), "Label3");
    h = MakeRunField(GB, "h", QRect(382, 48, 86, 21));
    // Unlike a field set to show 0 as a digit, the step appears blank while it is 0.
    h->SetZeroEmpty(true);
    SetControlHint(h, U("Acréscimo de X.\r\nDelta X"));
    SetControlShowHint(h, true);
    MakeLabel(GB, U("Número de Pontos:"), QRect(478, 50, 116, 18), "Label4");
    n = MakeRunField(GB, "n", QRect(596, 48, 58, 21), true);
    SetControlHint(n, U("Pode ser deixado como nulo para uma \r\nquantidade variável de pontos a ser calculado."));
    SetControlShowHint(n, true);
    n->OnExit = [this](QObject*) { nExit(); };
    struct DerivativeField {
        const char* caption;
        const char* name;
        const char* hint;
        TRxCalcEdit** field;
    };
    const DerivativeField derivatives[] = {
        {"Y'' inicial:", "y2", "Derivada Segunda no Ponto Inicial.", &y2},
        {"Y''' inicial:", "y3", "Derivada Terceira no Ponto Inicial.", &y3},
        {"Y'''' inicial:", "y4", "Derivada Quarta no Ponto Inicial.", &y4},
        {"Y''''' inicial:", "y5", "Derivada Quinta no Ponto Inicial.", &y5},
    };
    int x = 10;
    // Each entry holds the address of a member pointer, so the loop can create the field and store
    // it in y2 to y5. The columns start at 10, 174, 338 and 502; the last field ends at 660, just
    // inside the group's width of 662.
    for (const DerivativeField& dv : derivatives) {
        MakeLabel(GB, U(dv.caption), QRect(x, 78, 70, 18));
        *dv.field = MakeRunField(GB, dv.name, QRect(x + 72, 76, 86, 21));
        SetControlHint(*dv.field, U(dv.hint));
        SetControlShowHint(*dv.field, true);
        x += 164;
    }

    Label7 = MakeLabel(p, U("y' = f(x,y)   com  y( Xo ) = Yo  "), QRect(8, 114, 170, 16), "Label7");
    Label6 = MakeLabel(p, U("Problema do Valor Inicial P.V.I."), QRect(180, 114, 180, 16), "Label6");
    MakeIterationLabel(p, QRect(366, 114, 140, 16), true);
    MakeStepBox(p, QRect(512, 112, 160, 20));

    MakeRunGrid(p, QRect(8, 136, 560, 210), {"Iteração", "  X = ", "  Y = ", " Y´=F(X,Y) ="});
    Calcula->SetCaption(U("&Calcula"));
    Calcula->setGeometry(576, 136, 96, 26);
    Grafico->setGeometry(576, 168, 96, 26);
    Novo->setGeometry(576, 200, 96, 26);
    Sair->setGeometry(576, 232, 96, 26);
    SetStopHints();

    Memo1 = new TMemo(p);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(8, 352, 664, 58);
    Memo1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    Memo1->SetReadOnly(true);
    Memo1->setEnabled(false);

    // The sink must exist before the run, which is constructed with a reference to it.
    sink_ = std::make_unique<GridTableSink>(d);
    OdeFormula& formula = *this;
    run_ = std::make_unique<TaylorPolynomialRun>(formula, *sink_);

    // Defaults.
    for (QWidget* w : std::initializer_list<QWidget*>{xi, yi, h, n, funcao}) w->setEnabled(true);
    funcao->SetReadOnly(false);
    for (TRxCalcEdit* f : {xi, yi, y2, y3, y4, y5, n, h}) f->SetValue(0);
    funcao->SetText(U("X * X + 2 * Y"));
    // Comes after the fields are set to 0, so that the run and the window start from the same
    // blank state.
    run_->ResetInputs();
    Iteracao->SetCaption(U("Iteração: "));
    Calcula->setEnabled(true);
    d->setEnabled(true);
    Grafico->setEnabled(false);
    BBTraca->setEnabled(false);
}

TfrmTaylor::~TfrmTaylor() = default;

// Takes a copy of the inputs, so the run works from fields_ and not from the controls.
void TfrmTaylor::ReadFields()
{
    // Xo, Yo and h are the press's (BeginPress keeps them); the derivatives
    // and n are read again at every pass.
    fields_.Xo = xi->Value();
    fields_.Yo = yi->Value();
    fields_.h = h->Value();
    fields_.n = n->Value();
    fields_.y2 = y2->Value();
    fields_.y3 = y3->Value();
    fields_.y4 = y4->Value();
    fields_.y5 = y5->Value();
}

// Compiles the formula first if a new run is starting, since the run evaluates it through this
// window. It relies on ReadFields having filled fields_.
void TfrmTaylor::BeginPress()
{
    CompileIfNewRun();
    // The memo is rewritten only when the run answers true; otherwise the polynomial already shown
    // stays. The text uses the number format current at this moment.
    if (run_->BeginPress(fields_)) {
        Memo1->setEnabled(true);
        Memo1->Clear();
        Memo1->Add(QString::fromStdString(run_->PolynomialText(fields_, NumberFormat::Current())));
    }
}

// Resets the grid's column widths and row heights once the step's rows are in.
void TfrmTaylor::StepEndClick()
{
    d->ResetColWidths();
    d->ResetRowHeights();
}
