// What the two windows for non-linear systems share: the variable grid `Va`
// (names in column 0, start values in column 1) with its key filter and
// checks, the function grid `fu`, the reading of the start values and the
// compiling of the functions.
#pragma once
#include "platform/ui/QtText.h"
#include "platform/Extended.h"
#include <QString>
#include <string>
#include <vector>

class QChar;
class TExpressionParser;
class TStringGrid;

namespace systemwindow {

// "Número de Variáveis do Sistema deve ser maior que 1."
extern const char* const kTooFewVariables;

// Key filter of `Va`: in column 0 only ASCII letters, digits, "_" and
// backspace; in column 1 the number keys of the input grids.
void FilterVaKey(const TStringGrid* Va, QChar& key);

// The settings of the system grids: Arial, default sizes, range selection,
// sizable columns and rows.
void SetUpSystemGrid(TStringGrid* g, int defaultColWidth, int fixedCols);

// Headers of `Va` and of `fu` with its row labels " F<k>  = 0" for n rows.
void SetVariableHeaders(TStringGrid* Va);
void SetFunctionRows(TStringGrid* fu, int n);
// Column 0 rows 1..n of `It` := the names typed in `Va`; column 1 emptied.
void SetNameColumn(TStringGrid* It, const TStringGrid* Va, int n);

// The start values of rows 1..n of `Va`; a cell that is not a number is set
// to "0" and counts 0.
std::vector<Extended> StartValues(TStringGrid* Va, int n);
// The trimmed names of rows 1..n, checked: an empty name or one whose first
// character is not an ASCII letter throws "Nome da variável inválida.(...)",
// two names equal apart from case "Nome da variável duplicada.(...)" with the
// earlier one as typed.
std::vector<std::string> CheckedNames(const TStringGrid* Va, int n);
// The formula of a grid cell (an empty one is set to "0"), compiled through
// LimpaExpressao; returns its index in the parser.
int CompileCell(TExpressionParser& p, TStringGrid* g, int col, int row);

} // namespace systemwindow
