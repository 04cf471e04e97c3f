/*
 * Provides the common frame of the method windows: pages, command buttons, control factories with
 * their handlers, and the running of calculations. A calculation passes through RunCalculation to
 * RunFramed, which catches stops and faults and then runs the work registered with the AtRun
 * methods. Parado and calculating_ are shared by the buttons, the close box and the run: WindowRun
 * reports Parado as the stop request, while calculating_ blocks a second run and delays closing.
 * Faults are translated only after the window's state has been restored.
 */
#include "framework/MethodWindow.h"
#include "framework/AxisFields.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "framework/UFuncoes.h"
#include "framework/WindowHooks.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

// The separator goes before each line except the first, so the result has no trailing break and an
// empty list gives an empty string.
QString JoinLines(std::initializer_list<const char*> lines)
{
    QString r;
    bool first = true;
    for (const char* l : lines) {
        if (!first) r += QStringLiteral("\r\n");
        r += QString::fromUtf8(l);
        first = false;
    }
    return r;
}

void SetUpGrid(TStringGrid* g, int defaultColWidth, int defaultRowHeight, int fontHeight, TGridOptions extra)
{
    g->SetFixedCols(1);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(defaultColWidth);
    g->SetDefaultRowHeight(defaultRowHeight);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(fontHeight);
    // Options are only added, so those already set on the grid, such as goEditing from
    // MakeInputGrid, are kept.
    g->SetOptions(g->Options() | goRangeSelect | goRowSizing | goColSizing | goRowMoving | goColMoving | extra);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QString& FormulaHint()
{
    static const QString hint = JoinLines({
        "Entre com a função:",
        "A expressão deve ser uma função da varíavel X.",
        "Funções suportadas:",
        "Seno de X:       SIN(X)    ! Logaritmo neperiano de X: LN(X)",
        "Coseno de X:    COS(X)  ! Logaritmo na base 10 de X: LOG10(X)",
        "Tangente de X:  TAN(X)  ! Logaritmo na base n de X: LOGN(n;X)",
        "Modulo de X:     ABS(X) ! Arco Seno de X: ARCSIN(X)",
        "Quadrado de X: SQR(X) ! Arco Tangente de X: ARCTAN(X)",
        "Raiz Quadrada:SQRT(X) ! Exponencial de X: EXP(X)  ",
        "Dicas:",
        " Raiz Cúbica de X: X^(1/3)",
        " Seno ao Quadrado de X: SIN(X)^2",
        " Seno de X ao Quadrado: SIN(X^2)",
        " Número Neperiano (E): EXP(1)",
        "Operadores:",
        " + (soma); - (subtração); * (multiplicação); / (divisão); ^ (potenciação);",
        " MOD (resto da divisão inteira); DIV (quociente da divisão inteira);",
        " ! (Fatorial);  %(Porcentagem); ++(Mais um); --(Menos um)",
        "Constante:PI (3,14159)",
        "Outras Funções:",
        " SINH,  COSH, TANH, ARCSINH, ARCCOSH, ARCTANH, POWER, INTPOWER,",
        " MIN, MAX, TRUNC, ROUND, ARCCOS, RADTODEG, DEGTORAD, RANDOM,",
        " IF(x;y;z), IN, NOT, OR, AND, XOR, POS, <>, >, >=, <, <=, =, :=",
    });
    return hint;
}

const QString& GridHint()
{
    static const QString hint = JoinLines({
        "Use <Shift>+<Setas> ou o Arrastar do Mouse para selecionar.",
        "Use <Ctrl>+C para copiar a área selecionada.",
        "Use <Ctrl>+V para colar a área selecionada.",
        "Use <Ctrl>+X para recortar a área selecionada.",
    });
    return hint;
}

// Needs a non-null error and does not return normally. Handlers are tried in order, so the
// specific classes must stay ahead of Exception, and bad_alloc ahead of std::exception, or their
// own messages would be lost. The named math faults keep their class but get the standard text;
// what falls through to the later handlers becomes a plain Exception. A thrown type that matches
// no handler passes on unchanged.
void RethrowMathFault(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EInvalidArgument&) {
        throw EInvalidArgument(MensagemErroMat(MathError::InvalidArgument));
    } catch (const EInvalidOp&) {
        throw EInvalidOp(MensagemErroMat(MathError::InvalidOp));
    } catch (const EOverflow&) {
        throw EOverflow(MensagemErroMat(MathError::Overflow));
    } catch (const EUnderflow&) {
        throw EUnderflow(MensagemErroMat(MathError::Underflow));
    } catch (const EZeroDivide&) {
        throw EZeroDivide(MensagemErroMat(MathError::ZeroDivide));
    } catch (const EDivByZero&) {
        throw EDivByZero(MensagemErroMat(MathError::DivByZero));
    } catch (const ERangeError&) {
        throw ERangeError(MensagemErroMat(MathError::RangeError));
    } catch (const EIntOverflow&) {
        throw EIntOverflow(MensagemErroMat(MathError::IntOverflow));
    } catch (const Exception& e) {
        throw Exception(e.Message);
    } catch (const std::bad_alloc&) {
        throw Exception(OutOfMemoryMessage());
    } catch (const std::exception& e) {
        throw Exception(e.what());
    }
}

