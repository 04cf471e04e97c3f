/*
 * Runs the solver window and serves as the host through which the engine reads and writes grids,
 * pages and the stop request. Each page has two copies, the stored lines in pages_ and the memo on
 * screen: Stored takes the user's edits back into the store, the writing methods mark the first
 * changed line, and FlushPages brings the memo up to date in bounded steps. Calcula and Leitura
 * each run a WindowSolve on this object; while one runs, solving_ or reading_ turns Novo and Sair
 * into stop requests. Edits of names, types and counts lead back to LayOutGrids, which keeps the
 * grids in step.
 */
#include "lpengine/window/USimplexInt.h"
#include "platform/ui/QtText.h"

#include "framework/UFuncoes.h"
#include "lpengine/util.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/ReadFile.h"
#include "platform/Win1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <cmath>

using namespace lpwindow;
using G = ModelGrid;

namespace {

// Engine texts are Windows-1252 bytes; taking them directly as UTF-8 would spoil the accented
// letters.
QString FromEngine(const std::string& s) { return QString::fromStdString(Win1252ToUtf8(s)); }

// The blocks a line makes in a memo: each line break inside it starts one more.
int BlocksOf(const QString& s)
{
    // FlushPages needs this count to know how many blocks to remove when the last line is
    // replaced: "a\nb" is one stored line but two blocks.
    int n = 1;
    for (QChar c : s)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator) ++n;
    return n;
}

