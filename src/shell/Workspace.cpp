#include "shell/Workspace.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/IniIndex.h"
#include "platform/NumberText.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SafeSave.h"
#include "platform/ui/StringGrid.h"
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

QString Refusal(const QString& motivo)
{
    return QStringLiteral("Erro no Carregamento: %1 Arquivo não aberto.").arg(motivo);
}

bool SameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The visible child windows, the active one first, then the others from the
// most recently to the least recently activated.
QList<QMdiSubWindow*> ChildWindows(TFrmPrincipal& principal)
{
    QMdiArea* area = principal.ClientArea();
    QList<QMdiSubWindow*> historia = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    QList<QMdiSubWindow*> r;
    for (auto it = historia.rbegin(); it != historia.rend(); ++it)
        if (!(*it)->isHidden() && (*it)->widget()) r.append(*it);
    if (QMdiSubWindow* ativa = area->activeSubWindow(); ativa && r.contains(ativa)) {
        r.removeOne(ativa);
        r.prepend(ativa);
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
const MainMenuItem* CommandNamed(const QString& nome)
{
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Kind == MainMenuItemKind::Command && SameName(QString::fromLatin1(item.Name), nome)) return &item;
    return nullptr;
}

int MethodCommandCount()
{
    int n = 0;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Kind == MainMenuItemKind::Command && item.WindowClass[0] != '\0') ++n;
    return n;
}

bool ReadInteger64(const TIniIndex& ini, const std::string& secao, const char* chave, int64_t& valor)
{
    const std::optional<std::string> v = ini.Value(secao, chave);
    return v && TryStrToInt64(*v, valor);
}

bool IsAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Integer values a property may take from a file; others keep the current one.
bool IsAdmissibleInteger(const char* nome, int64_t v)
{
    auto eh = [nome](const char* n) { return qstricmp(nome, n) == 0; };
    if (eh("Align")) return v >= 0 && v <= 6;
    if (eh("DecimalPlaces")) return v >= 0 && v <= 64;
    if (eh("FontHeight")) return v >= -WorkspaceLimits::MaxFontSize && v <= WorkspaceLimits::MaxFontSize;
    if (eh("ItemIndex")) return v >= -1 && v <= WorkspaceLimits::MaxItems;
    if (eh("FixedCols") || eh("FixedRows")) return v >= 0 && v <= TStringGrid::MaxCells;
    return v >= INT32_MIN && v <= INT32_MAX;
}

} // namespace

FileWriterFn& FileWriter()
{
    static FileWriterFn escrita = [](QSaveFile& f, const QByteArray& dados) {
        return f.write(dados) == dados.size();
    };
    return escrita;
}

std::string CompressWorkspace(const std::string& plano) { return CompressBytes(plano); }

std::string InflateWorkspace(const std::string& compactado)
{
    return InflateBytes(compactado, WorkspaceLimits::MaxTextBytes);
}

// --- writer -----------------------------------------------------------------

bool GravaPropriedade(TIniText& ini, QObject* componente, const std::string& secao, const char* nome)
{
    const TKindDesc* k = KindOf(componente);
    const TPropDesc* p = k ? k->Find(nome) : nullptr;
    if (!p || !p->Get) return false;
    const TPropValue v = p->Get(componente);
    switch (p->Type) {
    case TPropType::Integer: ini.WriteInteger(secao, p->Name, PropAsInteger(v)); break;
    case TPropType::Boolean: ini.WriteBool(secao, p->Name, PropAsBoolean(v)); break;
    case TPropType::Float: ini.WriteFloat(secao, p->Name, PropAsFloat(v)); break;
    case TPropType::Text: ini.WriteString(secao, p->Name, U(PropAsText(v))); break;
    }
    return true;
}