MethodWindow::MethodWindow(const WindowShape& shape, QWidget* parent) : QWidget(parent)
{
    // Closing deletes the object, so a window has to be created with new and must not close while
    // a calculation is still using it; closeEvent holds it open in that case.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(MakeFont(QStringLiteral("Arial"), -11));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new TPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);
    MainTab = PageControl1->AddPage(QStringLiteral("&Principal"), QStringLiteral("TabSheet1"));
    if (shape.ChartPage)
        ChartTab = PageControl1->AddPage(QStringLiteral("&Gráfico"), QStringLiteral("TabSheet2"));

    auto makeButton = [this](const char* buttonName, const char* buttonCaption, std::function<void()> action) {
        auto* b = new TBitBtn(QString::fromUtf8(buttonCaption), MainTab);
        b->setObjectName(QString::fromLatin1(buttonName));
        // The action is moved into the handler because the click comes long after this constructor
        // has ended.
        b->OnClick = [action = std::move(action)](QObject*) { Guarded(action); };
        return b;
    };
    Calcula = makeButton("Calcula", "&Calcula >>", [this] { CalculaClick(); });
    Novo = makeButton("Novo", "&Novo", [this] { NovoClick(); });
    if (shape.ChartButton)
        Grafico = makeButton("Grafico", "G&ráfico ", [this] { GraficoClick(); });
    Sair = makeButton("Sair", "Sa&ir", [this] { SairClick(); });

    if (ChartTab) BuildChartPage(shape.Chart);

    // Shared part of the creation.
    PageControl1->SetActivePageIndex(0);
    if (chart_) chart_->Prepare();
    // True is the idle state: Sair and Novo act at once, whereas false makes them ask for a stop
    // instead.
    Parado = true;
}

MethodWindow::~MethodWindow() = default;

void MethodWindow::SetClientSize(int w, int h)
{
    clientSize_ = QSize(w, h);
    resize(w, h);
}

QSize MethodWindow::sizeHint() const
{
    // The size is invalid until SetClientSize has been called, and until then the layout's own
    // hint applies.
    return clientSize_.isValid() ? clientSize_ : QWidget::sizeHint();
}

void MethodWindow::SairClick()
{
    // Both tests are needed. After a stop request calculating_ can still be true while the run
    // unwinds, and a RunPart outside a calculation clears Parado without setting calculating_. The
    // click then only asks for the stop and does not close the window.
    if (calculating_ || !Parado) {
        RequestStop();
        return;
    }
    CloseMethodWindow(this);
}

void MethodWindow::NovoClick()
{
    // As with Sair, a click during a run is spent on stopping it, and no new window opens.
    if (calculating_ || !Parado) {
        RequestStop();
        return;
    }
    OpenWindowOfClass(WindowClassOf(this), true);
}

