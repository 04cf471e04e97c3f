// A main window with the workspace commands, a method window holding one
// control of every kind, recorded dialogs and file dialogs that answer from
// the test.
#pragma once
#include "ShellFixture.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include "shell/Workspace.h"
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <vector>
#include <zlib.h>

// A method window with a control of every kind the workspace knows.
class FullWindow : public QWidget {
public:
    explicit FullWindow(const QString& nome = QStringLiteral("frmBissecao"))
    {
        setObjectName(nome);
        setWindowTitle(QStringLiteral("Completa"));
        resize(600, 500);
        auto poe = [](QWidget* w, const char* nome, int y) {
            w->setObjectName(QString::fromLatin1(nome));
            w->setGeometry(10, y, 200, 22);
        };
        xi = new TRxCalcEdit(this);
        poe(xi, "xi", 0);
        funcao = new TEdit(this);
        poe(funcao, "funcao", 25);
        mascara = new TMaskEdit(this);
        poe(mascara, "mascara", 50);
        rotulo = new TLabel(QStringLiteral("Resultado"), this);
        poe(rotulo, "rotulo", 75);
        Calcula = new TButton(QStringLiteral("&Calcula >>"), this);
        poe(Calcula, "Calcula", 100);
        Sair = new TBitBtn(QStringLiteral("Sa&ir"), this);
        poe(Sair, "Sair", 125);
        passo = new TCheckBox(QStringLiteral("Passo"), this);
        poe(passo, "passo", 150);
        opcao = new TRadioButton(QStringLiteral("Opção"), this);
        poe(opcao, "opcao", 175);
        caixa = new TGroupBox(QStringLiteral("Caixa"), this);
        poe(caixa, "caixa", 200);
        dentro = new TEdit(caixa);
        poe(dentro, "dentro", 0);
        painel = new TPanel(this);
        poe(painel, "painel", 225);
        memo = new TMemo(this);
        poe(memo, "memo", 250);
        combo = new TComboBox(this);
        poe(combo, "combo", 275);
        combo->SetItems({QStringLiteral("um"), QStringLiteral("dois")});
        lista = new TListBox(this);
        poe(lista, "lista", 300);
        grupo = new TRadioGroup(this);
        poe(grupo, "grupo", 325);
        grupo->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        paginas = new TPageControl(this);
        poe(paginas, "paginas", 350);
        paginas->AddPage(QStringLiteral("&Principal"), QStringLiteral("Principal"));
        paginas->AddPage(QStringLiteral("&Gráfico"), QStringLiteral("Grafico"));
        d = new TStringGrid(this);
        poe(d, "d", 375);
        d->SetSize(3, 4);
        anonima = new TStringGrid(this);
        poe(anonima, "", 400);
        anonima->SetSize(2, 2);
    }

    // Every control away from its defaults.
    void ChangeEverything()
    {
        xi->SetValue(-1234.5678L);
        xi->SetDecimalPlaces(4);
        xi->SetDisplayFormat(QStringLiteral("0.####"));
        funcao->SetText(QStringLiteral("sin(x)*ç"));
        mascara->SetText(QStringLiteral("7"));
        rotulo->SetCaption(QStringLiteral("Raiz = 1,25"));
        SetControlVisible(rotulo, false);
        Calcula->setEnabled(false);
        passo->SetChecked(true);
        opcao->SetChecked(true);
        dentro->SetText(QStringLiteral("dentro"));
        dentro->SetReadOnly(true);
        painel->SetCaption(QStringLiteral("Painel"));
        memo->SetLines({QStringLiteral("linha 1"), QStringLiteral("linha 2")});
        combo->SetItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        combo->SetItemIndex(2);
        lista->SetItems({QStringLiteral("p"), QStringLiteral("q")});
        grupo->SetItemIndex(1);
        paginas->setTabText(1, QStringLiteral("Outra"));
        d->SetSize(5, 6);
        d->SetFixedRows(1);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r) d->SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        d->SetCells(4, 5, QString());
        d->SetColWidths(2, 91);
        d->SetRowHeights(3, 27);
        d->SetFontHeight(-13);
        anonima->SetCells(1, 1, QStringLiteral("sem nome"));
    }

    TRxCalcEdit* xi;
    TEdit* funcao;
    TMaskEdit* mascara;
    TLabel* rotulo;
    TButton* Calcula;
    TBitBtn* Sair;
    TCheckBox* passo;
    TRadioButton* opcao;
    TGroupBox* caixa;
    TEdit* dentro;
    TPanel* painel;
    TMemo* memo;
    TComboBox* combo;
    TListBox* lista;
    TRadioGroup* grupo;
    TPageControl* paginas;
    TStringGrid* d;
    TStringGrid* anonima;
};

