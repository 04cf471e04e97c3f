/*
 * Builds the shared input form of the multi-variable optimisation windows and drives a run from
 * it. A design record decides which grids and fields exist and what they hold at first;
 * LayOutGrids then sizes and labels the grids for n variables, at creation, when a field is left
 * and, if the count was typed but not left, at the start of a run. CalculaClick turns the formula
 * and the names into a parsed objective and hands it to the virtual RunMethod of the derived
 * window, which also reads the cells and shows the results.
 */
#include "methods/optimization/MultiVariableWindow.h"
#include "framework/GridRefusal.h"
#include "platform/GridLimits.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "numeric/TableSink.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QFontMetrics>
#include <QTabBar>
#include <algorithm>
#include <climits>

const char* const kMultiVariableCountMessage = "Número de Variáveis deve ser maior ou igual a 1.";
const char* const kMultiVariableNameMessage = "Nome da Variável inválido. Digite novamente.";

namespace {

bool NameStart(QChar c)
{
    // Compared by code unit, so only the unaccented letters A to Z pass; QChar's own letter test
    // would let "ã" through.
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
}

bool NameChar(QChar c) { return NameStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9'); }

// A name of 1 to 25 characters (blanks at the ends not counted): a letter or
// "_", then letters, digits or "_".
bool ValidName(const QString& text)
{
    // " x1 " passes as "x1", while "1x", "a b" and a blank cell fail. The run trims names in the
    // same way before it defines them. The size test comes before t[0], which needs at least one
    // character.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 25 || !NameStart(t[0])) return false;
    return std::all_of(t.begin() + 1, t.end(), NameChar);
}

// Rounds a field's value to a 32-bit count, halves to even.
int RoundedCount(Extended v)
{
    // Clamped before the cast, because a 64-bit value outside the int range would not survive it:
    // 3000000000 gives 2147483647. Halves to even means that 2.5 gives 2 and 3.5 gives 4.
    const int64_t r = RoundToInt64(v);
    return static_cast<int>(std::clamp<int64_t>(r, INT_MIN, INT_MAX));
}

// The formula of a run with its variable cells bound by name.
class ParsedObjective final : public PointObjective {
public:
    // Parser and Index are filled in by CalculaClick once the formula is parsed; Evaluate
    // dereferences Parser unchecked, so the method may run only after that. The parser is borrowed
    // and not deleted here.
    ParsedObjective(int n, RunControl& run) : PointObjective(n, run) {}
    TExpressionParser* Parser = nullptr;
    int Index = -1;

    void Notify(const std::string& text) override { ShowMessage(QString::fromStdString(text)); }

protected:
    Extended Evaluate() override { return Parser->EvaluateExpression(Index); }
};

} // namespace

MultiVariableOptimWindow::MultiVariableOptimWindow(const MultiVariableDesign& design, QWidget* parent)
    : MethodWindow(WindowShape{false, false, {}}, parent), design_(design)
{
    // The widgets are made first, then their handlers are attached, then the defaults are written.
    // ready_ stays false until the last line, so an exit event raised on the way makes nvExit
    // return at once instead of resizing half-built grids.
    setObjectName(QString::fromLatin1(design.Name));
    setWindowTitle(U(design.Caption));
    PageControl1->tabBar()->hide();
    SetClientSize(722, 431);
    QWidget* p = MainTab;
    const bool nelder = design.Kind == MultiVariableKind::NelderMead;
    const bool powell = design.Kind == MultiVariableKind::Powell;

    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(4, 4, 714, 246), "GroupBox1");
    // The sense's own group starts below the title of the group around it,
    // so that neither title runs over the other or over a frame line; the
    // rows below follow it down.
    TipoOtim = new TRadioGroup(GroupBox1);
    TipoOtim->setObjectName(QStringLiteral("TipoOtim"));
    TipoOtim->SetCaption(U("Tipo de Otimização"));
    TipoOtim->setGeometry(8, 16, 236, 40);
    TipoOtim->SetItems({U("Maximização "), U("Minimização ")});
    TipoOtim->SetColumns(2);
    MakeLabel(GroupBox1, U("Número de Variáveis(n):"), QRect(254, 28, 134, 16), "Label1");
    nv = MakeIntegerField(GroupBox1, "nv", QRect(390, 25, 60, 21));
    MakeLabel(GroupBox1, U("Máximo de Iterações:"), QRect(462, 28, 118, 16), "Label2");
    maxit = MakeIntegerField(GroupBox1, "maxit", QRect(582, 25, 120, 21));
    MakeLabel(GroupBox1, U("Precisão:"), QRect(8, 64, 56, 16), "Label3");
    precisao = MakeRealField(GroupBox1, "precisao", QRect(64, 61, 150, 21));
    precisao->SetDecimalPlaces(18);
    precisao->SetDisplayFormat(QStringLiteral("0.##################"));