namespace {

// "Name[" + i (+ "," + j) + "]" into buf; returns the key.
std::string_view CellKeyOf(char* buf, size_t n, std::string_view nome, int i, int j = -1)
{
    char* p = buf;
    char* const fim = buf + n;
    p = std::copy(nome.begin(), nome.end(), p);
    *p++ = '[';
    p = std::to_chars(p, fim, i).ptr;
    if (j >= 0) {
        *p++ = ',';
        p = std::to_chars(p, fim, j).ptr;
    }
    *p++ = ']';
    return std::string_view(buf, size_t(p - buf));
}

// A grid's cells, widths and heights go from the grid to the file as the
// text is written, never through a copy of their own. What a reader gets
// anyway from the reopened window's new grid is left out (SavesCell and the
// like): empty cells outside the texts the new window writes, and widths
// and heights of the default size past the new window's columns and rows.
void WriteCells(TIniText& ini, TStringGrid* g, const std::string& secao)
{
    QPointer<TStringGrid> grade(g);
    ini.WriteBlock(secao, "Cells", [grade](TIniLines& saida) {
        if (!grade) return;
        const TStringGrid* g = grade.data();
        char chave[48], valor[16];
        const int cols = g->ColCount(), rows = g->RowCount();
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (g->SavesCell(c, r)) saida.Key(CellKeyOf(chave, sizeof chave, "Cells", c, r), g->CellView(c, r));
        auto numero = [&](int v) { return std::string_view(valor, size_t(std::to_chars(valor, valor + 16, v).ptr - valor)); };
        for (int c = 0; c < cols; ++c)
            if (g->SavesColWidth(c)) saida.Key(CellKeyOf(chave, sizeof chave, "ColWidths", c), numero(g->ColWidths(c)));
        for (int r = 0; r < rows; ++r)
            if (g->SavesRowHeight(r))
                saida.Key(CellKeyOf(chave, sizeof chave, "ColHeights", r), numero(g->RowHeights(r)));
    });
}

} // namespace

void GravaComponente(TIniText& ini, QObject* componente, const std::string& secaoJanela, const QString& dono,
                     int& semNome)
{
    const TKindDesc* k = KindOf(componente);
    if (!k) return;
    const QString nome = componente->objectName();
    const bool temNome = !nome.trimmed().isEmpty();
    const std::string secao =
        k->IsGrid && !temNome ? secaoJanela + ".dd[" + Num(semNome++) + "]" : secaoJanela + "." + U(nome);
    if (temNome) {
        ini.WriteString(secao, "Type", k->TypeName);
        ini.WriteString(secao, "Owner", U(dono));
        for (const char* g : kGenericProperties) {
            const TPropDesc* p = k->Find(g);
            if (p && p->Group == TPropGroup::Generic) GravaPropriedade(ini, componente, secao, g);
        }
    }
    for (const TPropDesc& p : k->Props)
        if (p.Group == TPropGroup::Kind) GravaPropriedade(ini, componente, secao, p.Name);
    if (k->List) {
        const QStringList itens = k->List->Get(componente);
        if (k->List->WritesCount && !k->Find("Count")) ini.WriteInteger(secao, "Count", itens.size());
        for (int i = 0; i < itens.size(); ++i)
            ini.WriteString(secao, std::string(k->List->Key) + "[" + Num(i) + "]", U(itens[i]));
    }
    if (k->IsGrid) WriteCells(ini, static_cast<TStringGrid*>(componente), secao);
    if (const TPropDesc* p = k->Find("ItemIndex"); p && p->Group == TPropGroup::ItemIndex)
        GravaPropriedade(ini, componente, secao, "ItemIndex");
}

