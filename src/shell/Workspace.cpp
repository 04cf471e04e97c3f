#include "shell/Workspace.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/GridLimits.h"
#include "platform/IniIndex.h"
#include "platform/NumberText.h"
#include "platform/ReadFile.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SafeSave.h"
#include "platform/ui/StringGrid.h"
#include "shell/FieldGrids.h"
#include "shell/GridCommands.h"
#include "framework/MethodWindow.h"
#include "framework/UFuncoes.h"
#include "framework/WindowHooks.h"
#include "shell/UPrincipal.h"
#include "shell/MainMenuItems.h"
#include "methods/integration/TripleLayers.h"
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QLocale>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>
#include <cmath>
#include <memory>

namespace {

const std::string kMainSection = "FrmPrincipal";
const char* const kGenericProperties[] = {"Align",    "Checked",  "Enabled",       "Visible",       "ReadOnly",
                                  "ZeroEmpty", "Text",    "Caption",       "Value",         "MinValue",
                                  "MaxValue", "DisplayFormat", "DecimalPlaces", "CheckOnExit"};
const char* const kWorkspaceDialogNameProperty = "qzNomeDialogoArea";

std::string U(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string Num(long long n) { return std::to_string(n); }

QString Refusal(const QString& reason)
{
    return QStringLiteral("Erro no Carregamento: %1 Arquivo não aberto.").arg(reason);
}

bool SameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The visible child windows, the active one first, then the others from the
// most recently to the least recently activated.
QList<QMdiSubWindow*> ChildWindows(TFrmPrincipal& mainWindow)
{
    QMdiArea* area = mainWindow.ClientArea();
    QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    QList<QMdiSubWindow*> r;
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (!(*it)->isHidden() && (*it)->widget()) r.append(*it);
    if (QMdiSubWindow* active = area->activeSubWindow(); active && r.contains(active)) {
        r.removeOne(active);
        r.prepend(active);
    }
    return r;
}

int WindowStateCode(const QMdiSubWindow* sub)
{
    if (sub->isMinimized()) return 1;
    if (sub->isMaximized()) return 2;
    return 0;
}

QString WindowClassName(const QWidget* w) { return WindowClassOf(w); }

// The menu item of that component name (trimmed, ignoring letter case).
const MainMenuItem* CommandNamed(const QString& name)
{
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Kind == MainMenuItemKind::Command && SameName(QString::fromLatin1(item.Name), name)) return &item;
    return nullptr;
}

int MethodCommandCount()
{
    int n = 0;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Kind == MainMenuItemKind::Command && item.WindowClass[0] != '\0') ++n;
    return n;
}

bool ReadInteger64(const TIniIndex& ini, const std::string& section, const char* key, int64_t& value)
{
    const std::optional<std::string> v = ini.Value(section, key);
    return v && TryStrToInt64(*v, value);
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Integer values a property may take from a file; others keep the current one.
bool IsAdmissibleInteger(const char* name, int64_t v)
{
    auto is = [name](const char* n) { return qstricmp(name, n) == 0; };
    if (is("Align")) return v >= 0 && v <= 6;
    if (is("DecimalPlaces")) return v >= 0 && v <= 64;
    if (is("FontHeight")) return v >= -WorkspaceLimits::MaxFontSize && v <= WorkspaceLimits::MaxFontSize;
    if (is("ItemIndex")) return v >= -1 && v <= WorkspaceLimits::MaxItems;
    if (is("FixedCols") || is("FixedRows")) return v >= 0 && v <= kMaxGridCells;
    return v >= INT32_MIN && v <= INT32_MAX;
}

} // namespace

FileWriterFn& FileWriter()
{
    static FileWriterFn writer = [](QSaveFile& f, const QByteArray& content) {
        return f.write(content) == content.size();
    };
    return writer;
}

std::string CompactaArquivo(const std::string& plain) { return CompressBytes(plain); }

std::string DescompactaArquivo(const std::string& packed)
{
    return InflateBytes(packed, WorkspaceLimits::MaxTextBytes);
}

// --- writer -----------------------------------------------------------------

bool GravaPropriedade(TIniText& ini, QObject* component, const std::string& section, const char* name)
{
    const TKindDesc* k = KindOf(component);
    const TPropDesc* p = k ? k->Find(name) : nullptr;
    if (!p || !p->Get) return false;
    const TPropValue v = p->Get(component);
    switch (p->Type) {
    case TPropType::Integer: ini.WriteInteger(section, p->Name, PropAsInteger(v)); break;
    case TPropType::Boolean: ini.WriteBool(section, p->Name, PropAsBoolean(v)); break;
    case TPropType::Float: ini.WriteFloat(section, p->Name, PropAsFloat(v)); break;
    case TPropType::Text: ini.WriteString(section, p->Name, U(PropAsText(v))); break;
    }
    return true;
}

namespace {

// "Name[" + i (+ "," + j) + "]" into buf; returns the key.
std::string_view CellKeyOf(char* buf, size_t n, std::string_view name, int i, int j = -1)
{
    char* p = buf;
    char* const end = buf + n;
    p = std::copy(name.begin(), name.end(), p);
    *p++ = '[';
    p = std::to_chars(p, end, i).ptr;
    if (j >= 0) {
        *p++ = ',';
        p = std::to_chars(p, end, j).ptr;
    }
    *p++ = ']';
    return std::string_view(buf, size_t(p - buf));
}

// A grid's cells, widths and heights go from the grid to the file as the
// text is written, never through a copy of their own. What a reader gets
// anyway from the reopened window's new grid is left out (SavesCell and the
// like): empty cells outside the texts the new window writes, and widths
// and heights of the default size past the new window's columns and rows.
void WriteCells(TIniText& ini, TStringGrid* g, const std::string& section)
{
    QPointer<TStringGrid> grid(g);
    ini.WriteBlock(section, "Cells", [grid](TIniLines& out) {
        if (!grid) return;
        const TStringGrid* g = grid.data();
        char key[48], value[16];
        const int cols = g->ColCount(), rows = g->RowCount();
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (g->SavesCell(c, r)) out.Key(CellKeyOf(key, sizeof key, "Cells", c, r), g->CellView(c, r));
        auto number = [&](int v) { return std::string_view(value, size_t(std::to_chars(value, value + 16, v).ptr - value)); };
        for (int c = 0; c < cols; ++c)
            if (g->SavesColWidth(c)) out.Key(CellKeyOf(key, sizeof key, "ColWidths", c), number(g->ColWidths(c)));
        for (int r = 0; r < rows; ++r)
            if (g->SavesRowHeight(r))
                out.Key(CellKeyOf(key, sizeof key, "ColHeights", r), number(g->RowHeights(r)));
    });
}

} // namespace