    // The window's own fields: one after the precision, or a line of their
    // own (each label as wide as its caption).
    const QFontMetrics measure(font());
    // A single own field sits beside the precision at x = 224. Two or more get a row of their own
    // at y = 86 and share its 694 pixels equally: four fields have 173 each, label included.
    int rowTop = 61;
    int x = 224;
    int room = 702 - x;
    if (design.OwnFields.size() > 1) {
        rowTop = 86;
        x = 8;
        room = (702 - 8) / static_cast<int>(design.OwnFields.size());
    }
    int label = 4;
    for (const MultiVariableOwnField& f : design.OwnFields) {
        // Room for the text a scaled font rounds up to.
        const int labelWidth = measure.horizontalAdvance(U(f.Label)) * 21 / 20 + 8;
        MakeLabel(GroupBox1, U(f.Label), QRect(x, rowTop + 3, labelWidth, 16),
                  QStringLiteral("Label%1").arg(label++).toLatin1().constData());
        const int field = design.OwnFields.size() > 1 ? room - labelWidth - 12 : 150;
        TRxCalcEdit* c = MakeRealField(GroupBox1, f.Name, QRect(x + labelWidth, rowTop, field, 21));
        c->SetDecimalPlaces(18);
        c->SetDisplayFormat(QString::fromLatin1(f.Format));
        own_.push_back(c);
        x += room;
    }

    const int formulaRow = rowTop + 28;
    MakeLabel(GroupBox1, U("Função:"), QRect(8, formulaRow + 3, 50, 16), "Label8");
    funcao = MakeFormulaField(GroupBox1, "funcao", QRect(60, formulaRow, 642, 21), U(design.Formula));
    SetControlHint(funcao, FormulaHint());
    SetControlShowHint(funcao, true);

    const int nameWidth = 300;
    const int gridsRow = formulaRow + 26;
    // The grids take what the rows above leave, and their lower edge stays at 238 inside the
    // 246-pixel group. With rowTop 61 they start at 131 and are 107 high; with rowTop 86 they
    // start at 156 and are 82 high.
    const int gridsHeight = 238 - gridsRow - 16;
    MakeLabel(GroupBox1, nelder ? U("Nome das Variáveis:") : U("Nome das Variáveis e Valor Inicial:"),
              QRect(8, gridsRow, nameWidth, 16), "Label9");
    Nome = MakeInputGrid(GroupBox1, "Nome", QRect(8, gridsRow + 16, nameWidth, gridsHeight));
    SetUpGrid(Nome, 64, 18, 9);
    Nome->OnKeyPress = [this](TStringGrid*, QChar& k) { NomeKeyPress(k); };
    Nome->OnSetEditText = [this](TStringGrid*, int c, int r, const QString& v) { NomeSetEditText(c, r, v); };
    Nome->OnDrawCell = [this](TStringGrid* g, int c, int r, const QRect& rc, TGridDrawState s, QPainter* pa) {
        PaintName(g, c, r, rc, s, pa);
    };
    Nome->OnExit = [this](TStringGrid*) { Guarded([this] { nvExit(); }); };
    if (nelder || powell) {
        MakeLabel(GroupBox1,
                  nelder ? U("Vértices (Limites onde buscar o extremo) [n+1]:") : U("Direção de Busca [n]:"),
                  QRect(318, gridsRow, 384, 16), "Label10");
        A = MakeInputGrid(GroupBox1, "A", QRect(318, gridsRow + 16, 384, gridsHeight));
        SetUpGrid(A, 64, 18, 9);
        UseCellPainter(A);
    }

