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

const std::string kPrincipal = "FrmPrincipal";
const char* const kGenericas[] = {"Align",    "Checked",  "Enabled",       "Visible",       "ReadOnly",
                                  "ZeroEmpty", "Text",    "Caption",       "Value",         "MinValue",
                                  "MaxValue", "DisplayFormat", "DecimalPlaces", "CheckOnExit"};
const char* const kNomeDialogo = "qzNomeDialogoArea";

std::string U(const QString& s) { return s.toStdString(); }
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string Num(long long n) { return std::to_string(n); }

QString Recusa(const QString& motivo)
{
    return QStringLiteral("Erro no Carregamento: %1 Arquivo não aberto.").arg(motivo);
}

bool MesmoNome(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// The visible child windows, the active one first, then the others from the
// most recently to the least recently activated.
QList<QMdiSubWindow*> Filhas(TFrmPrincipal& principal)
{
    QMdiArea* area = principal.AreaCliente();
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

int EstadoJanela(const QMdiSubWindow* sub)
{
    if (sub->isMinimized()) return 1;
    if (sub->isMaximized()) return 2;
    return 0;
}

QString ClasseJanela(const QWidget* w) { return WindowClassOf(w); }

// The menu item of that component name (trimmed, ignoring letter case).
const TItemMenuPrincipal* ItemDeNome(const QString& nome)
{
    for (const TItemMenuPrincipal& item : ItensMenuPrincipal())
        if (item.Tipo == TTipoItemMenu::Comando && MesmoNome(QString::fromLatin1(item.Nome), nome)) return &item;
    return nullptr;
}

int NumeroDeComandosDeMetodo()
{
    int n = 0;
    for (const TItemMenuPrincipal& item : ItensMenuPrincipal())
        if (item.Tipo == TTipoItemMenu::Comando && item.Classe[0] != '\0') ++n;
    return n;
}

bool LeInteiro(const TIniIndex& ini, const std::string& secao, const char* chave, int64_t& valor)
{
    const std::optional<std::string> v = ini.Value(secao, chave);
    return v && TryStrToInt64(*v, valor);
}

bool SoAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Integer values a property may take from a file; others keep the current one.
bool InteiroAdmissivel(const char* nome, int64_t v)
{
    auto eh = [nome](const char* n) { return qstricmp(nome, n) == 0; };
    if (eh("Align")) return v >= 0 && v <= 6;
    if (eh("DecimalPlaces")) return v >= 0 && v <= 64;
    if (eh("FontHeight")) return v >= -LimitesArea::MaxTamanhoFonte && v <= LimitesArea::MaxTamanhoFonte;
    if (eh("ItemIndex")) return v >= -1 && v <= LimitesArea::MaxItens;
    if (eh("FixedCols") || eh("FixedRows")) return v >= 0 && v <= TStringGrid::MaxCells;
    return v >= INT32_MIN && v <= INT32_MAX;
}

} // namespace

TEscritaArquivo& EscritaArquivo()
{
    static TEscritaArquivo escrita = [](QSaveFile& f, const QByteArray& dados) {
        return f.write(dados) == dados.size();
    };
    return escrita;
}

std::string CompactaArquivo(const std::string& plano) { return CompactaBytes(plano); }

std::string DescompactaArquivo(const std::string& compactado)
{
    return DescompactaBytes(compactado, LimitesArea::MaxBytesTexto);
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
std::string_view ChaveDe(char* buf, size_t n, std::string_view nome, int i, int j = -1)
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
void GravaCelulas(TIniText& ini, TStringGrid* g, const std::string& secao)
{
    QPointer<TStringGrid> grade(g);
    ini.WriteBlock(secao, "Cells", [grade](TIniLines& saida) {
        if (!grade) return;
        const TStringGrid* g = grade.data();
        char chave[48], valor[16];
        const int cols = g->ColCount(), rows = g->RowCount();
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (g->SavesCell(c, r)) saida.Key(ChaveDe(chave, sizeof chave, "Cells", c, r), g->CellView(c, r));
        auto numero = [&](int v) { return std::string_view(valor, size_t(std::to_chars(valor, valor + 16, v).ptr - valor)); };
        for (int c = 0; c < cols; ++c)
            if (g->SavesColWidth(c)) saida.Key(ChaveDe(chave, sizeof chave, "ColWidths", c), numero(g->ColWidths(c)));
        for (int r = 0; r < rows; ++r)
            if (g->SavesRowHeight(r))
                saida.Key(ChaveDe(chave, sizeof chave, "ColHeights", r), numero(g->RowHeights(r)));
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
        for (const char* g : kGenericas) {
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
    if (k->IsGrid) GravaCelulas(ini, static_cast<TStringGrid*>(componente), secao);
    if (const TPropDesc* p = k->Find("ItemIndex"); p && p->Group == TPropGroup::ItemIndex)
        GravaPropriedade(ini, componente, secao, "ItemIndex");
}

TIniText MontaArea(TFrmPrincipal& principal)
{
    TIniText ini;
    ini.WriteInteger(kPrincipal, "NFormato", principal.NFormato());
    ini.WriteInteger(kPrincipal, "Np", principal.Np());
    ini.WriteInteger(kPrincipal, "Nd", principal.Nd());
    ini.WriteBool(kPrincipal, "NPadrao", principal.NPadrao());
    ini.WriteBool(kPrincipal, "PermiteAbrirumaOpoVriasVezes1", principal.PermiteAbrirVariasVezes());
    ini.WriteString(kPrincipal, "DecimalSeparator", DecimalSeparator());
    ini.WriteString(kPrincipal, "ThousandSeparator", ThousandSeparator());
    const QList<QMdiSubWindow*> filhas = Filhas(principal);
    if (QMdiSubWindow* ativa = principal.AreaCliente()->activeSubWindow(); ativa && filhas.contains(ativa))
        ini.WriteString(kPrincipal, "ActiveForm", U(ativa->widget()->objectName()));

    // Of several windows under one form name only the first made carries it
    // as its own and is listed.
    QList<QWidget*> criacao;
    for (QMdiSubWindow* s : principal.AreaCliente()->subWindowList(QMdiArea::CreationOrder))
        if (filhas.contains(s)) criacao.append(s->widget());
    auto dono = [&](QWidget* w) {
        for (QWidget* o : criacao)
            if (MesmoNome(o->objectName(), w->objectName())) return o == w;
        return true;
    };

    int k = 0;
    for (int j = 0; j < filhas.size(); ++j) {
        QWidget* w = filhas[j]->widget();
        if (!dono(w)) continue;
        for (int i = 0; i < principal.NumeroChamadas(); ++i) {
            const TItemChamado c = principal.LeChamada(i);
            if (!MesmoNome(c.Formulario, w->objectName())) continue;
            ++k;
            const std::string t = "Tela_" + Num(k) + "_";
            ini.WriteString(kPrincipal, t + "Proprietario", U(c.Proprietario));
            ini.WriteString(kPrincipal, t + "Menu", U(c.Menu));
            ini.WriteString(kPrincipal, t + "Formulario", U(c.Formulario));
            ini.WriteBool(kPrincipal, t + "Novo", c.NovoChamado);
            ini.WriteInteger(kPrincipal, t + "Numero", j);
            break;
        }
    }
    ini.WriteInteger(kPrincipal, "Numero_Telas", k);

    for (int j = 0; j < filhas.size(); ++j) {
        QWidget* w = filhas[j]->widget();
        const QString forma = w->objectName();
        const std::string s = Num(j) + "." + U(forma);
        ini.WriteString(s, "TypeForm", U(ClasseJanela(w)));
        ini.WriteInteger(s, "WindowState", EstadoJanela(filhas[j]));
        ini.WriteString(s, "Owner", "");
        int semNome = 0;
        for (QObject* c : Components(w)) GravaComponente(ini, c, s, forma, semNome);
        if (semNome >= 1) ini.WriteInteger(s + ".dd", "Numero_StringGrid", semNome);
    }
    return ini;
}

bool EscreveArea(const TIniText& ini, const std::function<bool(const char*, size_t)>& saida)
{
    TDeflater compactador(saida);
    bool ok = true;
    ini.WriteTo([&](std::string_view linhas) {
        if (ok) ok = compactador.Write(Utf8ToWin1252(linhas));
    });
    return ok && compactador.Finish();
}

std::string BytesDaArea(TFrmPrincipal& principal)
{
    std::string bytes;
    EscreveArea(MontaArea(principal), [&](const char* p, size_t n) {
        bytes.append(p, n);
        return true;
    });
    return bytes;
}

bool GravaArea(TFrmPrincipal& principal, const QString& caminho)
{
    const TIniText ini = MontaArea(principal);
    QSaveFile arquivo(caminho);
    bool ok = arquivo.open(QIODevice::WriteOnly);
    if (ok) {
        ok = EscreveArea(ini, [&](const char* p, size_t n) {
            return EscritaArquivo()(arquivo, QByteArray::fromRawData(p, qsizetype(n)));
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
        if (TryStrToInt64(*v, n) && InteiroAdmissivel(p->Name, n)) p->Set(componente, TPropValue(n));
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
void LeGrade(const TIniIndex& ini, TStringGrid* g, const std::string& secao)
{
    int64_t c = g->ColCount(), r = g->RowCount();
    LeInteiro(ini, secao, "ColCount", c);
    LeInteiro(ini, secao, "RowCount", r);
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
        if (SoAscii(v)) {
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
        if (!TryStrToInt64(std::string(v), n) || n < -LimitesArea::MaxDimensao || n > LimitesArea::MaxDimensao)
            return;
        if (k == K::Width) g->SetColWidths(int(a), int(n));
        else g->SetRowHeights(int(a), int(n));
    });
}

// One component's section read into it (LeComponente).
void LePropriedades(const TIniIndex& ini, QObject* componente, const std::string& secaoJanela)
{
    const TKindDesc* k = KindOf(componente);
    if (!k) return;
    const std::string secao = secaoJanela + "." + U(componente->objectName());
    for (const char* g : kGenericas) {
        const TPropDesc* p = k->Find(g);
        if (p && p->Group == TPropGroup::Generic) LePropriedade(ini, componente, secao, g);
    }
    if (auto* pc = qobject_cast<TPageControl*>(componente)) {
        int64_t n = pc->count();
        LeInteiro(ini, secao, "PageCount", n);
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
        for (int i = 0; i < LimitesArea::MaxItens; ++i) {
            const std::optional<std::string> v = ini.Value(secao, std::string(k->List->Key) + "[" + Num(i) + "]");
            if (!v) break;
            itens.append(Q(*v));
        }
        k->List->Set(componente, itens);
    }
    if (k->IsGrid && !componente->objectName().trimmed().isEmpty())
        LeGrade(ini, static_cast<TStringGrid*>(componente), secao);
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
        LePropriedades(ini, componente, secaoJanela);
        return;
    }
    TNotifyEvent aoMudar = std::exchange(combo->OnChange, nullptr);
    try {
        LePropriedades(ini, componente, secaoJanela);
    } catch (...) {
        combo->OnChange = std::move(aoMudar);
        throw;
    }
    combo->OnChange = std::move(aoMudar);
}

TIniIndex LeBytesDaArea(const std::string& bytes)
{
    TIniIndex::Limits limites;
    limites.maxText = LimitesArea::MaxBytesTexto;
    limites.maxSections = LimitesArea::MaxSecoes;
    limites.maxKeys = LimitesArea::MaxChaves;
    TIniIndex ini(limites);
    const QString grande = Recusa(QStringLiteral("o arquivo é grande demais para uma área de trabalho."));
    try {
        // The text is read as it inflates, so every bound holds before the
        // memory for what passes it is spent.
        InflateStream(bytes, LimitesArea::MaxBytesTexto, [&](const char* p, size_t n) { ini.Append(p, n); });
        ini.Finish();
    } catch (const EInflatedTooLarge&) {
        throw Exception(U(grande));
    } catch (const TIniIndex::ELimit& e) {
        switch (e.Bound) {
        case TIniIndex::TBound::Text: throw Exception(U(grande));
        case TIniIndex::TBound::Sections:
            throw Exception(U(Recusa(QStringLiteral("o arquivo tem mais de %1 seções; as janelas não comportam tantas.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                  .toString(LimitesArea::MaxSecoes)))));
        case TIniIndex::TBound::Keys:
            throw Exception(U(Recusa(QStringLiteral("o arquivo tem mais de %1 chaves; as janelas não comportam tantas.")
                                         .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                  .toString(LimitesArea::MaxChaves)))));
        }
        throw;
    } catch (const ECompressionError&) {
        throw Exception(U(Recusa(QStringLiteral(
            "o arquivo não é uma área de trabalho do Quartzo (os dados compactados estão danificados ou "
            "incompletos)."))));
    }
    if (!ini.SectionExists(kPrincipal))
        throw Exception(U(Recusa(QStringLiteral("o arquivo não é uma área de trabalho do Quartzo."))));
    return ini;
}

namespace {

// A separator as the file holds it: the first character of its text. The
// writer always writes the one character of the separator, and reading trims
// blanks, so a key whose text is empty held a blank; a missing key keeps the
// current separator.
std::string SeparadorLido(const TIniIndex& ini, const char* chave, const std::string& atual)
{
    if (!ini.ValueExists(kPrincipal, chave)) return atual;
    const std::string texto = ini.ReadString(kPrincipal, chave, "");
    return texto.empty() ? std::string(" ") : FirstUtf8Char(texto);
}

QString ValidaFaixa(const TIniIndex& ini, const char* chave, int64_t minimo, int64_t maximo)
{
    int64_t v;
    if (LeInteiro(ini, kPrincipal, chave, v) && (v < minimo || v > maximo))
        return Recusa(QStringLiteral("o valor %1 de \"%2\" está fora dos limites (%3 a %4).")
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
QString ValidaCelulas(const TIniIndex& ini, int64_t telas)
{
    std::set<std::string> listadas;
    for (int64_t k = 1; k <= telas; ++k) {
        listadas.insert(Num(ini.ReadInteger(kPrincipal, "Tela_" + Num(k) + "_Numero", 0)));
    }
    struct TJanela {
        std::string nome;                   // as the file first writes it
        long long celulas = 0;              // grids other than layers
        std::map<long long, long long> camadas;  // layer -> its largest section
    };
    std::map<std::string, TJanela> janelas;  // by window section, lower case
    for (const std::string& secao : ini.SectionNames()) {
        int64_t c = 1, r = 1;
        const bool temC = LeInteiro(ini, secao, "ColCount", c);
        const bool temR = LeInteiro(ini, secao, "RowCount", r);
        if (!temC && !temR) continue;
        const size_t ponto = secao.find('.');
        const size_t fimJanela = ponto == std::string::npos ? ponto : secao.find('.', ponto + 1);
        if (fimJanela == std::string::npos || !listadas.count(secao.substr(0, ponto))) continue;
        const std::string nomeJanela = secao.substr(0, fimJanela);
        TJanela& j = janelas[LowerAscii(nomeJanela)];
        if (j.nome.empty()) j.nome = nomeJanela;
        const long long celulas = static_cast<long long>(c) * r;
        const std::string componente = LowerAscii(secao.substr(fimJanela + 1));
        const std::string forma = LowerAscii(secao.substr(ponto + 1, fimJanela - ponto - 1));
        long long camada = -1;
        if (forma == "frmtripla" || forma == "frmtriplafun") {
            int64_t i;
            const std::string_view nome(componente);
            if (nome.starts_with("triplagrade_") && TryStrToInt64(std::string(nome.substr(12)), i) && i >= 0
                && i < LimitesArea::MaxCamadas)
                camada = i;
            int64_t grades = -1;
            if (nome.starts_with("dd[") && nome.ends_with("]")
                && TryStrToInt64(std::string(nome.substr(3, nome.size() - 4)), i)
                && LeInteiro(ini, nomeJanela + ".dd", "Numero_StringGrid", grades) && i >= 0 && i < grades)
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
            return Recusa(QStringLiteral("a janela [%1] pede %2 camadas com %3 células. %4")
                              .arg(Q(j.nome), Milhares(quantas), Milhares(camadas), QString::fromUtf8(kLayersFull)));
        total += j.celulas + camadas;
    }
    if (total > LimitesArea::MaxCelulas)
        return Recusa(QStringLiteral("as janelas do arquivo pedem %1 células; uma área de trabalho comporta no "
                                     "máximo %2 de células.")
                          .arg(Milhares(total), Milhares(LimitesArea::MaxCelulas)));
    return {};
}

} // namespace

QString ValidaArea(TFrmPrincipal& principal, const TIniIndex& ini)
{
    (void)principal;
    for (auto [chave, minimo, maximo] : {std::tuple<const char*, int64_t, int64_t>{"NFormato", 0, 4},
                                         {"Np", -19, 19},
                                         {"Nd", 0, 18}})
        if (QString m = ValidaFaixa(ini, chave, minimo, maximo); !m.isEmpty()) return m;

    // Equal separators are a setting of the format window like any other.
    for (auto [chave, atual] : {std::pair<const char*, const std::string*>{"DecimalSeparator", &DecimalSeparator()},
                                {"ThousandSeparator", &ThousandSeparator()}}) {
        const std::string c = SeparadorLido(ini, chave, *atual);
        if (SeparatorFault(c) != TSeparatorFault::None)
            return Recusa(QStringLiteral("o separador \"%1\" de \"%2\" não pode separar números.")
                              .arg(Q(c), QString::fromLatin1(chave)));
    }

    int64_t telas = 0;
    LeInteiro(ini, kPrincipal, "Numero_Telas", telas);
    const int maximoTelas = NumeroDeComandosDeMetodo();
    if (telas < 0 || telas > maximoTelas)
        return Recusa(QStringLiteral("o número de janelas %1 está fora dos limites (0 a %2).")
                          .arg(QString::number(telas), QString::number(maximoTelas)));
    for (int64_t k = 1; k <= telas; ++k) {
        const QString menu = Q(ini.ReadString(kPrincipal, "Tela_" + Num(k) + "_Menu", ""));
        const TItemMenuPrincipal* item = ItemDeNome(menu);
        if (item && item->Classe[0] == '\0')
            return Recusa(QStringLiteral("o arquivo pede o comando \"%1\" do menu, que não abre um método.")
                              .arg(menu.trimmed()));
    }

    for (const std::string& secao : ini.SectionNames()) {
        int64_t n;
        if (secao.size() > 3 && LowerAscii(secao.substr(secao.size() - 3)) == ".dd"
            && LeInteiro(ini, secao, "Numero_StringGrid", n) && (n < -1 || n > LimitesArea::MaxCamadas))
            return Recusa(QStringLiteral("o número de grades %1 em [%2] está fora dos limites (0 a %3).")
                              .arg(QString::number(n), Q(secao), QString::number(LimitesArea::MaxCamadas)));
        int64_t c = 1, r = 1;
        const bool temC = LeInteiro(ini, secao, "ColCount", c);
        const bool temR = LeInteiro(ini, secao, "RowCount", r);
        if ((temC || temR)
            && (c < 0 || r < 0 || c > TStringGrid::MaxCells || r > TStringGrid::MaxCells
                || c * r > TStringGrid::MaxCells))
            return Recusa(QStringLiteral("a grade de [%1] pede %2 colunas e %3 linhas; uma grade comporta no "
                                         "máximo 10.000.000 de células.")
                              .arg(Q(secao), QString::number(c), QString::number(r)));
    }
    return ValidaCelulas(ini, telas);
}

namespace {

bool EmCalculo(const QWidget* w)
{
    if (auto* m = qobject_cast<const TMethodWindow*>(w)) return m->Calculating();
    const QVariant parado = w ? w->property("Parado") : QVariant();
    return parado.isValid() && !parado.toBool();
}

bool FechaFilhas(TFrmPrincipal& principal)
{
    QList<QMdiSubWindow*> lista = Filhas(principal);
    QList<QPointer<QMdiSubWindow>> filhas;
    for (QMdiSubWindow* s : principal.AreaCliente()->subWindowList())
        if (lista.contains(s)) filhas.append(s);
    for (int i = filhas.size() - 1; i >= 0; --i)
        if (filhas[i]) filhas[i]->close();
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (Filhas(principal).isEmpty()) return true;
        Application::ProcessMessagesNow();
    }
    return Filhas(principal).isEmpty();
}

bool EhTripla(const QWidget* w)
{
    return MesmoNome(w->objectName(), QStringLiteral("frmTripla"))
        || MesmoNome(w->objectName(), QStringLiteral("frmTriplaFun"));
}

void LeJanela(const TIniIndex& ini, QMdiSubWindow* sub, int64_t numero)
{
    QWidget* w = sub->widget();
    const std::string s = Num(numero) + "." + U(w->objectName());
    int64_t estado = EstadoJanela(sub);
    LeInteiro(ini, s, "WindowState", estado);
    if (estado == 1) sub->showMinimized();
    else if (estado == 2) sub->showMaximized();
    else if (estado == 0 && EstadoJanela(sub) != 0) sub->showNormal();

    auto* fornecedor = dynamic_cast<LayerGridProvider*>(w);
    if (fornecedor && EhTripla(w)) {
        // Layer grids saved under their names come back first, so that the
        // component walk below finds them.
        long long maior = -1;
        const std::string prefixo = s + ".TriplaGrade_";
        for (const std::string& secao : ini.SectionNamesStartingWith(prefixo)) {
            int64_t n;
            if (TryStrToInt64(secao.substr(prefixo.size()), n) && n >= 0 && n < LimitesArea::MaxCamadas)
                maior = std::max<long long>(maior, n);
        }
        for (long long i = 0; i <= maior; ++i) fornecedor->ObtemGrade(int(i));
        int64_t grades = -1;
        LeInteiro(ini, s + ".dd", "Numero_StringGrid", grades);
        grades = std::min<int64_t>(grades, LimitesArea::MaxCamadas);
        for (int64_t i = 0; i < grades; ++i)
            if (TStringGrid* g = fornecedor->ObtemGrade(int(i))) LeGrade(ini, g, s + ".dd[" + Num(i) + "]");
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
    if (!FechaFilhas(principal)) {
        ShowMessage(Recusa(QStringLiteral("uma das janelas abertas não pôde ser fechada.")));
        return false;
    }
    const int64_t telas = ini.ReadInteger(kPrincipal, "Numero_Telas", 0);
    const QString ativa = Q(ini.ReadString(kPrincipal, "ActiveForm", ""));
    principal.NFormato(uint8_t(ini.ReadInteger(kPrincipal, "NFormato", 0)));
    principal.Np(int32_t(ini.ReadInteger(kPrincipal, "Np", 19)));
    principal.Nd(int32_t(ini.ReadInteger(kPrincipal, "Nd", 0)));
    principal.NPadrao(ini.ReadBool(kPrincipal, "NPadrao", true));
    FormatSettings().DecimalSeparator = SeparadorLido(ini, "DecimalSeparator", DecimalSeparator());
    FormatSettings().ThousandSeparator = SeparadorLido(ini, "ThousandSeparator", ThousandSeparator());
    principal.PermiteAbrirVariasVezes(ini.ReadBool(kPrincipal, "PermiteAbrirumaOpoVriasVezes1", false));
    principal.Escreve();

    for (int64_t k = telas; k >= 1; --k) {
        const std::string t = "Tela_" + Num(k) + "_";
        const std::string dono = ini.ReadString(kPrincipal, t + "Proprietario", "");
        const QString menu = Q(ini.ReadString(kPrincipal, t + "Menu", ""));
        const int64_t numero = ini.ReadInteger(kPrincipal, t + "Numero", 0);
        const TItemMenuPrincipal* item = ItemDeNome(menu);
        if (!item || item->Classe[0] == '\0' || dono != kPrincipal) continue;
        if (!principal.DisparaItem(QString::fromLatin1(item->Nome))) continue;
        QMdiSubWindow* sub = principal.AreaCliente()->activeSubWindow();
        if (!sub || !sub->widget() || sub->isHidden()) continue;
        LeJanela(ini, sub, numero);
    }

    if (!ativa.trimmed().isEmpty())
        for (QMdiSubWindow* sub : principal.AreaCliente()->subWindowList())
            if (!sub->isHidden() && sub->widget() && MesmoNome(sub->widget()->objectName(), ativa))
                principal.AreaCliente()->setActiveSubWindow(sub);
    return true;
}

namespace {

// Only the latest request to open a workspace is carried out.
int& GeracaoLeitura()
{
    static int g = 0;
    return g;
}

void AplicaQuandoLivre(QPointer<TFrmPrincipal> principal, std::shared_ptr<TIniIndex> ini, int geracao)
{
    if (!principal || geracao != GeracaoLeitura()) return;
    bool ocupada = false;
    for (QMdiSubWindow* sub : Filhas(*principal))
        if (EmCalculo(sub->widget())) {
            ocupada = true;
            // Closing a calculating window only asks its run to stop.
            sub->close();
        }
    if (ocupada) {
        QTimer::singleShot(100, principal.data(), [principal, ini, geracao] {
            AplicaQuandoLivre(principal, ini, geracao);
        });
        return;
    }
    Guarded([&] { CarregaArea(*principal, *ini); });
}

} // namespace

void AbreBytes(TFrmPrincipal& principal, const std::string& bytes)
{
    auto ini = std::make_shared<TIniIndex>();
    try {
        *ini = LeBytesDaArea(bytes);
    } catch (const Exception& e) {
        ShowMessage(Q(e.Message));
        return;
    }
    const QString falha = ValidaArea(principal, *ini);
    if (!falha.isEmpty()) {
        ShowMessage(falha);
        return;
    }
    AplicaQuandoLivre(QPointer<TFrmPrincipal>(&principal), ini, ++GeracaoLeitura());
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
    if (arquivo.size() > LimitesArea::MaxBytesArquivo) {
        ShowMessage(Recusa(QStringLiteral("o arquivo é grande demais para uma área de trabalho.")));
        return;
    }
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    TBusyCursor espera;
    AbreBytes(principal, bytes.toStdString());
}

void SalvaArquivo1Click(TFrmPrincipal& principal)
{
    if (principal.NomeArquivo().trimmed().isEmpty()) principal.setProperty(kNomeDialogo, QString());
    QString caminho = principal.property(kNomeDialogo).toString();
    if (!DialogosArquivo().SalvaArea || !DialogosArquivo().SalvaArea(caminho)) return;
    principal.setProperty(kNomeDialogo, caminho);
    if (!caminho.contains(QLatin1Char('.'))) caminho += QStringLiteral(".qzt");
    principal.NomeArquivo(caminho);
    TBusyCursor espera;
    Guarded([&] { GravaArea(principal, caminho); });
}

void AbreArquivo1Click(TFrmPrincipal& principal)
{
    QString caminho = principal.property(kNomeDialogo).toString();
    if (!DialogosArquivo().AbreArea || !DialogosArquivo().AbreArea(caminho)) return;
    principal.setProperty(kNomeDialogo, caminho);
    principal.NomeArquivo(caminho);
    TBusyCursor espera;
    Guarded([&] { Abre(principal, caminho); });
}

void InstalaGanchosArea(TFrmPrincipal& principal)
{
    TFrmPrincipal* p = &principal;
    TGanchosPrincipal& g = principal.Ganchos();
    g.Abre = [p](const QString& caminho) { Guarded([&] { Abre(*p, caminho); }); };
    g.AbreArquivo = [p] { AbreArquivo1Click(*p); };
    g.SalvaArquivo = [p] { SalvaArquivo1Click(*p); };
    InstalaGanchosGrade(principal);
    principal.AtualizaDisponibilidade();
}
