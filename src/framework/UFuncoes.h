// The shared routines of the method windows that work on controls: the
// numeric-field formatters, the grid cell painter and validator, the formula
// key filter and the label-to-clipboard command. The window-free routines
// (FormataNumero and the others) are in NumberFormat.h.
#pragma once
#include "platform/Extended.h"
#include "platform/ui/GridOptions.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include <QColor>
#include <QString>
#include <string>

class QFont;
class QObject;
class QPainter;
class TLabel;
class TRxCalcEdit;
class TStringGrid;
class QRect;
class QWidget;

// Decimal places and display picture of a numeric field holding v whose
// current decimal places are decimalPlaces, under the format settings f.
struct FieldFormat {
    int DecimalPlaces = 0;
    std::string DisplayFormat;
    bool operator==(const FieldFormat&) const = default;
};
FieldFormat FieldFormatRule(int decimalPlaces, Extended v, const NumberFormatSettings& f);
// The longest picture the rule gives under any settings the format window
// can choose (precision up to 19, digits up to 18); the pictures the windows
// give their fields are shorter still.
int LongestFieldPicture();

// The field format rule on a field: decimal places and picture set where
// they differ, and the value of an integer field cut to its integer part.
void ApplyFieldFormat(TRxCalcEdit* field);
// Change handler of numeric fields: the format rule, unless the text is not
// a number yet or ends in "+", ",", "-", ".", "E" or "e".
void AjustaFormatoCampo(TRxCalcEdit* field);
void AjustaFormatoCampo(QObject* sender);
// Enter handler of numeric fields: caret blink, AutoSize off, AutoSelect on,
// left alignment, FormatOnEditing off, CheckOnExit on, then the format rule.
void FormataCampo(TRxCalcEdit* field);
void FormataCampo(QObject* sender);

// Cell painter of result grids: highlight for selected cells, button face
// for fixed ones, else `fill` (the window colour when not given); the text
// of ordinary cells right-aligned with blanks, of fixed cells after one
// blank; a focus rectangle on the focused cell. A canvas font named "Symbol"
// (or a cell the grid marks as one) shows its letters as Greek letters.
// Columns widen to their texts through the grid's WidenToFit, which
// UseCellPainter turns on.
// With `rightAlign` off, ordinary cells keep one blank before the text like
// fixed ones (names, formulas). Painted by the grid's PaintCellLook.
void DesenhaCelula(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                   QPainter* canvas, const QColor& fill = QColor(), bool rightAlign = true);
// The blanks DesenhaCelula puts before the text of an ordinary cell: the
// first count (at least 1) for which one blank, the blanks and the text are
// no longer narrower than the column, so that the text ends at its right.
int BlanksBeforeText(const QFont& font, const QString& text, int width);
// Makes DesenhaCelula the grid's painter and lets its columns widen.
void UseCellPainter(TStringGrid* grid);
// One text size in a window: every grid takes the window's text size, and
// every other control designed in smaller text is raised to it (each keeps
// its font name; larger text, such as a bold title, stays larger). Grids,
// memos and status lines designed a size or two smaller than the labels
// beside them would read smaller than everything else once scaled.
void MatchTextSizesToWindow(QWidget* window);
// The property (true) of a label that is an exponent raised over another
// caption: it keeps its smaller design size and may stand over that caption.
inline constexpr const char* kSuperscriptProperty = "Superscript";

// Key filter of formula fields.
void FiltraTeclaExpressao(QChar& key);
// Key filter of numeric fields: "," and "." become the decimal separator.
void FilterNumberKey(QChar& key);
// Key filter of input grids: "," and "." become the decimal separator, "e"
// becomes "E"; only backspace, "+", "-", digits, "E" and the separator stay.
void FilterGridKey(QChar& key);

// Validator of edited grid cells: a finished text that is not a number gets
// "Número inválido. Digite novamente.", and the cell becomes current again.
void ValidaNumeroCelula(TStringGrid* grid, int col, int row, const QString& text);

// The number at the end of a label's caption (as collected from the back);
// empty when there is none.
QString NumberAtCaptionEnd(const QString& caption);
// Copies the number shown at the end of a result label to the clipboard and
// says so in the label's hint.
void CopiaValorDoRotulo(TLabel* label);
void CopiaValorDoRotulo(QObject* sender);
