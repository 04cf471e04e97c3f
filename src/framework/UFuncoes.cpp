/*
 * Turns the program's number format settings into what the user sees and types: display pictures
 * for numeric fields, padded text in grid cells, filtered keystrokes and numbers copied from
 * captions. FieldFormatRule computes a picture without touching a control, ApplyFieldFormat puts
 * it on a field, and FormataCampo and AjustaFormatoCampo reach it at set-up and for text being
 * edited. Grids get DesenhaCelula through UseCellPainter, which asks BlanksBeforeText for the
 * padding. The settings and separators are read afresh at each call, so a field already formatted
 * follows a change only when it is formatted again.
 */
#include "framework/UFuncoes.h"
#include "numeric/ExtendedMath.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellPainter.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include <QClipboard>
#include <new>
#include <optional>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <algorithm>
#include <cmath>

namespace {

// Every error of the eight fault classes reaches the user with its
// MensagemErroMat text, also where no calculation raised it again (the
// handler of a field, of a grid, of the chart page), and a lack of memory with
// the program's own text: no text of the platform's or of the C++ library's
// reaches a box.
const bool kFaultTextsInstalled = [] {
    SetExceptionWording([](const std::exception& e) -> std::optional<QString> {
        if (const std::string* t = MensagemErroMat(e)) return QString::fromStdString(*t);
        if (dynamic_cast<const std::bad_alloc*>(&e)) return QString::fromStdString(OutOfMemoryMessage());
        return std::nullopt;
    });
    // The value exists only so that the lambda runs as this constant is initialized at program
    // start; no call has to install the texts.
    return true;
}();

QChar DecimalChar()
{
    const QString d = QString::fromStdString(DecimalSeparator());
    return d.isEmpty() ? QChar(',') : d[0];
}

// A null character means that no thousand separator is set; callers test isNull() before comparing
// with it.
QChar ThousandChar()
{
    const QString t = QString::fromStdString(ThousandSeparator());
    return t.isEmpty() ? QChar() : t[0];
}

// A zero or negative count gives an empty string, so a picture built with `np - 1` needs no check
// of its own.
std::string Copies(const char* s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Zero is not extreme although it lies below the lower limit, and neither are the two limits
// themselves.
bool IsExtreme(Extended v)
{
    const Extended a = std::fabs(v);
    return v != 0 && (a < 1e-18L || a > 1e18L);
}

// Half-to-even rounding of a value known to be small.
long long RoundEven(Extended x) { return static_cast<long long>(std::nearbyint(x)); }

} // namespace

// Right alignment is done with leading blanks. The result is the smallest count, at least 1, for
// which one more blank would reach the column width. With a 4-pixel blank, a 30-pixel text and a
// width of 64, the count is 8: 32 + 30 = 62 fits, and a ninth blank would give 66.
int BlanksBeforeText(const QFont& font, const QString& text, int width)
{
    if (text.size() > kLongCellText) {
        // A long text is measured only as far as the column goes: most are
        // wider, and get the one blank; the count for one that fits comes
        // from its width and the blank's.
        const qreal blankWidth = std::max(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')), 0.5);
        const qreal textWidth = TextAdvanceUpTo(font, text, width);
        if (2 * blankWidth + textWidth >= width) return 1;
        // The same rule solved directly: (n + 1) blanks plus the text must reach the width, so n
        // is (width - textWidth) / blankWidth - 1 rounded up. With 34 pixels left and a 4-pixel
        // blank, 7.5 becomes 8.
        return std::clamp(static_cast<int>(std::ceil((width - textWidth) / blankWidth - 1)), 1, 100000);
    }
    // Each count is measured on the whole text as it is drawn: the advance
    // of a blank is fractional, so a count times the rounded advance of one
    // blank drifts by a pixel every few blanks and pushes a short text in a
    // wide column past the cell's edge.
    const QFontMetrics fm(font);
    auto widthWith = [&](int blankCount) { return fm.horizontalAdvance(QString(blankCount + 1, QLatin1Char(' ')) + text); };
    const QFontMetricsF fmf(font);
    // The floor of half a pixel keeps the division below finite for a font whose blank has no
    // width.
    const qreal blankWidth = std::max(fmf.horizontalAdvance(QLatin1Char(' ')), 0.5);
    const qreal free = width - fmf.horizontalAdvance(QLatin1Char(' ') + text);
    int blankCount = std::clamp(static_cast<int>(free / blankWidth), 1, 100000);
    // The division gives only an estimate. This loop and the next move it to the exact count by
    // measuring the whole string, and the limit of 100000 ends the search when blanks add no
    // width.
    while (blankCount > 1 && widthWith(blankCount - 1) >= width)
        --blankCount;
    while (widthWith(blankCount) < width && blankCount < 100000)
        ++blankCount;
    return blankCount;
}

// `decimalPlaces` tells the kind of field: 0 is an integer field and stays 0, anything else comes
// back as 19 or more. Feeding a result back in therefore never changes the kind.
FieldFormat FieldFormatRule(int decimalPlaces, Extended v, const NumberFormatSettings& f)
{
    FieldFormat r;
    if (decimalPlaces != 0) {
        r.DisplayFormat = "0.#######";
        r.DecimalPlaces = 19;
        if (v != 0 && std::isfinite(v)) {
            // The count of places grows with the magnitude in either direction: 1e-25 gives k = 25
            // and 26 places, while 1e-19 keeps the 19. Zero and non-finite values are kept out
            // because their logarithm gives no usable integer.
            const long long k = RoundEven(std::fabs(ExtendedMath::Log10(std::fabs(v))));
            if (k >= 20)
                r.DecimalPlaces = static_cast<int>(k + 1);
        }
    } else {
        r.DisplayFormat = "0";
        r.DecimalPlaces = 0;
    }
    const int np = f.Np;
    const int nd = f.Nd;
    if (f.NPadrao) {
        // Kinds 0 to 4 replace the picture chosen above; only another kind keeps it. With Np = 3
        // and Nd = 2, kind 1 gives "0.##E+00".
        switch (f.NFormato) {
        case 1:
            r.DisplayFormat = "0." + Copies("#", np - 1) + "E+" + Copies("0", nd);
            break;
        case 2:
            r.DisplayFormat = "0." + Copies("#", nd) + (IsExtreme(v) ? "E+" : "");
            break;
        case 3:
        case 4:
            r.DisplayFormat = ",0." + Copies("#", nd) + (IsExtreme(v) ? "E+" : "");
            break;
        case 0: {
            const Extended a = std::fabs(v);
            // A value below the last shown place would appear as zero, so it gets an exponent:
            // with Np = 4, 0.00002 is less than 0.0001 and uses "0.####E+" plus the Nd zeros.
            const bool exp = v != 0 && (a < ExtendedMath::PowerInt(10, -np) || IsExtreme(v));
            r.DisplayFormat = "0." + Copies("#", np) + (exp ? "E+" + Copies("0", nd) : "");
            break;
        }
        default:
            break;
        }
    } else {
        r.DisplayFormat = "." + Copies("#", np) + "E+" + Copies("0", nd);
    }
    return r;
}

// The length is found by building the pictures for every kind at Np = 19 and Nd = 18, once, at the
// first call. The longest is kind 0 with an exponent: 2 + 19 + 2 + 18 = 41 characters. Larger
// settings or a new kind of picture must be added here too.
int LongestFieldPicture()
{
    static const int longest = [] {
        size_t n = 0;
        NumberFormatSettings f;
        f.Np = 19;
        f.Nd = 18;
        for (int kind = 0; kind <= 4; ++kind)
            for (bool padrao : {true, false})
                for (int places : {0, 1}) {
                    f.NFormato = static_cast<uint8_t>(kind);
                    f.NPadrao = padrao;
                    // A value beyond 1e18 gets the exponent part as well.
                    n = std::max(n, FieldFormatRule(places, 1e30L, f).DisplayFormat.size());
                }
        return static_cast<int>(n);
    }();
    return longest;
}

void ApplyFieldFormat(TRxCalcEdit* field)
{
    if (!field)
        return;
    const Extended v = field->Value();
    // Taken before the places are set, as the kind of field is read from them.
    const bool integral = field->DecimalPlaces() == 0;
    const FieldFormat r = FieldFormatRule(field->DecimalPlaces(), v, ProgramFormatSettings());
    if (field->DecimalPlaces() != r.DecimalPlaces)
        field->SetDecimalPlaces(r.DecimalPlaces);
    const QString picture = QString::fromStdString(r.DisplayFormat);
    if (field->DisplayFormat() != picture)
        field->SetDisplayFormat(picture);
    // An integer field drops its fraction toward zero, 2.7 to 2 and -2.7 to -2; a value already
    // whole is not set again.
    if (integral && std::isfinite(v) && v != std::trunc(v))
        field->SetValue(std::trunc(v));
}

void AjustaFormatoCampo(TRxCalcEdit* field)
{
    if (!field)
        return;
    const QString t = field->Text();
    if (t.isEmpty())
        return;
    // A text ending in one of these is still being typed, such as "3," or "1E-", and formatting it
    // now would disturb the entry.
    static const QString endings = QStringLiteral("+,-.Ee");
    if (endings.contains(t.back()))
        return;
    Extended v;
    // The parsed number only proves that the text is complete; ApplyFieldFormat takes the value
    // from the field itself.
    if (!TryStrToFloat(t.toStdString(), v))
        return;
    ApplyFieldFormat(field);
}

void AjustaFormatoCampo(QObject* sender) { AjustaFormatoCampo(qobject_cast<TRxCalcEdit*>(sender)); }

void FormataCampo(TRxCalcEdit* field)
{
    if (!field)
        return;
    // The caret blinks at 530 ms per phase, for this program only.
    QGuiApplication::styleHints()->setCursorFlashTime(1060);
    if (field->AutoSize())
        field->SetAutoSize(false);
    field->SetAutoSelect(true);
    field->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->SetFormatOnEditing(false);
    field->SetCheckOnExit(true);
    ApplyFieldFormat(field);
}

// A sender of another class casts to null, and the call then does nothing.
void FormataCampo(QObject* sender) { FormataCampo(qobject_cast<TRxCalcEdit*>(sender)); }

void DesenhaCelula(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas,
                   const QColor& fill, bool rightAlign)
{
    CellLook look = StateCellLook(grid->palette(), state, fill);
    // Of a long text only what the column can show is taken.
    QString text = ShownCellText(grid->CellView(col, row), grid->ColWidths(col));
    QFont font = canvas->font();
    // The symbol font must be settled before the blanks are counted, since they are measured in
    // the font that draws the text. The canvas's pixel size is kept when it has one.
    if (IsSymbolFont(font) || grid->IsSymbolCell(col, row)) {
        text = SymbolText(text);
        QFont f = grid->font();
        f.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() : f.pixelSize());
        font = f;
        look.font = font;
    }
    // Fixed cells stay left-aligned behind a single blank, whatever `rightAlign` says.
    const int blanks = ((state & gdFixed) || !rightAlign) ? 1 : BlanksBeforeText(font, text, grid->ColWidths(col));
    look.text = QString(blanks, QLatin1Char(' ')) + text;
    PaintCellLook(canvas, rect, look);
}

void UseCellPainter(TStringGrid* grid)
{
    grid->OnDrawCell = [](TStringGrid* g, int c, int r, const QRect& rect, TGridDrawState st, QPainter* p) {
        DesenhaCelula(g, c, r, rect, st, p);
    };
    grid->SetWidenToFit(true);
}

void MatchTextSizesToWindow(QWidget* window)
{
    const int fontHeight = WidgetFontHeight(window);
    const int pixels = window->font().pixelSize();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets without a font of their own inherit the window's and need no change; nested
        // windows and superscripts keep their size.
        if (w->isWindow() || !w->testAttribute(Qt::WA_SetFont) || w->property(kSuperscriptProperty).toBool()) continue;
        if (auto* g = qobject_cast<TStringGrid*>(w)) {
            if (g->FontHeight() != fontHeight) g->SetFontHeight(fontHeight);
        } else if (w->font().pixelSize() > 0 && w->font().pixelSize() < pixels) {
            // Only smaller text is raised to the window's size, so larger headings stay. A grid,
            // by contrast, takes the window's height whenever it differs.
            SetWidgetFontHeight(w, fontHeight);
        }
    }
}

