// A main window with the workspace commands, a method window holding one
// control of every kind, recorded dialogs and file dialogs that answer from
// the test.
#pragma once
#include "support/WindowTest.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/Win1252.h"
#include "platform/Zlib.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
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
    // Creates the controls in the order the members are declared, and the expected text of the
    // saved workspace lists their sections in that same order: a control added or moved here needs
    // its section added or moved there. The name given here becomes part of each section name, as
    // in "1.frmBissecao.xi".
    explicit FullWindow(const QString& name = QStringLiteral("frmBissecao"))
    {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Completa"));
        resize(600, 500);
        auto place = [](QWidget* w, const char* name, int y) {
            w->setObjectName(QString::fromLatin1(name));
            w->setGeometry(10, y, 200, 22);
        };
        xi = new TRxCalcEdit(this);
        place(xi, "xi", 0);
        funcao = new TEdit(this);
        place(funcao, "funcao", 25);
        mask = new TMaskEdit(this);
        place(mask, "mascara", 50);
        label = new TLabel(QStringLiteral("Resultado"), this);
        place(label, "rotulo", 75);
        Calcula = new TButton(QStringLiteral("&Calcula >>"), this);
        place(Calcula, "Calcula", 100);
        Sair = new TBitBtn(QStringLiteral("Sa&ir"), this);
        place(Sair, "Sair", 125);
        passo = new TCheckBox(QStringLiteral("Passo"), this);
        place(passo, "passo", 150);
        option = new TRadioButton(QStringLiteral("Opção"), this);
        place(option, "opcao", 175);
        box = new TGroupBox(QStringLiteral("Caixa"), this);
        place(box, "caixa", 200);
        // A child of the group box, not of the window itself. In the saved text its Owner is still
        // the window, "frmBissecao", which shows that the owner written is not the parent widget.
        inside = new TEdit(box);
        place(inside, "dentro", 0);
        panel = new TPanel(this);
        place(panel, "painel", 225);
        memo = new TMemo(this);
        place(memo, "memo", 250);
        combo = new TComboBox(this);
        place(combo, "combo", 275);
        combo->SetItems({QStringLiteral("um"), QStringLiteral("dois")});
        list = new TListBox(this);
        place(list, "lista", 300);
        group = new TRadioGroup(this);
        place(group, "grupo", 325);
        group->SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        pages = new TPageControl(this);
        place(pages, "paginas", 350);
        pages->AddPage(QStringLiteral("&Principal"), QStringLiteral("Principal"));
        pages->AddPage(QStringLiteral("&Gráfico"), QStringLiteral("Grafico"));
        d = new TStringGrid(this);
        place(d, "d", 375);
        d->SetSize(3, 4);
        unnamedGrid = new TStringGrid(this);
        // The empty name is the point of this grid: it is saved as "dd[0]" with a count in "dd",
        // not under a name of its own.
        place(unnamedGrid, "", 400);
        unnamedGrid->SetSize(2, 2);
    }

    // Every control away from its defaults.
    void ChangeEverything()
    {
        xi->SetValue(-1234.5678L);
        xi->SetDecimalPlaces(4);
        xi->SetDisplayFormat(QStringLiteral("0.####"));
        funcao->SetText(QStringLiteral("sin(x)*ç"));
        mask->SetText(QStringLiteral("7"));
        label->SetCaption(QStringLiteral("Raiz = 1,25"));
        SetControlVisible(label, false);
        Calcula->setEnabled(false);
        passo->SetChecked(true);
        option->SetChecked(true);
        inside->SetText(QStringLiteral("dentro"));
        inside->SetReadOnly(true);
        panel->SetCaption(QStringLiteral("Painel"));
        memo->SetLines({QStringLiteral("linha 1"), QStringLiteral("linha 2")});
        combo->SetItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
        // Index 2 exists only in the new list of three items, so the items have to be set first;
        // the constructor's list stops at index 1.
        combo->SetItemIndex(2);
        list->SetItems({QStringLiteral("p"), QStringLiteral("q")});
        group->SetItemIndex(1);
        pages->setTabText(1, QStringLiteral("Outra"));
        d->SetSize(5, 6);
        d->SetFixedRows(1);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 6; ++r) d->SetCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        // Empties a cell outside the 3 x 4 grid the constructor makes. Such a cell is left out of
        // the saved text, while an emptied cell that had a text in the new window has to be
        // written.
        d->SetCells(4, 5, QString());
        d->SetColWidths(2, 91);
        d->SetRowHeights(3, 27);
        d->SetFontHeight(-13);
        unnamedGrid->SetCells(1, 1, QStringLiteral("sem nome"));
    }

    TRxCalcEdit* xi;
    TEdit* funcao;
    TMaskEdit* mask;
    TLabel* label;
    TButton* Calcula;
    TBitBtn* Sair;
    TCheckBox* passo;
    TRadioButton* option;
    TGroupBox* box;
    TEdit* inside;
    TPanel* panel;
    TMemo* memo;
    TComboBox* combo;
    TListBox* list;
    TRadioGroup* group;
    TPageControl* pages;
    TStringGrid* d;
    TStringGrid* unnamedGrid;
};

// What the workspace writer sees of every component of a window, as text
// (of the named ones only, if asked).
inline std::string Snapshot(QWidget* window, bool namedOnly = false)
{
    // The prefix "S" is the same for each window, so the snapshot of a window and that of its
    // reopened copy can be equal whatever numbers they have in a file. One counter runs through
    // the whole loop, as the unnamed grids are numbered within a window.
    TIniText ini;
    int unnamed = 0;
    for (QObject* c : Components(window)) {
        if (namedOnly && c->objectName().isEmpty()) continue;
        GravaComponente(ini, c, "S", window->objectName(), unnamed);
    }
    return ini.ToText();
}