    lErro = MakeResultLabel(p, "lErro", U("Converge:"), QRect(8, 254, 300, 16));
    Iteracao = MakeResultLabel(p, "Iteracao", U("Número de Iterações:"), QRect(318, 254, 300, 16));
    Iteracao->OnClick = [this](QObject*) { Guarded([this] { IteracaoClick(); }); };
    if (powell) {
        d = MakeResultGrid(p, "d", QRect(8, 272, 300, 153));
        Resp = MakeResultGrid(p, "Resp", QRect(314, 272, 304, 153));
    } else {
        d = MakeResultGrid(p, "d", QRect(8, 272, 610, 153));
    }
    // Resp is created for Powell only, so the null entry has to be skipped.
    for (TStringGrid* g : {d, Resp}) {
        if (!g) continue;
        SetUpGrid(g, 64, 18, 9);
        UseCellPainter(g);
    }

    Calcula->setGeometry(628, 276, 88, 25);
    Novo->setGeometry(628, 306, 88, 25);
    Sair->setGeometry(628, 336, 88, 25);
    const QString hint = U("Para interromper o processamento dê um clique em Novo ou Sair.");
    for (QWidget* b : {static_cast<QWidget*>(Novo), static_cast<QWidget*>(Sair)}) {
        SetControlHint(b, hint);
        SetControlShowHint(b, true);
    }

    for (TRxCalcEdit* f : {nv, maxit}) f->OnExit = [this](QObject*) { Guarded([this] { nvExit(); }); };

    // The defaults.
    TipoOtim->SetItemIndex(design.Sense);
    nv->SetValue(design.Variables);
    maxit->SetValue(50000);
    precisao->SetValue(1e-8L);
    for (size_t i = 0; i < own_.size(); ++i) own_[i]->SetValue(design.OwnFields[i].Value);
    const int n = design.Variables;
    // Nelder-Mead starts from the vertices in A, so its name grid has no column for start values.
    Nome->SetColCount(nelder ? 2 : 3);
    Nome->SetRowCount(n + 1);
    for (int k = 1; k <= n; ++k) {
        // The design must hold at least n names and, unless StartValues is empty, at least n start
        // values; neither index is checked.
        Nome->SetCells(1, k, design.Names[size_t(k - 1)]);
        if (!design.StartValues.empty()) SetNumberCell(Nome, 2, k, design.StartValues[size_t(k - 1)]);
    }
    LayOutGrids(n);
    // Runs after LayOutGrids, which gives A its size. The outer index is the column (vertex or
    // direction) and the inner one the row (variable). A design without the A grid must leave
    // ACells empty, since A is null there.
    for (size_t k = 0; k < design.ACells.size(); ++k)
        for (size_t j = 0; j < design.ACells[k].size(); ++j)
            SetNumberCell(A, static_cast<int>(k + 1), static_cast<int>(j + 1), design.ACells[k][j]);
    Calcula->setEnabled(true);
    ready_ = true;
}

MultiVariableOptimWindow::~MultiVariableOptimWindow()
{
    // Qt deletes the child widgets in the base destructor, when this class's members are already
    // gone. A field losing the focus at that point must not reach nvExit, so the exit handlers are
    // detached here.
    ready_ = false;
    for (TRxCalcEdit* f : {nv, maxit}) f->OnExit = nullptr;
    Nome->OnExit = nullptr;
}

TRxCalcEdit* MultiVariableOptimWindow::OwnField(const char* name) const
{
    // Gives null when no own field has that object name.
    for (TRxCalcEdit* f : own_)
        if (f->objectName() == QLatin1String(name)) return f;
    return nullptr;
}

void MultiVariableOptimWindow::IteracaoClick() { CopiaValorDoRotulo(Iteracao); }

QString MultiVariableOptimWindow::RowLabel(int k) const
{
    // Takes the name as it stands in the cell now; labels already written to other grids keep the
    // old name until LayOutGrids runs again.
    return QStringLiteral("Var. #%1: ").arg(k) + Nome->Cells(1, k);
}