// Engine bytes as grid text: ASCII passes unchanged.
bool Ascii(const std::string& s)
{
    // The bytes are taken as unsigned, since a signed char would be negative from 0x80 on and the
    // test would not catch it.
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The text the memos take in at one pump of a solve (some 20 ms of their
// work), and in one step where a click waits for it (some 5 ms).
constexpr std::size_t kFlushStep = 256 * 1024;
constexpr std::size_t kShortFlushStep = 64 * 1024;

// A model file larger than this is refused before it is read.
constexpr std::size_t kMaxModelFileBytes = 512LL * 1024 * 1024;

const char* const kCaption = "Programação Linear Inteira - Método Branch and Bound Adaptado (Filial e Limite)";

}  // namespace

TfrmSimplexInt::TfrmSimplexInt(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    // No page has anything to show yet, and an empty memo already consists of one block, hence the
    // 1.
    changedFrom_.fill(kShown);
    lastBlocks_.fill(1);
    setObjectName(QStringLiteral("frmSimplexInt"));
    setWindowTitle(U(kCaption));
    SetClientSize(714, 435);
    QWidget* p = MainTab;
    MainTab->SetCaption(U("Principal"));

    MakeLabel(p, U("Número de Variáveis(n):"), QRect(6, 8, 134, 16), "l1");
    SEn = MakeIntegerField(p, "SEn", QRect(140, 4, 48, 24));
    MakeLabel(p, U("Número de Restrições(m):"), QRect(194, 8, 142, 16), "l6");
    SEm = MakeIntegerField(p, "SEm", QRect(336, 4, 48, 24));
    for (TRxCalcEdit* f : {SEn, SEm}) {
        f->setFont(MakeFont(QStringLiteral("Arial"), -13));
        // Leaving either count field lays the grids out for the new sizes.
        f->OnExit = [this](QObject*) { Guarded([this] { SEnExit(); }); };
    }
    GBTitulo = MakeGroup(p, U("Título do Problema:"), QRect(390, 0, 124, 44), "GBTitulo");
    EdTitulo = new TEdit(GBTitulo);
    EdTitulo->setObjectName(QStringLiteral("EdTitulo"));
    EdTitulo->setGeometry(6, 17, 112, 22);
    RG1 = MakeSenseChooser(p, QRect(518, 0, 190, 44));

    MakeLabel(p, U("Função Objetivo [OBJF] (A1 * X1 + A2 * X2 + A3 * X3 + ... + An * Xn)."), QRect(6, 48, 600, 16),
              "l11");
    // The grids hold the default model whole: every row and column in view.
    FO = MakeInputGrid(p, "FO", QRect(4, 64, 704, 94));
    MakeLabel(p, U("Restrições: Nome das Linhas"), QRect(6, 162, 148, 16), "l4");
    Nome = MakeInputGrid(p, "Nome", QRect(4, 178, 148, 116));
    MakeLabel(p, U("Matriz dos Coeficientes"), QRect(158, 162, 200, 16), "l2");
    A = MakeInputGrid(p, "A", QRect(156, 178, 334, 116));
    MakeLabel(p, U("Sinal"), QRect(496, 162, 86, 16), "l3");
    S = MakeInputGrid(p, "S", QRect(494, 178, 90, 116));
    MakeLabel(p, U("Termos Independentes:"), QRect(590, 162, 118, 16), "l5");
    B = MakeInputGrid(p, "B", QRect(588, 178, 120, 116));
    lResultado = MakeLabel(p, U("Resultado:"), QRect(6, 298, 120, 16), "lResultado");
    X = MakeResultGrid(p, "X", QRect(4, 314, 296, 88));
    Slack = MakeResultGrid(p, "Slack", QRect(304, 314, 300, 88));
    LStatus = MakeLabel(p, U("Inicio"), QRect(150, 298, 300, 16), "LStatus");
    lDuvidoso = MakeLabel(p, QString(), QRect(460, 298, 248, 16), "lDuvidoso");
    // Red through the palette: a style sheet would keep the label's text at
    // its first size when the window is scaled.
    {
        QPalette red = lDuvidoso->palette();
        red.setColor(QPalette::WindowText, QColor(0xc0, 0x00, 0x00));
        lDuvidoso->setPalette(red);
    }

    // The three buttons already exist in the base window; they get this window's names and places,
    // no second set is made.
    BBCalcula = Calcula;
    BBCalcula->setObjectName(QStringLiteral("BBCalcula"));
    BBCalcula->setText(U("&Calcula"));
    BBCalcula->setGeometry(610, 314, 98, 26);
    BBNovo = Novo;
    BBNovo->setObjectName(QStringLiteral("BBNovo"));
    BBNovo->setGeometry(610, 344, 98, 26);
    BBNovo->OnClick = [this](QObject*) { Guarded([this] { BBNovoClick(); }); };
    BBSair = Sair;
    BBSair->setObjectName(QStringLiteral("BBSair"));
    BBSair->setGeometry(610, 374, 98, 26);
    BBSair->OnClick = [this](QObject*) { Guarded([this] { Button1Click(); }); };

    // Both choosers are hidden overlays, placed over a cell when it is selected.
    ComboBox1 = MakeSignChooser(p, 3);
    ComboBox2 = new TComboBox(p);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->SetDropDownList(true);
    ComboBox2->SetItems({U("Inteira"), U("Real")});
    ComboBox2->setFont(MakeFont(QStringLiteral("Arial"), -11));
    ComboBox2->resize(64, 20);
    ComboBox2->hide();
    ComboBox1->OnChange = [this](QObject*) { Guarded([this] { ComboBox1Change(); }); };
    ComboBox2->OnChange = [this](QObject*) { Guarded([this] { ComboBox2Change(); }); };
    // Losing the focus takes the choice as well. ComboBox2Change hides its box and ignores a call
    // for a hidden one, so the second call that follows does nothing.
    OnFocusLoss(ComboBox1, [this] { ComboBox1Change(); });
    OnFocusLoss(ComboBox2, [this] { ComboBox2Change(); });

    // The grids: fonts, painters, keys, editor texts and checks.
    grids_ = {FO, Nome, A, S, B, X, Slack};
    for (TStringGrid* g : grids_) {
        g->SetDefaultRowHeight(18);
        g->SetDefaultColWidth(g == S || g == X || g == Slack ? 36 : 44);
        g->SetOption(goTabs, true);
        g->SetOption(goColSizing, true);
        g->SetOption(goRowSizing, true);
    }
    S->SetSymbolCells([](int col, int) { return col >= 1; });
    // The type chooser lies over a cell of FO, so the columns take its width.
    FO->SetDefaultColWidth(ComboBox2->width());
    for (TStringGrid* g : {A, B, X, Slack})
        g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
            DesenhaCelula(s, c, r, rc, st, pt);
        };
    for (TStringGrid* g : {S, Nome})
        g->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
            DesenhaCelula(s, c, r, rc, st, pt, QColor(), false);
        };
    // The last argument is true for the rows of numbers, cost and limits; the names, the types and
    // the label column get false, like S and Nome.
    FO->OnDrawCell = [](TStringGrid* s, int c, int r, const QRect& rc, TGridDrawState st, QPainter* pt) {
        DesenhaCelula(s, c, r, rc, st, pt, QColor(), c > 0 && (r == 1 || r == 3 || r == 4));
    };
    for (TStringGrid* g : {A, B}) {
        g->OnKeyPress = [this](TStringGrid*, QChar& k) { AKeyPress(k); };
        g->OnSetEditText = [](TStringGrid* s, int c, int r, const QString& v) { ValidaNumeroCelula(s, c, r, v); };
    }
    S->OnKeyPress = [this](TStringGrid*, QChar& k) { SKeyPress(k); };
    // The text of a sign is not checked while it is edited; LayOutGrids replaces whatever is not a
    // sign before a solve.
    S->OnSetEditText = nullptr;
    Nome->OnKeyPress = [this](TStringGrid*, QChar& k) { NomeKeyPress(k); };
    Nome->OnSetEditText = [this](TStringGrid* s, int c, int r, const QString& v) { NomeSetEditText(s, c, r, v); };
    FO->OnKeyPress = [this](TStringGrid*, QChar& k) { FOKeyPress(k); };
    FO->OnSetEditText = [this](TStringGrid*, int c, int r, const QString& v) {
        Guarded([&] { FOSetEditText(c, r, v); });
    };
    for (TStringGrid* g : {A, S, B, Nome})
        g->OnGetEditText = [](TStringGrid*, int, int, QString& v) { v = v.trimmed(); };
    // Names in row 0 reach the editor as they stand; the other rows are trimmed.
    FO->OnGetEditText = [](TStringGrid*, int, int r, QString& v) {
        if (r != 0) v = v.trimmed();
    };
    S->OnSelectCell = [this](TStringGrid*, int c, int r, bool&) { SSelectCell(c, r); };
    // SSelectCell also runs when the mouse is released, so clicking the cell that is already
    // current opens the chooser again.
    S->OnMouseUp = [this](TStringGrid* g, Qt::MouseButton, const QPoint&) { SSelectCell(g->Col(), g->Row()); };
    FO->OnSelectCell = [this](TStringGrid*, int c, int r, bool&) { FOSelectCell(c, r); };
    FO->OnMouseUp = [this](TStringGrid* g, Qt::MouseButton, const QPoint&) { FOSelectCell(g->Col(), g->Row()); };
    // Names typed here are copied into A, X and Slack, so leaving one of these grids runs the
    // layout again.
    for (TStringGrid* g : {FO, Nome, A})
        g->OnExit = [this](TStringGrid*) { Guarded([this] { SEnExit(); }); };
    SetControlHint(FO, ObjectiveHint());
    SetControlHint(X, VariablesHint());
    SetControlHint(Slack, ConstraintsHint());
    for (TStringGrid* g : {Nome, A, S, B}) SetControlShowHint(g, false);

    // The text pages.
    auto page = [this](TTabSheet* tab, const char* name, TextPage id, bool readOnly, const QRect& geom) {
        auto* m = new TMemo(tab);
        m->setObjectName(QString::fromLatin1(name));
        m->setGeometry(geom);
        m->setFont(MakeFont(QStringLiteral("Courier New"), -11));
        m->SetReadOnly(readOnly);
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        // The slot follows the page's number, and pages_, shown_ and the other arrays use the same
        // index.
        memos_[static_cast<std::size_t>(id)] = m;
        // Marks a page as edited by the user. Text that FlushPages puts in raises the same signal,
        // which is why flushing_ has to exclude it: otherwise the program's own output would be
        // read back as an edit.
        connect(m, &QPlainTextEdit::textChanged, this, [this, id] {
            if (!flushing_) memoEdited_[static_cast<std::size_t>(id)] = true;
        });
        return m;
    };
    const QRect full(0, 0, 706, 408);
    Memo1 = page(PageControl1->AddPage(U("Processamento"), QStringLiteral("TabSheet2")), "Memo1", TextPage::Memo1,
                 false, full);
    Memo2 = page(PageControl1->AddPage(U("Formato MPSX"), QStringLiteral("TabSheet3")), "Memo2", TextPage::Memo2,
                 true, full);
    Memo3 = page(PageControl1->AddPage(U("Formato LP"), QStringLiteral("TabSheet4")), "Memo3", TextPage::Memo3,
                 false, full);
    TTabSheet* solutionSheet = PageControl1->AddPage(U("Mostra da Solução"), QStringLiteral("TabSheet5"));
    auto* solutions = new TPageControl(solutionSheet);
    solutions->setObjectName(QStringLiteral("PageControl2"));
    solutions->setGeometry(0, 0, 706, 408);
    const QRect inner(0, 0, 700, 380);
    Memo41 = page(solutions->AddPage(U("Solução"), QStringLiteral("TabSheet51")), "Memo41", TextPage::Memo41, false,
                  inner);
    Memo42 = page(solutions->AddPage(U("Solução CSV"), QStringLiteral("TabSheet52")), "Memo42", TextPage::Memo42,
                  false, inner);
    Memo43 = page(solutions->AddPage(U("Solução Inteira"), QStringLiteral("TabSheet53")), "Memo43",
                  TextPage::Memo43, false, inner);
    Memo44 = page(solutions->AddPage(U("Solução Inteira CSV"), QStringLiteral("TabSheet54")), "Memo44",
                  TextPage::Memo44, false, inner);
    Memo5 = page(PageControl1->AddPage(U("Pseudo Custos"), QStringLiteral("TabSheet6")), "Memo5", TextPage::Memo5,
                 false, full);

    // Page "Parâmetros": ten fields on the left, the parameter text beside them.
    TTabSheet* parameters = PageControl1->AddPage(U("Parâmetros"), QStringLiteral("TabSheet7"));
    // One entry describes a field completely, and the pointer to the member lets the loop store
    // the control it has made. The initial values are the defaults of ParameterFields, and the
    // ranges are those printed by ParameterText.
    struct Numeric {
        const char* label;
        const char* name;
        TRxCalcEdit** field;
        int decimals;
        const char* picture;
        bool ranged;
        Extended lo, hi, initial;
    } numeric[] = {
        {"Número de Iterações...........................:", "edIterlog", &edIterlog, 0, "0", true, 0, 30000, 0},
        {"Número de Variáveis Negativas........:", "edPricing", &edPricing, 0, "0", true, 1, 30000, 10000},
        {"Número de Pesquisa em Nós..........:", "edsuch", &edsuch, 0, "0", true, 1, 30000, 20},
        {"Menor Valor Tratado com Zero..........:", "edInteger_crit", &edInteger_crit, 15, "0E+0", true, 0, 1, 1e-6L},
        {"Menor Valor Inteiro...............................:", "edlo_limit", &edlo_limit, 15, "0E+0", false, 0, 0,
         -1e30L},
        {"Maior Valor Inteiro................................:", "edUp_limit", &edUp_limit, 15, "0E+0", false, 0, 0,
         1e30L},
    };
    int y = 8;
    for (const Numeric& d : numeric) {
        MakeLabel(parameters, U(d.label), QRect(6, y + 4, 210, 16));
        // No decimals means an integer field; the others accept real numbers.
        TRxCalcEdit* f = d.decimals == 0 ? MakeIntegerField(parameters, d.name, QRect(218, y, 110, 24))
                                         : MakeRealField(parameters, d.name, QRect(218, y, 110, 24));
        f->SetDecimalPlaces(d.decimals);
        f->SetDisplayFormat(QString::fromLatin1(d.picture));
        // For the two limits lo and hi are 0 and not applied, so those fields take any value.
        if (d.ranged) {
            f->SetMinValue(d.lo);
            f->SetMaxValue(d.hi);
            f->SetCheckOnExit(true);
        }
        f->SetValue(d.initial);
        f->OnExit = [this](QObject*) { Guarded([this] { edIterlogExit(); }); };
        *d.field = f;
        y += 30;
    }
    struct Choice {
        const char* label;
        const char* name;
        TComboBox** field;
        int initial;
    } choices[] = {
        {"Tenta Estimar Pseudo-Custos.........:", "edAssess_pse", &edAssess_pse, 1},
        {"Reinicia o Processamento..................:", "edRestart", &edRestart, 1},
        {"Usa Pseudo-Custos..........................:", "edPse", &edPse, 1},
        {"Usa Crash(Move Colunas)................:", "edCrash", &edCrash, 0},
    };
    for (const Choice& d : choices) {
        MakeLabel(parameters, U(d.label), QRect(6, y + 4, 210, 16));
        auto* c = new TComboBox(parameters);
        c->setObjectName(QString::fromLatin1(d.name));
        c->setGeometry(218, y, 110, 24);
        c->SetDropDownList(true);
        // The order matters: Fields takes index 1 as yes, and the initial values of the table are
        // indexes into this list.
        c->SetItems({U("Não"), U("Sim")});
        c->SetItemIndex(d.initial);
        OnFocusLoss(c, [this] { edIterlogExit(); });
        *d.field = c;
        y += 30;
    }
    Memo6 = page(parameters, "Memo6", TextPage::Memo6, true, QRect(336, 0, 370, 408));

    // Page "Leitura de Arquivos".
    TTabSheet* reading = PageControl1->AddPage(U("Leitura de Arquivos"), QStringLiteral("TabSheet8"));
    RG2 = new TRadioGroup(reading);
    RG2->setObjectName(QStringLiteral("RG2"));
    RG2->SetCaption(U("Tipo de Arquivo a ser Lido com o Problema:"));
    RG2->setGeometry(4, 2, 300, 78);
    // The index is handed on as SolveChoices::Format and also chooses the file filter, so these
    // items must keep the order of ReadText's cases: 0, 1, 2.
    RG2->SetItems({U("Formato MPSX"), U("Formato MPSX Completo"), U("Formato LP")});
    RG2->SetItemIndex(0);
    MakeLabel(reading, U("Nome do Arquivo:"), QRect(312, 8, 200, 16), "LR1");
    EdtFile = new TFilenameEdit(reading);
    EdtFile->setObjectName(QStringLiteral("EdtFile"));
    EdtFile->setGeometry(312, 26, 394, 24);
    EdtFile->SetFilter(U("Todos Arquivos (*.*)|*.*|Arquivos Textos (*.TXT)|*.txt|Arquivos em MPSX (*.MAT)|*.MAT|"
                         "Arquivos em MPSX Formatado (*.MPS)|*.MPS|Arquivos em LP (*.LP)|*.LP"));
    EdtFile->OnEnter = [this](QObject*) { edtFileEnter(); };
    BBLeitura = new TBitBtn(U("&Leitura"), reading);
    BBLeitura->setObjectName(QStringLiteral("BBLeitura"));
    BBLeitura->setGeometry(312, 54, 100, 26);
    BBLeitura->OnClick = [this](QObject*) { Guarded([this] { BBLeituraClick(); }); };
    BBLimpa = new TBitBtn(U("L&impa"), reading);
    BBLimpa->setObjectName(QStringLiteral("BBLimpa"));
    BBLimpa->setGeometry(418, 54, 100, 26);
    BBLimpa->OnClick = [this](QObject*) { Guarded([this] { BBLimpaClick(); }); };
    Memo9 = page(reading, "Memo9", TextPage::Memo9, false, QRect(0, 86, 706, 322));
    // Never shown to the user, but the solve clears it like the other pages, so a memo has to
    // stand behind its slot.
    Memo8 = page(reading, "Memo8", TextPage::Memo8, true, QRect(0, 86, 10, 10));
    Memo8->hide();

    // Creation: the grids for 6 variables and 5 rows with the default model.
    SEn->SetValue(6);
    SEm->SetValue(5);
    RG1->SetItemIndex(0);
    EdTitulo->SetText(QStringLiteral("PLI"));
    LayOutGrids(*this, 6, 5);
    WriteDefaultModel(*this);
    AfterLayout();
    // Fields reads all ten controls, so this must stay after both loops that create them.
    pages_[static_cast<std::size_t>(TextPage::Memo6)] = ParameterText(Fields());
    Changed(TextPage::Memo6, 0);
    FlushPages();
    PageControl1->SetActivePageIndex(0);
}

