/*
 * Carries out the edit, grid-file, font, width and value commands on the control that has the
 * focus in the active child window. InstallGridHooks stores one function for each command in the
 * main window; when run, it finds the control through ActiveControlOf and hands it to a routine
 * that acts according to its type and ignores types it does not handle. Grid files hold
 * Windows-1252 text with cells parted by semicolons. Loading reads the file twice, first for its
 * shape and then for its cells, and both file commands share the last chosen name.
 */
#include "shell/GridCommands.h"
#include "platform/Exceptions.h"
#include "platform/GridLimits.h"
#include "platform/ReadFile.h"
#include "platform/Win1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SafeSave.h"
#include "platform/ui/StringGrid.h"
#include "shell/UPrincipal.h"
#include "shell/FileDialogs.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

QWidget* ActiveControl(QMdiSubWindow* sub)
{
    if (!sub || !sub->widget()) return nullptr;
    // The window's own focus widget is asked first, because it remembers the last focused child
    // even while a menu has the focus.
    QWidget* a = sub->widget()->focusWidget();
    if (!a) {
        // The application's focus counts only if it lies inside this window; otherwise a command
        // could act on a control elsewhere.
        QWidget* f = QApplication::focusWidget();
        if (f && sub->widget()->isAncestorOf(f)) a = f;
    }
    // An editor inside a grid or combo box may hold the focus itself. Climbing to the nearest grid
    // or combo box makes the commands act on the whole control.
    for (QWidget* p = a; p && p != sub; p = p->parentWidget())
        if (qobject_cast<TStringGrid*>(p) || qobject_cast<QComboBox*>(p)) return p;
    return a;
}

QWidget* ActiveControlOf(TFrmPrincipal& mainWindow) { return ActiveControl(mainWindow.ClientArea()->activeSubWindow()); }

// --- clipboard --------------------------------------------------------------

QString SelectionText(const TStringGrid* g)
{
    const TGridRect s = g->Selection();
    // A single cell is copied exactly as it is, so an empty one gives an empty text, which
    // CopyFromControl does not put on the clipboard.
    if (s.Top == s.Bottom && s.Left == s.Right) return g->Cells(g->Col(), g->Row());
    QString t;
    for (int r = s.Top; r <= s.Bottom; ++r) {
        for (int c = s.Left; c <= s.Right; ++c) {
            const QString cell = g->Cells(c, r);
            // The space keeps an empty cell's place. A row of a, empty and b becomes "a", tab,
            // space, tab, "b", and pasting reads three tokens from it; without the space b would
            // move one cell to the left.
            t += cell.isEmpty() ? QStringLiteral(" ") : cell;
            if (c != s.Right) t += QLatin1Char('\t');
        }
        if (r != s.Bottom) t += QLatin1Char('\r');
    }
    return t;
}

namespace {

bool IsCellCharacter(QChar q)
{
    // The range from '(' to '>' takes in the digits, the signs + - * /, comma, point, colon and
    // semicolon. The space belongs to a cell, while tabs, line ends and accented letters part the
    // tokens.
    const char16_t c = q.unicode();
    return c == ' ' || c == '!' || c == '%' || c == '\'' || (c >= '(' && c <= '>') || (c >= 'A' && c <= 'Z')
        || (c >= 'a' && c <= 'z') || c == '\\' || c == '^' || c == '_';
}

void ClearCopiedCells(TStringGrid* g)
{
    // Makes the same single-cell distinction as SelectionText, so that cutting empties the cells
    // whose text was taken.
    const TGridRect s = g->Selection();
    if (s.Top == s.Bottom && s.Left == s.Right) {
        g->SetCells(g->Col(), g->Row(), QString());
        return;
    }
    for (int r = s.Top; r <= s.Bottom; ++r)
        for (int c = s.Left; c <= s.Right; ++c) g->SetCells(c, r, QString());
}

QLineEdit* LineEditOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
    // A combo box that only offers a list has no text to edit and gives null, which the callers
    // take as nothing to do.
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->isEditable() ? cb->lineEdit() : nullptr;
    return nullptr;
}

} // namespace

namespace {

// The tokens of a pasted text one at a time, so that a paste never holds
// more tokens than the cells it fills.
class TokenReader {
public:
    // Keeps only a reference, so the text must live longer than the reader; a temporary string
    // must not be passed.
    explicit TokenReader(const QString& pastedText) : text_(pastedText) {}
    bool Next(QString& token)
    {
        const qsizetype n = text_.size();
        while (p_ < n && !IsCellCharacter(text_[p_])) ++p_;
        // At the end of the text token keeps its old value, so callers must go by the result and
        // not by the token.
        if (p_ == n) return false;
        const qsizetype b = p_;
        while (p_ < n && IsCellCharacter(text_[p_])) ++p_;
        token = text_.mid(b, p_ - b);
        return true;
    }

private:
    const QString& text_;
    // Start of the part not yet read. It only moves forward, so a reader serves for one pass.
    qsizetype p_ = 0;
};

} // namespace