// What the workspace writer sees of every component of a window, as text
// (of the named ones only, if asked).
inline std::string Snapshot(QWidget* janela, bool soNomeados = false)
{
    TIniText ini;
    int semNome = 0;
    for (QObject* c : Components(janela)) {
        if (soNomeados && c->objectName().isEmpty()) continue;
        GravaComponente(ini, c, "S", janela->objectName(), semNome);
    }
    return ini.ToText();
}

inline std::string FileBytes(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

inline void WriteFileBytes(const QString& caminho, const std::string& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

// A workspace file from its INI text (UTF-8 here).
inline std::string WorkspaceFileOf(const std::string& ini)
{
    return CompressBytes(Utf8ToWin1252(ini));
}

// A zlib stream of prefixo, then pedaco n times, then sufixo, made in time
// proportional to its compressed size: each part is compressed once ending
// in a full flush (after which nothing refers back), the compressed piece is
// repeated, and the stream is closed with the check value of the whole
// text. Inflated sizes far beyond what the test could compress come cheap.
inline std::string Bomba(const std::string& prefixo, const std::string& pedaco, uint64_t n,
                         const std::string& sufixo = std::string())
{
    z_stream zs{};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    auto parte = [&](const std::string& texto) {
        std::vector<char> out(deflateBound(&zs, uLong(texto.size())) + 64);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
        zs.avail_in = uInt(texto.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        deflate(&zs, Z_FULL_FLUSH);
        return std::string(out.data(), reinterpret_cast<char*>(zs.next_out));
    };
    std::string r = parte(prefixo);  // begins with the stream's header
    const std::string bloco = parte(pedaco);
    const std::string fim = parte(sufixo);
    deflateEnd(&zs);
    uLong check = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(prefixo.data()), uInt(prefixo.size()));
    const uLong umPedaco = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(pedaco.data()),
                                   uInt(pedaco.size()));
    for (uint64_t i = 0; i < n; ++i) {
        r += bloco;
        check = adler32_combine(check, umPedaco, z_off_t(pedaco.size()));
    }
    r += fim;
    check = adler32_combine(check,
                            adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(sufixo.data()),
                                    uInt(sufixo.size())),
                            z_off_t(sufixo.size()));
    r += std::string("\x03\x00", 2);  // the last block, empty
    for (int k = 3; k >= 0; --k) r += char((check >> (8 * k)) & 0xFF);
    return r;
}

class WorkspaceTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        dialogs = FileDialogs();
        escrita = FileWriter();
        FileDialogs().SaveWorkspace = [this](QString& c) { return AnswerDialog(c); };
        FileDialogs().OpenWorkspace = [this](QString& c) { return AnswerDialog(c); };
        FileDialogs().SaveGrid = [this](QString& c) { return AnswerDialog(c); };
        FileDialogs().OpenGrid = [this](QString& c) { return AnswerDialog(c); };
        bissecao = std::make_unique<ScopedFactory>(QStringLiteral("TfrmBissecao"),
                                                       [] { return new FullWindow; });
        cordas = std::make_unique<ScopedFactory>(
            QStringLiteral("TfrmCordas"), [] { return new FullWindow(QStringLiteral("frmCordas")); });
        mainWindow->UpdateAvailability();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        mainWindow.reset();
        DeletePending();
        bissecao.reset();
        cordas.reset();
        FileDialogs() = dialogs;
        FileWriter() = escrita;
        ShellTest::TearDown();
    }

    bool AnswerDialog(QString& caminho)
    {
        if (resposta.isEmpty()) return false;
        caminho = resposta;
        return true;
    }

    QString PathIn(const QString& nome) const { return dir.filePath(nome); }

    FullWindow* OpenWindow(const char* item)
    {
        if (!mainWindow->FireItem(QString::fromLatin1(item))) return nullptr;
        return dynamic_cast<FullWindow*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    }

    // Saves through the menu command under that path.
    void SaveTo(const QString& caminho)
    {
        resposta = caminho;
        SalvaArquivo1Click(*mainWindow);
    }

    QWidget* OnlyWindow() const
    {
        const QList<QMdiSubWindow*> f = ChildWindows();
        return f.size() == 1 ? f.first()->widget() : nullptr;
    }

    TDialogRecorderScope dialogo;
    QTemporaryDir dir;
    QString resposta;
    FileDialogSet dialogs;
    FileWriterFn escrita;
    std::unique_ptr<ScopedFactory> bissecao, cordas;
};
