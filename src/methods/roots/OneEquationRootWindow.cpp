/*
 * Builds and drives the window shared by the one-equation root methods, with a configuration
 * supplying the method, texts and start values. The constructor lays out the inputs, creates a run
 * that writes into the grid through a sink, and binds the handlers that restart it. Each StepPass
 * compiles the formulas if no iteration has been made, collects the inputs and advances the run by
 * one pass; ShowStepLabels then takes its texts from the run. The small classes at the end differ
 * only in their configuration.
 */
#include "methods/roots/OneEquationRootWindow.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/StringGrid.h"
#include <QEvent>
#include <QRadioButton>
#include <initializer_list>

namespace {

// The constructor reads one heading per column up to the run's ColCount(), so each of these arrays
// needs at least that many entries, the iteration column included: 10 for Müller, 5 for Newton.
const char* const kBracketHeadings[] = {"Iteração:", "XA =", "f( XA ) =", "XB =", "f( XB ) =",
                                   "XN =", "f( XN ) =", "Erro ="};
const char* const kMullerHeadings[] = {"Iteração:", "XA =", "f( XA ) =", "XB =", "f( XB ) =", "XC =",
                                        "f( XC ) =", "XN =", "f( XN ) =", "Erro ="};
const char* const kNewtonHeadings[] = {"Iteração:", "   X =", "  f( X ) =", "  f´( X ) =", "  Erro ="};
const char* const kFixedPointHeadings[] = {"Iteração:", "   X =", "  f( X ) =", "  X - f( X ) =",
                                           "  Erro ="};

// These methods get the fourth stop criterion, the width of the interval. The secant window also
// takes two start values but is left out, since they need not enclose a root.
bool TakesInterval(RootMethod m)
{
    return m == RootMethod::Bisection || m == RootMethod::RegulaFalsi || m == RootMethod::Pegasus;
}

} // namespace