// The key is changed in place, and a null character means that it is dropped.
void FiltraTeclaExpressao(QChar& key)
{
    const char16_t k = key.unicode();
    if (k == u',' || k == u'.')
        key = DecimalChar();
    else if (k == u'[' || k == u'{')
        key = QLatin1Char('(');
    else if (k == u']' || k == u'}')
        key = QLatin1Char(')');
    else if (k == u'`' || k == u'~' || k == 0xB4 || k == u'Ç' || k == u'ç')
        key = QLatin1Char('^');
    // The test sees the key after its replacement, so "[" passes as "(". The range from the
    // apostrophe to ">" covers digits, brackets, operators and separators; 8 is backspace.
    const char16_t c = key.unicode();
    const bool keep = c == 8 || c == u' ' || c == u'!' || c == u'%' || (c >= u'\'' && c <= u'>')
                      || (c >= u'A' && c <= u'Z') || c == u'^' || c == u'_' || (c >= u'a' && c <= u'z')
                      || key == DecimalChar();
    if (!keep)
        key = QChar();
}

void FilterNumberKey(QChar& key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = DecimalChar();
}

// Stricter than the expression filter: blanks and other letters are dropped, and the exponent is
// always a capital E.
void FilterGridKey(QChar& key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = DecimalChar();
    else if (key == QLatin1Char('e'))
        key = QLatin1Char('E');
    const char16_t c = key.unicode();
    const bool keep = c == 8 || c == u'+' || c == u'-' || (c >= u'0' && c <= u'9') || c == u'E' || key == DecimalChar();
    if (!keep)
        key = QChar();
}