QStringList PasteTokens(const QString& pastedText)
{
    QStringList tokens;
    TokenReader f(pastedText);
    for (QString token; f.Next(token);) tokens.append(token);
    return tokens;
}

void PasteIntoGrid(TStringGrid* g, const QString& pastedText)
{
    TokenReader tokens(pastedText);
    const TGridRect s = g->Selection();
    QString token;
    // Fills one cell and returns false once the tokens run out; the cells after that keep their
    // contents.
    auto put = [&](int c, int r) {
        if (!tokens.Next(token)) return false;
        g->SetCells(c, r, token);
        return true;
    };
    // A selection of up to two by two cells counts only as a starting point: the text runs from
    // the current cell to the last column, then on from the same column of the next row. Line ends
    // in the text merely part tokens, so four tokens put into a grid with three columns left fill
    // three cells of one row and one of the next.
    if (std::abs(s.Bottom - s.Top) <= 1 && std::abs(s.Right - s.Left) <= 1) {
        for (int r = g->Row(); r < g->RowCount(); ++r)
            for (int c = g->Col(); c < g->ColCount(); ++c)
                if (!put(c, r)) goto done;
    } else {
        // A larger selection is a frame: only its cells are filled, and surplus tokens are
        // dropped.
        for (int r = s.Top; r <= s.Bottom; ++r)
            for (int c = s.Left; c <= s.Right; ++c)
                if (!put(c, r)) goto done;
    }
done:
    // Reached both when the cells are full and when the tokens run out, so the repaint happens
    // either way.
    g->viewport()->update();
}

void CopyFromControl(QWidget* a, bool cutting)
{
    if (!a) return;
    QClipboard* area = QGuiApplication::clipboard();
    if (auto* m = qobject_cast<QPlainTextEdit*>(a)) {
        // With nothing selected the clipboard keeps what it had.
        if (!m->textCursor().hasSelection()) return;
        // Cutting from a read-only text turns into a plain copy.
        if (cutting && !m->isReadOnly()) m->cut();
        else m->copy();
        return;
    }
    if (auto* g = qobject_cast<TStringGrid*>(a)) {
        const QString t = SelectionText(g);
        // An empty text is not stored, so copying an empty cell does not wipe the clipboard.
        if (!t.isEmpty()) area->setText(t);
        if (cutting) ClearCopiedCells(g);
        return;
    }
    if (QLineEdit* e = LineEditOf(a)) {
        if (!e->hasSelectedText()) return;
        // The text goes to the clipboard before del removes it from the field. A read-only field
        // is copied but left unchanged.
        area->setText(e->selectedText());
        if (cutting && !e->isReadOnly()) e->del();
    }
}

void PasteIntoControl(QWidget* a)
{
    if (!a) return;
    const QString pastedText = QGuiApplication::clipboard()->text();
    // Also leaves when the clipboard holds something other than text, an image for instance.
    if (pastedText.isEmpty()) return;
    if (auto* m = qobject_cast<QPlainTextEdit*>(a)) {
        if (!m->isReadOnly()) m->insertPlainText(pastedText);
        return;
    }
    if (auto* g = qobject_cast<TStringGrid*>(a)) {
        PasteIntoGrid(g, pastedText);
        return;
    }
    if (QLineEdit* e = LineEditOf(a)) {
        if (e->isReadOnly()) return;
        // QLineEdit replaces the selected text, if there is any, with what is inserted.
        e->insert(pastedText);
        a->update();
    }
}

// --- grid text files --------------------------------------------------------