OneEquationRootWindow::OneEquationRootWindow(const RootWindowConfig& config, QWidget* parent)
    : StepWindow(WindowShape{true, true, RootChartDesign(config.Method)}, StepControls{}, parent), config_(config)
{
    const RootMethod m = config.Method;
    const bool newton = m == RootMethod::Newton;
    const bool iterative = m == RootMethod::FixedPoint;
    setObjectName(QString::fromLatin1(config.Name));
    setWindowTitle(U(config.Caption));
    SetHelpContext(200);
    SetClientSize(700, newton || iterative ? 480 : 440);
    QWidget* p = MainTab;

    // Formula(s) on the left.
    MakeLabel(p, U("Entre com a função:"), QRect(8, 6, 200, 16), "Label1");
    // The formula field gives up what the label takes, so its right edge stays at 340: 56 + 284
    // with the narrow label, 104 + 236 with the wide one.
    const int labelWidth = iterative ? 96 : 48;
    MakeLabel(p, U(config.FormulaLabel), QRect(8, 26, labelWidth, 18), "Label2");
    funcao = MakeFormulaField(p, "funcao", QRect(8 + labelWidth, 24, 332 - labelWidth, 21),
                          U(config.Formula));
    if (newton) {
        MakeLabel(p, U("Entre com a Derivada da Função:"), QRect(8, 52, 220, 16), "Label7");
        MakeLabel(p, U("f´(x)="), QRect(8, 72, 48, 18), "Label8");
        derivada = MakeFormulaField(p, "derivada", QRect(56, 70, 284, 21), U("3 * X ^ 2 - 10 * X + 1"));
    }

    // Start values and precision on the right.
    int y = 6;
    // Each call places one label and field at y and moves y down by 26, so the order of the calls
    // is the order on screen and y ends just below the last field.
    auto field = [&](const char* label, const char* name) {
        MakeLabel(p, U(label), QRect(352, y + 2, 100, 18));
        TRxCalcEdit* f = MakeRealField(p, name, QRect(456, y, 130, 21));
        y += 26;
        return f;
    };
    const bool onePoint = newton || iterative;
    xa = field(config.LabelA, onePoint ? "xo" : "xa");
    // In the windows of one start value both names point to the same field, which lets PassInputs
    // read xa for every method.
    if (onePoint) xo = xa;
    // A null label means that the method has no such start value and the field is not created;
    // later uses of xb and xc test the pointer first.
    if (config.LabelB) xb = field(config.LabelB, "xb");
    if (config.LabelC) xc = field(config.LabelC, "xc");
    precisao = field("Precisão:", "precisao");
    precisao->SetDisplayFormat(QStringLiteral("0.############"));
    PlaceStepControl(cBPasso, p, QRect(352, y, 200, 18));

    // The stop criteria, the buttons, the result labels and the table follow
    // the column of start values down (the windows with two start values
    // have room to spare above the criteria, Müller's three none), and the
    // table takes what is left down to the page's foot: a run's last row,
    // the root, shows above the scroll bar that the table's columns bring.
    // The windows of one start value keep their table's height under the
    // derivative's field.
    const int criteriaTop = onePoint ? 128 : y + 22;
    // Müller's four fields leave y at 110, so the criteria start at 132, the buttons at 184, the
    // labels at 216 and the table at 236, with 216 left for its height. Bisection has one field
    // less and everything moves up by 26, while Newton's criteria stay at 128.
    const int buttonsTop = criteriaTop + 52;
    const int labelsTop = buttonsTop + 32;
    const int tableTop = labelsTop + 20;
    const int pe = onePoint ? 412 : 452;
    RGParada = new TRadioGroup(p);
    RGParada->setObjectName(QStringLiteral("RGParada"));
    RGParada->SetCaption(U("Critério de Parada"));
    RGParada->setGeometry(8, criteriaTop, 684, 46);
    if (TakesInterval(m)) {
        // The position of an item is the criterion number handed to the run: 0 for the function
        // value, 1 and 2 for the distances between estimates, 3 for the interval. Reordering the
        // texts would make the window measure something other than what it shows.
        RGParada->SetItems({U("| F(Xn) | <Precisão"), U("| Xn - Xn-1 | <Precisão"),
                            U("| Xn - Xn-1| / |Xn| <Precisão"), U("| Xb - Xa | <Precisão")});
        RGParada->SetColumns(4);
    } else {
        RGParada->SetItems({U("| F(Xn) |  <Precisão"), U("| Xn  -  Xn-1 |  <Precisão"),
                            U("| Xn  -  Xn-1 | / | Xn |  <Precisão")});
        RGParada->SetColumns(3);
    }
    RGParada->SetItemIndex(0);

    // Buttons.
    Passo->setGeometry(8, buttonsTop, 110, 26);
    PlaceStepControl(BBOrigem, p, QRect(124, buttonsTop, 110, 26));
    Novo->setGeometry(240, buttonsTop, 110, 26);
    Grafico->setGeometry(356, buttonsTop, 110, 26);
    Sair->setGeometry(472, buttonsTop, 110, 26);
    const QString stopHint = U("Para interromper o processamento dê um clique em Novo ou Sair.");
    for (QWidget* b : {static_cast<QWidget*>(Novo), static_cast<QWidget*>(Sair)}) {
        SetControlHint(b, stopHint);
        SetControlShowHint(b, true);
    }
    if (config.ChartHint) {
        SetControlHint(Grafico, JoinLines({"Primeiro entre com a função f(x)=0,", "para depois esboçar o gráfico em",
                                        "busca de uma raiz.", "Determine onde a função é",
                                        "positiva f(x)>0 e onde é", "negativa f(x)<0."}));
        SetControlShowHint(Grafico, true);
    }
    if (newton) {
        SetControlHint(this, JoinLines({"É condição suficiente para a convergência do método de Newton", "que:",
                                     "         f(xo) . f''(xo)  > 0."}));
        SetControlShowHint(this, true);
    } else if (iterative) {
        SetControlHint(this, JoinLines({"A convergia do método é garantida se o modulo da derivada de f(x)",
                                     "no ponto inicial for menor do que um ou seja  :",
                                     "                         ",
                                     "             ! f´( xo )  !   <   1."}));
        SetControlShowHint(this, true);
    }

    // Result labels.
    resultado = MakeResultLabel(p, "resultado", U("Resultado:"), QRect(8, labelsTop, 300, 16));
    Erro = MakeResultLabel(p, "Erro", U("Erro :"), QRect(316, labelsTop, 220, 16));
    Iteracao = MakeResultLabel(p, "Iteracao", U("Iteração:"), QRect(544, labelsTop, 150, 16));

    // The iteration table.
    t = MakeResultGrid(p, "t", QRect(8, tableTop, 684, pe - tableTop));
    d = t;
    // The run is created on this sink and writes to the grid through it, so the sink must exist
    // first and outlive the run.
    sink_ = std::make_unique<GridTableSink>(t);
    run_ = MakeRootRun(m, *sink_);
    // The run decides the number of columns, so the grid and the heading loop below follow the
    // method without a count of their own.
    t->SetColCount(run_->ColCount());
    // One row for the headings and one for the first iteration; the run adds the others as it goes
    // on.
    t->SetRowCount(2);
    SetUpGrid(t, 44, 18, 9, TGridOptions{});
    const char* const* header = kBracketHeadings;
    if (m == RootMethod::Muller) header = kMullerHeadings;
    else if (newton) header = kNewtonHeadings;
    else if (iterative) header = kFixedPointHeadings;
    for (int c = 0; c < run_->ColCount(); ++c) t->SetCells(c, 0, header[c]);
    t->SetCells(0, 1, RowCaption(1));
    t->SetCurrent(1, 1);
    for (int c = 1; c < run_->ColCount(); ++c) t->SetCells(c, 1, "");

    if (onePoint) {
        // Only the windows of one start value show the iteration formula. The memo begins at 418,
        // just under the table's foot at 412, and the other windows leave Memo1 unset, hence the
        // tests elsewhere.
        Memo1 = new TMemo(p);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        Memo1->setGeometry(8, 418, 684, 54);
        Memo1->SetReadOnly(true);
        SetControlHint(Memo1, newton ? U("Fórmula Iterativa: Xn+1   =   Xn   -    f( Xn ) /  f´(Xn)")
                                     : U("Fórmula Iterativa: Xn+1 =  f( Xn )"));
        SetControlShowHint(Memo1, true);
    }

    BindChartPage();

    // Needs the fields, the criterion items and the grid in place, because it attaches to each of
    // them and walks the buttons of the group.
    BindHandlers();

    // Defaults.
    funcao->SetText(U(config.Formula));
    xa->SetValue(config.A);
    if (xb) xb->SetValue(config.B);
    if (xc) xc->SetValue(config.C);
    precisao->SetValue(1e-4L);
    run_->ResetInputs();
    Passo->setEnabled(true);
    BBOrigem->setEnabled(false);
    BBTraca->setEnabled(true);
    Grafico->setEnabled(true);
}