inline std::string FileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty string as an empty file. A test that
    // compares two reads has to make sure the first one was not empty.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

inline void WriteFileBytes(const QString& path, const std::string& bytes)
{
    QFile f(path);
    // A fatal assertion returns from this helper only: the test is marked as failed but goes on.
    // The file is closed when f goes out of scope, so the caller can open it at once.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes.data(), qint64(bytes.size()));
}

// A workspace file from its INI text (UTF-8 here).
inline std::string WorkspaceFileOf(const std::string& ini)
{
    return CompressBytes(Utf8ToWin1252(ini));
}

// A zlib stream of prefix, then piece n times, then suffix, made in time
// proportional to its compressed size: each part is compressed once ending
// in a full flush (after which nothing refers back), the compressed piece is
// repeated, and the stream is closed with the check value of the whole
// text. Inflated sizes far beyond what the test could compress come cheap.
inline std::string ZipBomb(const std::string& prefix, const std::string& piece, uint64_t n,
                         const std::string& suffix = std::string())
{
    z_stream zs{};
    deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    auto part = [&](const std::string& text) {
        // A single deflate call has to take the whole text, as nothing loops for the rest. The
        // buffer therefore has zlib's own bound for that length, plus 64 bytes of room for the
        // flush marker.
        std::vector<char> out(deflateBound(&zs, uLong(text.size())) + 64);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
        zs.avail_in = uInt(text.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = uInt(out.size());
        // A full flush also ends on a byte boundary, which is what lets the parts be joined as
        // plain strings.
        deflate(&zs, Z_FULL_FLUSH);
        return std::string(out.data(), reinterpret_cast<char*>(zs.next_out));
    };
    std::string r = part(prefix);  // begins with the stream's header
    const std::string block = part(piece);
    const std::string tail = part(suffix);
    deflateEnd(&zs);
    uLong check = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(prefix.data()), uInt(prefix.size()));
    const uLong pieceCheck = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(piece.data()),
                                   uInt(piece.size()));
    // Combining check values needs only the length of the piece, not its text. For 2048 pieces of
    // 1 MiB this is 2048 short steps in place of a pass over 2 GiB.
    for (uint64_t i = 0; i < n; ++i) {
        r += block;
        check = adler32_combine(check, pieceCheck, z_off_t(piece.size()));
    }
    r += tail;
    check = adler32_combine(check,
                            adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(suffix.data()),
                                    uInt(suffix.size())),
                            z_off_t(suffix.size()));
    // The length is given because the second byte is a NUL, at which a string made from the
    // literal alone would end.
    r += std::string("\x03\x00", 2);  // the last block, empty
    // The zlib format stores the check value with its highest byte first, so the shifts run 24,
    // 16, 8, 0.
    for (int k = 3; k >= 0; --k) r += char((check >> (8 * k)) & 0xFF);
    return r;
}

class WorkspaceTest : public RecordedDialogsTest {
protected:
    void SetUp() override
    {
        RecordedDialogsTest::SetUp();
        savedFileDialogs = FileDialogs();
        savedFileWriter = FileWriter();
        FileDialogs().SaveWorkspace = [this](QString& c) { return AnswerDialog(c); };
        FileDialogs().OpenWorkspace = [this](QString& c) { return AnswerDialog(c); };
        FileDialogs().SaveGrid = [this](QString& c) { return AnswerDialog(c); };
        FileDialogs().OpenGrid = [this](QString& c) { return AnswerDialog(c); };
        bisectionFactory = std::make_unique<ScopedFactory>(QStringLiteral("TfrmBissecao"),
                                                       [] { return new FullWindow; });
        chordsFactory = std::make_unique<ScopedFactory>(
            QStringLiteral("TfrmCordas"), [] { return new FullWindow(QStringLiteral("frmCordas")); });
        mainWindow->UpdateAvailability();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The main window and the deletions it leaves pending go first, while the factories and
        // file dialogs its windows were opened with are still in place. The dialogs put in by
        // SetUp hold a pointer to this fixture and must be replaced before it is gone.
        mainWindow.reset();
        DeletePending();
        bisectionFactory.reset();
        chordsFactory.reset();
        FileDialogs() = savedFileDialogs;
        FileWriter() = savedFileWriter;
        RecordedDialogsTest::TearDown();
    }

    bool AnswerDialog(QString& path)
    {
        // An empty answer plays the user who cancels; the path is then left as it was.
        if (answer.isEmpty()) return false;
        path = answer;
        return true;
    }

    QString PathIn(const QString& name) const { return dir.filePath(name); }

    // Gives null if the item does not fire or if the window now active is not a FullWindow, so
    // callers assert the result. It relies on the fired item leaving its window active in the
    // client area.
    FullWindow* OpenWindow(const char* item)
    {
        if (!mainWindow->FireItem(QString::fromLatin1(item))) return nullptr;
        return dynamic_cast<FullWindow*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    }

    // Saves through the menu command under that path.
    void SaveTo(const QString& path)
    {
        answer = path;
        SalvaArquivo1Click(*mainWindow);
    }

    QWidget* OnlyWindow() const
    {
        // Null means no window as well as several, so a non-null result also proves that exactly
        // one is open.
        const QList<QMdiSubWindow*> f = ChildWindows();
        return f.size() == 1 ? f.first()->widget() : nullptr;
    }

    QTemporaryDir dir;
    QString answer;
    FileDialogSet savedFileDialogs;
    FileWriterFn savedFileWriter;
    std::unique_ptr<ScopedFactory> bisectionFactory, chordsFactory;
};
