/*
 * Moves an LP model between grid texts and the solver engine. The layout functions size the grids
 * and complete missing names, types and signs, so that a solve finds texts in the cells it reads.
 * WindowSolve::Solve then creates the engine, fills it from the text of Memo9 or cell by cell from
 * the grids, sets the sense, writes the listings, solves, writes the reports and puts the values
 * into X and Slack. The engine pointer is the one state shared by these steps. It lives for a
 * single operation, so results must be copied out before Solve returns.
 */
#include "lpengine/window/SolverWindowModel.h"

#include "numeric/NumberFormat.h"
#include "numeric/RunControl.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/Win1252.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace lpwindow {

namespace {

using G = ModelGrid;

// Literals here are UTF-8 while the grids hold Windows-1252 bytes, so a text with accents has to
// pass through this; a pure ASCII one may go straight to the grid.
std::string T(const char* utf8) { return Utf8ToWin1252(utf8); }
// A number as the grids show it (in the host's format and bytes).
std::string Shown(const NumberFormat& format, Extended x) { return Utf8ToWin1252(format(x)); }

// Item (i mod 3) of the sign chooser: "£", "³", "=".
const std::string& SignItem(int i)
{
    // i must not be negative, since i % 3 would then index before the array. The layout counts
    // rows from 1, so row 1 gets ">=", row 2 "=", row 3 "<=" and row 4 ">=" again.
    static const std::string* const items[3] = {&kSignLess, &kSignGreater, &kSignEqual};
    return *items[i % 3];
}

bool IsSign(const std::string& cell)
{
    // Blanks around a sign are tolerated, as in RowKindOfSign, so such a cell is not overwritten
    // by the layout.
    std::string t = Trimmed(cell);
    return t == kSignLess || t == kSignGreater || t == kSignEqual;
}

void LayOutSignsAndTerms(LpHost& h, int m)
{
    h.SetGridSize(G::S, 2, m + 1);
    h.SetGridSize(G::B, 2, m + 1);
    WriteFixedTextsOfSB(h, m);
    // A cell that already holds a sign keeps it, so laying out again after a change of m does not
    // lose the user's choices.
    for (int i = 1; i <= m; ++i)
        if (!IsSign(h.GridCell(G::S, 1, i))) h.SetGridCell(G::S, 1, i, SignItem(i));
}

// Frees the engine of an operation when the operation ends, also when it
// fails.
struct EngineRelease {
    // A reference to the owner's pointer, not a pointer of its own: the reset empties
    // WindowSolve::engine_ itself, and Engine() gives null again afterwards.
    std::unique_ptr<tlp6>& engine;
    ~EngineRelease() { engine.reset(); }
};

void HeadX(LpHost& h) { WriteHeadOfX(h); }
void HeadSlack(LpHost& h) { WriteHeadOfSlack(h); }

}  // namespace