OneEquationRootWindow::~OneEquationRootWindow()
{
    // The fields outlive this part of the window: they stop reporting here.
    for (QObject* o : {static_cast<QObject*>(funcao), static_cast<QObject*>(derivada), static_cast<QObject*>(xo),
                       static_cast<QObject*>(RGParada)})
        if (o) o->removeEventFilter(this);
    // The filter was installed on every button separately, so taking it off the group alone would
    // leave the buttons reporting to this window.
    for (int i = 0; i < static_cast<int>(RGParada->Items().size()); ++i)
        if (QRadioButton* b = RGParada->Button(i)) b->removeEventFilter(this);
    // The run writes through the sink: it goes first.
    run_.reset();
    sink_.reset();
    formulas_.Free();
}

// Inputs that start the run over. Typing in the formula or a start field
// resets the bracketing, secant and Müller windows; Newton resets when `xo`
// changes or a formula field is clicked; the fixed-point window only when
// `funcao` or `xo` is clicked. Leaving the criterion group resets all.
void OneEquationRootWindow::BindHandlers()
{
    const bool onePoint = OneRowPerEstimate();
    for (TRxCalcEdit* f : {xa, xb, xc, precisao}) {
        if (!f) continue;
        // Here xa and xo are one field, and it gets the xo handlers because its change must be
        // treated differently for the fixed-point method.
        if (onePoint && f == xo) {
            f->OnEnter = [this](QObject* s) { xoEnter(s); };
            f->OnKeyPress = [this](QObject* s, QChar& k) { xoKeyPress(s, k); };
            f->OnChange = [this](QObject* s) { xoChange(s); };
        } else {
            f->OnEnter = [this](QObject* s) { xaEnter(s); };
            f->OnKeyPress = [this](QObject* s, QChar& k) { xaKeyPress(s, k); };
            f->OnChange = [this](QObject* s) { xaChange(s); };
        }
    }
    // Replaces the handler that the loop has just given this field: a new precision must not start
    // the run over, it simply applies from the next pass. It has to stay after the loop.
    precisao->OnChange = [this](QObject* s) { precisaoChange(s); };
    TChartPage* page = Chart();
    for (TRxCalcEdit* f : {page->AInf, page->ASup, page->OInf, page->OSup, page->h, page->n}) {
        if (!f) continue;
        f->OnEnter = [this](QObject* s) { xaEnter(s); };
        f->OnKeyPress = [this](QObject* s, QChar& k) { xaKeyPress(s, k); };
        // The chart's fields share the handler of the precision, so changing a plot range leaves
        // the iterations alone.
        f->OnChange = [this](QObject* s) { precisaoChange(s); };
    }
    // Overrides the key handler set in the loop, since a number of points takes digits only.
    if (page->n) page->n->OnKeyPress = [this](QObject* s, QChar& k) { nKeyPress(s, k); };

    if (!onePoint) {
        funcao->OnChange = [this](QObject* s) { xaChange(s); };
    } else {
        funcao->installEventFilter(this);
        if (derivada) derivada->installEventFilter(this);
        // Newton's start field already resets the run through its change handler; the fixed-point
        // one does not, so there a click has to do it.
        if (config_.Method == RootMethod::FixedPoint) xo->installEventFilter(this);
    }
    // Qt sends a focus event to the widget that holds the focus, which is normally a button inside
    // the group, so the buttons are watched as well as the group itself.
    RGParada->installEventFilter(this);
    for (int i = 0; i < static_cast<int>(RGParada->Items().size()); ++i)
        if (QRadioButton* b = RGParada->Button(i)) b->installEventFilter(this);

    t->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        tDrawCell(g, c, r, rc, st, p);
    };
    for (TLabel* l : {resultado, Erro, Iteracao})
        l->OnClick = [this](QObject* s) { Guarded([&] { resultadoClick(s); }); };
}