void GravaComponente(TIniText& ini, QObject* component, const std::string& windowSection, const QString& owner,
                     int& unnamed)
{
    const TKindDesc* k = KindOf(component);
    if (!k) return;
    const QString name = component->objectName();
    const bool hasName = !name.trimmed().isEmpty();
    const std::string section =
        k->IsGrid && !hasName ? windowSection + ".dd[" + Num(unnamed++) + "]" : windowSection + "." + U(name);
    if (hasName) {
        ini.WriteString(section, "Type", k->TypeName);
        ini.WriteString(section, "Owner", U(owner));
        for (const char* g : kGenericProperties) {
            const TPropDesc* p = k->Find(g);
            if (p && p->Group == TPropGroup::Generic) GravaPropriedade(ini, component, section, g);
        }
    }
    for (const TPropDesc& p : k->Props)
        if (p.Group == TPropGroup::Kind) GravaPropriedade(ini, component, section, p.Name);
    if (k->List) {
        const QStringList items = k->List->Get(component);
        if (k->List->WritesCount && !k->Find("Count")) ini.WriteInteger(section, "Count", items.size());
        for (int i = 0; i < items.size(); ++i)
            ini.WriteString(section, std::string(k->List->Key) + "[" + Num(i) + "]", U(items[i]));
    }
    if (k->IsGrid) WriteCells(ini, static_cast<TStringGrid*>(component), section);
    if (const TPropDesc* p = k->Find("ItemIndex"); p && p->Group == TPropGroup::ItemIndex)
        GravaPropriedade(ini, component, section, "ItemIndex");
}

TIniText BuildWorkspace(TFrmPrincipal& mainWindow)
{
    TIniText ini;
    ini.WriteInteger(kMainSection, "NFormato", mainWindow.NFormato());
    ini.WriteInteger(kMainSection, "Np", mainWindow.Np());
    ini.WriteInteger(kMainSection, "Nd", mainWindow.Nd());
    ini.WriteBool(kMainSection, "NPadrao", mainWindow.NPadrao());
    ini.WriteBool(kMainSection, "PermiteAbrirumaOpoVriasVezes1", mainWindow.AllowSeveralCopies());
    ini.WriteString(kMainSection, "DecimalSeparator", DecimalSeparator());
    ini.WriteString(kMainSection, "ThousandSeparator", ThousandSeparator());
    const QList<QMdiSubWindow*> children = ChildWindows(mainWindow);
    if (QMdiSubWindow* active = mainWindow.ClientArea()->activeSubWindow(); active && children.contains(active))
        ini.WriteString(kMainSection, "ActiveForm", U(active->widget()->objectName()));

    // Of several windows under one form name only the first made carries it
    // as its own and is listed.
    QList<QWidget*> creation;
    for (QMdiSubWindow* s : mainWindow.ClientArea()->subWindowList(QMdiArea::CreationOrder))
        if (children.contains(s)) creation.append(s->widget());
    auto owner = [&](QWidget* w) {
        for (QWidget* o : creation)
            if (SameName(o->objectName(), w->objectName())) return o == w;
        return true;
    };

    int k = 0;
    for (int j = 0; j < children.size(); ++j) {
        QWidget* w = children[j]->widget();
        if (!owner(w)) continue;
        for (int i = 0; i < mainWindow.NumeroChamadas(); ++i) {
            const TItemChamado c = mainWindow.LeChamada(i);
            if (!SameName(c.Formulario, w->objectName())) continue;
            ++k;
            const std::string t = "Tela_" + Num(k) + "_";
            ini.WriteString(kMainSection, t + "Proprietario", U(c.Proprietario));
            ini.WriteString(kMainSection, t + "Menu", U(c.Menu));
            ini.WriteString(kMainSection, t + "Formulario", U(c.Formulario));
            ini.WriteBool(kMainSection, t + "Novo", c.NovoChamado);
            ini.WriteInteger(kMainSection, t + "Numero", j);
            break;
        }
    }
    ini.WriteInteger(kMainSection, "Numero_Telas", k);

    for (int j = 0; j < children.size(); ++j) {
        QWidget* w = children[j]->widget();
        const QString shape = w->objectName();
        const std::string s = Num(j) + "." + U(shape);
        ini.WriteString(s, "TypeForm", U(WindowClassName(w)));
        ini.WriteInteger(s, "WindowState", WindowStateCode(children[j]));
        ini.WriteString(s, "Owner", "");
        int unnamed = 0;
        for (QObject* c : Components(w)) GravaComponente(ini, c, s, shape, unnamed);
        if (unnamed >= 1) ini.WriteInteger(s + ".dd", "Numero_StringGrid", unnamed);
    }
    return ini;
}

