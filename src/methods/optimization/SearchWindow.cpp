/*
 * Builds the common search window, keeps its grids in step with the two counts and drives a run
 * from the input checks to the restored window. Leaving a count field or Va, or entering Res, goes
 * through nVarExit, which checks the counts and lets ApplyCounts rebuild the grids and ask an
 * active run to stop. PassoClick checks the inputs and calls the derived window's Search, and
 * EndOfRun closes the run on completion, stop or fault. The flags ready_ and handingFocus_ keep
 * nVarExit quiet during creation and while the run itself moves the focus.
 */
#include "methods/optimization/SearchWindow.h"
#include "framework/GridRefusal.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QTabBar>
#include <algorithm>

const char* const kSearchVariableCountMessage = "Número de Variáveis deve ser maior ou igual a 1.";
const char* const kSearchConstraintCountMessage = "Número de Restrições deve ser maior ou iqual a 0 (Zero).";

namespace {

constexpr TGridOptions kSearchGridOptions = goTabs | goThumbTracking | goDrawFocusSelected;

// Plain A-Z and a-z only: the bytes of an accented UTF-8 letter fall outside both ranges, so a
// name that begins with one is refused.
bool AsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Folds ASCII letters only, so "X1" and "x1" become equal while accented letters keep their case.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// Removes spaces and tabs at both ends; a text of blanks alone gives an empty string, which the
// input checks treat as not filled in.
std::string TrimBlanks(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

} // namespace

// Creates the controls and sizes the grids for the starting counts. The derived window then fills
// in its example data and calls FinishCreation; until that call ready_ is false and nVarExit does
// nothing.
SearchWindow::SearchWindow(const SearchWindowDesign& design, QWidget* parent)
    : MethodWindow(WindowShape{false, false, {}}, parent), design_(design)
{
    setObjectName(QString::fromLatin1(design.Name));
    setWindowTitle(U(design.Caption));
    // The window has one page: no tab to choose.
    PageControl1->tabBar()->hide();
    SetClientSize(699, 416);
    QWidget* p = MainTab;
    Passo = Calcula;
    Passo->setObjectName(QStringLiteral("Passo"));

    // The labels take the width their captions need in the font at hand; the
    // fields follow them.
    const int countWidth = design.SmallCounts ? 50 : 82;
    Label1 = MakeLabel(p, U("Número de Variáveis:"), QRect(2, 8, 128, 14), "Label1");
    nVar = MakeIntegerField(p, "nVar", QRect(132, 1, countWidth, 22));
    Label2 = MakeLabel(p, U("Número de Restrições:"), QRect(design.SmallCounts ? 188 : 317, 8, 134, 14), "Label2");
    nRes = MakeIntegerField(p, "nRes", QRect(design.SmallCounts ? 324 : 453, 1, countWidth, 22));
    for (TRxCalcEdit* f : {nVar, nRes}) {
        f->SetFontName(QStringLiteral("Arial"));
        f->SetFontHeight(13);
        f->SetZeroEmpty(false);
        f->OnChange = [this](QObject* s) { nVarChange(s); };
        f->OnEnter = [this](QObject* s) { nVarEnter(s); };
        f->OnExit = [this](QObject*) { Guarded([this] { nVarExit(); }); };
    }
    Label5 = MakeLabel(p, U("Função Objetivo:"), QRect(2, 32, 104, 14), "Label5");
    funcao = new TEdit(p);
    funcao->setObjectName(QStringLiteral("funcao"));
    funcao->setGeometry(108, 29, 588, 22);
    SetControlHint(funcao, FormulaHint());
    SetControlShowHint(funcao, true);

    Va = MakeInputGrid(p, "Va", QRect(2, 54, design.VaWidth, 106));
    SetUpGrid(Va, 44, 18, 9, kSearchGridOptions);
    Va->SetColCount(5);
    // Leaving Va goes through the same routine as leaving a count, which also brings newly typed
    // variable names into the headers of the result grids.
    Va->OnExit = [this](TStringGrid*) { Guarded([this] { nVarExit(); }); };
    Va->OnGetEditText = [this](TStringGrid* g, int c, int r, QString& v) { VaGetEditText(g, c, r, v); };
    Res = MakeInputGrid(p, "Res", QRect(2, 163, 695, 104));
    SetUpGrid(Res, 40, 18, 9, kSearchGridOptions);
    Res->SetColCount(design.ResColumns);
    // Entering Res applies the counts too, and so stops an active run; the focus handling in
    // PassoClick exists to avoid this.
    Res->OnEnter = [this](TStringGrid*) { Guarded([this] { nVarExit(); }); };
    Res->OnKeyPress = [this](TStringGrid*, QChar& k) { fuKeyPress(k); };
    Res->OnSetEditText = nullptr;
    Res->OnGetEditText = [this](TStringGrid* g, int c, int r, QString& v) { VaGetEditText(g, c, r, v); };
    for (TStringGrid* g : {Va, Res})
        g->OnDrawCell = [this](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
            PaintInputCell(s, c, r, rc, st, pa, false);
        };

    lIter = MakeLabel(p, U("Número de Iterações:"), QRect(6, 268, 340, 14), "lIter");
    LStatus = MakeLabel(p, U("Etapa: Inicio"), QRect(355, 267, 260, 14), "LStatus");
    IMax = MakeResultGrid(p, "IMax", QRect(2, 283, 615, 65));
    IMin = MakeResultGrid(p, "IMin", QRect(2, 350, 615, 65));
    for (TStringGrid* g : {IMax, IMin}) {
        SetUpGrid(g, 44, 18, 9, kSearchGridOptions);
        g->OnDrawCell = [this](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pa) {
            IMaxDrawCell(s, c, r, rc, st, pa);
        };
    }
    maxSink_ = std::make_unique<GridTableSink>(IMax);
    minSink_ = std::make_unique<GridTableSink>(IMin);

    Passo->setGeometry(618, 276, 76, 25);
    BBParar = new TBitBtn(U("&Parar"), p);
    BBParar->setObjectName(QStringLiteral("BBParar"));
    BBParar->setGeometry(618, 304, 76, 25);
    BBParar->OnClick = [this](QObject*) { Guarded([this] { BBPararClick(); }); };
    Novo->setGeometry(618, 332, 76, 25);
    Sair->setGeometry(618, 359, 76, 25);
    Reiniciar = new TBitBtn(U("&Reiniciar"), p);
    Reiniciar->setObjectName(QStringLiteral("Reiniciar"));
    Reiniciar->setGeometry(618, 387, 76, 25);
    Reiniciar->OnClick = [this](QObject*) { Guarded([this] { ReiniciarClick(); }); };
    Novo->raise();
    Sair->raise();

    // Creation: three variables and four constraints.
    nVar->SetValue(3);
    nRes->SetValue(4);
    // Inside this constructor a virtual call reaches this class's own version, so CountsApplied
    // does nothing here even if the derived window overrides it.
    ApplyCounts(true);
}

// The child controls are destroyed later, by the base class, and may lose the focus then. Their
// exit and enter handlers capture this object, so they are detached while it is still whole.
SearchWindow::~SearchWindow()
{
    ready_ = false;
    for (TRxCalcEdit* f : {nVar, nRes}) f->OnExit = nullptr;
    Va->OnExit = nullptr;
    Res->OnEnter = nullptr;
}

// Must come after the example data, because the result headers copy the variable names out of Va.
// Setting ready_ last keeps the cell selection from applying the counts.
void SearchWindow::FinishCreation(bool selectCells)
{
    WriteResultHeaders();
    if (selectCells) {
        Va->SetCurrent(1, 1);
        Res->SetCurrent(1, Res->RowCount() - 1);
        IMax->SetCurrent(1, 1);
        IMin->SetCurrent(1, 1);
    }
    ready_ = true;
}

namespace {
// A count as the grids take it: a value past what a grid holds stays past
// it (the grids refuse it with their own message) instead of wrapping
// round the int range into some other count.
int CountOf(const TRxCalcEdit* f)
{
    // The lower bound -1 keeps a negative count apart from a valid 0: -7 gives -1, and 2.5 gives
    // 2.
    return static_cast<int>(std::clamp<long long>(RoundToInt64(f->Value()), -1, kMaxGridCells + 1));
}
}  // namespace

int SearchWindow::VariableCount() const { return CountOf(nVar); }
int SearchWindow::ConstraintCount() const { return CountOf(nRes); }

std::string SearchWindow::Cell(const TStringGrid* g, int col, int row) const { return g->CellUtf8(col, row); }
std::string SearchWindow::Trimmed(const TStringGrid* g, int col, int row) const
{
    return TrimBlanks(g->CellUtf8(col, row));
}

// The row labels follow the grids' present row counts, not the count fields, so the grids must be
// resized before this is called.
void SearchWindow::WriteHeaders()
{
    const int n = Va->RowCount() - 1;
    const int m = Res->RowCount() - 1;
    const char* va[] = {"Variável:", "Nome:", "Valor Inicial:", "Valor Final:", design_.Column4};
    for (int c = 0; c < 5; ++c) Va->SetCells(c, 0, va[c]);
    for (int r = 1; r <= n; ++r) Va->SetCells(0, r, " " + std::to_string(r) + " )");
    Res->SetCells(0, 0, "Restrições:");
    Res->SetCells(1, 0, "Expressão da função de Restrição:");
    if (design_.ResColumns > 2) Res->SetCells(2, 0, "Operador:");
    for (int r = 1; r <= m; ++r) Res->SetCells(0, r, " " + std::to_string(r) + " )");
}

// Column 0 holds the label, columns 1 to n the variables and column n + 1 the objective; with
// three variables in Va the objective stands in column 4.
void SearchWindow::WriteResultHeaders()
{
    const int n = Va->RowCount() - 1;
    for (TStringGrid* g : {IMax, IMin}) {
        g->SetCells(0, 0, g == IMax ? "Máximos:" : "Mínimos:");
        for (int k = 1; k <= n; ++k) g->SetCells(k, 0, " Variável: " + Trimmed(Va, 1, k) + " ");
        g->SetCells(n + 1, 0, "Função Objetivo");
        g->SetCells(0, 1, " 1 )");
    }
}

// Rebuilds the grids for the counts in the fields, which the caller has already checked. It asks a
// run to stop before touching anything, since the run reads and writes these same grids. With
// `creation` the fixed rows and columns are left as the constructor set them.
void SearchWindow::ApplyCounts(bool creation)
{
    RequestStop();
    for (QWidget* w : {static_cast<QWidget*>(Va), static_cast<QWidget*>(Res), static_cast<QWidget*>(IMax),
                       static_cast<QWidget*>(IMin)})
        w->setEnabled(true);
    Reiniciar->setEnabled(false);
    const int n = VariableCount();
    const int m = ConstraintCount();
    Va->SetRowCount(n + 1);
    // Without constraints only the header row remains, so it gives up being fixed before the grid
    // shrinks to that single row; it is fixed again below once there is a constraint.
    if (m < 1 && !creation) Res->SetFixedRows(0);
    Res->SetRowCount(m + 1);
    for (TStringGrid* g : {IMax, IMin}) {
        g->SetColCount(n + 2);
        g->SetRowCount(2);
    }
    if (!creation) {
        Va->SetFixedCols(1);
        Va->SetFixedRows(1);
        Va->SetOption(goEditing, true);
        Res->SetFixedCols(1);
        if (m >= 1) Res->SetFixedRows(1);
        Res->SetOption(goEditing, m >= 1);
    } else {
        Res->SetOption(goEditing, true);
    }
    WriteHeaders();
    // At creation Va has no names yet; FinishCreation writes these headers later.
    if (!creation) WriteResultHeaders();
    CountsApplied();
    lIter->SetCaption(U("Número de Iterações:"));
    LStatus->SetCaption(U("Etapa: Inicio"));
    // The stop requested above takes effect only when the run next checks for it, so until the run
    // has ended the button must stay disabled.
    if (!Calculating()) Passo->setEnabled(true);
}

// Checks in a fixed order and stops at the first refusal, so at most one message appears. The
// bounds are tested on the values as typed, before rounding: 0.6 variables is refused although it
// would round to 1.
bool SearchWindow::CountsAccepted()
{
    if (nVar->Value() < 1) {
        ShowMessage(U(kSearchVariableCountMessage));
        nVar->setFocus();
        return false;
    }
    if (nRes->Value() < 0) {
        ShowMessage(U(kSearchConstraintCountMessage));
        nRes->setFocus();
        return false;
    }
    if (!CheckMoreCounts()) return false;
    // Grids that the counts would take past their capacity are refused.
    const long long n = RoundToInt64(nVar->Value());
    const long long m = RoundToInt64(nRes->Value());
    // One is added after the change to Extended, so a huge count cannot overflow the integer. With
    // 3 variables, 4 constraints and 2 columns in Res, the sizes tested are 4 by 5 for Va, 5 by 2
    // for Res and 5 by 2 for each result grid.
    const Extended cols = static_cast<Extended>(n) + 1, rows = static_cast<Extended>(m) + 1;
    if (!GridFits(cols, 5) || !GridFits(rows, design_.ResColumns) || !GridFits(cols + 1, 2)) {
        ShowGridRefusal(nVar);
        return false;
    }
    return true;
}

// A refused count leaves the grids as they were and does not stop a run; only accepted counts
// reach ApplyCounts.
void SearchWindow::nVarExit()
{
    if (!ready_ || handingFocus_) return;
    if (CountsAccepted()) ApplyCounts(false);
}

void SearchWindow::nVarChange(QObject* sender) { AjustaFormatoCampo(sender); }
void SearchWindow::nVarEnter(QObject* sender) { FormataCampo(sender); }

void SearchWindow::VaGetEditText(TStringGrid*, int, int, QString& value) { value = value.trimmed(); }
void SearchWindow::fuKeyPress(QChar& key) { FiltraTeclaExpressao(key); }

void SearchWindow::IMaxDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                QPainter* canvas)
{
    DesenhaCelula(grid, col, row, rect, state, canvas);
}

