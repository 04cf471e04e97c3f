#include "shell/GridCommands.h"
#include "platform/Exceptions.h"
#include "platform/Win1252.h"
#include "platform/ui/Application.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include "shell/UPrincipal.h"
#include "shell/Workspace.h"
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <algorithm>

QWidget* ControleAtivoDe(TFrmPrincipal& principal)
{
    QMdiSubWindow* sub = principal.AreaCliente()->activeSubWindow();
    if (!sub || !sub->widget()) return nullptr;
    QWidget* a = sub->widget()->focusWidget();
    if (!a) {
        QWidget* f = QApplication::focusWidget();
        if (f && sub->widget()->isAncestorOf(f)) a = f;
    }
    for (QWidget* p = a; p && p != sub; p = p->parentWidget())
        if (qobject_cast<TStringGrid*>(p) || qobject_cast<QComboBox*>(p)) return p;
    return a;
}

// --- clipboard --------------------------------------------------------------

QString TextoDaSelecao(const TStringGrid* g)
{
    const TGridRect s = g->Selection();
    if (s.Top == s.Bottom && s.Left == s.Right) return g->Cells(g->Col(), g->Row());
    QString t;
    for (int r = s.Top; r <= s.Bottom; ++r) {
        for (int c = s.Left; c <= s.Right; ++c) {
            const QString celula = g->Cells(c, r);
            t += celula.isEmpty() ? QStringLiteral(" ") : celula;
            if (c != s.Right) t += QLatin1Char('\t');
        }
        if (r != s.Bottom) t += QLatin1Char('\r');
    }
    return t;
}

namespace {

bool CaracterDeCelula(QChar q)
{
    const char16_t c = q.unicode();
    return c == ' ' || c == '!' || c == '%' || c == '\'' || (c >= '(' && c <= '>') || (c >= 'A' && c <= 'Z')
        || (c >= 'a' && c <= 'z') || c == '\\' || c == '^' || c == '_';
}

void EsvaziaLidas(TStringGrid* g)
{
    const TGridRect s = g->Selection();
    if (s.Top == s.Bottom && s.Left == s.Right) {
        g->SetCells(g->Col(), g->Row(), QString());
        return;
    }
    for (int r = s.Top; r <= s.Bottom; ++r)
        for (int c = s.Left; c <= s.Right; ++c) g->SetCells(c, r, QString());
}

QLineEdit* EdicaoDe(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e;
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->isEditable() ? cb->lineEdit() : nullptr;
    return nullptr;
}

} // namespace

QStringList FichasDeColagem(const QString& texto)
{
    QStringList fichas;
    QString atual;
    for (QChar c : texto) {
        if (CaracterDeCelula(c)) {
            atual += c;
        } else if (!atual.isEmpty()) {
            fichas.append(atual);
            atual.clear();
        }
    }
    if (!atual.isEmpty()) fichas.append(atual);
    return fichas;
}

void ColaNaGrade(TStringGrid* g, const QString& texto)
{
    const QStringList fichas = FichasDeColagem(texto);
    const TGridRect s = g->Selection();
    int proxima = 0;
    auto poe = [&](int c, int r) {
        if (proxima >= fichas.size()) return false;
        g->SetCells(c, r, fichas[proxima++]);
        return true;
    };
    if (std::abs(s.Bottom - s.Top) <= 1 && std::abs(s.Right - s.Left) <= 1) {
        for (int r = g->Row(); r < g->RowCount(); ++r)
            for (int c = g->Col(); c < g->ColCount(); ++c)
                if (!poe(c, r)) goto fim;
    } else {
        for (int r = s.Top; r <= s.Bottom; ++r)
            for (int c = s.Left; c <= s.Right; ++c)
                if (!poe(c, r)) goto fim;
    }
fim:
    g->viewport()->update();
}

void CopiaControle(QWidget* a, bool recorta)
{
    if (!a) return;
    QClipboard* area = QGuiApplication::clipboard();
    if (auto* m = qobject_cast<QPlainTextEdit*>(a)) {
        if (!m->textCursor().hasSelection()) return;
        if (recorta && !m->isReadOnly()) m->cut();
        else m->copy();
        return;
    }
    if (auto* g = qobject_cast<TStringGrid*>(a)) {
        const QString t = TextoDaSelecao(g);
        if (!t.isEmpty()) area->setText(t);
        if (recorta) EsvaziaLidas(g);
        return;
    }
    if (QLineEdit* e = EdicaoDe(a)) {
        if (!e->hasSelectedText()) return;
        area->setText(e->selectedText());
        if (recorta && !e->isReadOnly()) e->del();
    }
}