void MultiVariableOptimWindow::LayOutGrids(int n)
{
    const bool nelder = design_.Kind == MultiVariableKind::NelderMead;
    const bool powell = design_.Kind == MultiVariableKind::Powell;
    // Row 0 and column 0 of the grids hold titles, so n variables need n + 1 rows. Result grids
    // that also show the function value have one more. For n = 2 Nelder-Mead has three vertices: A
    // is 4 columns by 3 rows and d is 4 by 4. Powell's A and d are 3 by 3, and its Resp is 2 by 4.
    Nome->SetRowCount(n + 1);
    Nome->SetCells(0, 0, U("Variável:"));
    Nome->SetCells(1, 0, U("Nome:"));
    if (!nelder) Nome->SetCells(2, 0, U("Valor Inicial:"));
    for (int k = 1; k <= n; ++k) Nome->SetCells(0, k, QStringLiteral("Var. #%1").arg(k));
    auto labels = [&](TStringGrid* g) {
        for (int k = 1; k <= n; ++k) g->SetCells(0, k, RowLabel(k));
    };
    auto columns = [&](TStringGrid* g, const char* title, int upTo) {
        for (int k = 1; k <= upTo; ++k) g->SetCells(k, 0, U(title) + QString::number(k) + QStringLiteral(":"));
    };
    if (nelder) {
        A->SetColCount(n + 2);
        A->SetRowCount(n + 1);
        A->SetCells(0, 0, U("Variáveis:"));
        columns(A, "Vértice #", n + 1);
        labels(A);
        d->SetColCount(n + 2);
        d->SetRowCount(n + 2);
        d->SetCells(0, 0, U("Solução:"));
        columns(d, "Vértice #", n + 1);
        labels(d);
        d->SetCells(0, n + 1, U("Função:"));
    } else if (powell) {
        A->SetColCount(n + 1);
        A->SetRowCount(n + 1);
        A->SetCells(0, 0, U("Variáveis:"));
        columns(A, "Direção #", n);
        labels(A);
        d->SetColCount(n + 1);
        d->SetRowCount(n + 1);
        d->SetCells(0, 0, U("Vetores:"));
        columns(d, "Direção #", n);
        labels(d);
        Resp->SetColCount(2);
        Resp->SetRowCount(n + 2);
        Resp->SetCells(0, 0, U("Solução:"));
        Resp->SetCells(1, 0, U("Valores:"));
        labels(Resp);
        Resp->SetCells(0, n + 1, U("Função:"));
    } else {
        d->SetColCount(2);
        d->SetRowCount(n + 2);
        d->SetCells(0, 0, U("Solução:"));
        d->SetCells(1, 0, U("Valor Ótimo:"));
        labels(d);
        d->SetCells(0, n + 1, U("Função:"));
    }
}

void MultiVariableOptimWindow::nvExit()
{
    if (!ready_) return;
    // Written as a negated test so that a NaN, for which every comparison is false, is refused
    // too.
    if (!(nv->Value() >= 1)) {
        ShowMessage(U(kMultiVariableCountMessage));
        return;
    }
    // Grids that the count would take past their capacity are refused.
    const int64_t n = RoundToInt64(nv->Value());
    // n + 2 is the largest dimension LayOutGrids uses, the columns and rows of Nelder-Mead's d.
    // The sum is made in Extended, so a huge count cannot overflow it, and the narrowing to int
    // below is reached only by counts that passed.
    if (!GridFitsOrRefuse(static_cast<Extended>(n) + 2, static_cast<Extended>(n) + 2)) return;
    LayOutGrids(static_cast<int>(n));
}

void MultiVariableOptimWindow::NomeKeyPress(QChar& key)
{
    // Outside Nelder-Mead, column 2 holds start values and takes the filter for expressions
    // instead of the one for names.
    const bool names = design_.Kind == MultiVariableKind::NelderMead || Nome->Col() == 1;
    if (!names) {
        FiltraTeclaExpressao(key);
        return;
    }
    // Code 8 is the backspace, which has to pass for the cell to be editable. A digit typed first
    // passes as well; ValidName refuses such a name when NomeSetEditText checks the whole text.
    if (key.unicode() == 8 || NameChar(key)) return;
    key = QChar();
}

void MultiVariableOptimWindow::NomeSetEditText(int col, int row, const QString& text)
{
    if (design_.Kind != MultiVariableKind::NelderMead && col == 2) {
        ValidaNumeroCelula(Nome, col, row, text);
        return;
    }
    if (ValidName(text)) return;
    ShowMessage(U(kMultiVariableNameMessage));
    Nome->SetCurrent(col, row);
    Nome->setFocus();
}

void MultiVariableOptimWindow::PaintName(TStringGrid* grid, int col, int row, const QRect& rect,
                                         TGridDrawState state, QPainter* canvas)
{
    // Start values are numbers; names and labels stay on the left.
    const bool value = design_.Kind != MultiVariableKind::NelderMead && col == 2;
    DesenhaCelula(grid, col, row, rect, state, canvas, QColor(), value);
}

bool MultiVariableOptimWindow::Wrapped() const
{
    // Item 0 is maximisation. With a method that minimises, choosing item 0 gives true and the
    // formula is negated; choosing item 1 gives false and it runs as typed.
    const bool maximise = TipoOtim->ItemIndex() == 0;
    return maximise != design_.MethodMaximizes;
}

