/*
 * Builds the window shared by the programming methods and runs a calculation inside a fixed frame.
 * A click on the calculate button checks the sizes, then RunInFrame locks the inputs, empties the
 * earlier result and trace, registers what must happen at the end, on a stop and on a fault, and
 * only then calls the window's own Method. The method reads grid cells through the cell readers
 * and writes text through the trace writers, which gather lines in trace_ while the run goes on.
 * ShowTrace copies them to the memo at the end. The status label takes its closing text from
 * failure_ or from the hooks.
 */
#include "methods/programming/ProgWindow.h"
#include "platform/ui/QtText.h"

#include "methods/programming/CellReading.h"
#include "platform/Exceptions.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

#include <QTabBar>
#include <exception>

namespace {

// The text a fault is raised again with.
std::string FaultText(std::exception_ptr fault)
{
    // An exception_ptr gives no access to what it holds, so the fault is thrown again to read its
    // message. Anything that is not an Exception yields an empty text, which leaves the status
    // label blank.
    try {
        RethrowMathFault(fault);
    } catch (const Exception& e) {
        return e.Message;
    } catch (...) {
    }
    return {};
}

}  // namespace

ProgWindowDesign ProgDesign(int n, int m, int sense, bool twoPages)
{
    ProgWindowDesign d;
    d.Entry.CoefficientGrid = "ASG";
    d.Entry.RightSideGrid = "BSG";
    d.Entry.ObjectiveCaption =
        "Função Objetivo (A1 * X1 + A2 * X2 + A3 * X3 + ... + An * Xn)  com  X1, X2, X3, ...,  Xn  não negativos.";
    d.ResultGrid = "XSG";
    d.TwoPages = twoPages;
    // The two flags are opposites here: a two-page window gets only a cleared two-row result grid
    // from RunInFrame and has to size it before writing results.
    d.FrameLaysOutResult = !twoPages;
    d.DefaultN = n;
    d.DefaultM = m;
    d.DefaultSense = sense;
    return d;
}

ProgWindow::ProgWindow(const ProgWindowDesign& design, QWidget* parent)
    : SimplexWindow(design.Entry, WindowShape{false, false, {}}, parent), design_(design)
{
    SetClientSize(714, 435);
    QWidget* p = MainTab;
    // The controls below the entry are placed relative to this edge, so they move with the height
    // of the entry.
    const int y = EntryBottom();
    // These are second names for the base's buttons, not new widgets; a change through either
    // pointer shows in both.
    BBCalcula = Calcula;
    BBCalcula->setObjectName(QStringLiteral("BBCalcula"));
    BBCalcula->setText(U("&Calcula"));
    BBNovo = Novo;
    BBNovo->setObjectName(QStringLiteral("BBNovo"));
    BBSair = Sair;
    BBSair->setObjectName(QStringLiteral("BBSair"));
    // The check box and the label get an empty rectangle here because each layout branch below
    // sets their geometry.
    CBDetalha = MakeCheckBox(p, "CBDetalha", U(" Detalha Processamento"), QRect(), true);
    LStatus = MakeLabel(p, U("Inicio"), QRect(), "LStatus");

    // Parent of the result controls in the two-page layout. With one page TabSheet2 stays null,
    // which RunInFrame tests before switching pages.
    QWidget* out = p;
    if (design.TwoPages) {
        TabSheet1 = MainTab;
        TabSheet1->SetCaption(U("&Entrada de Dados"));
        TabSheet2 = PageControl1->AddPage(U("&Saída de Dados"), QStringLiteral("TabSheet2"));
        out = TabSheet2;
        // The bottom line of the input page: the check box, the state and
        // the three buttons side by side; the window puts its own fields
        // between the entry and this line.
        const int b = y + 38;
        CBDetalha->setGeometry(6, b + 3, 180, 20);
        LStatus->setGeometry(190, b + 5, 140, 16);
        BBCalcula->setGeometry(336, b, 120, 26);
        BBNovo->setGeometry(460, b, 120, 26);
        BBSair->setGeometry(584, b, 120, 26);
        frameBottom_ = b + 26;
        lResultado = MakeLabel(out, U("Resultado:"), QRect(6, 4, 300, 16), "lResultado");
        X = MakeResultGrid(out, design.ResultGrid, QRect(4, 22, 700, 188));
        MakeLabel(out, U("Processamento:"), QRect(6, 214, 300, 16), "Label8");
        Memo1 = new TMemo(out);
        Memo1->setGeometry(4, 232, 700, 172);
    } else {
        PageControl1->tabBar()->hide();
        // The bottom band: the result grid, the trace box, and a column with
        // the check box, the state and the buttons.
        lResultado = MakeLabel(p, U("Resultado:"), QRect(6, y + 2, 200, 16), "lResultado");
        X = MakeResultGrid(p, design.ResultGrid, QRect(4, y + 20, 214, 152));
        MakeLabel(p, U("Processamento:"), QRect(224, y + 2, 200, 16), "Label8");
        Memo1 = new TMemo(p);
        Memo1->setGeometry(222, y + 20, 330, 152);
        CBDetalha->setGeometry(558, y, 152, 20);
        LStatus->setGeometry(560, y + 24, 150, 16);
        BBCalcula->setGeometry(558, y + 46, 150, 26);
        BBNovo->setGeometry(558, y + 80, 150, 26);
        BBSair->setGeometry(558, y + 114, 150, 26);
        frameBottom_ = y + 172;
    }
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    // Without wrapping, a trace line stays on one row, and the fixed-pitch font below keeps
    // columns aligned; long lines are reached with the horizontal bar.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPixelSize(11);
    Memo1->setFont(courier);
    SetUpGrid(X, 36, 18, -11);
    X->SetOption(goEditing, false);
    SetControlHint(X, JoinLines({"Resultado.", "Custo Reduzido é a quantidade que o coeficiente da função objetivo",
                                 "para uma dada variável Xi deve melhorar antes que esta variável em ",
                                 "questão tenha um valor positivo na solução ótima."}));
}