TfrmSimplexInt::~TfrmSimplexInt() = default;

// ---------------------------------------------------------------- pages

std::vector<std::string>& TfrmSimplexInt::Stored(TextPage page) const
{
    const auto i = static_cast<std::size_t>(page);
    if (memoEdited_[i]) {
        memoEdited_[i] = false;
        std::vector<std::string>& lines = pages_[i];
        lines.clear();
        const QString text = memos_[i]->toPlainText();
        // Splitting an empty text would give one empty line. For Memo9 that matters: LineCount
        // would be 1 and the solve would read a model from an empty page instead of the grids.
        if (!text.isEmpty())
            for (const QString& l : text.split(QLatin1Char('\n')))
                lines.push_back(Utf8ToWin1252(l.toStdString()));
        // The memo shows the store again: its next changes go in at its end.
        shown_[i] = lines.size();
        // Split at the line breaks, each stored line now fills one block.
        lastBlocks_[i] = 1;
    }
    return pages_[i];
}

std::vector<std::string> TfrmSimplexInt::PageLines(TextPage page) { return Stored(page); }

void TfrmSimplexInt::Changed(TextPage page, std::size_t line)
{
    std::size_t& from = changedFrom_[static_cast<std::size_t>(page)];
    // Keeps the lowest changed line until the next flush: a change at 12 after one at 7 leaves 7.
    // This needs kShown to be greater than any line number.
    from = std::min(from, line);
}