void MethodWindow::closeEvent(QCloseEvent* e)
{
    if (calculating_) {
        // The window is closed once its run has unwound.
        RequestStop();
        // Unlike a click on Sair, the wish to close is remembered, and RunCalculation acts on it
        // at its end.
        closeWhenDone_ = true;
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void MethodWindow::RunCalculation(const std::function<void()>& body)
{
    RunCalculation(Calcula, body);
}

// Messages are processed during a run, so a second click can arrive in the middle of one; it is
// dropped here, as is a call with a null or disabled button. The state is restored before the
// error is thrown, so the window is usable again when the caller sees it.
void MethodWindow::RunCalculation(TBitBtn* button, const std::function<void()>& body)
{
    if (calculating_ || !button || !button->isEnabled()) return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    button->setEnabled(false);
    // These two are switched off but not back on here, unlike the calculation button, so after a
    // stopped or failed run they stay off unless other code enables them.
    if (Grafico) Grafico->setEnabled(false);
    if (BBTraca) BBTraca->setEnabled(false);
    calculating_ = true;
    // The run has started: from here a stop request (Sair, Novo, the close
    // box) reaches the run through its contract.
    Parado = false;
    std::exception_ptr error = RunFramed(body);
    QApplication::restoreOverrideCursor();
    button->setEnabled(true);
    Parado = true;
    // Comes after RunFramed, so the registered end work can still use the parser. References
    // obtained from NewParser end here.
    parser_.reset();
    calculating_ = false;
    if (closeWhenDone_) {
        closeWhenDone_ = false;
        // The close waits for the event loop, because closing deletes this object while its own
        // method is still running. With `this` as the context, the timer does nothing if the
        // window has gone by then.
        QTimer::singleShot(0, this, [this] { CloseMethodWindow(this); });
    }
    if (error) RethrowMathFault(error);
}

// Gives each run its own list of end work, so that runs can nest. If the outer run registered A
// and the body registers B, the first swap sets A aside, and the second puts A back and leaves B
// in `own`. The result is the first fault or null; a stop is not a fault and is reported only
// through `stoppedOut`.
std::exception_ptr MethodWindow::RunFramed(const std::function<void()>& body, bool* stoppedOut)
{
    EndWork own;
    std::swap(own, endWork_);
    std::exception_ptr error;
    bool stopped = false;
    try {
        body();
    } catch (const RunStopped&) {
        stopped = true;
    } catch (...) {
        error = std::current_exception();
    }
    // The outer list is back before the hooks run, so work registered from inside a hook belongs
    // to the enclosing run.
    std::swap(own, endWork_);
    // What the frame shows for a stop or a fault, then its end work, last
    // registered first; a fault there is raised like one of the body (the
    // body's first).
    auto runHooks = [&error](const auto& hooks, const auto&... fault) {
        for (auto t = hooks.rbegin(); t != hooks.rend(); ++t) {
            // Each hook has its own try, so one that throws does not keep the rest from running.
            try {
                (*t)(fault...);
            } catch (...) {
                if (!error) error = std::current_exception();
            }
        }
    };
    // Either the stop hooks or the fault hooks run, not both. A stop hook that throws turns the
    // stop into an error, but the fault hooks are still left out.
    if (stopped) runHooks(own.stop);
    else if (error) runHooks(own.fault, std::exception_ptr(error));
    // Runs after success, stop and fault alike, so cleanup needed in each case belongs in this
    // list.
    runHooks(own.end);
    if (stoppedOut) *stoppedOut = stopped;
    return error;
}

// A lighter run that leaves Parado and calculating_ alone and accepts a null button. The inner
// block ends before the error is thrown, so the hourglass object is already destroyed when the
// fault is reported.
void MethodWindow::RunAction(TBitBtn* button, const std::function<void()>& body)
{
    std::exception_ptr error;
    {
        TBusyCursor hourglass;
        if (button) button->setEnabled(false);
        error = RunFramed(body);
        if (button) button->setEnabled(true);
    }
    if (error) RethrowMathFault(error);
}

void MethodWindow::RunPart(const std::function<void()>& body)
{
    // The part is a run of its own: it starts unstopped, and the stop that
    // ends it is spent on it, so the click goes on as it stood before.
    const bool stoppedBefore = Parado;
    Parado = false;
    bool stopped = false;
    std::exception_ptr error = RunFramed(body, &stopped);
    // Inside a calculation Parado was false: a stop that ended the part is cleared and the
    // calculation goes on, but a request the part finished without noticing stays true for the
    // calculation to see. Outside one, the earlier state returns in either case.
    if (stopped || !calculating_) Parado = stoppedBefore;
    // The fault is passed on untranslated, since an enclosing RunCalculation or RunAction
    // translates it.
    if (error) std::rethrow_exception(error);
}

// Turns a fault into a returned value, null meaning success, so a calculation can go on after a
// part fails. A stop is thrown on and has to be caught first, or catch (...) would take it for a
// fault and the run would not end.
std::exception_ptr MethodWindow::FaultOfPart(const std::function<void()>& part)
{
    try {
        part();
    } catch (const RunStopped&) {
        throw;
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// Has to be called from within the body: RunFramed sets earlier entries aside, so work registered
// before a run is not executed by it.
void MethodWindow::AtRunEnd(std::function<void()> work) { endWork_.end.push_back(std::move(work)); }

void MethodWindow::AtRunStop(std::function<void()> work) { endWork_.stop.push_back(std::move(work)); }

void MethodWindow::AtRunFault(std::function<void()> work)
{
    // The wrapper drops the fault argument, so both overloads share one list and keep a single
    // reverse order of execution.
    endWork_.fault.push_back([work = std::move(work)](const std::exception_ptr&) { work(); });
}

void MethodWindow::AtRunFault(std::function<void(const std::exception_ptr& fault)> work)
{
    endWork_.fault.push_back(std::move(work));
}

void WindowRun::Cadence(long long done)
{
    // Progress is shown before messages are processed, so its repaint can go out in the same call.
    // Clicks handled there can change Parado, which StopRequested then reports.
    if (show_) show_(done);
    if (pumping_ == EventPumping::EveryCadence) Application::ProcessMessagesNow();
    else Application::ProcessMessages();
}

bool WindowRun::StopRequested() { return window_.Parado; }

// Each call destroys the previous parser, so an earlier reference must not be used afterwards.
TExpressionParser& MethodWindow::NewParser()
{
    parser_ = std::make_unique<TExpressionParser>();
    parser_->Optimize = true;
    return *parser_;
}

// The rule works on a copy of the four fields. If it refuses, nothing is written and false tells
// the caller not to go on.
bool MethodWindow::ApplyFourValues(FourValueVariant variant, TRxCalcEdit* xi,
                                        TRxCalcEdit* xf, TRxCalcEdit* n, TRxCalcEdit* h,
                                        FourValueAxis axisKind)
{
    const AxisFields axis{xi, xf, n, h};
    FourValues v = axis.Read();
    if (!ApplyFourValueRule(variant, v)) {
        axis.Refuse(axisKind);
        return false;
    }
    axis.Write(v);
    return true;
}

// A missing field counts as empty, as does one holding only blanks.
bool MethodWindow::FormulaEmpty(const TEdit* formula)
{
    return !formula || formula->Text().trimmed().isEmpty();
}

// The factories below and the fields of FittedCurvePage send their events to these handlers, so a
// change here reaches all of those controls.
void MethodWindow::xiEnter(QObject* sender) { FormataCampo(sender); }
void MethodWindow::xiChange(QObject* sender) { AjustaFormatoCampo(sender); }
void MethodWindow::xiKeyPress(QObject*, QChar& key) { FilterNumberKey(key); }
void MethodWindow::funcaoKeyPress(QObject*, QChar& key) { FiltraTeclaExpressao(key); }
void MethodWindow::dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect,
                             TGridDrawState state, QPainter* canvas)
{
    DesenhaCelula(grid, col, row, rect, state, canvas);
}
void MethodWindow::somatorioClick(QObject* sender) { CopiaValorDoRotulo(sender); }
void MethodWindow::yKeyPress(TStringGrid*, QChar& key) { FilterGridKey(key); }
void MethodWindow::ySetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    ValidaNumeroCelula(grid, col, row, value);
}
// Blanks around the cell's text are removed before editing starts.
void MethodWindow::yGetEditText(TStringGrid*, int, int, QString& value) { value = value.trimmed(); }

void MethodWindow::BindNumericField(TRxCalcEdit* field)
{
    field->OnEnter = [this](QObject* s) { xiEnter(s); };
    field->OnChange = [this](QObject* s) { xiChange(s); };
    field->OnKeyPress = [this](QObject* s, QChar& k) { xiKeyPress(s, k); };
}

// Eighteen decimals are kept but the picture shows at most seven, so 0.123456789 reads 0.1234568.
// The zero is set before the handlers are bound and does not trigger them.
TRxCalcEdit* MethodWindow::MakeRealField(QWidget* parent, const char* name, const QRect& geom)
{
    auto* f = new TRxCalcEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geom);
    f->SetDecimalPlaces(18);
    f->SetDisplayFormat(QStringLiteral("0.#######"));
    f->SetValue(0);
    BindNumericField(f);
    return f;
}

TRxCalcEdit* MethodWindow::MakeIntegerField(QWidget* parent, const char* name, const QRect& geom)
{
    auto* f = new TRxCalcEdit(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(geom);
    f->SetDecimalPlaces(0);
    f->SetDisplayFormat(QStringLiteral("0"));
    f->SetValue(0);
    BindNumericField(f);
    return f;
}

// The key filter sees typed keys only; the starting text is set as given.
TEdit* MethodWindow::MakeFormulaField(QWidget* parent, const char* name, const QRect& geom, const QString& text)
{
    auto* e = new TEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(geom);
    e->SetText(text);
    SetControlHint(e, FormulaHint());
    SetControlShowHint(e, true);
    e->OnKeyPress = [this](QObject* s, QChar& k) { funcaoKeyPress(s, k); };
    return e;
}

TStringGrid* MethodWindow::MakeResultGrid(QWidget* parent, const char* name, const QRect& geom)
{
    auto* g = new TStringGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geom);
    SetControlHint(g, GridHint());
    SetControlShowHint(g, true);
    g->OnDrawCell = [this](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* p) {
        dDrawCell(s, c, r, rc, st, p);
    };
    g->SetWidenToFit(true);
    return g;
}

// Adds editing to a result grid: keys are filtered as they are typed, and the resulting cell text
// is then checked by ySetEditText.
TStringGrid* MethodWindow::MakeInputGrid(QWidget* parent, const char* name, const QRect& geom)
{
    TStringGrid* g = MakeResultGrid(parent, name, geom);
    g->SetOption(goEditing, true);
    g->OnKeyPress = [this](TStringGrid* s, QChar& k) { yKeyPress(s, k); };
    g->OnSetEditText = [this](TStringGrid* s, int c, int r, const QString& v) { ySetEditText(s, c, r, v); };
    g->OnGetEditText = [this](TStringGrid* s, int c, int r, QString& v) { yGetEditText(s, c, r, v); };
    return g;
}

// A click copies the label's value through somatorioClick, and the hand cursor shows that it can
// be clicked.
TLabel* MethodWindow::MakeResultLabel(QWidget* parent, const char* name, const QString& caption,
                                      const QRect& geom)
{
    TLabel* l = MakeLabel(parent, caption, geom, name);
    l->setCursor(Qt::PointingHandCursor);
    l->OnClick = [this](QObject* s) { Guarded([&] { somatorioClick(s); }); };
    return l;
}

TLabel* MethodWindow::MakeLabel(QWidget* parent, const QString& caption, const QRect& geom, const char* name)
{
    auto* l = new TLabel(caption, parent);
    if (name) l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geom);
    return l;
}

TGroupBox* MethodWindow::MakeGroup(QWidget* parent, const QString& caption, const QRect& geom, const char* name)
{
    auto* g = new TGroupBox(caption, parent);
    if (name) g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geom);
    return g;
}

TCheckBox* MethodWindow::MakeCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& geom,
                                bool checked)
{
    auto* c = new TCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(geom);
    // No handler is attached yet, so setting the initial state triggers nothing in the window.
    c->SetChecked(checked);
    return c;
}