std::string Trimmed(const std::string& s)
{
    // Blank means the space character alone; a tab stays. A text of spaces has no first character
    // to find and must leave here, because substr would throw on npos. For "  X1 " a is 2 and b is
    // 3, which gives a length of 2.
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return std::string();
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// Also removes the blanks inside the text, which Trimmed keeps: "L 1" becomes "L1".
std::string WithoutBlanks(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// Nothing is promised about value after a false; the callers here set it to 0 themselves or do not
// use it.
bool CellNumber(const std::string& text, Extended& value)
{
    return TryStrToFloat(text, value);
}

namespace {
// Plain ASCII ranges, so accented letters are refused whatever the locale is.
bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool ValidName(const std::string& text)
{
    // The length is checked before t[0] is read, and the trimmed text is what counts: " X1 "
    // passes, while "1X" and "X 1" fail.
    std::string t = Trimmed(text);
    if (t.empty() || t.size() > 25) return false;
    if (!Letter(t[0]) && t[0] != '_') return false;
    for (char c : t)
        if (!Letter(c) && !Digit(c) && c != '_') return false;
    return true;
}

std::string InvalidNameMessage() { return T("Nome da Variável inválido. Digite novamente."); }

std::string InvalidTypeMessage()
{
    return T("Tipo da variável esta inválida. Digite novamente. Deve ser Inteira ou Real.");
}

char NameKey(char key)
{
    // 8 is the ASCII backspace, which must pass or a name could not be corrected. The condition
    // covers the whole chain of tests, so a refused key gives 0.
    return key == 8 || Letter(key) || Digit(key) || key == '_' ? key : 0;
}

// Called whenever a column becomes or stays integer. An upper limit "-7" turns into "7", "abc"
// into "1", and "12" is left alone. With the upper limit "1" and the lower "0", LimitCalls later
// makes the variable binary.
void IntegerLimitRule(LpHost& h, int c)
{
    h.SetGridCell(G::FO, c, 3, "0");
    Extended u;
    if (!CellNumber(WithoutBlanks(h.GridCell(G::FO, c, 4)), u)) h.SetGridCell(G::FO, c, 4, "1");
    else if (u < 0) h.SetGridCell(G::FO, c, 4, Shown(h.GridNumberFormat(), std::fabs(u)));
}

void LayOutGrids(LpHost& h, int n, int m)
{
    // Column 0 holds the labels and column j variable j; the rows are name, cost, type, lower
    // limit and upper limit. The other functions rely on this numbering.
    h.SetGridSize(G::FO, n + 1, 5);
    for (int r = 0; r < 5; ++r) h.SetGridCell(G::FO, 0, r, FoLabel(r));
    for (int j = 1; j <= n; ++j) {
        if (Trimmed(h.GridCell(G::FO, j, 0)).empty()) h.SetGridCell(G::FO, j, 0, "X" + std::to_string(j));
        // Untyped columns alternate: X1 becomes Inteira, X2 Real, X3 Inteira.
        if (h.GridCell(G::FO, j, 2).empty()) h.SetGridCell(G::FO, j, 2, j % 2 == 1 ? kInteger : kReal);
    }
    // Row 0 names the objective and row i constraint i, which keeps the row numbers equal to those
    // of A, S and B.
    h.SetGridSize(G::Nome, 2, m + 1);
    h.SetGridCell(G::Nome, 0, 0, "Objetivo");
    if (h.GridCell(G::Nome, 1, 0).empty()) h.SetGridCell(G::Nome, 1, 0, "OBJF");
    for (int i = 1; i <= m; ++i) {
        h.SetGridCell(G::Nome, 0, i, RowLabel(i));
        if (h.GridCell(G::Nome, 1, i).empty()) h.SetGridCell(G::Nome, 1, i, "L" + std::to_string(i));
    }
    h.SetGridSize(G::A, n + 1, m + 1);
    h.SetGridCell(G::A, 0, 0, T("Restrições:"));
    for (int i = 1; i <= m; ++i) h.SetGridCell(G::A, 0, i, RowLabel(i));
    // Must follow the completion of FO's names. BuildFromGrids takes the names for the costs from
    // FO and those for the coefficients from this heading, and the two have to agree for a
    // variable to be the same one in the engine.
    for (int j = 1; j <= n; ++j) h.SetGridCell(G::A, j, 0, h.GridCell(G::FO, j, 0));
    LayOutSignsAndTerms(h, m);
    // One heading row, n variables and one row for the objective value.
    h.SetGridSize(G::X, 3, n + 2);
    HeadX(h);
    for (int j = 1; j <= n; ++j) h.SetGridCell(G::X, 0, j, h.GridCell(G::FO, j, 0));
    h.SetGridCell(G::X, 0, n + 1, "Valor Objetivo:");
    h.SetGridSize(G::Slack, 3, m + 2);
    HeadSlack(h);
    for (int i = 1; i <= m + 1; ++i) h.SetGridCell(G::Slack, 0, i, h.GridCell(G::Nome, 1, i));
}

void WriteDefaultModel(LpHost& h)
{
    // Limits and costs are read back with the current separator, so the default model has to be
    // written with it too.
    const std::string d = Utf8ToWin1252(DecimalSeparator());
    struct Var {
        const char* Cost;
        const char* Type;
        const char* Lower;
        const char* Upper;
    };
    // The six variables cover different limit cases: X1 and X2 give BV, X3 gives LO and UP, X4
    // without limits gives FR, X5 gives UI 500, and X6 without an upper limit gives UI with the
    // engine's UP-LIMIT.
    const Var vars[6] = {{"1", "Inteira", "0", "1"},      {"1", "Inteira", "0", "1"},
                         {"-2#5", "Real", "-400", "20000"}, {"3#6", "Real", "", ""},
                         {"-2", "Inteira", "0", "500"},    {"6", "Inteira", "0", ""}};
    // "#" marks the place of the decimal separator: "-2#5" becomes "-2,5" or "-2.5". A text
    // without it is returned unchanged.
    auto number = [&](const char* s) {
        std::string t = s;
        std::size_t k = t.find('#');
        return k == std::string::npos ? t : t.replace(k, 1, d);
    };
    for (int j = 1; j <= 6; ++j) {
        const Var& v = vars[j - 1];
        h.SetGridCell(G::FO, j, 0, "X" + std::to_string(j));
        h.SetGridCell(G::FO, j, 1, number(v.Cost));
        h.SetGridCell(G::FO, j, 2, v.Type);
        h.SetGridCell(G::FO, j, 3, v.Lower);
        h.SetGridCell(G::FO, j, 4, v.Upper);
    }
    const char* const a[5][6] = {{"1", "1", "0", "0", "0", "0"},
                                 {"1", "1", "1", "1", "1", "1"},
                                 {"0", "0", "1", "2", "0", "5"},
                                 {"0", "0", "0", "0", "1", "1"},
                                 {"0", "0", "1#3", "3", "2", "4"}};
    const std::string* const signs[5] = {&kSignLess, &kSignLess, &kSignEqual, &kSignGreater, &kSignGreater};
    const char* const rhs[5] = {"1", "2000", "300", "40", "0"};
    for (int i = 1; i <= 5; ++i) {
        // The table is written row by row but a cell is addressed column first: a[4][2], "1#3",
        // goes to column 3, row 5, the coefficient of X3 in the fifth constraint.
        for (int j = 1; j <= 6; ++j) h.SetGridCell(G::A, j, i, number(a[i - 1][j - 1]));
        h.SetGridCell(G::S, 1, i, *signs[i - 1]);
        h.SetGridCell(G::B, 1, i, rhs[i - 1]);
    }
}

void ClearResultX(LpHost& h, int n)
{
    h.SetGridSize(G::X, 3, n + 2);
    HeadX(h);
    for (int j = 1; j <= n; ++j) {
        h.SetGridCell(G::X, 0, j, h.GridCell(G::FO, j, 0));
        h.SetGridCell(G::X, 1, j, "");
        h.SetGridCell(G::X, 2, j, "");
    }
    // A provisional caption; WriteResults replaces it with the name of the objective.
    h.SetGridCell(G::X, 0, n + 1, "Valor Objetivo:");
    h.SetGridCell(G::X, 1, n + 1, "");
    h.SetGridCell(G::X, 2, n + 1, "");
}

void ClearResultSlack(LpHost& h, int m)
{
    // Also restores the size, because WriteResults leaves Slack one row shorter.
    h.SetGridSize(G::Slack, 3, m + 2);
    HeadSlack(h);
    for (int i = 1; i <= m + 1; ++i) {
        h.SetGridCell(G::Slack, 0, i, h.GridCell(G::Nome, 1, i));
        h.SetGridCell(G::Slack, 1, i, "");
        h.SetGridCell(G::Slack, 2, i, "");
    }
}

char RowKindOfSign(const std::string& cell)
{
    // Anything that is not one of the two inequalities, an empty cell included, makes an equality.
    std::string t = Trimmed(cell);
    if (t == kSignLess) return 'L';
    if (t == kSignGreater) return 'G';
    return 'E';
}

// Tests the special cases from the narrowest to the general one and returns the calls in the order
// in which they are to be made. The type has to arrive without blanks, as it is compared whole.
std::vector<LimitCall> LimitCalls(const std::string& type, const std::string& lowerText,
                                  const std::string& upperText, Extended upLimit)
{
    Extended lower = 0, upper = 0;
    const bool hasLower = CellNumber(lowerText, lower);
    const bool hasUpper = CellNumber(upperText, upper);
    if (!hasLower) lower = 0;
    if (!hasUpper) upper = 0;
    if (type == kInteger) {
        // A missing lower limit counts as 0 here, so "" and "1" give BV as well. Apart from this
        // test the lower limit of an integer is not passed on; IntegerLimitRule writes it as "0".
        if (lower == 0 && upper == 1) return {{"BV", 1}};
        return {{"UI", hasUpper ? upper : upLimit}};
    }
    // An unknown type yields no call, so the engine is told no limit for that variable.
    if (type != kReal) return {};
    if (!hasLower && !hasUpper) return {{"FR", 0}};
    // Stands before the MI case, which needs the lower limit to be missing: "0" and "0" give FX 0,
    // while "" and "0" give MI. Otherwise "-400" and "20000" give LO -400 and then UP 20000.
    if (hasLower && hasUpper && upper == lower) return {{"FX", lower}};
    if (!hasLower && upper == 0) return {{"MI", 1}};
    std::vector<LimitCall> calls;
    if (hasLower) calls.push_back({"LO", lower});
    if (hasUpper) calls.push_back({"UP", upper});
    return calls;
}

// ---------------------------------------------------------------- the solve

void WindowSolve::CreateEngine()
{
    engine_ = std::make_unique<tlp6>(host_);
    // Solve looks at this flag again after the model is built, to decide whether there are counts
    // and results to take.
    engine_->ModeloCarregado = true;
    engine_->TempoSolucao = 0;
}

void WindowSolve::ReadText(int format)
{
    tlp6& lp = *engine_;
    lp.LimpaModelo();
    // Any number other than 1 and 2 takes the MPSX reader. The answer of the closing step is
    // dropped, because both callers judge the reading by what MostraModeloNasGrades returns.
    switch (format) {
    case 1: lp.LeFormatoMPSXCompleto(); break;
    case 2: lp.LeFormatoLP(); break;
    default: lp.LeFormatoMPSX(); break;
    }
    (void)lp.ConcluiCarga();
}

bool WindowSolve::BuildFromGrids(const SolveChoices& c)
{
    tlp6& lp = *engine_;
    const int n = c.Variables, m = c.Rows;
    // Every kRunCadence cells the window's messages are processed; the
    // user's stop (the host's answer to the pump) ends the building there.
    long long cells = 0;
    // Takes the number of cells just read, so that loops reading one, two or four cells a turn
    // pump at the same rate.
    auto stopped = [&](int read) {
        cells += read;
        if (cells < kRunCadence) return false;
        cells = 0;
        return host_.ProcessMessages();
    };
    lp.DefineTitulo(c.Title);
    const std::string objective = Trimmed(host_.GridCell(G::Nome, 1, 0));
    // A row given twice releases the model: nothing more is built on it.
    if (!lp.DefineLinha(objective, 'N')) return true;
    // One element more than m, so that the index equals the grid row. Keeping the names saves
    // reading Nome again for each coefficient.
    std::vector<std::string> rows(static_cast<std::size_t>(m) + 1);
    for (int i = 1; i <= m; ++i) {
        rows[static_cast<std::size_t>(i)] = Trimmed(host_.GridCell(G::Nome, 1, i));
        // Here true says only that the user did not stop; Solve goes on to its later steps.
        if (!lp.DefineLinha(rows[static_cast<std::size_t>(i)], RowKindOfSign(host_.GridCell(G::S, 1, i)))) return true;
        if (stopped(2)) return false;
    }
    // A cell that is not a number reads "0" from now on.
    auto number = [&](G g, int col, int row) {
        Extended v = 0;
        if (!CellNumber(host_.GridCell(g, col, row), v)) {
            host_.SetGridCell(g, col, row, "0");
            v = 0;
        }
        return v;
    };
    for (int j = 1; j <= n; ++j) {
        Extended v = number(G::FO, j, 1);
        // Zeros are not handed over, so a variable without any coefficient is named to the engine
        // in the loop of the limits at the earliest.
        if (v != 0) lp.DefineCoeficiente(objective, Trimmed(host_.GridCell(G::FO, j, 0)), v);
        if (stopped(2)) return false;
    }
    for (int j = 1; j <= n; ++j) {
        const std::string column = Trimmed(host_.GridCell(G::A, j, 0));
        for (int i = 1; i <= m; ++i) {
            Extended v = number(G::A, j, i);
            if (v != 0) lp.DefineCoeficiente(rows[static_cast<std::size_t>(i)], column, v);
            if (stopped(1)) return false;
        }
    }
    // Unlike the coefficients, a right-hand side of 0 is passed on too.
    for (int i = 1; i <= m; ++i) lp.DefineRHS(rows[static_cast<std::size_t>(i)], number(G::B, 1, i));
    // "UP-LIMIT" is asked only when a variable needs it.
    for (int j = 1; j <= n; ++j) {
        const std::string type = WithoutBlanks(host_.GridCell(G::FO, j, 2));
        Extended upLimit = 0;
        const std::string upper = host_.GridCell(G::FO, j, 4);
        Extended dummy;
        // Same test as in LimitCalls, made beforehand so that the value is at hand when that
        // function falls back on it.
        if (type == kInteger && !CellNumber(upper, dummy)) upLimit = lp.TabelaParametros.ParametroReal("UP-LIMIT");
        const std::string column = Trimmed(host_.GridCell(G::FO, j, 0));
        for (const LimitCall& call : LimitCalls(type, host_.GridCell(G::FO, j, 3), upper, upLimit))
            lp.DefineLimite(column, call.Kind, call.Value);
        if (stopped(4)) return false;
    }
    // Reached only when each row was accepted. WriteResults finds the objective row by this name.
    lp.NomeObjetivo = CutName(objective);
    return true;
}

void WindowSolve::WriteResults(int n, int m)
{
    tlp6& lp = *engine_;
    // One flag chooses for both values and reduced costs, so the grids do not mix the integer
    // solution with the other.
    const bool integer = lp.Ramificacao.TemSolucaoInteira != 0;
    auto value = [&](const std::string& name) {
        return integer ? lp.ValorInteiroColuna(name) : lp.ValorColuna(name);
    };
    auto reduced = [&](const std::string& name) {
        return integer ? lp.CustoReduzidoInteiroColuna(name) : lp.CustoReduzidoColuna(name);
    };
    // Rows by their stored names: the preparation renames a row that bears a
    // variable's name, and the shown form of a name is not always the stored one.
    std::unordered_map<std::string, std::string> stored;
    for (int32_t r = 1; r <= lp.RowCount(); ++r) {
        std::string s = lp.Linhas[r].Nome.Str();
        // The key is the name as shown, the value the name the engine knows. When two rows show
        // alike, emplace keeps the first.
        stored.emplace(NomeExibido(s), s);
    }
    // The grid's text as it stands, then trimmed, then without blanks (the
    // readers name an unnamed row " R" and its number).
    auto rowName = [&](const std::string& cell) {
        // The exact text goes first, because the leading blank of " R5" can be part of the name;
        // the shorter forms are tried only when it is not found.
        for (const std::string& key : {cell, Trimmed(cell), WithoutBlanks(cell)}) {
            auto it = stored.find(key);
            if (it != stored.end()) return it->second;
        }
        return WithoutBlanks(cell);
    };
    const NumberFormat format = host_.GridNumberFormat();
    auto shown = [&format](Extended x) { return Shown(format, x); };
    host_.SetGridSize(G::X, 3, n + 2);
    for (int j = 1; j <= n; ++j) {
        const std::string name = WithoutBlanks(host_.GridCell(G::FO, j, 0));
        host_.SetGridCell(G::X, 0, j, name);
        host_.SetGridCell(G::X, 1, j, shown(value(name)));
        host_.SetGridCell(G::X, 2, j, shown(reduced(name)));
    }
    // The objective row's logical column holds the objective negated: the
    // grid shows the objective itself.
    const std::string objective = lp.NomeObjetivo;
    host_.SetGridCell(G::X, 0, n + 1, NomeExibido(objective));
    host_.SetGridCell(G::X, 1, n + 1, shown(-value(rowName(NomeExibido(objective)))));
    host_.SetGridCell(G::X, 2, n + 1, shown(reduced(rowName(NomeExibido(objective)))));
    // Slack has no row for the objective, so constraint i stands on row i and the last row is m.
    host_.SetGridSize(G::Slack, 3, m + 1);
    for (int i = 1; i <= m; ++i) {
        const std::string cell = host_.GridCell(G::Nome, 1, i);
        const std::string name = WithoutBlanks(cell);
        const std::string row = rowName(cell);
        host_.SetGridCell(G::Slack, 0, i, name);
        host_.SetGridCell(G::Slack, 1, i, shown(value(row)));
        host_.SetGridCell(G::Slack, 2, i, shown(reduced(row)));
    }
}

SolveOutcome WindowSolve::Solve(const SolveChoices& c)
{
    SolveOutcome out;
    out.Variables = c.Variables;
    out.Rows = c.Rows;
    // Memo6 and Memo9 are not in the list: they hold the input of the solve, the parameters and
    // the model text.
    for (TextPage p : {TextPage::Memo1, TextPage::Memo2, TextPage::Memo3, TextPage::Memo41, TextPage::Memo42,
                       TextPage::Memo43, TextPage::Memo44, TextPage::Memo5, TextPage::Memo8})
        host_.ClearPage(p);
    // Declared before the engine is created, so each return below and any exception frees it.
    const EngineRelease release{engine_};
    CreateEngine();
    tlp6& lp = *engine_;
    bool ok = true;
    // A single line, even an empty one, is enough to choose the text; the grids and the counts in
    // c are then not the source of the model.
    if (host_.LineCount(TextPage::Memo9) > 0) {
        ReadText(c.Format);
        GridShow shown = lp.MostraModeloNasGrades();
        if (shown == GridShow::TooLarge) {
            out.GridsRefused = true;
            return out;
        }
        if (lp.ListingStopped) {
            // Stopped while the model was shown in the grids: as a stop while
            // it is read from them.
            out.Skipped = true;
            return out;
        }
        // A failed display turns off the sense, the listings and the solve below, but the reports
        // are still written.
        ok = shown != GridShow::Failed;
        // Each row has a logical column in front of the variables, and the objective counts as a
        // row. With Ultima 12 and 6 rows this gives 6 variables and 5 constraints.
        out.Variables = lp.ModeloCarregado ? lp.Ultima - lp.RowCount() : out.Variables;
        out.Rows = lp.ModeloCarregado ? lp.RowCount() - 1 : out.Rows;
    } else if (!BuildFromGrids(c)) {
        // Stopped while the model was read from the grids: nothing is done
        // with the half-built model, not even its reports.
        out.Skipped = true;
        return out;
    }
    ok = ok && (c.Maximise ? lp.Maximiza() : lp.Minimiza());
    // A stop ends the listings where it finds them: the one running is left
    // unfinished and the next is not begun.
    auto stopped = [&] { return host_.StopRequested(); };
    // A stop counts as success here, so ok keeps meaning "no failure" and the stop is told apart
    // below.
    ok = ok && (stopped() || lp.EscreveFormatoLP());
    ok = ok && (stopped() || lp.EscreveFormatoMPSX());
    lp.SemPerguntas = true;
    if (stopped()) {
        out.Skipped = true;
    } else if (ok) {
        (void)lp.Resolve();
    }
    // Runs after a stop or a failure as well, so the report pages are written in those cases too.
    if (lp.UsaPseudoCustos) lp.EscrevePseudoCustos();
    lp.EscreveSolucao();
    lp.EscreveSolucaoCSV();
    lp.EscreveSolucaoInteira();
    lp.EscreveSolucaoInteiraCSV();
    out.Doubtful = lp.ProblemaNumerico;
    // A stop inside Resolve does not set Skipped, so what the search had found by then still
    // reaches the grids.
    if (lp.ModeloCarregado && !out.Skipped) {
        WriteResults(out.Variables, out.Rows);
        out.Results = true;
    }
    return out;
}

bool WindowSolve::ReadModelText(int format, bool maximise, const std::string& title)
{
    const EngineRelease release{engine_};
    CreateEngine();
    tlp6& lp = *engine_;
    ReadText(format);
    // Set after the reading, which starts by clearing the model, so the caller's title is the last
    // one given.
    lp.DefineTitulo(title);
    GridShow shown = lp.MostraModeloNasGrades();
    if (shown == GridShow::TooLarge) return false;
    if (shown == GridShow::Failed || lp.ListingStopped) return true;
    if (!(maximise ? lp.Maximiza() : lp.Minimiza())) return true;
    // Nothing is solved on this road. The second listing needs the first to have succeeded and no
    // stop to have come.
    if (lp.EscreveFormatoLP() && !host_.StopRequested()) (void)lp.EscreveFormatoMPSX();
    return true;
}

// ---------------------------------------------------------------- file names and parameters

std::string TitleOfFileName(const std::string& name)
{
    std::size_t p = name.find_last_of("/:\\");
    std::string out;
    // Without a separator the scan starts at 0. "C:\lp\my model-1.mps" gives "mymodel1.mps"; a
    // name with no permitted character gives an empty title.
    for (std::size_t i = p == std::string::npos ? 0 : p + 1; i < name.size(); ++i) {
        char ch = name[i];
        if (Letter(ch) || Digit(ch) || ch == '.' || ch == '_') out += ch;
    }
    return out;
}

std::string OneDigitExponent(Extended x, bool signAlways)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Le", x);  // "-2e-04": no decimal point, so no locale
    std::string s = buf;
    std::size_t e = s.find('e');
    if (e == std::string::npos) return s;  // not a finite number
    std::string mantissa = s.substr(0, e);
    // stoi drops the plus sign and the leading zeros: 1e-6 prints as "1e-06" and ends as "1E-6",
    // 1e30 as "1E30" or "1E+30". The value is rounded to one digit, so 0.00026 becomes "3E-4".
    int exponent = std::stoi(s.substr(e + 1));
    if (x == 0) exponent = 0;
    std::string sign = exponent < 0 ? "-" : (signAlways ? "+" : "");
    return mantissa + "E" + sign + std::to_string(exponent < 0 ? -exponent : exponent);
}

std::vector<std::string> ParameterText(const ParameterFields& f)
{
    auto whole = [](Extended v) { return std::to_string(std::llrint(v)); };
    auto yn = [](bool b) { return std::string(b ? "Y" : "N"); };
    // The first text equals the number of lines after it, 3 + 3 + 4. The ranges of the first four
    // repeat those set on the window's fields, so a change belongs in both places.
    return {
        "10",
        "1 ITERLOG=" + whole(f.Iterlog) + " 0 30000",
        "1 PRICING=" + whole(f.Pricing) + " 1 30000",
        "1 SUCH-TIEFE=" + whole(f.Such) + " 1 30000",
        "0 INTEGER-CRIT=" + OneDigitExponent(f.IntegerCrit, true) + " 0 1",
        "0 LO-LIMIT=" + OneDigitExponent(f.LoLimit, false) + " -1E30 1E30",
        "0 UP-LIMIT=" + OneDigitExponent(f.UpLimit, false) + " -1E30 1E30",
        "2 ASSESS-PSE=" + yn(f.AssessPse),
        "2 RESTART=" + yn(f.Restart),
        "2 PSE=" + yn(f.Pse),
        "2 CRASH=" + yn(f.Crash),
    };
}

}  // namespace lpwindow