bool TfrmSimplexInt::FlushPages(std::size_t budget)
{
    // Held for the whole update, so the memos' change signals are not taken for edits.
    flushing_ = true;
    bool left = false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        const std::size_t from = changedFrom_[i];
        if (from == kShown) continue;
        const std::vector<std::string>& lines = pages_[i];
        // The lines shown this time: up to the budget, at least one.
        std::size_t until = from, bytes = 0;
        while (until < lines.size() && (until == from || bytes < budget)) bytes += lines[until++].size() + 1;
        // The subtraction is capped because the budget is unsigned and would wrap around. A later
        // page then finds 0 left but still shows one line, so each pending page with lines
        // advances at every call.
        budget -= std::min(budget, bytes);
        // What did not fit stays marked from the next line on, and the next call continues there.
        changedFrom_[i] = until < lines.size() ? until : kShown;
        left = left || until < lines.size();
        TMemo* memo = memos_[i];
        QTextDocument* doc = memo->document();
        const std::size_t shown = shown_[i];
        // The blocks of the memo that stay: all of them when lines were only
        // added, all but the last line's when that line was replaced too.
        const int keep = doc->blockCount() - (from + 1 == shown ? lastBlocks_[i] : 0);
        if (from >= 1 && from + 1 >= shown && from <= shown && keep >= 1 && until > from) {
            QString tail;
            for (std::size_t k = from; k < until; ++k) {
                const QString t = FromEngine(lines[k]);
                // The break goes before the text, since the cursor stands at the end of the last
                // kept block.
                tail += QLatin1Char('\n');
                tail += t;
                if (k + 1 == until) lastBlocks_[i] = BlocksOf(t);
            }
            const QTextBlock end = doc->findBlockByNumber(keep - 1);
            QTextCursor cursor(doc);
            // A block's length counts its closing separator, so one less is the end of its text.
            // The selection from there to the end of the document covers the blocks of a replaced
            // last line, which insertText removes; when lines are only added it is empty.
            cursor.setPosition(end.position() + end.length() - 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            // Like a text set anew, the insertion leaves no undo step.
            const bool undo = doc->isUndoRedoEnabled();
            doc->setUndoRedoEnabled(false);
            cursor.insertText(tail);
            doc->setUndoRedoEnabled(undo);
        } else {
            QString text;
            for (std::size_t k = 0; k < until; ++k) {
                if (k) text += QLatin1Char('\n');
                text += FromEngine(lines[k]);
            }
            memo->setPlainText(text);
            lastBlocks_[i] = until == 0 ? 1 : BlocksOf(FromEngine(lines[until - 1]));
        }
        // Memo and store agree up to this line, which is where the next call may append.
        shown_[i] = until;
        memoEdited_[i] = false;
    }
    flushing_ = false;
    // Taken after the work, so the pause that ProcessMessages keeps does not include the time the
    // memos needed.
    lastFlush_ = std::chrono::steady_clock::now();
    // True tells the caller that some page still has lines to show.
    return left;
}

