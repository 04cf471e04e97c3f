/*
 * Provides the grid handling for windows that solve a system of equations: headers, key filtering,
 * and reading names, start values and formulas out of cells. Row 0 holds headers, and rows 1 to n
 * stand for the n variables or functions, so element k - 1 of a returned vector belongs to row k.
 * Blank formulas and unreadable start values are replaced by "0" in the grid itself, so the user
 * sees what is computed with.
 */
#include "methods/roots/SystemWindowParts.h"
#include "platform/ui/CellNumber.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "numeric/FormulaCleaner.h"
#include "numeric/TableSink.h"
#include "parser/ParseExpr.h"
#include "platform/Exceptions.h"
#include "platform/NumberText.h"
#include "platform/ui/StringGrid.h"
#include <cctype>

namespace systemwindow {

const char* const kTooFewVariables = "Número de Variáveis do Sistema deve ser maior que 1.";

// Column 0 takes only ASCII letters, digits, underscore and backspace; a refused key becomes the
// null character. Other columns use the general grid filter.
void FilterVaKey(const TStringGrid* Va, QChar& key)
{
    if (Va->Col() == 0) {
        const char16_t c = key.unicode();
        const bool pass = c == u'\b' || c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'a' && c <= u'z');
        if (!pass) key = QChar();
    } else {
        FilterGridKey(key);
    }
}

void SetUpSystemGrid(TStringGrid* g, int defaultColWidth, int fixedCols)
{
    g->SetFixedCols(fixedCols);
    g->SetFixedRows(1);
    g->SetDefaultColWidth(defaultColWidth);
    g->SetDefaultRowHeight(18);
    g->SetFontName(QStringLiteral("Arial"));
    g->SetFontHeight(9);
    // Adds to the options already set instead of replacing them.
    g->SetOptions(g->Options() | goRangeSelect | goRowSizing | goColSizing);
}

void SetVariableHeaders(TStringGrid* Va)
{
    Va->SetCells(0, 0, U("Variável:"));
    Va->SetCells(1, 0, "Valor Inicial:");
}

void SetFunctionRows(TStringGrid* fu, int n)
{
    fu->SetCells(0, 0, U("Funções:"));
    fu->SetCells(1, 0, U("Expressão da função a ser igualada a zero."));
    for (int k = 1; k <= n; ++k) fu->SetCells(0, k, " F" + std::to_string(k) + "  = 0");
}

// Also blanks column 1, so values from an earlier run do not stand beside the new names.
void SetNameColumn(TStringGrid* It, const TStringGrid* Va, int n)
{
    for (int k = 1; k <= n; ++k) {
        It->SetCells(0, k, Va->Cells(0, k));
        It->SetCells(1, k, "");
    }
}

std::vector<Extended> StartValues(TStringGrid* Va, int n)
{
    std::vector<Extended> x(static_cast<size_t>(n), 0);
    for (int k = 1; k <= n; ++k) {
        Extended v = 0;
        if (CellNumber(Va, 1, k, v)) x[static_cast<size_t>(k - 1)] = v;
        else Va->SetCells(1, k, "0");
    }
    return x;
}

namespace {

// For a text of blanks only, a reaches b and the result is empty.
std::string Trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return s.substr(a, b - a);
}

std::string Maiusculas(std::string s)
{
    // The cast is needed because toupper is undefined for negative char values other than EOF.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

std::vector<std::string> CheckedNames(const TStringGrid* Va, int n)
{
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) {
        const std::string name = Trimmed(Va->CellUtf8(0, k));
        // An empty name yields 0, which fails the letter test, so a blank cell is reported as an
        // invalid name.
        const unsigned char c = name.empty() ? 0 : static_cast<unsigned char>(name[0]);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            throw Exception("Nome da variável inválida.(" + Va->CellUtf8(0, k) + ")");
        names.push_back(name);
    }
    // Runs once all the names have passed the first check. Case is ignored, so "x1" and "X1"
    // clash, and the message quotes the earlier of the two; the returned names keep their typed
    // case.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (Maiusculas(names[static_cast<size_t>(i)]) == Maiusculas(names[static_cast<size_t>(j)]))
                throw Exception("Nome da variável duplicada.(" + Va->CellUtf8(0, i + 1) + ")");
    return names;
}

int CompileCell(TExpressionParser& p, TStringGrid* g, int col, int row)
{
    // The cell is rewritten before it is read again below, so a blank one compiles as the constant
    // 0.
    if (g->Cells(col, row).trimmed().isEmpty()) g->SetCells(col, row, "0");
    return p.AddExpression(LimpaExpressao(g->CellUtf8(col, row)));
}

} // namespace systemwindow