void SaveGridText(const TStringGrid* g, const QString& path)
{
    // Written a piece at a time, so a large grid is never copied whole.
    QSaveFile file(path);
    // QSaveFile writes beside the target, so an existing file keeps its contents until the commit
    // succeeds.
    bool ok = file.open(QIODevice::WriteOnly);
    std::string piece;
    // After the first failure ok stays false and nothing more is written. Pieces end only at row
    // ends, so a conversion never starts in the middle of a UTF-8 character.
    auto flushPiece = [&] {
        const std::string bytes = Utf8ToWin1252(piece);
        ok = ok && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        piece.clear();
    };
    for (int r = 0; ok && r < g->RowCount(); ++r) {
        for (int c = 0; c < g->ColCount(); ++c) {
            if (c > 0) piece += ';';
            piece += g->CellView(c, r);
        }
        piece += "\r\n";
        // The size is tested once for each row, so a piece may pass 64 KiB by up to the length of
        // one row.
        if (piece.size() >= (size_t(1) << 16)) flushPiece();
    }
    // Writes the rows left since the last full piece.
    flushPiece();
    if (!ok) file.cancelWriting();
    // The commit is tried only when every write succeeded; either kind of failure ends in the same
    // message.
    if (!ok || !CommitDurably(file))
        throw Exception("Não foi possível gravar o arquivo \"" + path.toStdString() + "\".");
}

namespace {

// Groups digits in the Brazilian manner: 12345 becomes "12.345".
std::string ThousandsText(long long n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n).toStdString(); }

Exception ReadFailure(const QString& path)
{
    return Exception("Não foi possível ler o arquivo \"" + path.toStdString() + "\".");
}

// Calls f(r, line) for every line of the file, r counting from 0 and the
// line without its line end; the file is read a piece at a time.
template <class F> void ForEachLine(TReadFile& file, const QString& path, F&& f)
{
    // Needed because ScanGridText has already read the same open file to its end.
    if (!file.Rewind()) throw ReadFailure(path);
    // Carries the start of a line over from one piece to the next when the line crosses the
    // boundary.
    std::string line;
    std::vector<char> piece(size_t(1) << 16);
    int r = 0;
    for (;;) {
        const int64_t n = file.Read(piece.data(), piece.size());
        if (n < 0) throw ReadFailure(path);
        if (n == 0) break;
        size_t p = 0;
        for (;;) {
            const void* lf = std::memchr(piece.data() + p, '\n', size_t(n) - p);
            if (!lf) {
                line.append(piece.data() + p, size_t(n) - p);
                break;
            }
            const size_t e = size_t(static_cast<const char*>(lf) - piece.data());
            line.append(piece.data() + p, e - p);
            // Tested on the joined line, so a carriage return that ended one piece is still
            // removed when its line feed opens the next.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            f(r++, line);
            line.clear();
            p = e + 1;
        }
    }
    // Handles a last line without a line feed. A file that ends in a line feed leaves line empty
    // here, so no extra row is reported.
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        f(r, line);
    }
}

// The shape the file asks of the grid: one row past its last line that is
// not blank, and its most cells in a line (a ";" ends a cell, and so does
// the end of a line that does not end in ";"), counted without keeping any
// line. A cell longer than a cell may hold refuses the file as soon as it
// is met, before anything of the file is stored.
void ScanGridText(TReadFile& file, const QString& path, long long& rows, long long& cols)
{
    auto longCell = [&](long long r) {
        return Exception("A linha " + std::to_string(r + 1) + " do arquivo \"" + path.toStdString()
                         + "\" tem uma célula de mais de " + ThousandsText(kMaxCellText)
                         + " caracteres; uma célula comporta no máximo " + ThousandsText(kMaxCellText)
                         + " caracteres.");
    };
    std::vector<char> piece(size_t(1) << 16);
    // All four counts are in bytes: length covers the current line and cell the current cell. r
    // counts blank lines too, so the lines after them keep their row numbers.
    long long r = 0, semicolons = 0, length = 0, cell = 0;
    bool blank = true;
    // Two bytes of history are enough to see what stood before a carriage return.
    char last = 0, beforeLast = 0;
    // The end of line r: its line end and one carriage return before it are
    // not part of it.
    auto endLine = [&] {
        const bool cr = length > 0 && last == '\r';
        const long long kept = length - (cr ? 1 : 0);
        if (cell - (cr ? 1 : 0) > kMaxCellText) throw longCell(r);
        // A blank line asks for no row of its own, though one between filled lines is covered by
        // the later line's number.
        if (!blank) {
            rows = std::max(rows, r + 1);
            const char end = cr ? beforeLast : last;
            // "1;2;3" has two semicolons and does not end in one, giving 3 columns; "1;2;" has two
            // and ends in one, giving 2. The maximum means that rows and cols only grow from the
            // values the caller set.
            cols = std::max(cols, semicolons + (kept > 0 && end != ';' ? 1 : 0));
        }
    };
    if (!file.Rewind()) throw ReadFailure(path);
    for (;;) {
        const int64_t n = file.Read(piece.data(), piece.size());
        if (n < 0) throw ReadFailure(path);
        if (n == 0) break;
        for (int64_t i = 0; i < n; ++i) {
            const char ch = piece[size_t(i)];
            if (ch == '\n') {
                endLine();
                ++r;
                semicolons = length = cell = 0;
                blank = true;
                last = beforeLast = 0;
                continue;
            }
            ++length;
            beforeLast = last;
            last = ch;
            if (ch == ';') {
                ++semicolons;
                cell = 0;
            } else if (++cell > kMaxCellText + 1) {
                // The test above lets one byte over the limit pass, because it may prove to be the
                // carriage return of the line end, which endLine takes off.
                throw longCell(r);
            }
            // The cast keeps accented Windows-1252 letters, negative where char is signed, from
            // counting as blank.
            if (static_cast<unsigned char>(ch) > ' ') blank = false;
        }
    }
    if (length > 0) endLine();
}