void TfrmSimplexInt::FlushPagesLater()
{
    // A timer of 0 lets waiting events run between two steps. The chain ends when nothing is left
    // or a solve has begun, whose own pumps then flush. With this as the context, a destroyed
    // window gets no late call.
    QTimer::singleShot(0, this, [this] {
        if (!solving_ && FlushPages(kShortFlushStep)) FlushPagesLater();
    });
}

int TfrmSimplexInt::LineCount(TextPage page) const { return static_cast<int>(Stored(page).size()); }

std::string TfrmSimplexInt::Line(TextPage page, int index) const
{
    // An index outside the page gives an empty text, not an error.
    const auto& lines = Stored(page);
    return index < 0 || index >= static_cast<int>(lines.size()) ? std::string()
                                                                  : lines[static_cast<std::size_t>(index)];
}

void TfrmSimplexInt::AddLine(TextPage page, const std::string& text)
{
    // Pending edits are taken in first, because they can change the number of lines. Changed gets
    // the size before the push, which is the index of the new line.
    auto& lines = Stored(page);
    Changed(page, lines.size());
    lines.push_back(text);
}

void TfrmSimplexInt::ReplaceLastLine(TextPage page, const std::string& text)
{
    auto& lines = Stored(page);
    // On an empty page this works like AddLine. Otherwise only the last line is marked, which lets
    // FlushPages replace that line without rewriting the page.
    if (lines.empty()) {
        Changed(page, 0);
        lines.push_back(text);
    } else {
        Changed(page, lines.size() - 1);
        lines.back() = text;
    }
}

void TfrmSimplexInt::ClearPage(TextPage page)
{
    // Going through Stored also clears the edited mark. If pages_ were emptied directly, the next
    // access would bring the old text of the memo back.
    Stored(page).clear();
    Changed(page, 0);
}

void TfrmSimplexInt::ShowMessage(const std::string& text)
{
    // The log up to the message is shown first (a step of it: the box must
    // not wait for pages of any size, such as the one that ends a stop).
    FlushPages(kShortFlushStep);
    ::ShowMessage(FromEngine(text));
}

// The engine's interrupt is the window's run control: a solve and a reading
// are runs of the window, and Sair, Novo and the close box request their
// stop through it (RequestStop).
bool TfrmSimplexInt::StopRequested() { return Calculating() && RunContract().Stopped(); }

bool TfrmSimplexInt::ProcessMessages()
{
    // An optional hook, run before the page update and the pump.
    if (OnPump) OnPump();
    // A budget keeps each pump short whatever the pages hold.
    if (std::chrono::steady_clock::now() - lastFlush_ > std::chrono::milliseconds(250)) FlushPages(kFlushStep);
    // The engine's pump is the window's run contract.
    RunContract().Pump();
    // Asked after the pump, because the click that requests the stop may have been delivered
    // during it.
    return StopRequested();
}

void TfrmSimplexInt::Beep() { QApplication::beep(); }

Extended TfrmSimplexInt::Relogio() { return ::Relogio(); }

void TfrmSimplexInt::SeedRandom(uint64_t seed) { random_.seed(seed); }

// Multiplies a draw by 2 to the power -64, so 2^63 becomes 0.5. SeedRandom with the same seed
// repeats the sequence.
Extended TfrmSimplexInt::NextRandom() { return static_cast<Extended>(random_()) * 0x1p-64L; }

// ---------------------------------------------------------------- grids

void TfrmSimplexInt::SetGridSize(ModelGrid g, int cols, int rows)
{
    TStringGrid* grid = Grid(g);
    grid->SetSize(cols, rows);
    grid->SetFixedCols(1);
    // The first rows of FO and Nome hold names the user may edit, so they are not fixed; in the
    // other grids row 0 is a heading.
    grid->SetFixedRows(g == G::FO || g == G::Nome ? 0 : 1);
}