void SearchWindow::PaintInputCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                                  QPainter* canvas, bool rightAligned)
{
    DesenhaCelula(grid, col, row, rect, state, canvas, QColor(), rightAligned);
}

// Only requests the stop. The window is restored later by EndOfRun, when the run leaves its loop;
// disabling the button shows that the request was taken.
void SearchWindow::BBPararClick()
{
    RequestStop();
    BBParar->setEnabled(false);
}

// Clears the results but keeps the counts, names and formulas. Column 0 and the header row of the
// result grids are left alone, so their labels survive.
void SearchWindow::ReiniciarClick()
{
    for (TStringGrid* g : {IMax, IMin}) {
        g->SetRowCount(2);
        for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, 1, "");
        g->ResetColWidths();
    }
    for (TStringGrid* g : {Va, Res}) {
        g->SetOption(goEditing, true);
        g->setEnabled(true);
    }
    RequestStop();
    lIter->SetCaption(U("Número de Iterações:"));
    LStatus->SetCaption(U("Etapa: Inicio"));
    if (!Calculating()) Passo->setEnabled(true);
}

// Gives the result grids one column per variable plus the label and the objective, then blanks row
// 1 so that the best points of an earlier run do not show during the new one.
void SearchWindow::PrepareResults()
{
    const int n = VariableCount();
    for (TStringGrid* g : {IMax, IMin}) {
        g->SetColCount(n + 2);
        g->SetRowCount(2);
        g->ResetColWidths();
    }
    WriteResultHeaders();
    for (TStringGrid* g : {IMax, IMin})
        for (int c = 1; c <= n + 1; ++c) g->SetCells(c, 1, "");
}