Extended MultiVariableOptimWindow::ReadCell(TStringGrid* g, int col, int row, Extended fallback)
{
    Extended v = 0;
    if (CellNumber(g, col, row, v)) return v;
    // The fallback is written back so that the grid shows the value the run really used.
    SetNumberCell(g, col, row, fallback);
    return fallback;
}

void MultiVariableOptimWindow::SetNumberCell(TStringGrid* g, int col, int row, Extended v)
{
    g->SetCells(col, row, FormataNumero(v));
}

void MultiVariableOptimWindow::Lock(bool locked)
{
    // The grids lose only their editing option and are not disabled. Novo and Sair are left out
    // because they are the way to interrupt a run.
    for (QWidget* w : {static_cast<QWidget*>(TipoOtim), static_cast<QWidget*>(nv), static_cast<QWidget*>(precisao),
                       static_cast<QWidget*>(maxit), static_cast<QWidget*>(funcao)})
        w->setEnabled(!locked);
    for (TRxCalcEdit* f : own_) f->setEnabled(!locked);
    Nome->SetOption(goEditing, !locked);
    if (A) A->SetOption(goEditing, !locked);
}

void MultiVariableOptimWindow::CalculaClick()
{
    // A run pumps messages, so a second click can arrive while the first is still calculating; it
    // is dropped here.
    if (Calculating() || !Calcula->isEnabled()) return;
    // With a count below 1 the click goes on despite the empty formula, so that the message about
    // the count is the one shown.
    if (FormulaEmpty(funcao) && nv->Value() >= 1) {
        funcao->setFocus();
        return;
    }
    lErro->SetCaption(U("Converge:"));
    Iteracao->SetCaption(U("Número de Iterações:"));
    RunCalculation([this] {
        Lock(true);
        AtRunEnd([this] { Lock(false); });
        // Clears by the size the grids have now; the count in nv may have been typed without a new
        // layout.
        ClearResults(Nome->RowCount() - 1);
        // A stop asked for before the method starts ends the click quietly.
        if (RunContract().PumpAndAsk()) return;
        AtRunStop([this] {
            Iteracao->SetCaption(U("Número de Iterações: Interrompido."));
            lErro->SetCaption(U("Converge:"));
        });
        const Extended tolerance = precisao->Value();
        const int limit = RoundedCount(maxit->Value());
        const int n = RoundedCount(nv->Value());
        // No method can start without a variable.
        if (n < 1) throw Exception(kMultiVariableCountMessage);
        // A count typed without leaving its field sizes the grids as leaving it would.
        if (Nome->RowCount() != n + 1) {
            CheckTableCells(n + 2, n + 2);
            LayOutGrids(n);
        }
        WindowRun run(*this, [this](long long evaluations) {
            if (OnPump) OnPump(evaluations);
        });
        ParsedObjective objective(n, run);
        // Comes after the layout, since the cells for all n variables must exist before they are
        // read.
        ReadCells(n);
        std::string formula = LimpaExpressao(funcao->Text().toStdString());
        // The inner parentheses make the sign cover the whole formula: "x-y" becomes "(-1)*(x-y)",
        // where a bare factor would negate x alone.
        if (Wrapped()) formula = "(-1)*(" + formula + ")";
        TExpressionParser& parser = NewParser();
        for (int k = 1; k <= n; ++k)
            parser.DefineVariable(Nome->Cells(1, k).trimmed().toStdString(), objective.Cells() + (k - 1));
        // The parser was given the addresses of the objective's cells, so the formula is computed
        // from whatever point is stored there. Variable k uses cell k - 1, and these pointers hold
        // only as long as objective lives.
        objective.Parser = &parser;
        objective.Index = parser.AddExpression(formula);
        count_ = RunMethod(objective, n, limit, tolerance);
        Iteracao->SetCaption(U("Número de Iterações:") + QString::number(count_));
        if (Converged(count_, limit)) {
            lErro->SetCaption(U("Convergiu: Sim"));
            // The sign undoes the wrapping: an optimum of -5 found for the negated formula is 5
            // for the one typed. Past the limit no results are written, and the cells stay as
            // ClearResults left them.
            ShowResults(n, Wrapped() ? -1 : 1);
        } else {
            lErro->SetCaption(U("Excedeu número máximo de iteração."));
        }
    });
}