std::string TfrmSimplexInt::GridCell(ModelGrid g, int col, int row) const
{
    // The grid stores UTF-8. ASCII is the same in both encodings, so most numbers and names are
    // copied without conversion; the first byte from 0x80 on sends the whole text through it. The
    // view is turned into a string before returning, so the caller does not depend on the cell.
    std::string_view v = Grid(g)->CellView(col, row);
    for (unsigned char c : v)
        if (c >= 0x80) return Utf8ToWin1252(v);
    return std::string(v);
}

void TfrmSimplexInt::SetGridCell(ModelGrid g, int col, int row, const std::string& text)
{
    // The counterpart of GridCell, with the same shortcut for ASCII.
    if (Ascii(text)) Grid(g)->SetCells(col, row, std::string_view(text));
    else Grid(g)->SetCells(col, row, Win1252ToUtf8(text));
}

void TfrmSimplexInt::SetTitleField(const std::string& text) { EdTitulo->SetText(FromEngine(text)); }

void TfrmSimplexInt::SetCountFields(int variables, int rows)
{
    SEn->SetValue(variables);
    SEm->SetValue(rows);
}

NumberFormat TfrmSimplexInt::GridNumberFormat() const { return NumberFormat::Current(); }

// ---------------------------------------------------------------- sizes

bool TfrmSimplexInt::CheckSizes(int n, int m) { return CheckCounts(n, m, !GridsTooLarge(n, m)); }

void TfrmSimplexInt::ResetWidths()
{
    // Set before the loop, which starts from each grid's default width.
    FO->SetDefaultColWidth(ComboBox2->width());
    for (TStringGrid* g : grids_) {
        g->ResetColWidths();
        // The labels of column 0 stay readable: it keeps the width of its
        // widest text of the first rows, the ones shown first (as many as
        // the grid shows at once; the rows scrolled to later widen it as
        // they come into view). Measuring a thousand labels in each grid
        // would keep a stopped solve from answering its click.
        const QFontMetrics fm(g->font());
        int w = g->DefaultColWidth();
        // A height of 116 with rows of 18 gives 6, and 2 more make 8 rows to measure. The divisor
        // is kept at 1 or more against a row height of 0.
        const int shown = std::max(g->height(), g->viewport()->height()) / std::max(g->DefaultRowHeight(), 1) + 2;
        // The smallest of the three bounds counts, so a short grid is not read past its last row.
        for (int r = 0; r < std::min({g->RowCount(), shown, 1000}); ++r)
            w = std::max(w, fm.horizontalAdvance(g->Cells(0, r)) + 2 * fm.horizontalAdvance(QLatin1Char(' ')));
        g->SetColWidths(0, w);
    }
}

void TfrmSimplexInt::AfterLayout()
{
    // Brings the window back to its idle state, with the five input grids editable and the result
    // grids not. It also enables Calcula, so a solve has to lock its controls after this call.
    for (TStringGrid* g : grids_) g->setEnabled(true);
    for (TStringGrid* g : {FO, Nome, A, S, B}) g->SetOption(goEditing, true);
    X->SetOption(goEditing, false);
    Slack->SetOption(goEditing, false);
    ResetWidths();
    LStatus->SetCaption(U("Inicio"));
    lDuvidoso->SetCaption(QString());
    lResultado->SetCaption(U("Resultado:"));
    RG1->setEnabled(true);
    BBCalcula->setEnabled(true);
}

void TfrmSimplexInt::SEnExit()
{
    // The count fields are disabled during a solve, and a layout then would change the grids under
    // the engine. RefusingCounts covers the moment when the program itself moves the focus.
    if (!SEn->isEnabled() || RefusingCounts()) return;
    const int n = FieldN(), m = FieldM();
    // Refused counts leave the grids as they are.
    if (!CheckSizes(n, m)) return;
    LayOutGrids(*this, n, m);
    AfterLayout();
}

// ---------------------------------------------------------------- keys and checks

void TfrmSimplexInt::AKeyPress(QChar& key) { FilterGridKey(key); }

void TfrmSimplexInt::SKeyPress(QChar& key) { FilterSignKey(key); }

void TfrmSimplexInt::NomeKeyPress(QChar& key)
{
    const char16_t u = key.unicode();
    // The range is tested before the cast: U+0141 cut to one byte would be 0x41, "A", and pass. An
    // empty QChar drops the key.
    if (u >= 0x80 || NameKey(static_cast<char>(u)) == 0) key = QChar();
}

void TfrmSimplexInt::FOKeyPress(QChar& key)
{
    const int r = FO->Row();
    if (r == 0) {
        NomeKeyPress(key);
    } else if (r == 2) {
        if (key == QLatin1Char('R') || key == QLatin1Char('r')) FO->SetCells(FO->Col(), 2, U("Real"));
        else if (key == QLatin1Char('I') || key == QLatin1Char('i')) FO->SetCells(FO->Col(), 2, U("Inteira"));
        key = QChar();
    } else {
        AKeyPress(key);
    }
}

void TfrmSimplexInt::ShowInvalid(TStringGrid* grid, int col, int row, const std::string& message)
{
    ::ShowMessage(FromEngine(message));
    // Done after the message box is closed, so the focus ends in the cell that has to be
    // corrected.
    grid->SetCurrent(col, row);
    grid->setFocus();
}

void TfrmSimplexInt::NomeSetEditText(TStringGrid* grid, int col, int row, const QString& value)
{
    // The name is reported, not replaced; the text stays for the user to correct.
    if (!ValidName(Utf8ToWin1252(value.toStdString()))) ShowInvalid(grid, col, row, InvalidNameMessage());
}