void ValidaNumeroCelula(TStringGrid* grid, int col, int row, const QString& text)
{
    if (text.isEmpty())
        return;
    // An unfinished number such as "-" or "1E" passes without a message, so the caller may still
    // hold text that does not convert.
    const QChar last = text.back();
    if (last == QLatin1Char('-') || last == QLatin1Char('+') || last == QLatin1Char('E') || last == QLatin1Char('e'))
        return;
    Extended v;
    if (TryStrToFloat(text.toStdString(), v))
        return;
    ShowMessage(QStringLiteral("Número inválido. Digite novamente."));
    grid->SetCurrent(col, row);
    grid->setFocus();
}

// Scans back from the end over characters that may belong to a number, then keeps only those a
// conversion accepts. With a decimal comma, "X = 1.234,5" stops at "=" and yields "1234,5". The
// result may be empty or, as with "3 - 4", not a number; the caller has to convert it to know.
QString NumberAtCaptionEnd(const QString& caption)
{
    const QChar dec = DecimalChar();
    const QChar tho = ThousandChar();
    auto scanned = [&](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('!') || c == QLatin1Char('+') || c == QLatin1Char(',')
               || c == QLatin1Char('-') || c == QLatin1Char('.') || c.isDigit() || c == QLatin1Char('E')
               || c == QLatin1Char('e') || c == dec || (!tho.isNull() && c == tho);
    };
    auto collected = [&](QChar c) {
        return c == QLatin1Char('+') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
               || c == QLatin1Char('E') || c == QLatin1Char('e') || c == dec;
    };
    qsizetype start = caption.size();
    while (start > 0 && scanned(caption[start - 1]))
        --start;
    QString t;
    for (qsizetype i = start; i < caption.size(); ++i)
        if (collected(caption[i]))
            t += caption[i];
    // The scan also takes an "e" that ends a word: "Raiz de 3,5" collects "e3,5", and this removes
    // the letter.
    while (!t.isEmpty() && (t.front() == QLatin1Char('E') || t.front() == QLatin1Char('e')))
        t.remove(0, 1);
    while (!t.isEmpty()) {
        const QChar c = t.back();
        if (c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('E')
            || c == QLatin1Char('e') || c == dec)
            t.chop(1);
        else
            break;
    }
    return t;
}

void CopiaValorDoRotulo(TLabel* label)
{
    if (!label)
        return;
    const QString t = NumberAtCaptionEnd(label->Caption());
    Extended v;
    // A caption without a number clears the hint of an earlier copy and leaves the clipboard as it
    // was.
    if (t.isEmpty() || !TryStrToFloat(t.toStdString(), v)) {
        label->SetHint(QString());
        label->SetShowHint(false);
        return;
    }
    label->SetHint(QStringLiteral("Copiado para a área de transferência:\n\r(") + t + QStringLiteral(") - [")
                   + QString::fromStdString(FormataNumero(v)) + QStringLiteral("]"));
    label->SetShowHint(true);
    // The clipboard gets the digits as collected, without thousand separators; the value formatted
    // by FormataNumero appears only in the hint.
    QGuiApplication::clipboard()->setText(t);
}

void CopiaValorDoRotulo(QObject* sender) { CopiaValorDoRotulo(qobject_cast<TLabel*>(sender)); }