void ColaNoControle(QWidget* a)
{
    if (!a) return;
    const QString texto = QGuiApplication::clipboard()->text();
    if (texto.isEmpty()) return;
    if (auto* m = qobject_cast<QPlainTextEdit*>(a)) {
        if (!m->isReadOnly()) m->insertPlainText(texto);
        return;
    }
    if (auto* g = qobject_cast<TStringGrid*>(a)) {
        ColaNaGrade(g, texto);
        return;
    }
    if (QLineEdit* e = EdicaoDe(a)) {
        if (e->isReadOnly()) return;
        e->insert(texto);
        a->update();
    }
}

// --- grid text files --------------------------------------------------------

void SalvaGradeTexto(const TStringGrid* g, const QString& caminho)
{
    std::string texto;
    for (int r = 0; r < g->RowCount(); ++r) {
        for (int c = 0; c < g->ColCount(); ++c) {
            if (c > 0) texto += ';';
            texto += g->CellView(c, r);
        }
        texto += "\r\n";
    }
    const std::string bytes = Utf8ToWin1252(texto);
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)
        || arquivo.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !arquivo.commit())
        throw Exception("Não foi possível gravar o arquivo \"" + caminho.toStdString() + "\".");
}

void CarregaGradeTexto(TStringGrid* g, const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception("Não foi possível ler o arquivo \"" + caminho.toStdString() + "\".");
    const std::string texto = Win1252ToUtf8(arquivo.readAll().toStdString());
    arquivo.close();

    // The lines and their cells: a ";" ends a cell, and so does the end of a
    // line that does not end in ";".
    struct Linha { int r; std::vector<std::string_view> celulas; };
    std::vector<Linha> linhas;
    long long rows = g->RowCount(), cols = g->ColCount();
    size_t p = 0;
    for (int r = 0; p < texto.size(); ++r) {
        size_t fim = texto.find('\n', p);
        if (fim == std::string::npos) fim = texto.size();
        std::string_view linha(texto.data() + p, fim - p);
        p = fim + 1;
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        if (std::all_of(linha.begin(), linha.end(), [](char ch) { return static_cast<unsigned char>(ch) <= ' '; }))
            continue;
        Linha l{r, {}};
        size_t b = 0;
        while (b < linha.size()) {
            size_t e = linha.find(';', b);
            if (e == std::string_view::npos) e = linha.size();
            l.celulas.push_back(linha.substr(b, e - b));
            b = e + 1;
        }
        rows = std::max<long long>(rows, r + 1);
        cols = std::max<long long>(cols, static_cast<long long>(l.celulas.size()));
        linhas.push_back(std::move(l));
    }
    // Grown once to the final shape when it fits; otherwise line by line, so
    // that the grid's limit stops the import where it is reached.
    if (rows * cols <= TStringGrid::MaxCells) g->SetSize(int(cols), int(rows));
    for (const Linha& l : linhas) {
        if (g->RowCount() < l.r + 1) g->SetRowCount(l.r + 1);
        const long long precisa = static_cast<long long>(l.celulas.size());
        if (precisa > g->ColCount()) {
            // As many columns as fit; the next one raises the grid's error
            // after the cells that fit are in.
            const long long cabem = TStringGrid::MaxCells / std::max(g->RowCount(), 1);
            g->SetColCount(int(std::min(precisa, std::max<long long>(cabem, g->ColCount()))));
        }
        for (size_t c = 0; c < l.celulas.size(); ++c) {
            if (g->ColCount() < int(c) + 1) g->SetColCount(int(c) + 1);
            g->SetCells(int(c), l.r, l.celulas[c]);
        }
    }
}

// --- font, width, value -----------------------------------------------------

namespace {
void MudaAltura(QWidget* w, int d)
{
    const int h = WidgetFontHeight(w);
    SetWidgetFontHeight(w, h + d * ((h > 0) - (h < 0)));
}
} // namespace