// ---------------------------------------------------------------- trace

void ProgWindow::WriteMemo(const std::string& text)
{
    // Checked before appending. At 999,999 lines WritelnMemo still adds its new line and reaches
    // 1,000,000; the next write throws, and the lines gathered so far are shown by the end hook.
    if (trace_.Lines.size() >= kMaxTraceLines)
        throw Exception("O processamento passaria de 1.000.000 de linhas. Desmarque \" Detalha Processamento\" ou "
                        "diminua o problema.");
    trace_.WriteMemo(text);
    // Each display rebuilds the whole text, so during a run it is put off to the end; otherwise
    // the cost per write would grow with the trace.
    if (!Calculating()) ShowTrace();
}

void ProgWindow::WritelnMemo(const std::string& text)
{
    WriteMemo(text);
    // The blank is the start of the next line, and later text is appended after it: writing "a"
    // and then "b" puts " b" on the second line.
    trace_.Lines.emplace_back(" ");
    if (!Calculating()) ShowTrace();
}

void ProgWindow::MostraErro(const std::string& message)
{
    // Ends whatever line the method left open, so the message starts on a line of its own.
    WritelnMemo("");
    WritelnMemo(message);
    WritelnMemo(" ");
    WritelnMemo(message);
}

void ProgWindow::ShowTrace()
{
    QString text;
    std::size_t size = 0;
    // UTF-8 bytes are never fewer than the UTF-16 units they become ("ção" is 5 bytes and 3
    // units), so this sum, with one more per line for the break, is enough to avoid regrowing the
    // string.
    for (const std::string& l : trace_.Lines) size += l.size() + 1;
    text.reserve(static_cast<qsizetype>(size));
    for (std::size_t i = 0; i < trace_.Lines.size(); ++i) {
        if (i) text += QLatin1Char('\n');
        text += QString::fromStdString(trace_.Lines[i]);
    }
    Memo1->SetText(text);
}

// ---------------------------------------------------------------- cells

std::string GridCells::Cell(int col, int row) const { return g_->CellUtf8(col, row); }
void GridCells::SetCell(int col, int row, const std::string& text) { g_->SetCells(col, row, QString::fromStdString(text)); }

int32_t ProgWindow::WholeCell(TStringGrid* grid, int col, int row)
{
    int32_t v = 0;
    if (!programming::ReadWholeNumber(grid->CellUtf8(col, row), v)) {
        grid->SetCells(col, row, "0");
        // Makes the result 0 whatever the failed reading left in v, in step with the "0" just
        // written to the cell.
        v = 0;
    }
    return v;
}

Extended ProgWindow::WholeCellExtended(TStringGrid* grid, int col, int row)
{
    // Reads into 64 bits, unlike WholeCell, before widening to Extended.
    int64_t v = 0;
    if (!programming::ReadWholeNumber(grid->CellUtf8(col, row), v)) {
        grid->SetCells(col, row, "0");
        v = 0;
    }
    return static_cast<Extended>(v);
}

Extended ProgWindow::RealCell(TStringGrid* grid, int col, int row)
{
    Extended v = 0;
    if (!programming::ReadRealNumber(grid->CellUtf8(col, row), v)) {
        grid->SetCells(col, row, "0");
        v = 0;
    }
    return v;
}

// ---------------------------------------------------------------- layout

void ProgWindow::LayOutResultGrid(int n)
{
    // One header row, n variables and the objective: for n = 3 there are 5 rows, X1 to X3 in rows
    // 1 to 3 and the objective in row 4.
    X->SetSize(2, n + 2);
    X->SetCells(0, 0, U("Variavel:"));
    X->SetCells(1, 0, U("Valor Ótimo:"));
    for (int j = 1; j <= n; ++j) {
        X->SetCells(0, j, QStringLiteral(" X%1").arg(j));
        X->SetCells(1, j, "");
    }
    X->SetCells(0, n + 1, U("Valor Objetivo:"));
    X->SetCells(1, n + 1, "");
    X->SetFixedCols(1);
    X->SetFixedRows(1);
}