bool IsBlankLine(const std::string& line)
{
    // Must agree with the blank test in ScanGridText, since one sizes the rows and the other
    // decides which are filled. An empty line counts as blank.
    return std::all_of(line.begin(), line.end(), [](char ch) { return static_cast<unsigned char>(ch) <= ' '; });
}

// The cells of a line: a ";" ends a cell, and so does the end of a line
// that does not end in ";".
long long CellsInLine(const std::string& line)
{
    // "1;;3" gives 3 cells, "1;" gives 1 and an empty line gives 0.
    const long long n = std::count(line.begin(), line.end(), ';');
    return n + (!line.empty() && line.back() != ';' ? 1 : 0);
}

} // namespace

void LoadGridText(TStringGrid* g, const QString& path)
{
    // Only a regular file is read: a pipe or a device is never waited on.
    TReadFile file;
    if (file.Open(QFile::encodeName(path).toStdString()) != TReadFile::TOpenResult::Opened) throw ReadFailure(path);

    // First the shape the file needs and the length of its cells.
    long long rows = g->RowCount(), cols = g->ColCount();
    ScanGridText(file, path, rows, cols);
    // Grown once to that shape when it fits; otherwise line by line, so
    // that the grid's limit stops the import where it is reached.
    if (GridFits(cols, rows)) g->SetSize(int(cols), int(rows));
    ForEachLine(file, path, [&](int r, const std::string& raw) {
        // The grid row that belongs to a blank line keeps its contents.
        if (IsBlankLine(raw)) return;
        const std::string line = Win1252ToUtf8(raw);
        // Takes effect when the whole shape did not fit and the grid has to grow as the lines
        // arrive.
        if (g->RowCount() < r + 1) g->SetRowCount(r + 1);
        const long long needs = CellsInLine(line);
        if (needs > g->ColCount()) {
            // As many columns as fit; the next one raises the grid's error
            // after the cells that fit are in.
            const long long fitting = kMaxGridCells / std::max(g->RowCount(), 1);
            // Never goes below the present column count. If a line needs 12 columns and 10 fit,
            // the grid gets 10; the loop below fills those and then asks for the eleventh.
            g->SetColCount(int(std::min(needs, std::max<long long>(fitting, g->ColCount()))));
        }
        size_t b = 0;
        // Stops when b reaches the line's length, so a closing semicolon opens no further cell.
        // Cells to the right of the line's last one keep their contents.
        for (int c = 0; b < line.size(); ++c) {
            size_t e = line.find(';', b);
            if (e == std::string::npos) e = line.size();
            if (g->ColCount() < c + 1) g->SetColCount(c + 1);
            g->SetCells(c, r, std::string_view(line).substr(b, e - b));
            b = e + 1;
        }
    });
}

// --- font, width, value -----------------------------------------------------

namespace {
void ChangeRowHeights(QWidget* w, int d)
{
    const int h = WidgetFontHeight(w);
    // A height may be negative, so d follows its sign: with d = 1, 12 becomes 13 and -13 becomes
    // -14. A height of 0 stays 0.
    SetWidgetFontHeight(w, h + d * ((h > 0) - (h < 0)));
}
} // namespace

void ChangeFontSize(QWidget* window, QWidget* a, int d)
{
    if (a && (qobject_cast<QLineEdit*>(a) || qobject_cast<QPlainTextEdit*>(a) || qobject_cast<QListWidget*>(a)
              || qobject_cast<TStringGrid*>(a)))
        ChangeRowHeights(a, d);
    // Labels with a hint that is not blank change along with the control, and they do so even when
    // no control is active.
    if (window)
        for (TLabel* label : window->findChildren<TLabel*>())
            if (label->ShowHint() && !label->Hint().trimmed().isEmpty()) ChangeRowHeights(label, d);
    // Gives the focus back to the control so that the command can be repeated on it, provided the
    // control can take it.
    if (a && a->isEnabled() && a->isVisible() && a->focusPolicy() != Qt::NoFocus) a->setFocus();
}