bool WriteWorkspace(const TIniText& ini, const std::function<bool(const char*, size_t)>& out)
{
    // The text is made and converted on this thread while another
    // compresses what is ready, through a short queue of pieces: each of the
    // two takes about half of a large grid's save.
    TDeflater packer(out);
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    bool ended = false, failed = false;
    std::exception_ptr fault;
    constexpr size_t kQueued = 8, kPiece = size_t(1) << 18;
    std::thread compressor([&] {
        bool ok = true;
        try {
            for (;;) {
                std::string piece;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] { return !queue.empty() || ended; });
                    if (queue.empty()) break;
                    piece = std::move(queue.front());
                    queue.pop_front();
                }
                changed.notify_all();
                if (!(ok = packer.Write(piece))) break;
            }
            if (ok) ok = packer.Finish();
        } catch (...) {
            ok = false;
            fault = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(mutex);
        failed = !ok;
        queue.clear();
        changed.notify_all();
    });
    auto hand = [&](std::string& piece, bool last) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return queue.size() < kQueued || failed; });
        if (!failed && !piece.empty()) queue.push_back(std::move(piece));
        piece.clear();
        ended = ended || last;
        changed.notify_all();
    };
    std::string pending;
    try {
        ini.WriteTo([&](std::string_view lines) {
            pending += Utf8ToWin1252(lines);
            if (pending.size() >= kPiece) hand(pending, false);
        });
    } catch (...) {
        hand(pending, true);
        compressor.join();
        throw;
    }
    hand(pending, true);
    compressor.join();
    if (fault) std::rethrow_exception(fault);
    return !failed;
}

std::string WorkspaceBytes(TFrmPrincipal& mainWindow)
{
    std::string bytes;
    WriteWorkspace(BuildWorkspace(mainWindow), [&](const char* p, size_t n) {
        bytes.append(p, n);
        return true;
    });
    return bytes;
}

bool GravaArea(TFrmPrincipal& mainWindow, const QString& path)
{
    const TIniText ini = BuildWorkspace(mainWindow);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        ok = WriteWorkspace(ini, [&](const char* p, size_t n) {
            return FileWriter()(file, QByteArray::fromRawData(p, qsizetype(n)));
        });
        if (!ok) file.cancelWriting();
    }
    if (ok) ok = CommitDurably(file);
    if (!ok) ShowMessage(QStringLiteral("Erro na Gravação. Arquivo não salvo."));
    return ok;
}

// --- reader -----------------------------------------------------------------

bool LePropriedade(const TIniIndex& ini, QObject* component, const std::string& section, const char* name)
{
    const TKindDesc* k = KindOf(component);
    const TPropDesc* p = k ? k->Find(name) : nullptr;
    if (!p || !p->Set) return false;
    const std::optional<std::string> v = ini.Value(section, name);
    if (!v) return true;
    switch (p->Type) {
    case TPropType::Integer: {
        int64_t n;
        if (TryStrToInt64(*v, n) && IsAdmissibleInteger(p->Name, n)) p->Set(component, TPropValue(n));
        break;
    }
    case TPropType::Boolean: {
        int64_t n;
        if (TryStrToInt64(*v, n)) p->Set(component, TPropValue(n != 0));
        break;
    }
    case TPropType::Float: {
        Extended x;
        if (TryStrToFloat(*v, x) && std::isfinite(x)) p->Set(component, TPropValue(x));
        break;
    }
    case TPropType::Text:
        // No numeric field shows a picture longer than the format rule makes.
        if (qstricmp(p->Name, "DisplayFormat") == 0 && v->size() > size_t(LongestFieldPicture())) break;
        p->Set(component, TPropValue(Q(*v)));
        break;
    }
    return true;
}

namespace {

// Size, fixed cells, cells, widths and heights of a grid from its section,
// going through the section's grid keys in the file's order: the cells
// first, then widths and heights (as the reader of the format takes them),
// each key given twice keeping its first value.
void ReadGrid(const TIniIndex& ini, TStringGrid* g, const std::string& section)
{
    int64_t c = g->ColCount(), r = g->RowCount();
    ReadInteger64(ini, section, "ColCount", c);
    ReadInteger64(ini, section, "RowCount", r);
    if (c >= 0 && r >= 0 && GridFits(c, r))
        g->SetSize(int(c), int(r));
    LePropriedade(ini, g, section, "FixedCols");
    LePropriedade(ini, g, section, "FixedRows");
    using K = TIniIndex::TGridKey;
    const long long cols = g->ColCount(), rows = g->RowCount();
    std::vector<bool> read(static_cast<size_t>(cols * rows));
    std::vector<bool> width(static_cast<size_t>(cols)), height(static_cast<size_t>(rows));
    std::vector<std::pair<int, int>> widths, heights;
    std::string utf8;
    // One pass over the keys (those of a large grid are inflated again for
    // it); the widths and heights are set after the cells.
    ini.ForEachGridKey(section, [&](K k, long long a, long long b, std::string_view v) {
        if (k == K::Cell) {
            if (a >= cols || b >= rows) return;
            const size_t i = size_t(b * cols + a);
            if (read[i]) return;
            read[i] = true;
            if (IsAscii(v)) {
                g->SetCells(int(a), int(b), v);
            } else {
                utf8 = Win1252ToUtf8(v);
                g->SetCells(int(a), int(b), utf8);
            }
            return;
        }
        std::vector<bool>& seen = k == K::Width ? width : height;
        int64_t n;
        if (a >= static_cast<long long>(seen.size()) || seen[size_t(a)]) return;
        seen[size_t(a)] = true;
        if (!TryStrToInt64(std::string(v), n) || n < -WorkspaceLimits::MaxSectionSize || n > WorkspaceLimits::MaxSectionSize)
            return;
        (k == K::Width ? widths : heights).emplace_back(int(a), int(n));
    });
    for (auto [i, n] : widths) g->SetColWidths(i, n);
    for (auto [i, n] : heights) g->SetRowHeights(i, n);
}

// One component's section read into it (LeComponente).
void ReadProperties(const TIniIndex& ini, QObject* component, const std::string& windowSection)
{
    const TKindDesc* k = KindOf(component);
    if (!k) return;
    const std::string section = windowSection + "." + U(component->objectName());
    for (const char* g : kGenericProperties) {
        const TPropDesc* p = k->Find(g);
        if (p && p->Group == TPropGroup::Generic) LePropriedade(ini, component, section, g);
    }
    if (auto* pc = qobject_cast<TPageControl*>(component)) {
        int64_t n = pc->count();
        ReadInteger64(ini, section, "PageCount", n);
        n = std::min<int64_t>(n, pc->count());
        for (int i = 0; i < n; ++i)
            if (const std::optional<std::string> v = ini.Value(section, "Caption[" + Num(i) + "]"))
                pc->setTabText(i, Q(*v));
    }
    if (k->Find("FontName")) LePropriedade(ini, component, section, "FontName");
    if (k->Find("FontHeight")) LePropriedade(ini, component, section, "FontHeight");
    // Items and lines are replaced when the file has the control's section; a
    // control the file does not know keeps the items its window gave it.
    if (k->List && k->List->Set && std::string_view(k->List->Key) != "Caption" && ini.SectionExists(section)) {
        QStringList items;
        for (int i = 0; i < WorkspaceLimits::MaxItems; ++i) {
            const std::optional<std::string> v = ini.Value(section, std::string(k->List->Key) + "[" + Num(i) + "]");
            if (!v) break;
            items.append(Q(*v));
        }
        k->List->Set(component, items);
    }
    if (k->IsGrid && !component->objectName().trimmed().isEmpty())
        ReadGrid(ini, static_cast<TStringGrid*>(component), section);
    if (const TPropDesc* p = k->Find("ItemIndex"); p && p->Group == TPropGroup::ItemIndex)
        LePropriedade(ini, component, section, "ItemIndex");
}

}  // namespace