// Starts the run over and then does the ordinary change handling, which is all that precisaoChange
// does.
void OneEquationRootWindow::xaChange(QObject* sender)
{
    ResetRun();
    xiChange(sender);
}

void OneEquationRootWindow::xoChange(QObject* sender)
{
    if (config_.Method == RootMethod::FixedPoint) xiChange(sender);
    else xaChange(sender);
}

void OneEquationRootWindow::xoClick() { ResetRun(); }
void OneEquationRootWindow::precisaoChange(QObject* sender) { xiChange(sender); }
void OneEquationRootWindow::xaEnter(QObject* sender) { xiEnter(sender); }
void OneEquationRootWindow::xoEnter(QObject* sender) { xiEnter(sender); }
void OneEquationRootWindow::xaKeyPress(QObject* sender, QChar& key) { xiKeyPress(sender, key); }
void OneEquationRootWindow::xoKeyPress(QObject* sender, QChar& key) { xiKeyPress(sender, key); }

// Turns any character outside 0 to 9 into the null character, so a sign or a decimal separator
// does not get through: '7' stays, '-' and ',' do not.
void OneEquationRootWindow::nKeyPress(QObject*, QChar& key)
{
    if (key < QLatin1Char('0') || key > QLatin1Char('9')) key = QChar();
}

void OneEquationRootWindow::tDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                   QPainter* canvas)
{
    dDrawCell(grid, col, row, rect, state, canvas);
}