void ChangeColumnWidth(QWidget* a, int d)
{
    // Acts on the current column alone, whatever else is selected.
    if (auto* g = qobject_cast<TStringGrid*>(a)) g->SetColWidths(g->Col(), g->ColWidths(g->Col()) + d);
}

void ChangeValue(QWidget* a, int d)
{
    // Only a TRxCalcEdit changes; any other control, or none, is left alone.
    if (auto* e = qobject_cast<TRxCalcEdit*>(a)) e->SetValue(e->Value() + d);
}

// --- menu commands ----------------------------------------------------------

void EditarCopiar1Click(TFrmPrincipal& mainWindow) { CopyFromControl(ActiveControlOf(mainWindow), false); }
void EditarRecortar1Click(TFrmPrincipal& mainWindow) { CopyFromControl(ActiveControlOf(mainWindow), true); }
void EditarColar1Click(TFrmPrincipal& mainWindow) { PasteIntoControl(ActiveControlOf(mainWindow)); }

namespace {
// Key of the dynamic property that keeps the last chosen name on the main window. Saving and
// loading share it, so each dialog starts with the other's last file.
const char* const kGridDialogNameProperty = "qzNomeDialogoGrade";
}

void SalvaaCorrenteGradeemumArquivoTexto1Click(TFrmPrincipal& mainWindow)
{
    // The grid is found before the dialog opens, because the dialog takes the focus.
    auto* g = qobject_cast<TStringGrid*>(ActiveControlOf(mainWindow));
    if (!g) return;
    QString path = mainWindow.property(kGridDialogNameProperty).toString();
    // An unset dialog function is treated like a cancelled dialog; neither changes the remembered
    // name.
    if (!FileDialogs().SaveGrid || !FileDialogs().SaveGrid(path)) return;
    // The name is kept as chosen, before ".txt" is added, and stays remembered even if writing
    // then fails.
    mainWindow.setProperty(kGridDialogNameProperty, path);
    Guarded([&] {
        TBusyCursor wait;
        if (!path.contains(QLatin1Char('.'))) path += QStringLiteral(".txt");
        SaveGridText(g, path);
    });
}

void CarregaaCorrenteGradecomumArquivoTexto1Click(TFrmPrincipal& mainWindow)
{
    auto* g = qobject_cast<TStringGrid*>(ActiveControlOf(mainWindow));
    if (!g) return;
    QString path = mainWindow.property(kGridDialogNameProperty).toString();
    if (!FileDialogs().OpenGrid || !FileDialogs().OpenGrid(path)) return;
    // Stored before the file is read, so a failed load still leaves its name for the next dialog.
    mainWindow.setProperty(kGridDialogNameProperty, path);
    Guarded([&] {
        TBusyCursor wait;
        LoadGridText(g, path);
    });
}

void InstallGridHooks(TFrmPrincipal& mainWindow)
{
    // The hooks keep this pointer, so they may be called only while the main window exists.
    TFrmPrincipal* p = &mainWindow;
    MainWindowHooks& g = mainWindow.Hooks();
    // Looks up the active child window at each call, not once at installation, and gives null when
    // there is none.
    auto window = [p] {
        QMdiSubWindow* sub = p->ClientArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };
    g.Copy = [p] { EditarCopiar1Click(*p); };
    g.Cut = [p] { EditarRecortar1Click(*p); };
    g.Paste = [p] { EditarColar1Click(*p); };
    g.SaveGrid = [p] { SalvaaCorrenteGradeemumArquivoTexto1Click(*p); };
    g.LoadGrid = [p] { CarregaaCorrenteGradecomumArquivoTexto1Click(*p); };
    // Without an active child window the font commands do nothing. The other hooks need no such
    // test, since the routines they reach accept a null control.
    g.GrowFont = [p, window] { if (QWidget* j = window()) ChangeFontSize(j, ActiveControlOf(*p), +1); };
    g.ShrinkFont = [p, window] { if (QWidget* j = window()) ChangeFontSize(j, ActiveControlOf(*p), -1); };
    g.WidenColumn = [p] { ChangeColumnWidth(ActiveControlOf(*p), +1); };
    g.NarrowColumn = [p] { ChangeColumnWidth(ActiveControlOf(*p), -1); };
    g.IncreaseValue = [p] { ChangeValue(ActiveControlOf(*p), +1); };
    g.DecreaseValue = [p] { ChangeValue(ActiveControlOf(*p), -1); };
}