TIniText BuildWorkspace(TFrmPrincipal& principal)
{
    TIniText ini;
    ini.WriteInteger(kMainSection, "NFormato", principal.NFormato());
    ini.WriteInteger(kMainSection, "Np", principal.Np());
    ini.WriteInteger(kMainSection, "Nd", principal.Nd());
    ini.WriteBool(kMainSection, "NPadrao", principal.NPadrao());
    ini.WriteBool(kMainSection, "PermiteAbrirumaOpoVriasVezes1", principal.PermiteAbrirVariasVezes());
    ini.WriteString(kMainSection, "DecimalSeparator", DecimalSeparator());
    ini.WriteString(kMainSection, "ThousandSeparator", ThousandSeparator());
    const QList<QMdiSubWindow*> filhas = ChildWindows(principal);
    if (QMdiSubWindow* ativa = principal.ClientArea()->activeSubWindow(); ativa && filhas.contains(ativa))
        ini.WriteString(kMainSection, "ActiveForm", U(ativa->widget()->objectName()));

    // Of several windows under one form name only the first made carries it
    // as its own and is listed.
    QList<QWidget*> criacao;
    for (QMdiSubWindow* s : principal.ClientArea()->subWindowList(QMdiArea::CreationOrder))
        if (filhas.contains(s)) criacao.append(s->widget());
    auto dono = [&](QWidget* w) {
        for (QWidget* o : criacao)
            if (SameName(o->objectName(), w->objectName())) return o == w;
        return true;
    };

    int k = 0;
    for (int j = 0; j < filhas.size(); ++j) {
        QWidget* w = filhas[j]->widget();
        if (!dono(w)) continue;
        for (int i = 0; i < principal.NumeroChamadas(); ++i) {
            const TItemChamado c = principal.LeChamada(i);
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

    for (int j = 0; j < filhas.size(); ++j) {
        QWidget* w = filhas[j]->widget();
        const QString forma = w->objectName();
        const std::string s = Num(j) + "." + U(forma);
        ini.WriteString(s, "TypeForm", U(WindowClassName(w)));
        ini.WriteInteger(s, "WindowState", WindowStateCode(filhas[j]));
        ini.WriteString(s, "Owner", "");
        int semNome = 0;
        for (QObject* c : Components(w)) GravaComponente(ini, c, s, forma, semNome);
        if (semNome >= 1) ini.WriteInteger(s + ".dd", "Numero_StringGrid", semNome);
    }
    return ini;
}

bool WriteWorkspace(const TIniText& ini, const std::function<bool(const char*, size_t)>& saida)
{
    TDeflater compactador(saida);
    bool ok = true;
    ini.WriteTo([&](std::string_view linhas) {
        if (ok) ok = compactador.Write(Utf8ToWin1252(linhas));
    });
    return ok && compactador.Finish();
}

std::string WorkspaceBytes(TFrmPrincipal& principal)
{
    std::string bytes;
    WriteWorkspace(BuildWorkspace(principal), [&](const char* p, size_t n) {
        bytes.append(p, n);
        return true;
    });
    return bytes;
}

bool GravaArea(TFrmPrincipal& principal, const QString& caminho)
{
    const TIniText ini = BuildWorkspace(principal);
    QSaveFile arquivo(caminho);
    bool ok = arquivo.open(QIODevice::WriteOnly);
    if (ok) {
        ok = WriteWorkspace(ini, [&](const char* p, size_t n) {
            return FileWriter()(arquivo, QByteArray::fromRawData(p, qsizetype(n)));
        });
        if (!ok) arquivo.cancelWriting();
    }
    if (ok) ok = CommitDurably(arquivo);
    if (!ok) ShowMessage(QStringLiteral("Erro na Gravação. Arquivo não salvo."));
    return ok;
}

// --- reader -----------------------------------------------------------------

bool LePropriedade(const TIniIndex& ini, QObject* componente, const std::string& secao, const char* nome)
{
    const TKindDesc* k = KindOf(componente);
    const TPropDesc* p = k ? k->Find(nome) : nullptr;
    if (!p || !p->Set) return false;
    const std::optional<std::string> v = ini.Value(secao, nome);
    if (!v) return true;
    switch (p->Type) {
    case TPropType::Integer: {
        int64_t n;
        if (TryStrToInt64(*v, n) && IsAdmissibleInteger(p->Name, n)) p->Set(componente, TPropValue(n));
        break;
    }
    case TPropType::Boolean: {
        int64_t n;
        if (TryStrToInt64(*v, n)) p->Set(componente, TPropValue(n != 0));
        break;
    }
    case TPropType::Float: {
        Extended x;
        if (TryStrToFloat(*v, x) && std::isfinite(x)) p->Set(componente, TPropValue(x));
        break;
    }
    case TPropType::Text:
        // No numeric field shows a picture longer than the format rule makes.
        if (qstricmp(p->Name, "DisplayFormat") == 0 && v->size() > size_t(LongestFieldPicture())) break;
        p->Set(componente, TPropValue(Q(*v)));
        break;
    }
    return true;
}

namespace {

// Size, fixed cells, cells, widths and heights of a grid from its section,
// going through the section's grid keys in the file's order: the cells
// first, then widths and heights (as the reader of the format takes them),
// each key given twice keeping its first value.
void ReadGrid(const TIniIndex& ini, TStringGrid* g, const std::string& secao)
{
    int64_t c = g->ColCount(), r = g->RowCount();
    ReadInteger64(ini, secao, "ColCount", c);
    ReadInteger64(ini, secao, "RowCount", r);
    if (c >= 0 && r >= 0 && c <= TStringGrid::MaxCells && r <= TStringGrid::MaxCells
        && c * r <= TStringGrid::MaxCells)
        g->SetSize(int(c), int(r));
    LePropriedade(ini, g, secao, "FixedCols");
    LePropriedade(ini, g, secao, "FixedRows");
    using K = TIniIndex::TGridKey;
    const long long cols = g->ColCount(), rows = g->RowCount();
    std::vector<bool> lida(static_cast<size_t>(cols * rows));
    std::string utf8;
    ini.ForEachGridKey(secao, [&](K k, long long a, long long b, std::string_view v) {
        if (k != K::Cell || a >= cols || b >= rows) return;
        const size_t i = size_t(b * cols + a);
        if (lida[i]) return;
        lida[i] = true;
        if (IsAscii(v)) {
            g->SetCells(int(a), int(b), v);
        } else {
            utf8 = Win1252ToUtf8(v);
            g->SetCells(int(a), int(b), utf8);
        }
    });
    std::vector<bool> largura(static_cast<size_t>(cols)), altura(static_cast<size_t>(rows));
    ini.ForEachGridKey(secao, [&](K k, long long a, long long, std::string_view v) {
        if (k == K::Cell) return;
        std::vector<bool>& vistos = k == K::Width ? largura : altura;
        int64_t n;
        if (a >= static_cast<long long>(vistos.size()) || vistos[size_t(a)]) return;
        vistos[size_t(a)] = true;
        if (!TryStrToInt64(std::string(v), n) || n < -WorkspaceLimits::MaxSectionSize || n > WorkspaceLimits::MaxSectionSize)
            return;
        if (k == K::Width) g->SetColWidths(int(a), int(n));
        else g->SetRowHeights(int(a), int(n));
    });
}

// One component's section read into it (LeComponente).
void ReadProperties(const TIniIndex& ini, QObject* componente, const std::string& secaoJanela)
{
    const TKindDesc* k = KindOf(componente);
    if (!k) return;
    const std::string secao = secaoJanela + "." + U(componente->objectName());
    for (const char* g : kGenericProperties) {
        const TPropDesc* p = k->Find(g);
        if (p && p->Group == TPropGroup::Generic) LePropriedade(ini, componente, secao, g);
    }
    if (auto* pc = qobject_cast<TPageControl*>(componente)) {
        int64_t n = pc->count();
        ReadInteger64(ini, secao, "PageCount", n);
        n = std::min<int64_t>(n, pc->count());
        for (int i = 0; i < n; ++i)
            if (const std::optional<std::string> v = ini.Value(secao, "Caption[" + Num(i) + "]"))
                pc->setTabText(i, Q(*v));
    }
    if (k->Find("FontName")) LePropriedade(ini, componente, secao, "FontName");
    if (k->Find("FontHeight")) LePropriedade(ini, componente, secao, "FontHeight");
    // Items and lines are replaced when the file has the control's section; a
    // control the file does not know keeps the items its window gave it.
    if (k->List && k->List->Set && std::string_view(k->List->Key) != "Caption" && ini.SectionExists(secao)) {
        QStringList itens;
        for (int i = 0; i < WorkspaceLimits::MaxItems; ++i) {
            const std::optional<std::string> v = ini.Value(secao, std::string(k->List->Key) + "[" + Num(i) + "]");
            if (!v) break;
            itens.append(Q(*v));
        }
        k->List->Set(componente, itens);
    }
    if (k->IsGrid && !componente->objectName().trimmed().isEmpty())
        ReadGrid(ini, static_cast<TStringGrid*>(componente), secao);
    if (const TPropDesc* p = k->Find("ItemIndex"); p && p->Group == TPropGroup::ItemIndex)
        LePropriedade(ini, componente, secao, "ItemIndex");
}

}  // namespace

void LeComponente(const TIniIndex& ini, QObject* componente, const std::string& secaoJanela)
{
    // A combo box's change handler answers the user's edits and picks; the
    // text, items and item index the file brings are none of those, so they
    // reach the box without running it (a chooser's handler would write its
    // cell, hide the box and move the focus, and so reset the window's run).
    auto* combo = qobject_cast<TComboBox*>(componente);
    if (!combo) {
        ReadProperties(ini, componente, secaoJanela);
        return;
    }
    TNotifyEvent aoMudar = std::exchange(combo->OnChange, nullptr);
    try {
        ReadProperties(ini, componente, secaoJanela);
    } catch (...) {
        combo->OnChange = std::move(aoMudar);
        throw;
    }
    combo->OnChange = std::move(aoMudar);
}

TIniIndex ParseWorkspaceBytes(const std::string& bytes)
{
    TIniIndex::Limits limites;
    limites.maxText = WorkspaceLimits::MaxTextBytes;
    limites.maxSections = WorkspaceLimits::MaxSections;
    limites.maxKeys = WorkspaceLimits::MaxKeys;
    TIniIndex ini(limites);
    const QString grande = Refusal(QStringLiteral("o arquivo é grande demais para uma área de trabalho."));
    try {
        // The text is read as it inflates, so every bound holds before the
        // memory for what passes it is spent.
        InflateStream(bytes, WorkspaceLimits::MaxTextBytes, [&](const char* p, size_t n) { ini.Append(p, n); });
        ini.Finish();
    } catch (const EInflatedTooLarge&) {
        throw Exception(U(grande));
    } catch (const TIniIndex::ELimit& e) {
        switch (e.Bound) {
        case TIniIndex::TBound::Text: throw Exception(U(grande));
        case TIniIndex::TBound::Sections:
            throw Exception(U(Refusal(QStringLiteral("o arquivo tem mais de %1 seções; as janelas não comportam tantas.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                  .toString(WorkspaceLimits::MaxSections)))));
        case TIniIndex::TBound::Keys:
            throw Exception(U(Refusal(QStringLiteral("o arquivo tem mais de %1 chaves; as janelas não comportam tantas.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                  .toString(WorkspaceLimits::MaxKeys)))));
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
std::string SeparatorRead(const TIniIndex& ini, const char* chave, const std::string& atual)
{
    if (!ini.ValueExists(kMainSection, chave)) return atual;
    const std::string texto = ini.ReadString(kMainSection, chave, "");
    return texto.empty() ? std::string(" ") : FirstUtf8Char(texto);
}

QString CheckRange(const TIniIndex& ini, const char* chave, int64_t minimo, int64_t maximo)
{
    int64_t v;
    if (ReadInteger64(ini, kMainSection, chave, v) && (v < minimo || v > maximo))
        return Refusal(QStringLiteral("o valor %1 de \"%2\" está fora dos limites (%3 a %4).")
                          .arg(QString::number(v), QString::fromLatin1(chave), QString::number(minimo),
                               QString::number(maximo)));
    return {};
}

QString Milhares(long long n) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

// The cells the grids of the reopened windows ask for, before any window
// opens: the layers of a triple integral as its calculation bounds them
// (at most 1000 layers and 10,000,000 cells over all of them), and every
// grid of the workspace together within what one program can hold. A
// window's sections are those whose first name is the number of a listed
// window; a count that a grid section leaves out counts as 1 (the grid then
// keeps its own, which the reader bounds grid by grid).
QString CheckCells(const TIniIndex& ini, int64_t telas)
{
    std::set<std::string> listadas;
    for (int64_t k = 1; k <= telas; ++k) {
        listadas.insert(Num(ini.ReadInteger(kMainSection, "Tela_" + Num(k) + "_Numero", 0)));
    }
    struct WindowCells {
        std::string nome;                   // as the file first writes it
        long long celulas = 0;              // grids other than layers
        std::map<long long, long long> camadas;  // layer -> its largest section
    };
    std::map<std::string, WindowCells> janelas;  // by window section, lower case
    for (const std::string& secao : ini.SectionNames()) {
        int64_t c = 1, r = 1;
        const bool temC = ReadInteger64(ini, secao, "ColCount", c);
        const bool temR = ReadInteger64(ini, secao, "RowCount", r);
        if (!temC && !temR) continue;
        const size_t ponto = secao.find('.');
        const size_t fimJanela = ponto == std::string::npos ? ponto : secao.find('.', ponto + 1);
        if (fimJanela == std::string::npos || !listadas.count(secao.substr(0, ponto))) continue;
        const std::string nomeJanela = secao.substr(0, fimJanela);
        WindowCells& j = janelas[LowerAscii(nomeJanela)];
        if (j.nome.empty()) j.nome = nomeJanela;
        const long long celulas = static_cast<long long>(c) * r;
        const std::string componente = LowerAscii(secao.substr(fimJanela + 1));
        const std::string forma = LowerAscii(secao.substr(ponto + 1, fimJanela - ponto - 1));
        long long camada = -1;
        if (forma == "frmtripla" || forma == "frmtriplafun") {
            int64_t i;
            const std::string_view nome(componente);
            if (nome.starts_with("triplagrade_") && TryStrToInt64(std::string(nome.substr(12)), i) && i >= 0
                && i < WorkspaceLimits::MaxLayers)
                camada = i;
            int64_t grades = -1;
            if (nome.starts_with("dd[") && nome.ends_with("]")
                && TryStrToInt64(std::string(nome.substr(3, nome.size() - 4)), i)
                && ReadInteger64(ini, nomeJanela + ".dd", "Numero_StringGrid", grades) && i >= 0 && i < grades)
                camada = i;
        }
        if (camada >= 0) j.camadas[camada] = std::max(j.camadas[camada], celulas);
        else j.celulas += celulas;
    }
    long long total = 0;
    for (const auto& [chave, j] : janelas) {
        long long camadas = 0;
        for (const auto& [i, celulas] : j.camadas) camadas += celulas;
        const long long quantas = j.camadas.empty() ? 0 : j.camadas.rbegin()->first + 1;
        if (quantas > kMaxLayers || camadas > kMaxGridCells)
            return Refusal(QStringLiteral("a janela [%1] pede %2 camadas com %3 células. %4")
                              .arg(Q(j.nome), Milhares(quantas), Milhares(camadas), QString::fromUtf8(kLayersFull)));
        total += j.celulas + camadas;
    }
    if (total > WorkspaceLimits::MaxGridCells)
        return Refusal(QStringLiteral("as janelas do arquivo pedem %1 células; uma área de trabalho comporta no "
                                     "máximo %2 de células.")
                          .arg(Milhares(total), Milhares(WorkspaceLimits::MaxGridCells)));
    return {};
}

} // namespace

QString CheckWorkspace(TFrmPrincipal& principal, const TIniIndex& ini)
{
    (void)principal;
    for (auto [chave, minimo, maximo] : {std::tuple<const char*, int64_t, int64_t>{"NFormato", 0, 4},
                                         {"Np", -19, 19},
                                         {"Nd", 0, 18}})
        if (QString m = CheckRange(ini, chave, minimo, maximo); !m.isEmpty()) return m;

    // Equal separators are a setting of the format window like any other.
    for (auto [chave, atual] : {std::pair<const char*, const std::string*>{"DecimalSeparator", &DecimalSeparator()},
                                {"ThousandSeparator", &ThousandSeparator()}}) {
        const std::string c = SeparatorRead(ini, chave, *atual);
        if (SeparatorFault(c) != TSeparatorFault::None)
            return Refusal(QStringLiteral("o separador \"%1\" de \"%2\" não pode separar números.")
                              .arg(Q(c), QString::fromLatin1(chave)));
    }

    int64_t telas = 0;
    ReadInteger64(ini, kMainSection, "Numero_Telas", telas);
    const int maximoTelas = MethodCommandCount();
    if (telas < 0 || telas > maximoTelas)
        return Refusal(QStringLiteral("o número de janelas %1 está fora dos limites (0 a %2).")
                          .arg(QString::number(telas), QString::number(maximoTelas)));
    for (int64_t k = 1; k <= telas; ++k) {
        const QString menu = Q(ini.ReadString(kMainSection, "Tela_" + Num(k) + "_Menu", ""));
        const MainMenuItem* item = CommandNamed(menu);
        if (item && item->WindowClass[0] == '\0')
            return Refusal(QStringLiteral("o arquivo pede o comando \"%1\" do menu, que não abre um método.")
                              .arg(menu.trimmed()));
    }

    for (const std::string& secao : ini.SectionNames()) {
        int64_t n;
        if (secao.size() > 3 && LowerAscii(secao.substr(secao.size() - 3)) == ".dd"
            && ReadInteger64(ini, secao, "Numero_StringGrid", n) && (n < -1 || n > WorkspaceLimits::MaxLayers))
            return Refusal(QStringLiteral("o número de grades %1 em [%2] está fora dos limites (0 a %3).")
                              .arg(QString::number(n), Q(secao), QString::number(WorkspaceLimits::MaxLayers)));
        int64_t c = 1, r = 1;
        const bool temC = ReadInteger64(ini, secao, "ColCount", c);
        const bool temR = ReadInteger64(ini, secao, "RowCount", r);
        if ((temC || temR)
            && (c < 0 || r < 0 || c > TStringGrid::MaxCells || r > TStringGrid::MaxCells
                || c * r > TStringGrid::MaxCells))
            return Refusal(QStringLiteral("a grade de [%1] pede %2 colunas e %3 linhas; uma grade comporta no "
                                         "máximo 10.000.000 de células.")
                              .arg(Q(secao), QString::number(c), QString::number(r)));
    }
    return CheckCells(ini, telas);
}

namespace {

bool IsCalculating(const QWidget* w)
{
    if (auto* m = qobject_cast<const TMethodWindow*>(w)) return m->Calculating();
    const QVariant parado = w ? w->property("Parado") : QVariant();
    return parado.isValid() && !parado.toBool();
}

bool CloseChildWindows(TFrmPrincipal& principal)
{
    QList<QMdiSubWindow*> lista = ChildWindows(principal);
    QList<QPointer<QMdiSubWindow>> filhas;
    for (QMdiSubWindow* s : principal.ClientArea()->subWindowList())
        if (lista.contains(s)) filhas.append(s);
    for (int i = filhas.size() - 1; i >= 0; --i)
        if (filhas[i]) filhas[i]->close();
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (ChildWindows(principal).isEmpty()) return true;
        Application::ProcessMessagesNow();
    }
    return ChildWindows(principal).isEmpty();
}

bool IsTripleWindow(const QWidget* w)
{
    return SameName(w->objectName(), QStringLiteral("frmTripla"))
        || SameName(w->objectName(), QStringLiteral("frmTriplaFun"));
}

void ReadWindow(const TIniIndex& ini, QMdiSubWindow* sub, int64_t numero)
{
    QWidget* w = sub->widget();
    const std::string s = Num(numero) + "." + U(w->objectName());
    int64_t estado = WindowStateCode(sub);
    ReadInteger64(ini, s, "WindowState", estado);
    if (estado == 1) sub->showMinimized();
    else if (estado == 2) sub->showMaximized();
    else if (estado == 0 && WindowStateCode(sub) != 0) sub->showNormal();

    auto* fornecedor = dynamic_cast<LayerGridProvider*>(w);
    if (fornecedor && IsTripleWindow(w)) {
        // Layer grids saved under their names come back first, so that the
        // component walk below finds them.
        long long maior = -1;
        const std::string prefixo = s + ".TriplaGrade_";
        for (const std::string& secao : ini.SectionNamesStartingWith(prefixo)) {
            int64_t n;
            if (TryStrToInt64(secao.substr(prefixo.size()), n) && n >= 0 && n < WorkspaceLimits::MaxLayers)
                maior = std::max<long long>(maior, n);
        }
        for (long long i = 0; i <= maior; ++i) fornecedor->ObtemGrade(int(i));
        int64_t grades = -1;
        ReadInteger64(ini, s + ".dd", "Numero_StringGrid", grades);
        grades = std::min<int64_t>(grades, WorkspaceLimits::MaxLayers);
        for (int64_t i = 0; i < grades; ++i)
            if (TStringGrid* g = fornecedor->ObtemGrade(int(i))) ReadGrid(ini, g, s + ".dd[" + Num(i) + "]");
    }
    if (auto* celulas = dynamic_cast<CellControlProvider*>(w)) {
        // Controls that the window creates inside grid cells at run time come
        // back before the walk below, so that their saved state is read.
        const std::string prefixo = s + ".";
        for (const std::string& secao : ini.SectionNamesStartingWith(prefixo)) {
            const std::string nome = secao.substr(prefixo.size());
            if (nome.empty() || nome.find_first_of(".[") != std::string::npos) continue;
            if (!w->findChild<QObject*>(Q(nome))) celulas->CreateCellControl(Q(nome));
        }
    }
    for (QObject* c : Components(w)) LeComponente(ini, c, s);
}

} // namespace

bool CarregaArea(TFrmPrincipal& principal, const TIniIndex& ini)
{
    if (!CloseChildWindows(principal)) {
        ShowMessage(Refusal(QStringLiteral("uma das janelas abertas não pôde ser fechada.")));
        return false;
    }
    const int64_t telas = ini.ReadInteger(kMainSection, "Numero_Telas", 0);
    const QString ativa = Q(ini.ReadString(kMainSection, "ActiveForm", ""));
    principal.NFormato(uint8_t(ini.ReadInteger(kMainSection, "NFormato", 0)));
    principal.Np(int32_t(ini.ReadInteger(kMainSection, "Np", 19)));
    principal.Nd(int32_t(ini.ReadInteger(kMainSection, "Nd", 0)));
    principal.NPadrao(ini.ReadBool(kMainSection, "NPadrao", true));
    FormatSettings().DecimalSeparator = SeparatorRead(ini, "DecimalSeparator", DecimalSeparator());
    FormatSettings().ThousandSeparator = SeparatorRead(ini, "ThousandSeparator", ThousandSeparator());
    principal.PermiteAbrirVariasVezes(ini.ReadBool(kMainSection, "PermiteAbrirumaOpoVriasVezes1", false));
    principal.Escreve();

    for (int64_t k = telas; k >= 1; --k) {
        const std::string t = "Tela_" + Num(k) + "_";
        const std::string dono = ini.ReadString(kMainSection, t + "Proprietario", "");
        const QString menu = Q(ini.ReadString(kMainSection, t + "Menu", ""));
        const int64_t numero = ini.ReadInteger(kMainSection, t + "Numero", 0);
        const MainMenuItem* item = CommandNamed(menu);
        if (!item || item->WindowClass[0] == '\0' || dono != kMainSection) continue;
        if (!principal.FireItem(QString::fromLatin1(item->Name))) continue;
        QMdiSubWindow* sub = principal.ClientArea()->activeSubWindow();
        if (!sub || !sub->widget() || sub->isHidden()) continue;
        ReadWindow(ini, sub, numero);
    }

    if (!ativa.trimmed().isEmpty())
        for (QMdiSubWindow* sub : principal.ClientArea()->subWindowList())
            if (!sub->isHidden() && sub->widget() && SameName(sub->widget()->objectName(), ativa))
                principal.ClientArea()->setActiveSubWindow(sub);
    return true;
}

namespace {

// Only the latest request to open a workspace is carried out.
int& ReadGeneration()
{
    static int g = 0;
    return g;
}

void ApplyWhenIdle(QPointer<TFrmPrincipal> principal, std::shared_ptr<TIniIndex> ini, int geracao)
{
    if (!principal || geracao != ReadGeneration()) return;
    bool ocupada = false;
    for (QMdiSubWindow* sub : ChildWindows(*principal))
        if (IsCalculating(sub->widget())) {
            ocupada = true;
            // Closing a calculating window only asks its run to stop.
            sub->close();
        }
    if (ocupada) {
        QTimer::singleShot(100, principal.data(), [principal, ini, geracao] {
            ApplyWhenIdle(principal, ini, geracao);
        });
        return;
    }
    Guarded([&] { CarregaArea(*principal, *ini); });
}

} // namespace

void OpenWorkspaceBytes(TFrmPrincipal& principal, const std::string& bytes)
{
    auto ini = std::make_shared<TIniIndex>();
    try {
        *ini = ParseWorkspaceBytes(bytes);
    } catch (const Exception& e) {
        ShowMessage(Q(e.Message));
        return;
    }
    const QString falha = CheckWorkspace(principal, *ini);
    if (!falha.isEmpty()) {
        ShowMessage(falha);
        return;
    }
    ApplyWhenIdle(QPointer<TFrmPrincipal>(&principal), ini, ++ReadGeneration());
}

// --- commands ---------------------------------------------------------------

void Abre(TFrmPrincipal& principal, const QString& caminho)
{
    principal.NomeArquivo(caminho);
    QFile arquivo(caminho);
    if (!QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("Erro no Carregamento. Arquivo não aberto."));
        return;
    }
    if (arquivo.size() > WorkspaceLimits::MaxFileBytes) {
        ShowMessage(Refusal(QStringLiteral("o arquivo é grande demais para uma área de trabalho.")));
        return;
    }
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    TBusyCursor espera;
    OpenWorkspaceBytes(principal, bytes.toStdString());
}

void SalvaArquivo1Click(TFrmPrincipal& principal)
{
    if (principal.NomeArquivo().trimmed().isEmpty()) principal.setProperty(kWorkspaceDialogNameProperty, QString());
    QString caminho = principal.property(kWorkspaceDialogNameProperty).toString();
    if (!FileDialogs().SaveWorkspace || !FileDialogs().SaveWorkspace(caminho)) return;
    principal.setProperty(kWorkspaceDialogNameProperty, caminho);
    if (!caminho.contains(QLatin1Char('.'))) caminho += QStringLiteral(".qzt");
    principal.NomeArquivo(caminho);
    TBusyCursor espera;
    Guarded([&] { GravaArea(principal, caminho); });
}

void AbreArquivo1Click(TFrmPrincipal& principal)
{
    QString caminho = principal.property(kWorkspaceDialogNameProperty).toString();
    if (!FileDialogs().OpenWorkspace || !FileDialogs().OpenWorkspace(caminho)) return;
    principal.setProperty(kWorkspaceDialogNameProperty, caminho);
    principal.NomeArquivo(caminho);
    TBusyCursor espera;
    Guarded([&] { Abre(principal, caminho); });
}

void InstallWorkspaceHooks(TFrmPrincipal& principal)
{
    TFrmPrincipal* p = &principal;
    MainWindowHooks& g = principal.Hooks();
    g.Abre = [p](const QString& caminho) { Guarded([&] { Abre(*p, caminho); }); };
    g.OpenFile = [p] { AbreArquivo1Click(*p); };
    g.SaveFile = [p] { SalvaArquivo1Click(*p); };
    InstallGridHooks(principal);
    principal.UpdateAvailability();
}