void TfrmSimplexInt::FOSetEditText(int col, int row, const QString& value)
{
    // Rows 1, 3 and 4 are the cost and the two limits, the numbers of this grid.
    if (row == 1 || row == 3 || row == 4) ValidaNumeroCelula(FO, col, row, value);
    if (row == 2 && value != U("Inteira") && value != U("Real")) {
        // An unknown type becomes Inteira before the column's type is read below, so the integer
        // limits are applied to the corrected column at once.
        FO->SetCells(col, row, U("Inteira"));
        ShowInvalid(FO, col, row, InvalidTypeMessage());
    }
    // Read from the cell and not from value, because the edit may concern another row of the
    // column.
    const bool integer = WithoutBlanks(GridCell(G::FO, col, 2)) == kInteger;
    if (row == 3 && integer && WithoutBlanks(GridCell(G::FO, col, 3)) != "0") FO->SetCells(col, 3, "0");
    // Runs after an edit of any row in an integer column. Limits of "-400" and "-5" in a column
    // that turns integer become "0" and "5".
    if (integer) IntegerLimitRule(*this, col);
    if (row == 0) NomeSetEditText(FO, col, row, value);
}

// ---------------------------------------------------------------- choosers

void TfrmSimplexInt::SSelectCell(int col, int row) { OpenSignChooser(col, row); }

void TfrmSimplexInt::FOSelectCell(int col, int row)
{
    // Only the types in row 2 have a chooser, and column 0 holds the label.
    if (col == 0 || row != 2) return;
    std::string cell = GridCell(G::FO, col, row);
    if (cell != kInteger && cell != kReal) {
        SetGridCell(G::FO, col, row, kInteger);
        cell = kInteger;
    }
    // Setting the index must not run ComboBox2Change, which would write the cell and hide the
    // chooser just as it opens.
    QSignalBlocker block(ComboBox2);
    ComboBox2->SetItemIndex(cell == kInteger ? 0 : 1);
    PlaceChooser(ComboBox2, FO, col, row);
}

void TfrmSimplexInt::ComboBox1Change() { TakeSignChoice(); }

void TfrmSimplexInt::ComboBox2Change()
{
    // Hiding the box takes its focus away and calls this again; the test ends that second round.
    if (!ComboBox2->isVisible()) return;
    const int i = ComboBox2->ItemIndex();
    const int c = FO->Col();
    // The choice goes to the current cell of FO, so the position is checked again in case the
    // selection has moved off the type row.
    if (i >= 0 && c > 0 && FO->Row() == 2) {
        SetGridCell(G::FO, c, 2, i == 0 ? kInteger : kReal);
        if (i == 0) IntegerLimitRule(*this, c);
    }
    ComboBox2->hide();
    // A disabled grid cannot take the focus.
    if (FO->isEnabled()) FO->setFocus();
}

// ---------------------------------------------------------------- stop, new, close

void TfrmSimplexInt::StopRequest() { RequestStop(); }

void TfrmSimplexInt::BBNovoClick()
{
    // During a run the button asks for a stop and leaves the window as it is; a new model needs
    // another click once the run has ended.
    if (solving_ || reading_) {
        StopRequest();
        return;
    }
    NovoClick();
}

void TfrmSimplexInt::Button1Click()
{
    // As with Novo, the first click during a run stops it and does not close the window.
    if (solving_ || reading_) {
        StopRequest();
        return;
    }
    SairClick();
}

void TfrmSimplexInt::closeEvent(QCloseEvent* e)
{
    // The stop is requested before the base class handles the event, which it does in either case.
    if (solving_ || reading_) StopRequest();
    MethodWindow::closeEvent(e);
}

// ---------------------------------------------------------------- the solve

void TfrmSimplexInt::BBCalculaClick()
{
    RunCalculation(BBCalcula, [this] {
        int n = FieldN(), m = FieldM();
        // n < 1, m < 0 or grids past the cap: the message, and no solve.
        if (!CheckSizes(n, m)) return;
        ClearResultX(*this, n);
        LayOutGrids(*this, n, m);
        AfterLayout();
        ClearResultSlack(*this, m);
        // Has to follow AfterLayout, which enables the button and the input grids; the locks below
        // undo that for the duration of the solve. The pumps let events through, so an open grid
        // could be edited while the engine reads it.
        BBCalcula->setEnabled(false);
        LStatus->SetCaption(U("Em Processamento."));
        lResultado->SetCaption(U("Resultado:"));
        lDuvidoso->SetCaption(QString());
        for (TStringGrid* g : grids_) g->SetOption(goEditing, false);
        for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, SEn, SEm, RG1}) w->setEnabled(false);
        X->setEnabled(true);
        Slack->setEnabled(true);
        // From here on Novo, Sair and the close box request a stop, and FlushPagesLater leaves the
        // pages to the solve's own pumps.
        solving_ = true;
        // However the solve ends, a failure included: the window restored.
        AtRunEnd([this] {
            solving_ = false;
            for (TStringGrid* g : {FO, A, B, S, Nome}) g->SetOption(goEditing, true);
            X->SetOption(goEditing, false);
            Slack->SetOption(goEditing, false);
            for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, SEn, SEm, RG1}) w->setEnabled(true);
            if (X->isVisible()) {
                // Leaving an input grid for X must not lay the grids out again.
                SetRefusingCounts(true);
                X->setFocus();
                SetRefusingCounts(false);
            }
            ResetWidths();
        });
        // A stopped solve leaves what is left of its pages to the steps
        // between the window's events; a finished or failed one shows every
        // page at once.
        AtRunStop([this] {
            FlushPagesLater();
            LStatus->SetCaption(U("Solução cancelada."));
        });
        AtRunFault([this] {
            FlushPages();
            LStatus->SetCaption(U("Terminado (FIM)."));
        });

        SolveChoices c;
        c.Variables = n;
        c.Rows = m;
        // The first item of the sense chooser is maximise, and the format index is passed on as
        // ReadText expects it.
        c.Maximise = RG1->ItemIndex() == 0;
        c.Format = RG2->ItemIndex();
        c.Title = Utf8ToWin1252(EdTitulo->Text().toStdString());
        WindowSolve solve(*this);
        // Builds the model from Memo9 or the grids and returns with the results already in X and
        // Slack. The pages are marked but perhaps not fully shown, which the flush below
        // completes.
        const SolveOutcome out = solve.Solve(c);
        if (out.Doubtful) lDuvidoso->SetCaption(U("Cuidado. Solução Duvidosa."));
        // The engine ends a stopped search with its reports: the stop ends
        // the click as a stopped one.
        RunContract().Check();
        // Comes after the check of the run, so a stopped solve does not wait here for large pages.
        FlushPages();
        LStatus->SetCaption(U("Terminado (FIM)."));
    });
}