void OneEquationRootWindow::resultadoClick(QObject* sender) { somatorioClick(sender); }

// Restarts the run on a click in a watched field or when the focus leaves the criterion group. The
// event itself is not consumed here but goes on to the base class, so the field still reacts to
// the click.
bool OneEquationRootWindow::eventFilter(QObject* watched, QEvent* event)
{
    const bool onePoint = OneRowPerEstimate();
    if (event->type() == QEvent::MouseButtonPress
        && (watched == funcao || (derivada && watched == derivada) || (xo && watched == xo))) {
        xoClick();
    } else if (event->type() == QEvent::FocusOut && FocusEventMovesWithinWindow(event) && watched != funcao
               && watched != derivada && watched != xo) {
        // Focus leaving the criterion group (not just moving between its items).
        QWidget* now = QApplication::focusWidget();
        // Moving from one criterion to another keeps the focus under the group and changes
        // nothing. With no focused widget at all the group counts as left.
        if (!now || !RGParada->isAncestorOf(now)) {
            // The windows of one start value are only reset; the others also go through the common
            // change handling, with the group as sender.
            if (onePoint) xoClick();
            else xaChange(RGParada);
        }
    }
    return MethodWindow::eventFilter(watched, event);
}

// Newton and fixed point, the same two methods that the constructor treats as having one start
// value. Handlers and chart choose their behaviour by this test.
bool OneEquationRootWindow::OneRowPerEstimate() const
{
    return config_.Method == RootMethod::Newton || config_.Method == RootMethod::FixedPoint;
}

bool OneEquationRootWindow::StepPass()
{
    // The formulas are compiled only while the iteration count is 0, so a text edited during a run
    // has no effect until the run starts over.
    if (run_->NumIteracao() == 0) {
        run_->PrepareStart();
        CompileFormulas();
    }
    return RootGoesOn(RootStepPass(*run_, PassInputs()));
}

void OneEquationRootWindow::CompileFormulas()
{
    const std::string f = funcao->Text().toStdString();
    // The line is written before compiling, so it is already on show if the compilation fails.
    if (Memo1) {
        Memo1->Clear();
        QString line = U("Fórmula Iterativa: Xn+1 = ");
        // A derivative field exists only in the Newton window and so selects the form of the line:
        // Xn - ( f ) / ( f´ ) with it, just ( f ) without it.
        if (derivada) line += QStringLiteral("Xn - ");
        line += QStringLiteral("( ") + QString::fromStdString(IterationFormulaTerm(f)) + QStringLiteral(" )");
        if (derivada)
            line += QStringLiteral(" / ( ")
                     + QString::fromStdString(IterationFormulaTerm(derivada->Text().toStdString()))
                     + QStringLiteral(" )");
        Memo1->Add(line);
    }
    if (derivada) {
        // A named local, because Compile is given its address and the text must live through the
        // call.
        const std::string df = derivada->Text().toStdString();
        formulas_.Compile(f, &df);
    } else {
        formulas_.Compile(f);
    }
}
// Reads the fields afresh for each pass, so a changed precision counts at once. Start values that
// the method lacks keep the defaults of the structure.
RootPassInputs OneEquationRootWindow::PassInputs()
{
    RootPassInputs in;
    in.formulas = formulas_.Formulas();
    in.start.xa = xa->Value();
    if (xb) in.start.xb = xb->Value();
    if (xc) in.start.xc = xc->Value();
    in.criterion = RGParada->ItemIndex();
    in.precisao = precisao->Value();
    return in;
}

void OneEquationRootWindow::ShowStepLabels()
{
    const RootLabels& l = run_->Labels();
    // Fetched once per refresh, so the result and the error are written in the same number format.
    const NumberFormat format = NumberFormat::Current();
    resultado->SetCaption(QString::fromStdString(ResultLabelText(l, format)));
    Erro->SetCaption(QString::fromStdString(ErrorLabelText(l, format)));
    Iteracao->SetCaption(QString::fromStdString(IterationLabelText(l)));
}