void SearchWindow::Checkpoint(long long count)
{
    lIter->SetCaption(U("Número de Iterações:") + QString::number(count));
}

// Puts the window back after every kind of ending: (true, false) for a finished search, (false,
// true) for a stop, (false, false) for a fault or a blank objective. The final caption is written
// only for a finished search.
void SearchWindow::EndOfRun(bool complete, bool stopped)
{
    for (TStringGrid* g : {IMax, IMin}) {
        g->ResetColWidths();
        g->ResetRowHeights();
    }
    lIter->SetCaption(U("Número de Iterações:") + QString::number(PointCount()));
    RunEnded(stopped);
    if (stopped) LStatus->SetCaption(U("Etapa: Interrompido."));
    Va->SetOption(goEditing, true);
    // With only the header row left there is no constraint to edit.
    Res->SetOption(goEditing, Res->RowCount() > 1);
    // The fields are enabled before the focus returns to one of them, because a disabled Qt widget
    // does not accept the focus.
    for (QWidget* w : {static_cast<QWidget*>(nVar), static_cast<QWidget*>(nRes), static_cast<QWidget*>(funcao)})
        w->setEnabled(true);
    // The field the run took the keyboard from gets it back before the stop
    // button that held it is disabled (which would hand it on).
    if (focusBeforeRun_ && BBParar->hasFocus()) focusBeforeRun_->setFocus();
    focusBeforeRun_ = nullptr;
    BBParar->setEnabled(false);
    LockMore(false);
    IMax->SetCurrent(1, 1);
    IMin->SetCurrent(1, 1);
    if (complete) LStatus->SetCaption(U("Etapa: FIM <Terminado ok>."));
}