// The number of constraints is ignored because the result grid has rows only for the variables and
// the objective.
void ProgWindow::RebuildWindow(int n, int)
{
    LayOutResultGrid(n);
    X->SetOption(goEditing, false);
    X->setEnabled(true);
    LStatus->SetCaption(U("Inicio"));
    BBCalcula->setEnabled(true);
}

void ProgWindow::FormCreate(const std::vector<const char*>& objective, const std::vector<ExampleRow>& rows)
{
    const int n = design_.DefaultN, m = design_.DefaultM;
    SEn->SetValue(n);
    SEm->SetValue(m);
    for (TStringGrid* g : {FO, A, B, S, X}) g->setEnabled(true);
    RG1->SetItemIndex(design_.DefaultSense);
    // The grids must have their sizes before the example is written, and RebuildWindow blanks the
    // result values.
    RebuildEntry(n, m);
    RebuildWindow(n, m);
    RG1->setEnabled(true);
    // Bounded by both n and the list, so a short example leaves the remaining cells as the rebuild
    // made them and a long one is cut off.
    for (int j = 1; j <= n && j <= static_cast<int>(objective.size()); ++j)
        FO->SetCells(j, 1, objective[static_cast<std::size_t>(j - 1)]);
    for (int i = 1; i <= m && i <= static_cast<int>(rows.size()); ++i) {
        const ExampleRow& r = rows[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= n && j <= static_cast<int>(r.Coefficients.size()); ++j)
            A->SetCells(j, i, r.Coefficients[static_cast<std::size_t>(j - 1)]);
        S->SetCells(1, i, r.Sign);
        B->SetCells(1, i, r.RightSide);
    }
    PageControl1->SetActivePageIndex(0);
}

// ---------------------------------------------------------------- the frame

void ProgWindow::BBCalculaClick()
{
    // A long method pumps messages, so another click can arrive in the middle of a run; it is
    // dropped here.
    if (Calculating() || !BBCalcula->isEnabled()) return;
    // The methods read n and m themselves; sizes the grids could not hold,
    // or below 1 and 0, are refused before any cell is read.
    if (!CheckSizes(FieldN(), FieldM())) return;
    RunInFrame([this] { Method(); });
}

void ProgWindow::RunInFrame(const std::function<void()>& method)
{
    RunCalculation([&] {
        // A text left by the previous run would otherwise replace "Terminado" at the end of this
        // one.
        failure_.clear();
        LStatus->SetCaption(U("Inicio"));
        lResultado->SetCaption(U("Resultado:"));
        SetEntryEditing(false);
        ComboBox1->hide();
        ComboBox1->setEnabled(false);
        X->SetOption(goEditing, false);
        // Keeps the header and one emptied row, so old values do not remain beside a new run.
        X->SetRowCount(2);
        X->SetCells(1, 1, "");
        X->setEnabled(true);
        trace_.Lines.clear();
        Memo1->Clear();
        // The sizes and the sense must not change while the method works from them. The end hook
        // enables the same list; a control added only here would stay disabled after the run.
        for (QWidget* c : std::initializer_list<QWidget*>{SEn, SEm, RG1}) c->setEnabled(false);
        if (design_.FrameLaysOutResult) LayOutResultGrid(FieldN());

        // However the run ends: the trace so far shown, the entry open again.
        AtRunEnd([this] {
            ShowTrace();
            SetEntryEditing(true);
            ComboBox1->setEnabled(true);
            X->SetOption(goEditing, false);
            X->setEnabled(true);
            for (QWidget* c : std::initializer_list<QWidget*>{SEn, SEm, RG1}) c->setEnabled(true);
            DefaultEntryWidths();
            X->ResetColWidths();
            if (design_.ResetRowHeights)
                for (TStringGrid* g : {FO, A, B, S, X}) g->ResetRowHeights();
        });
        // A stopped, failed or faulted run does not read "Terminado".
        AtRunStop([this] { LStatus->SetCaption(U("Interrompido.")); });
        AtRunFault([this](const std::exception_ptr& fault) {
            LStatus->SetCaption(QString::fromStdString(FaultText(fault)));
        });
        // The hooks are registered before this call so that they cover a method that throws. In
        // that case the two lines below are skipped: the page does not change and the status text
        // comes from the stop or fault hook.
        method();
        if (TabSheet2) PageControl1->SetActivePage(TabSheet2);
        // A method that reports failure through SetFailure returns normally, so it still switches
        // to the output page and shows its own text here.
        LStatus->SetCaption(failure_.empty() ? U("Terminado") : QString::fromStdString(failure_));
    });
}