// The memo is emptied with the run because its line belongs to the formulas compiled at the start;
// the next start pass writes it again.
void OneEquationRootWindow::StepRestart()
{
    run_->Restart();
    if (Memo1) Memo1->Clear();
}

// The values are positional: method, object name, caption, formula, formula label, three start
// labels, three start values and the chart hint. The default interval encloses the root: EXP( X /
// 10 ) - 3 is about -2.95 at -30 and 17.09 at 30, and it vanishes near 10.986.
TfrmBissecao::TfrmBissecao(QWidget* parent)
    : OneEquationRootWindow({RootMethod::Bisection, "frmBissecao", "Zero de Função - Método da Bisseção - f(x)=0",
                          "EXP( X / 10 ) - 3", "f(x)=", "X inicial (A):", "X final (B):", nullptr, -30, 30, 0,
                          true},
                         parent)
{
}

TfrmCordas::TfrmCordas(QWidget* parent)
    : OneEquationRootWindow({RootMethod::RegulaFalsi, "frmCordas", "Zero de Função - Método das Cordas - Regula Falsi",
                          "EXP( X / 10 ) - 3", "f(x)=", "X inicial (A):", "X final (B):", nullptr, -30, 30, 0,
                          true},
                         parent)
{
}

TfrmPegaso::TfrmPegaso(QWidget* parent)
    : OneEquationRootWindow({RootMethod::Pegasus, "frmPegaso", "Zero de Função - Método de Pegaso",
                          "EXP( X / 10 ) - 3", "f(x)=", "X inicial (A):", "X final (B):", nullptr, -30, 30, 0,
                          true},
                         parent)
{
}

// The constructor of the base fills in the derivative 3x² - 10x + 1 as a fixed text, so changing
// this formula means changing that one too. At -2.44 f is about -43.7 and f'' is -24.64; their
// product is positive, as the window's hint asks.
TfrmNewton::TfrmNewton(QWidget* parent)
    : OneEquationRootWindow({RootMethod::Newton, "frmNewton", "Zero de Função - Método de Newton",
                          "X ^ 3 - 5 * X ^ 2 + X + 3", "f(x)=", "X inicial (Xo):", nullptr, nullptr, -2.44L, 0,
                          0, true},
                         parent)
{
}

// The slope of LN( 3 - COS( X ) ) is SIN( X ) / ( 3 - COS( X ) ), about 0.34 at the start value 1,
// which is below the limit of 1 named in the hint.
TfrmMIterativo::TfrmMIterativo(QWidget* parent)
    : OneEquationRootWindow({RootMethod::FixedPoint, "frmMIterativo", "Zero de Função - Método Iterativo",
                          "LN( 3 - COS( X ) )", "x = f(x)  => x = ", "X inicial (Xo):", nullptr, nullptr, 1, 0,
                          0, true},
                         parent)
{
}

// The second label creates the xb field, but the method is not an interval one, so the window
// offers three criteria. The last value leaves the chart button without its hint.
TfrmSecantes::TfrmSecantes(QWidget* parent)
    : OneEquationRootWindow({RootMethod::Secant, "frmSecantes",
                          "Zero de Função - Métodos de Múltiplos Passos - Método das Secantes",
                          "x ^ 3 - 5 * x ^ 2 + 17 * x + 21", "f(x)=", "X zero (X0):", "X um (X1):", nullptr, -30,
                          30, 0, false},
                         parent)
{
}

// The start values go to X0, X1 and X2 in this order and must differ from their neighbours, as the
// first step divides by X1 - X0: here q = (30 - 1) / (1 + 30), about 0.935.
Tfrmmuller::Tfrmmuller(QWidget* parent)
    : OneEquationRootWindow({RootMethod::Muller, "frmmuller",
                          "Zero de Função - Métodos de Múltiplos Passos - Método de Müller",
                          "x ^ 4 - 14 * x ^ 2 + 24 * x - 10", "f(x)=", "X zero (X0):", "X um (X1):",
                          "X dois (X2):", -30, 1, 30, false},
                         parent)
{
}