void LeComponente(const TIniIndex& ini, QObject* component, const std::string& windowSection)
{
    // A combo box's change handler answers the user's edits and picks; the
    // text, items and item index the file brings are none of those, so they
    // reach the box without running it (a chooser's handler would write its
    // cell, hide the box and move the focus, and so reset the window's run).
    auto* combo = qobject_cast<TComboBox*>(component);
    if (!combo) {
        ReadProperties(ini, component, windowSection);
        return;
    }
    TNotifyEvent onChange = std::exchange(combo->OnChange, nullptr);
    try {
        ReadProperties(ini, component, windowSection);
    } catch (...) {
        combo->OnChange = std::move(onChange);
        throw;
    }
    combo->OnChange = std::move(onChange);
}

TIniIndex ParseWorkspaceBytes(std::string bytes)
{
    TIniIndex::Limits limits;
    limits.maxText = WorkspaceLimits::MaxTextBytes;
    limits.maxSections = WorkspaceLimits::MaxSections;
    limits.maxKeys = WorkspaceLimits::MaxKeys;
    limits.maxValue = WorkspaceLimits::MaxTextLength;
    limits.maxName = WorkspaceLimits::MaxNameLength;
    TIniIndex ini(limits);
    const QString large = Refusal(QStringLiteral("o arquivo é grande demais para uma área de trabalho."));
    try {
        // The text is read as it inflates, so every bound holds before the
        // memory for what passes it is spent.
        const auto packed = std::make_shared<const std::string>(std::move(bytes));
        TInflater in(*packed, WorkspaceLimits::MaxTextBytes, packed);
        ini.Read(in);
    } catch (const EInflatedTooLarge&) {
        throw Exception(U(large));
    } catch (const TIniIndex::ELimit& e) {
        switch (e.Bound) {
        case TIniIndex::TBound::Text: throw Exception(U(large));
        case TIniIndex::TBound::Sections:
            throw Exception(U(Refusal(QStringLiteral("o arquivo tem mais de %1 seções; as janelas não comportam tantas.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                  .toString(WorkspaceLimits::MaxSections)))));
        case TIniIndex::TBound::Keys:
            throw Exception(U(Refusal(QStringLiteral("o arquivo tem mais de %1 chaves; as janelas não comportam tantas.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                  .toString(WorkspaceLimits::MaxKeys)))));
        case TIniIndex::TBound::Value:
            throw Exception(U(Refusal(
                QStringLiteral("o texto de \"%1\" em [%2] tem mais de %3 caracteres; uma célula ou outro texto de "
                               "uma janela comporta no máximo %3 caracteres.")
                    .arg(Q(Win1252ToUtf8(e.Key)), Q(Win1252ToUtf8(e.Section)),
                         QLocale(QLocale::Portuguese, QLocale::Brazil)
                             .toString(static_cast<qlonglong>(WorkspaceLimits::MaxTextLength))))));
        }
        throw;
    } catch (const ECompressionError&) {
        throw Exception(U(Refusal(QStringLiteral(
            "o arquivo não é uma área de trabalho do Quartzo (os dados compactados estão danificados ou "
            "incompletos)."))));
    }
    if (!ini.SectionExists(kMainSection))
        throw Exception(U(Refusal(QStringLiteral("o arquivo não é uma área de trabalho do Quartzo."))));
    return ini;
}

namespace {

// A separator as the file holds it: the first character of its text. The
// writer always writes the one character of the separator, and reading trims
// blanks, so a key whose text is empty held a blank; a missing key keeps the
// current separator.
std::string SeparatorRead(const TIniIndex& ini, const char* key, const std::string& current)
{
    if (!ini.ValueExists(kMainSection, key)) return current;
    const std::string text = ini.ReadString(kMainSection, key, "");
    return text.empty() ? std::string(" ") : FirstUtf8Char(text);
}

QString CheckRange(const TIniIndex& ini, const char* key, int64_t minimum, int64_t maximum)
{
    int64_t v;
    if (ReadInteger64(ini, kMainSection, key, v) && (v < minimum || v > maximum))
        return Refusal(QStringLiteral("o valor %1 de \"%2\" está fora dos limites (%3 a %4).")
                          .arg(QString::number(v), QString::fromLatin1(key), QString::number(minimum),
                               QString::number(maximum)));
    return {};
}

QString Grouped(long long n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// The number a field takes from its section: the value it is given, or else
// its text, read with the file's decimal separator as the reader reads it;
// `def` when the file gives it neither.
Extended FieldValueOf(const TIniIndex& ini, const std::string& section, const std::string& decimal, Extended def)
{
    for (const char* key : {"Value", "Text"}) {
        const std::optional<std::string> v = ini.Value(section, key);
        if (!v) continue;
        std::string t = Trim(*v);
        if (decimal != DecimalSeparator())
            for (size_t p = t.find(decimal); !decimal.empty() && p != std::string::npos; p = t.find(decimal, p + 1))
                t.replace(p, decimal.size(), DecimalSeparator());
        Extended x;
        if (TryStrToFloat(t, x) && std::isfinite(x)) {
            // No count beyond what a grid can hold matters more than that.
            constexpr Extended most = Extended(kMaxGridCells) * kMaxGridCells;
            return std::clamp<Extended>(x, -most, most);
        }
    }
    return def;
}

// What sections of the file make a window that reads them hold: each grid
// at its cells, each layer of a triple integral at its cells, the layers
// the reader makes, and the text of the sections.
struct SectionLoad {
    std::string name;                             // a window section, as the file writes it, for the messages
    std::map<std::string, long long> grids;       // grid component (lower case) -> its cells
    std::map<long long, long long> layers;        // layer -> its cells
    long long layerCount = 0;
    long long bytes = 0;

    // At most what either these sections or `b` make a window hold: the
    // larger of each grid, of each layer, of the layer count and of the text.
    void AtMost(const SectionLoad& b)
    {
        if (name.empty() || (layers.empty() && layerCount == 0 && (!b.layers.empty() || b.layerCount > 0)))
            name = b.name;
        for (const auto& [grid, cells] : b.grids) grids[grid] = std::max(grids[grid], cells);
        for (const auto& [layer, cells] : b.layers) layers[layer] = std::max(layers[layer], cells);
        layerCount = std::max(layerCount, b.layerCount);
        bytes = std::max(bytes, b.bytes);
    }
    long long LayerCells() const
    {
        long long n = 0;
        for (const auto& [layer, cells] : layers) n += cells;
        return n;
    }
    long long Cells() const
    {
        long long n = LayerCells();
        for (const auto& [grid, cells] : grids) n += cells;
        return n;
    }
};

// What the windows that the file reopens will hold, counted before any
// window changes. A listing with the number j makes its window read the
// sections "j." + the window's form name: what the window holds is at most
// what the largest of the number's window sections gives it. With option
// 1.25 on (as the file sets it) every listing opens a window of its own, so
// a window listed a hundred times under one number reads that number's
// sections a hundred times; with the option off the listings of one class
// reopen one window, which keeps each grid at the largest size they give
// it and reads the text of each number once. The layers of a triple
// integral are bounded as its calculation bounds them (at most 1000 layers
// and 10,000,000 cells over all of them); the cells of every grid, the
// layer grids and the text that the windows read are bounded over the
// whole workspace. A count that a grid section leaves out counts as 1 (the
// grid then keeps its own, which the reader bounds grid by grid). A grid
// that the window lays out from the counts in its fields (an order, a
// degree, a number of points) counts at the larger of what its section and
// those counts give it: the window holds that as soon as it is worked in.
QString CheckReopenedWindows(const TIniIndex& ini, int64_t screens)
{
    // The file's sections by window section ("j.shape", lower case).
    std::map<std::string, SectionLoad> shapes;
    for (const std::string& section : ini.SectionNames()) {
        const size_t point = section.find('.');
        if (point == std::string::npos) continue;
        const size_t windowEnd = section.find('.', point + 1);
        const std::string windowName = section.substr(0, windowEnd);
        SectionLoad& j = shapes[LowerAscii(windowName)];
        if (j.name.empty()) j.name = windowName;
        j.bytes += static_cast<long long>(ini.SectionBytes(section));
        if (windowEnd == std::string::npos) continue;
        const std::string shape = LowerAscii(section.substr(point + 1, windowEnd - point - 1));
        const std::string component = LowerAscii(section.substr(windowEnd + 1));
        const bool triple = shape == "frmtripla" || shape == "frmtriplafun";
        int64_t i;
        if (triple && component == "dd" && ReadInteger64(ini, section, "Numero_StringGrid", i))
            j.layerCount = std::max<long long>(j.layerCount, std::min<int64_t>(i, WorkspaceLimits::MaxLayers));
        long long layer = -1;
        if (triple) {
            const std::string_view name(component);
            if (name.starts_with("triplagrade_") && TryStrToInt64(std::string(name.substr(12)), i) && i >= 0
                && i < WorkspaceLimits::MaxLayers) {
                layer = i;
                // The reader makes every layer up to the largest named one.
                j.layerCount = std::max<long long>(j.layerCount, i + 1);
            }
            int64_t grids = -1;
            if (name.starts_with("dd[") && name.ends_with("]")
                && TryStrToInt64(std::string(name.substr(3, name.size() - 4)), i)
                && ReadInteger64(ini, windowName + ".dd", "Numero_StringGrid", grids) && i >= 0 && i < grids)
                layer = i;
        }
        int64_t c = 1, r = 1;
        const bool hasCols = ReadInteger64(ini, section, "ColCount", c);
        const bool hasRows = ReadInteger64(ini, section, "RowCount", r);
        if (!hasCols && !hasRows) continue;
        const long long gridCells = static_cast<long long>(c) * r;
        if (layer >= 0) j.layers[layer] = std::max(j.layers[layer], gridCells);
        else j.grids[component] = std::max(j.grids[component], gridCells);
    }
    // By number: at most the largest of its window sections.
    std::map<std::string, SectionLoad> numbers;
    for (const auto& [key, j] : shapes) numbers[key.substr(0, key.find('.'))].AtMost(j);

    // The windows the listings reopen, and the numbers each one reads.
    struct Reopened {
        SectionLoad load;
        std::set<std::string> read;
    };
    const bool copies = ini.ReadBool(kMainSection, "PermiteAbrirumaOpoVriasVezes1", false);
    const std::string decimal = SeparatorRead(ini, "DecimalSeparator", DecimalSeparator());
    std::map<std::string, Reopened> windows;  // by listing, or by class with the option off
    for (int64_t k = screens; k >= 1; --k) {
        const std::string t = "Tela_" + Num(k) + "_";
        const MainMenuItem* item = CommandNamed(Q(ini.ReadString(kMainSection, t + "Menu", "")));
        if (!item || item->WindowClass[0] == '\0'
            || ini.ReadString(kMainSection, t + "Proprietario", "") != kMainSection)
            continue;
        const std::string number = Num(ini.ReadInteger(kMainSection, t + "Numero", 0));
        const auto it = numbers.find(number);
        if (it == numbers.end()) continue;
        Reopened& w = windows[copies ? Num(k) : std::string(item->WindowClass)];
        if (!w.read.insert(number).second) continue;
        const long long bytes = w.load.bytes + it->second.bytes;
        w.load.AtMost(it->second);
        w.load.bytes = bytes;
        // The grids its fields lay out, at the counts the file gives them
        // (no grid holds more than a grid can).
        const std::string window = number + "." + item->FormName + ".";
        const FieldValue value = [&](const char* field, Extended def) {
            return FieldValueOf(ini, window + field, decimal, def);
        };
        for (const FieldGrid& g : FieldSizedGrids(item->WindowClass, value)) {
            const long long cells = static_cast<long long>(std::min<Extended>(g.cells, kMaxGridCells));
            const std::string name = LowerAscii(g.grid);
            int64_t layer;
            if (name.starts_with("triplagrade_") && TryStrToInt64(name.substr(12), layer)) {
                w.load.layers[layer] = std::max(w.load.layers[layer], cells);
                w.load.layerCount = std::max<long long>(w.load.layerCount, layer + 1);
            } else {
                w.load.grids[name] = std::max(w.load.grids[name], cells);
            }
        }
    }

    long long total = 0, layers = 0, bytes = 0;
    for (const auto& [key, w] : windows) {
        const SectionLoad& j = w.load;
        const long long layersNamed = j.layers.empty() ? 0 : j.layers.rbegin()->first + 1;
        if (layersNamed > kMaxLayers || j.LayerCells() > kMaxGridCells)
            return Refusal(QStringLiteral("a janela [%1] pede %2 camadas com %3 células. %4")
                              .arg(Q(j.name), Grouped(layersNamed), Grouped(j.LayerCells()),
                                   QString::fromUtf8(kLayersFull)));
        total += j.Cells();
        layers += std::max(j.layerCount, layersNamed);
        bytes += j.bytes;
    }
    if (total > WorkspaceLimits::MaxGridCells)
        return Refusal(QStringLiteral("as janelas do arquivo pedem %1 células; uma área de trabalho comporta no "
                                     "máximo %2 de células.")
                          .arg(Grouped(total), Grouped(WorkspaceLimits::MaxGridCells)));
    if (layers > WorkspaceLimits::MaxLayerGrids)
        return Refusal(QStringLiteral("as janelas do arquivo pedem %1 camadas; uma área de trabalho comporta no "
                                     "máximo %2 camadas.")
                          .arg(Grouped(layers), Grouped(WorkspaceLimits::MaxLayerGrids)));
    if (bytes > static_cast<long long>(WorkspaceLimits::MaxTextBytes))
        return Refusal(QStringLiteral("as janelas do arquivo leriam %1 bytes de texto; uma área de trabalho "
                                     "comporta no máximo %2 bytes.")
                          .arg(Grouped(bytes), Grouped(static_cast<long long>(WorkspaceLimits::MaxTextBytes))));
    return {};
}

} // namespace

QString CheckWorkspace(TFrmPrincipal& mainWindow, const TIniIndex& ini)
{
    (void)mainWindow;
    for (auto [key, minimum, maximum] : {std::tuple<const char*, int64_t, int64_t>{"NFormato", 0, 4},
                                         {"Np", -19, 19},
                                         {"Nd", 0, 18}})
        if (QString m = CheckRange(ini, key, minimum, maximum); !m.isEmpty()) return m;

    // Equal separators are a setting of the format window like any other.
    for (auto [key, current] : {std::pair<const char*, const std::string*>{"DecimalSeparator", &DecimalSeparator()},
                                {"ThousandSeparator", &ThousandSeparator()}}) {
        const std::string c = SeparatorRead(ini, key, *current);
        if (SeparatorFault(c) != TSeparatorFault::None)
            return Refusal(QStringLiteral("o separador \"%1\" de \"%2\" não pode separar números.")
                              .arg(Q(c), QString::fromLatin1(key)));
    }

    int64_t screens = 0;
    ReadInteger64(ini, kMainSection, "Numero_Telas", screens);
    const int maxScreens = MethodCommandCount();
    if (screens < 0 || screens > maxScreens)
        return Refusal(QStringLiteral("o número de janelas %1 está fora dos limites (0 a %2).")
                          .arg(QString::number(screens), QString::number(maxScreens)));
    for (int64_t k = 1; k <= screens; ++k) {
        const QString menu = Q(ini.ReadString(kMainSection, "Tela_" + Num(k) + "_Menu", ""));
        const MainMenuItem* item = CommandNamed(menu);
        if (item && item->WindowClass[0] == '\0')
            return Refusal(QStringLiteral("o arquivo pede o comando \"%1\" do menu, que não abre um método.")
                              .arg(menu.trimmed()));
    }

    for (const std::string& section : ini.SectionNames()) {
        int64_t n;
        if (section.size() > 3 && LowerAscii(section.substr(section.size() - 3)) == ".dd"
            && ReadInteger64(ini, section, "Numero_StringGrid", n) && (n < -1 || n > WorkspaceLimits::MaxLayers))
            return Refusal(QStringLiteral("o número de grades %1 em [%2] está fora dos limites (0 a %3).")
                              .arg(QString::number(n), Q(section), QString::number(WorkspaceLimits::MaxLayers)));
        int64_t c = 1, r = 1;
        const bool hasCols = ReadInteger64(ini, section, "ColCount", c);
        const bool hasRows = ReadInteger64(ini, section, "RowCount", r);
        if ((hasCols || hasRows)
            && (c < 0 || r < 0 || !GridFits(c, r)))
            return Refusal(QString::fromUtf8(CapText<"a grade de [%1] pede %2 colunas e %3 linhas; uma grade comporta no "
                                                     "máximo ",
                                                     " de células.">)
                              .arg(Q(section), QString::number(c), QString::number(r)));
    }
    return CheckReopenedWindows(ini, screens);
}

namespace {

bool IsCalculating(const QWidget* w)
{
    if (auto* m = qobject_cast<const MethodWindow*>(w)) return m->Calculating();
    const QVariant stopped = w ? w->property("Parado") : QVariant();
    return stopped.isValid() && !stopped.toBool();
}

bool CloseChildWindows(TFrmPrincipal& mainWindow)
{
    QList<QMdiSubWindow*> list = ChildWindows(mainWindow);
    QList<QPointer<QMdiSubWindow>> children;
    for (QMdiSubWindow* s : mainWindow.ClientArea()->subWindowList())
        if (list.contains(s)) children.append(s);
    for (int i = children.size() - 1; i >= 0; --i)
        if (children[i]) children[i]->close();
    for (int attempt = 0; attempt < 50; ++attempt) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ChildWindows(mainWindow).isEmpty()) return true;
        Application::ProcessMessagesNow();
    }
    return ChildWindows(mainWindow).isEmpty();
}

bool IsTripleWindow(const QWidget* w)
{
    return SameName(w->objectName(), QStringLiteral("frmTripla"))
        || SameName(w->objectName(), QStringLiteral("frmTriplaFun"));
}

void ReadWindow(const TIniIndex& ini, QMdiSubWindow* sub, int64_t number)
{
    QWidget* w = sub->widget();
    const std::string s = Num(number) + "." + U(w->objectName());
    int64_t state = WindowStateCode(sub);
    ReadInteger64(ini, s, "WindowState", state);
    if (state == 1) sub->showMinimized();
    else if (state == 2) sub->showMaximized();
    else if (state == 0 && WindowStateCode(sub) != 0) sub->showNormal();

    auto* provider = dynamic_cast<LayerGridProvider*>(w);
    if (provider && IsTripleWindow(w)) {
        // Layer grids saved under their names come back first, so that the
        // component walk below finds them.
        long long largest = -1;
        const std::string prefix = s + ".TriplaGrade_";
        for (const std::string& section : ini.SectionNamesStartingWith(prefix)) {
            int64_t n;
            if (TryStrToInt64(section.substr(prefix.size()), n) && n >= 0 && n < WorkspaceLimits::MaxLayers)
                largest = std::max<long long>(largest, n);
        }
        for (long long i = 0; i <= largest; ++i) provider->ObtemGrade(int(i));
        int64_t grids = -1;
        ReadInteger64(ini, s + ".dd", "Numero_StringGrid", grids);
        grids = std::min<int64_t>(grids, WorkspaceLimits::MaxLayers);
        for (int64_t i = 0; i < grids; ++i)
            if (TStringGrid* g = provider->ObtemGrade(int(i))) ReadGrid(ini, g, s + ".dd[" + Num(i) + "]");
    }
    if (auto* gridCells = dynamic_cast<CellControlProvider*>(w)) {
        // Controls that the window creates inside grid cells at run time come
        // back before the walk below, so that their saved state is read.
        const std::string prefix = s + ".";
        for (const std::string& section : ini.SectionNamesStartingWith(prefix)) {
            const std::string name = section.substr(prefix.size());
            if (name.empty() || name.find_first_of(".[") != std::string::npos) continue;
            if (!w->findChild<QObject*>(Q(name))) gridCells->CreateCellControl(Q(name));
        }
    }
    for (QObject* c : Components(w)) LeComponente(ini, c, s);
}

} // namespace

bool CarregaArea(TFrmPrincipal& mainWindow, const TIniIndex& ini)
{
    if (!CloseChildWindows(mainWindow)) {
        ShowMessage(Refusal(QStringLiteral("uma das janelas abertas não pôde ser fechada.")));
        return false;
    }
    const int64_t screens = ini.ReadInteger(kMainSection, "Numero_Telas", 0);
    const QString active = Q(ini.ReadString(kMainSection, "ActiveForm", ""));
    mainWindow.NFormato(uint8_t(ini.ReadInteger(kMainSection, "NFormato", 0)));
    mainWindow.Np(int32_t(ini.ReadInteger(kMainSection, "Np", 19)));
    mainWindow.Nd(int32_t(ini.ReadInteger(kMainSection, "Nd", 0)));
    mainWindow.NPadrao(ini.ReadBool(kMainSection, "NPadrao", true));
    FormatSettings().DecimalSeparator = SeparatorRead(ini, "DecimalSeparator", DecimalSeparator());
    FormatSettings().ThousandSeparator = SeparatorRead(ini, "ThousandSeparator", ThousandSeparator());
    mainWindow.AllowSeveralCopies(ini.ReadBool(kMainSection, "PermiteAbrirumaOpoVriasVezes1", false));
    mainWindow.Escreve();

    for (int64_t k = screens; k >= 1; --k) {
        const std::string t = "Tela_" + Num(k) + "_";
        const std::string owner = ini.ReadString(kMainSection, t + "Proprietario", "");
        const QString menu = Q(ini.ReadString(kMainSection, t + "Menu", ""));
        const int64_t number = ini.ReadInteger(kMainSection, t + "Numero", 0);
        const MainMenuItem* item = CommandNamed(menu);
        if (!item || item->WindowClass[0] == '\0' || owner != kMainSection) continue;
        if (!mainWindow.FireItem(QString::fromLatin1(item->Name))) continue;
        QMdiSubWindow* sub = mainWindow.ClientArea()->activeSubWindow();
        if (!sub || !sub->widget() || sub->isHidden()) continue;
        ReadWindow(ini, sub, number);
    }

    if (!active.trimmed().isEmpty())
        for (QMdiSubWindow* sub : mainWindow.ClientArea()->subWindowList())
            if (!sub->isHidden() && sub->widget() && SameName(sub->widget()->objectName(), active))
                mainWindow.ClientArea()->setActiveSubWindow(sub);
    return true;
}

namespace {

// Only the latest request to open a workspace is carried out.
int& ReadGeneration()
{
    static int g = 0;
    return g;
}

void ApplyWhenIdle(QPointer<TFrmPrincipal> mainWindow, std::shared_ptr<TIniIndex> ini, int generation)
{
    if (!mainWindow || generation != ReadGeneration()) return;
    bool busy = false;
    for (QMdiSubWindow* sub : ChildWindows(*mainWindow))
        if (IsCalculating(sub->widget())) {
            busy = true;
            // Closing a calculating window only asks its run to stop.
            sub->close();
        }
    if (busy) {
        QTimer::singleShot(100, mainWindow.data(), [mainWindow, ini, generation] {
            ApplyWhenIdle(mainWindow, ini, generation);
        });
        return;
    }
    Guarded([&] { CarregaArea(*mainWindow, *ini); });
}

} // namespace

void OpenWorkspaceBytes(TFrmPrincipal& mainWindow, std::string bytes)
{
    auto ini = std::make_shared<TIniIndex>();
    try {
        *ini = ParseWorkspaceBytes(std::move(bytes));
    } catch (const Exception& e) {
        ShowMessage(Q(e.Message));
        return;
    }
    const QString failure = CheckWorkspace(mainWindow, *ini);
    if (!failure.isEmpty()) {
        ShowMessage(failure);
        return;
    }
    ApplyWhenIdle(QPointer<TFrmPrincipal>(&mainWindow), ini, ++ReadGeneration());
}

// --- commands ---------------------------------------------------------------

void Abre(TFrmPrincipal& mainWindow, const QString& path)
{
    mainWindow.NomeArquivo(path);
    // Only a regular file is read: a pipe or a device is never waited on.
    std::string bytes;
    switch (ReadWholeFile(QFile::encodeName(path).toStdString(), size_t(WorkspaceLimits::MaxFileBytes), bytes)) {
    case TReadAllResult::Read: break;
    case TReadAllResult::TooLarge:
        ShowMessage(Refusal(QStringLiteral("o arquivo é grande demais para uma área de trabalho.")));
        return;
    case TReadAllResult::Missing:
    case TReadAllResult::NotRegular:
    case TReadAllResult::Failed:
        ShowMessage(QStringLiteral("Erro no Carregamento. Arquivo não aberto."));
        return;
    }
    TBusyCursor wait;
    OpenWorkspaceBytes(mainWindow, std::move(bytes));
}

void SalvaArquivo1Click(TFrmPrincipal& mainWindow)
{
    if (mainWindow.NomeArquivo().trimmed().isEmpty()) mainWindow.setProperty(kWorkspaceDialogNameProperty, QString());
    QString path = mainWindow.property(kWorkspaceDialogNameProperty).toString();
    if (!FileDialogs().SaveWorkspace || !FileDialogs().SaveWorkspace(path)) return;
    mainWindow.setProperty(kWorkspaceDialogNameProperty, path);
    if (!path.contains(QLatin1Char('.'))) path += QStringLiteral(".qzt");
    mainWindow.NomeArquivo(path);
    TBusyCursor wait;
    Guarded([&] { GravaArea(mainWindow, path); });
}

void AbreArquivo1Click(TFrmPrincipal& mainWindow)
{
    QString path = mainWindow.property(kWorkspaceDialogNameProperty).toString();
    if (!FileDialogs().OpenWorkspace || !FileDialogs().OpenWorkspace(path)) return;
    mainWindow.setProperty(kWorkspaceDialogNameProperty, path);
    mainWindow.NomeArquivo(path);
    TBusyCursor wait;
    Guarded([&] { Abre(mainWindow, path); });
}

void InstallWorkspaceHooks(TFrmPrincipal& mainWindow)
{
    TFrmPrincipal* p = &mainWindow;
    MainWindowHooks& g = mainWindow.Hooks();
    g.Abre = [p](const QString& path) { Guarded([&] { Abre(*p, path); }); };
    g.OpenFile = [p] { AbreArquivo1Click(*p); };
    g.SaveFile = [p] { SalvaArquivo1Click(*p); };
    InstallGridHooks(mainWindow);
    mainWindow.UpdateAvailability();
}