// ---------------------------------------------------------------- model files

void TfrmSimplexInt::edtFileEnter()
{
    const int index = RG2->ItemIndex();
    // The filter list counts from 1: all files, TXT, MAT, MPS, LP. The formats 0, 1 and 2
    // therefore take 3, 4 and 5, and no choice shows all files.
    EdtFile->SetFilterIndex(index == 0 ? 3 : index == 1 ? 4 : index == 2 ? 5 : 1);
}

void TfrmSimplexInt::LoadFile(const QString& name)
{
    // Only the file the user named is opened, only to be read, and only
    // when it is a regular file (a pipe or a device is never waited on).
    std::string bytes;
    // The name is converted to the encoding of the file system for opening, while the messages use
    // it as UTF-8. The cases that throw leave before the store is touched.
    switch (ReadWholeFile(QFile::encodeName(name).toStdString(), kMaxModelFileBytes, bytes)) {
    case TReadAllResult::Read: break;
    case TReadAllResult::Missing:
    case TReadAllResult::NotRegular:
        throw Exception("Não foi possível abrir o arquivo " + name.toStdString() + ".");
    case TReadAllResult::TooLarge:
        throw Exception("O arquivo " + name.toStdString() + " é grande demais para ser lido (mais de 512 MB).");
    case TReadAllResult::Failed: throw Exception("Erro de leitura no arquivo " + name.toStdString() + ".");
    }
    // Model files are Windows-1252 text; the page keeps the bytes, one line
    // per line of the file, without the line ends.
    std::vector<std::string>& lines = Stored(TextPage::Memo9);
    // Stored has already taken in any edit of the memo, so no older text can come back over the
    // lines read here.
    lines.clear();
    std::size_t at = 0;
    // "a\r\nb\n" gives "a" and "b": a closing line end adds no empty line, and an empty file gives
    // no line at all.
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        // The test end > at keeps an empty line from looking at the byte before it, which for the
        // first line would lie outside the text.
        const std::size_t stop = end > at && bytes[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(bytes.data() + at, stop - at);
        at = end + 1;
    }
    Changed(TextPage::Memo9, 0);
}

void TfrmSimplexInt::BBLeituraClick()
{
    // Calculating covers a run of the window that neither of the two flags has marked yet.
    if (solving_ || reading_ || Calculating()) return;
    QString name = EdtFile->Text();
    // A path may come in quotation marks, which are not part of the file's name. An empty field
    // ends the click without a message.
    name.remove(QLatin1Char('"'));
    if (name.trimmed().isEmpty()) return;
    // The reading is a run of the window, like a solve (hourglass, "&Leitura"
    // disabled): Sair, Novo and the close box request its stop through the
    // same run control, which the engine reads at its pumps.
    RunCalculation(BBLeitura, [this, name] {
        // Limpa would empty Memo9 while the reader is working on it, since events are handled at
        // the pumps.
        BBLimpa->setEnabled(false);
        reading_ = true;
        // However the reading ends, a failure included.
        AtRunEnd([this] {
            reading_ = false;
            FlushPages();
            ResetWidths();
            BBLimpa->setEnabled(true);
        });
        const std::string title = TitleOfFileName(Utf8ToWin1252(name.toStdString()));
        // Emptied before the loading, so a file that cannot be read does not leave the previous
        // model in the page to be solved by mistake.
        ClearPage(TextPage::Memo9);
        LoadFile(name);
        WindowSolve read(*this);
        // The answer is not needed: when the model is too large for the grids, the message has
        // already been shown.
        read.ReadModelText(RG2->ItemIndex(), RG1->ItemIndex() == 0, title);
    });
}

void TfrmSimplexInt::BBLimpaClick()
{
    // With no line left in Memo9, the next Calcula builds its model from the grids again.
    ClearPage(TextPage::Memo9);
    FlushPages();
}

// ---------------------------------------------------------------- parameters

ParameterFields TfrmSimplexInt::Fields() const
{
    ParameterFields f;
    f.Iterlog = edIterlog->Value();
    f.Pricing = edPricing->Value();
    f.Such = edsuch->Value();
    f.IntegerCrit = edInteger_crit->Value();
    f.LoLimit = edlo_limit->Value();
    f.UpLimit = edUp_limit->Value();
    // Index 1 is "Sim" in these lists, so an index of 0 or no choice counts as no.
    f.AssessPse = edAssess_pse->ItemIndex() == 1;
    f.Restart = edRestart->ItemIndex() == 1;
    f.Pse = edPse->ItemIndex() == 1;
    f.Crash = edCrash->ItemIndex() == 1;
    return f;
}

void TfrmSimplexInt::edIterlogExit()
{
    // Leaving any of the ten fields writes the whole text anew, whatever the page held. A solve
    // reads the parameters when it creates its engine, so a change takes effect with the next one.
    Stored(TextPage::Memo6) = ParameterText(Fields());
    Changed(TextPage::Memo6, 0);
    FlushPages();
}