// Starts a run. The calculation pumps messages while it works, so a second click can arrive in the
// middle of it; the first test turns that away.
void SearchWindow::PassoClick()
{
    if (Calculating() || !Passo->isEnabled()) return;
    // Counts typed and not yet left (the button pressed by its key) get the
    // refusals that leaving their fields gives.
    if (!CountsAccepted()) return;
    PrepareResults();
    BeforeRun();
    lIter->SetCaption(U("Número de Iterações:"));
    LStatus->SetCaption(U("Etapa: Inicio"));
    BBParar->setEnabled(true);
    Reiniciar->setEnabled(true);
    RunCalculation(Passo, [this] {
        // A stopped or failed run ends as an unfinished one.
        AtRunStop([this] { EndOfRun(false, true); });
        AtRunFault([this] { EndOfRun(false, false); });
        const int n = VariableCount();
        const int m = ConstraintCount();
        // Runs ahead of the frame's own checks, so an error raised by the derived window here is
        // the one the user sees first.
        FirstChecks(n);
        // Every variable row filled in.
        for (int k = 1; k <= n; ++k)
            for (int c : RequiredColumns())
                if (Trimmed(Va, c, k).empty())
                    throw Exception("Valores da variável inválidos.(" + Cell(Va, 1, k) + ")");
        for (int k = 1; k <= m; ++k)
            if (Trimmed(Res, 1, k).empty()) throw Exception("Restrição inválida.(" + Cell(Res, 1, k) + ")");
        for (int k = 1; k < Va->RowCount(); ++k) {
            const std::string name = Trimmed(Va, 1, k);
            if (name.empty() || !AsciiLetter(name[0]))
                throw Exception("Nome da variável inválida.(" + Cell(Va, 1, k) + ")");
        }
        // Compares each pair once, ignoring the case of ASCII letters: "X" and "x" count as
        // duplicates, and the message shows the earlier row.
        for (int i = 1; i < Va->RowCount(); ++i)
            for (int j = i + 1; j < Va->RowCount(); ++j)
                if (Lower(Trimmed(Va, 1, i)) == Lower(Trimmed(Va, 1, j)))
                    throw Exception("Nome da variável duplicada.(" + Cell(Va, 1, i) + ")");
        std::vector<std::string> names;
        for (int k = 1; k <= n; ++k) names.push_back(Trimmed(Va, 1, k));
        // A blank objective evaluates no point.
        if (LimpaExpressao(funcao->Text().toStdString()).empty()) {
            // This return skips the closing call at the bottom, so the run is ended here, as not
            // complete. The focus moves afterwards, once funcao is sure to be enabled.
            EndOfRun(false, false);
            funcao->setFocus();
            return;
        }
        // Handed to Search, which calls it when its own checks and parser set-up are done, so the
        // inputs are not yet locked while those can still refuse them.
        auto lock = [this] {
            Va->SetOption(goEditing, false);
            Res->SetOption(goEditing, false);
            // A field disabled with the keyboard in it would hand it on
            // to the next control, and entering Res stops the run: the
            // stop button takes it for the run, the field gets it back
            // at the end.
            QWidget* focus = QApplication::focusWidget();
            focusBeforeRun_ = nullptr;
            // The keyboard may be in a child widget inside a field, so ancestors are tested as
            // well as the field itself.
            for (QWidget* w :
                 {static_cast<QWidget*>(nVar), static_cast<QWidget*>(nRes), static_cast<QWidget*>(funcao)})
                if (focus && (focus == w || w->isAncestorOf(focus))) focusBeforeRun_ = w;
            if (focusBeforeRun_) {
                // Moving the focus fires the count field's exit handler. Without the flag nVarExit
                // would apply the counts and request a stop of the run that is just starting.
                handingFocus_ = true;
                BBParar->setFocus();
                handingFocus_ = false;
            }
            for (QWidget* w :
                 {static_cast<QWidget*>(nVar), static_cast<QWidget*>(nRes), static_cast<QWidget*>(funcao)})
                w->setEnabled(false);
            LockMore(true);
            LStatus->SetCaption(U("Etapa: Em Processamento"));
        };
        // A normal return means that the last point was reached; a stop or a fault leaves by an
        // exception and never gets to the line below.
        Search(names, lock);
        EndOfRun(true, false);
    });
}