void MudaFonte(QWidget* janela, QWidget* a, int d)
{
    if (a && (qobject_cast<QLineEdit*>(a) || qobject_cast<QPlainTextEdit*>(a) || qobject_cast<QListWidget*>(a)
              || qobject_cast<TStringGrid*>(a)))
        MudaAltura(a, d);
    if (janela)
        for (TLabel* rotulo : janela->findChildren<TLabel*>())
            if (rotulo->ShowHint() && !rotulo->Hint().trimmed().isEmpty()) MudaAltura(rotulo, d);
    if (a && a->isEnabled() && a->isVisible() && a->focusPolicy() != Qt::NoFocus) a->setFocus();
}

void MudaLargura(QWidget* a, int d)
{
    if (auto* g = qobject_cast<TStringGrid*>(a)) g->SetColWidths(g->Col(), g->ColWidths(g->Col()) + d);
}

void MudaValor(QWidget* a, int d)
{
    if (auto* e = qobject_cast<TRxCalcEdit*>(a)) e->SetValue(e->Value() + d);
}

// --- menu commands ----------------------------------------------------------

void EditarCopiar1Click(TFrmPrincipal& principal) { CopiaControle(ControleAtivoDe(principal), false); }
void EditarRecortar1Click(TFrmPrincipal& principal) { CopiaControle(ControleAtivoDe(principal), true); }
void EditarColar1Click(TFrmPrincipal& principal) { ColaNoControle(ControleAtivoDe(principal)); }

namespace {
const char* const kNomeDialogoGrade = "qzNomeDialogoGrade";
}

void SalvaaCorrenteGradeemumArquivoTexto1Click(TFrmPrincipal& principal)
{
    auto* g = qobject_cast<TStringGrid*>(ControleAtivoDe(principal));
    if (!g) return;
    QString caminho = principal.property(kNomeDialogoGrade).toString();
    if (!DialogosArquivo().SalvaGrade || !DialogosArquivo().SalvaGrade(caminho)) return;
    principal.setProperty(kNomeDialogoGrade, caminho);
    Guarded([&] {
        TBusyCursor espera;
        if (!caminho.contains(QLatin1Char('.'))) caminho += QStringLiteral(".txt");
        SalvaGradeTexto(g, caminho);
    });
}

void CarregaaCorrenteGradecomumArquivoTexto1Click(TFrmPrincipal& principal)
{
    auto* g = qobject_cast<TStringGrid*>(ControleAtivoDe(principal));
    if (!g) return;
    QString caminho = principal.property(kNomeDialogoGrade).toString();
    if (!DialogosArquivo().AbreGrade || !DialogosArquivo().AbreGrade(caminho)) return;
    principal.setProperty(kNomeDialogoGrade, caminho);
    Guarded([&] {
        TBusyCursor espera;
        CarregaGradeTexto(g, caminho);
    });
}

void InstalaGanchosGrade(TFrmPrincipal& principal)
{
    TFrmPrincipal* p = &principal;
    TGanchosPrincipal& g = principal.Ganchos();
    auto janela = [p] {
        QMdiSubWindow* sub = p->AreaCliente()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };
    g.Copiar = [p] { EditarCopiar1Click(*p); };
    g.Recortar = [p] { EditarRecortar1Click(*p); };
    g.Colar = [p] { EditarColar1Click(*p); };
    g.SalvaGrade = [p] { SalvaaCorrenteGradeemumArquivoTexto1Click(*p); };
    g.CarregaGrade = [p] { CarregaaCorrenteGradecomumArquivoTexto1Click(*p); };
    g.AumentaFonte = [p, janela] { if (QWidget* j = janela()) MudaFonte(j, ControleAtivoDe(*p), +1); };
    g.DiminuiFonte = [p, janela] { if (QWidget* j = janela()) MudaFonte(j, ControleAtivoDe(*p), -1); };
    g.AumentaLargura = [p] { MudaLargura(ControleAtivoDe(*p), +1); };
    g.DiminuiLargura = [p] { MudaLargura(ControleAtivoDe(*p), -1); };
    g.AumentaValor = [p] { MudaValor(ControleAtivoDe(*p), +1); };
    g.DiminuiValor = [p] { MudaValor(ControleAtivoDe(*p), -1); };
}
