// Workspace files: the exact text of a saved workspace, round trips under
// both decimal separators, refused files that change nothing, atomic saves,
// the command-line open, windows whose run goes on and run-time layer grids.
#include "../PeakMemory.h"
#include "../Fifo.h"
#include "../ThreadCpu.h"
#include "WorkspaceFixture.h"
#include "framework/UFuncoes.h"
#include "shell/UFormato.h"
#include "platform/IniText.h"
#include "shell/MainMenuItems.h"
#include <QSaveFile>
#include <QDir>
#include <QTest>
#include <algorithm>
#include <set>
#include <sstream>

namespace {

// Splits a text whose lines end in CR LF. The last line end opens no further line: "a\r\n\r\n"
// gives "a" and an empty string, and an empty text gives no lines. A last line without its CR LF
// fails the expectation but is still returned, so the comparison that follows can show it.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> r;
    size_t p = 0;
    while (p < text.size()) {
        size_t e = text.find("\r\n", p);
        EXPECT_NE(e, std::string::npos) << "every line ends in CR LF";
        if (e == std::string::npos) e = text.size();
        r.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    return r;
}

// Compares line by line; an expected "key=*" takes any value.
void ExpectSameLines(const std::vector<std::string>& expected, const std::vector<std::string>& obtained)
{
    // Runs to the longer of the two lists. A line missing on one side reads "<fim>" there, so a
    // text that stops early or goes on too long fails as a difference instead of passing unseen.
    const size_t n = std::max(expected.size(), obtained.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string e = i < expected.size() ? expected[i] : "<fim>";
        const std::string o = i < obtained.size() ? obtained[i] : "<fim>";
        // Only the asterisk is dropped from the comparison: "FontName=*" checks that the line
        // begins with "FontName=". The key and its place in the order are therefore still checked
        // where the value depends on the machine.
        if (e.size() >= 2 && e.compare(e.size() - 2, 2, "=*") == 0) {
            ASSERT_EQ(o.substr(0, std::min(o.size(), e.size() - 1)), e.substr(0, e.size() - 1)) << "line " << i;
        } else {
            // Stops at the first difference. One line too many shifts the rest, and going on would
            // report each of them.
            ASSERT_EQ(o, e) << "line " << i;
        }
    }
}

// Collects the expected lines in the order of the calls. Each method returns the object itself, so
// that a section can be written as one chain: its name, its type and owner, its keys, and End for
// the blank line that closes it. Nothing is sorted or checked here; a call in the wrong place
// shows up as a difference in ExpectSameLines.
struct Golden {
    std::vector<std::string> l;
    Golden& operator()(std::initializer_list<const char*> lines)
    {
        for (const char* s : lines) l.emplace_back(s);
        return *this;
    }
    Golden& Section(const std::string& name)
    {
        l.push_back("[" + name + "]");
        return *this;
    }
    Golden& End()
    {
        l.emplace_back();
        return *this;
    }
    // For named controls only: the sections of unnamed grids and the section of the window itself
    // have neither a Type nor an Owner key.
    Golden& Type(const char* type, const char* owner)
    {
        l.push_back(std::string("Type=") + type);
        l.push_back(std::string("Owner=") + owner);
        return *this;
    }
    // Cells, widths and heights of a grid; cell(c, r) gives the text. The
    // grid of a window made by the menu leaves out the empty cells outside
    // the texts its new window has, and default widths and heights past its
    // new window's columns and rows: cells written are those with a text
    // and those inside added (columns, rows), widths those of the first
    // added.first columns and of colWidth, heights likewise.
    template <class F>
    Golden& CellKeys(int cols, int rows, F cell, std::pair<int, int> added, std::pair<int, int> withText,
                     int colWidth = -1, int valueWidth = 0, int rowHeight = -1, int valueHeight = 0)
    {
        // Columns outside, rows inside: the file has Cells[0,0], Cells[0,1] and so on before
        // Cells[1,0]. The comparison goes by position, so turning the loops round would fail it
        // for a grid with more than one column and row.
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) {
                const std::string t = cell(c, r);
                // For the grid "d", withText is (0, 0), so its one empty cell (4, 5) gets no line.
                // With (2, 11), as for the grid of examples, an empty cell within that range would
                // be written as a key without a value.
                if (t.empty() && !(c < withText.first && r < withText.second)) continue;
                l.push_back("Cells[" + std::to_string(c) + "," + std::to_string(r) + "]=" + t);
            }
        // With added = (3, 4) and colWidth = 2 this gives ColWidths[0]=*, ColWidths[1]=* and
        // ColWidths[2]=91, and nothing for columns 3 and 4. The default colWidth of -1 matches no
        // column, so then each width written takes any value.
        for (int c = 0; c < cols; ++c)
            if (c < added.first || c == colWidth)
                l.push_back("ColWidths[" + std::to_string(c) + "]="
                            + (c == colWidth ? std::to_string(valueWidth) : std::string("*")));
        for (int r = 0; r < rows; ++r)
            if (r < added.second || r == rowHeight)
                l.push_back("ColHeights[" + std::to_string(r) + "]="
                            + (r == rowHeight ? std::to_string(valueHeight) : std::string("*")));
        return *this;
    }
};

} // namespace

// Opens two windows, changes one, saves through the menu command and compares the whole inflated
// text with a list built by hand. The format window is opened last and is in front, so it gets
// number 0 and the window with the controls number 1; the order of the sections follows these
// numbers.
TEST_F(WorkspaceTest, SavedTextHoldsEverySectionAndKeyInOrder)
{
    // The expected texts hold "-1234,5678" and the two separator fields, so the separators have to
    // be fixed here and not taken from the system.
    SeparatorScope separators(",", ".");
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    b->ChangeEverything();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Formato")));
    // Set after the format window was opened, which does not follow: the file has Np=15 and Nd=4
    // in "FrmPrincipal", while the window's own fields "p" and "d1" are saved with 19 and 0.
    mainWindow->Np(15);
    mainWindow->Nd(4);
    const QString path = PathIn(QStringLiteral("area.qzt"));
    SaveTo(path);
    ASSERT_TRUE(dialogs->Records.empty());

    const std::string bytes = FileBytes(path);
    // Fatal, because the next two checks index the first two bytes.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0x78) << "zlib header";
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0x01) << "the fastest compression level";
    const std::string plane = InflateBytes(bytes);
    // Checked on the inflated bytes before they are converted. In Windows-1252 the letter is the
    // single byte E7; as UTF-8 it would be two bytes and this search would fail.
    EXPECT_NE(plane.find("sin(x)*\xE7"), std::string::npos) << "Windows-1252 text";
    const std::vector<std::string> obtained = LinesOf(Win1252ToUtf8(plane));

    Golden g;
    // The settings come first, then the windows from 1 on with five keys each, and their count
    // last. ActiveForm names the window in front, the same one that is listed as Tela_1 with
    // number 0.
    g.Section("FrmPrincipal")({"NFormato=0", "Np=15", "Nd=4", "NPadrao=1", "PermiteAbrirumaOpoVriasVezes1=0",
                             "DecimalSeparator=,", "ThousandSeparator=.", "ActiveForm=frmFormato",
                             "Tela_1_Proprietario=FrmPrincipal", "Tela_1_Menu=Formato",
                             "Tela_1_Formulario=frmFormato", "Tela_1_Novo=0", "Tela_1_Numero=0",
                             "Tela_2_Proprietario=FrmPrincipal", "Tela_2_Menu=Bisseo1",
                             "Tela_2_Formulario=frmBissecao", "Tela_2_Novo=0", "Tela_2_Numero=1",
                             "Numero_Telas=2"})
        .End();

    // The number-format window.
    const std::string f = "0.frmFormato";
    // The helpers below append to g at the moment they are called, so the order of the calls
    // further down is the order of the sections in the file. They differ in the keys their kind of
    // control writes.
    auto labelKeys = [&](const char* name, const char* caption, bool enabled) {
        g.Section(f + "." + name).Type("TLabel", "frmFormato")({"Align=0"});
        g.l.push_back(std::string("Enabled=") + (enabled ? "1" : "0"));
        g({"Visible=1"});
        g.l.push_back(std::string("Caption=") + caption);
        g({"FontName=*", "FontHeight=*"}).End();
    };
    // One value serves both Text and Value, which holds for these fields because they show whole
    // numbers without any separator. The limits are passed as texts since they are compared as the
    // file writes them.
    auto numeric = [&](const char* name, const char* value, const char* minimum, const char* maximum,
                       bool enabled) {
        g.Section(f + "." + name).Type("TRxCalcEdit", "frmFormato")({"Align=0"});
        g.l.push_back(std::string("Enabled=") + (enabled ? "1" : "0"));
        g({"Visible=1", "ReadOnly=0", "ZeroEmpty=0"});
        g.l.push_back(std::string("Text=") + value);
        g.l.push_back(std::string("Value=") + value);
        g.l.push_back(std::string("MinValue=") + minimum);
        g.l.push_back(std::string("MaxValue=") + maximum);
        g({"DisplayFormat=*", "DecimalPlaces=0", "CheckOnExit=0", "FontName=*", "FontHeight=*"}).End();
    };
    auto box = [&](const char* name, const char* caption) {
        g.Section(f + "." + name).Type("TGroupBox", "frmFormato")({"Align=0", "Enabled=1", "Visible=1"});
        g.l.push_back(std::string("Caption=") + caption);
        g.End();
    };
    auto mask = [&](const char* name, const char* text) {
        g.Section(f + "." + name).Type("TMaskEdit", "frmFormato")({"Align=0", "Enabled=1", "Visible=1", "ReadOnly=0"});
        g.l.push_back(std::string("Text=") + text);
        g({"FontName=*", "FontHeight=*"}).End();
    };
    auto button = [&](const char* name, const char* caption) {
        g.Section(f + "." + name).Type("TBitBtn", "frmFormato")({"Align=0", "Enabled=1", "Visible=1"});
        g.l.push_back(std::string("Caption=") + caption);
        g.End();
    };
    g.Section(f)({"TypeForm=TfrmFormato", "WindowState=0", "Owner="}).End();
    g.Section(f + ".Rg1").Type("TRadioGroup", "frmFormato")(
        {"Align=0", "Enabled=1", "Visible=1", "Caption=Formato Numérico :", "Count=6",
         "Items[0]=Formato Numérico Geral", "Items[1]=Notação de Engenharia (Padrão em Inglês)",
         "Items[2]=Notação Fixada (Fixo Número de Casas Decimais)", "Items[3]=Notação Fixada com Separador de Milhares",
         "Items[4]=Formato Corrente do Sistema Operacional", "Items[5]=Notação Científica (Padrão em Latino)",
         "ItemIndex=0"})
        .End();
    box("GroupBox1", "*");
    labelKeys("Label2", "Precisão do Número em Casas Decimais:", true);
    numeric("p", "19", "-19", "19", true);
    // With number format 0 the label "Label3" and its field "d1" are the two controls expected to
    // be disabled; the others of this window are enabled.
    labelKeys("Label3", "Número de Dígitos depois do Ponto Decimal:", false);
    numeric("d1", "0", "0", "18", false);
    labelKeys("Label4", "Número Mínimo de Dígitos no Expoente:", true);
    numeric("d2", "0", "0", "4", true);
    box("GroupBox2", "Exemplos:");
    g.Section(f + ".ex").Type("TStringGrid", "frmFormato")(
        {"Align=0", "Enabled=1", "Visible=1", "FontName=*", "FontHeight=*", "ColCount=2", "RowCount=11",
         "FixedCols=1", "FixedRows=1"});
    g.CellKeys(
        2, 11,
        [](int c, int r) -> std::string {
            // Only the two headings are fixed. The other cells take any text, but their keys still
            // have to be there: 2 columns of 11 rows give 22 lines.
            if (r == 0) return c == 0 ? "Valores:" : "Representação:";
            return "*";
        },
        {2, 11}, {2, 11});
    g.End();
    box("GroupBox3", "*");
    labelKeys("Label1", "Separador de Decimal (.,):", true);
    mask("EdDecimal", ",");
    labelKeys("Label5", "Separador de Milhares (.,):", true);
    mask("EdMilhar", ".");
    button("Passo", "&Aplica >>");
    button("Novo", "&Novo");
    button("Sair", "Sa&ir");
    button("BBOrigem", "&Padrão");
    button("BBTeste", "&Teste");

    // The window with a control of every kind.
    const std::string s = "1.frmBissecao";
    const char* owner = "frmBissecao";
    g.Section(s)({"TypeForm=TfrmBissecao", "WindowState=0", "Owner="}).End();
    // ZeroEmpty, MinValue, MaxValue and CheckOnExit were not touched by ChangeEverything; they are
    // written with the values a new control has. Text and Value hold the same number, once as
    // shown and once as a value.
    g.Section(s + ".xi").Type("TRxCalcEdit", owner)(
        {"Align=0", "Enabled=1", "Visible=1", "ReadOnly=0", "ZeroEmpty=1", "Text=-1234,5678", "Value=-1234,5678",
         "MinValue=0", "MaxValue=0", "DisplayFormat=0.####", "DecimalPlaces=4", "CheckOnExit=0", "FontName=*",
         "FontHeight=*"})
        .End();
    g.Section(s + ".funcao").Type("TEdit", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "ReadOnly=0", "Text=sin(x)*ç", "FontName=*", "FontHeight=*"})
        .End();
    g.Section(s + ".mascara").Type("TMaskEdit", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "ReadOnly=0", "Text=7", "FontName=*", "FontHeight=*"})
        .End();
    g.Section(s + ".rotulo").Type("TLabel", owner)(
         {"Align=0", "Enabled=1", "Visible=0", "Caption=Raiz = 1,25", "FontName=*", "FontHeight=*"})
        .End();
    g.Section(s + ".Calcula").Type("TButton", owner)({"Align=0", "Enabled=0", "Visible=1", "Caption=&Calcula >>"}).End();
    g.Section(s + ".Sair").Type("TBitBtn", owner)({"Align=0", "Enabled=1", "Visible=1", "Caption=Sa&ir"}).End();
    g.Section(s + ".passo").Type("TCheckBox", owner)(
         {"Align=0", "Checked=1", "Enabled=1", "Visible=1", "Caption=Passo"})
        .End();
    g.Section(s + ".opcao").Type("TRadioButton", owner)(
         {"Align=0", "Checked=1", "Enabled=1", "Visible=1", "Caption=Opção"})
        .End();
    g.Section(s + ".caixa").Type("TGroupBox", owner)({"Align=0", "Enabled=1", "Visible=1", "Caption=Caixa"}).End();
    g.Section(s + ".dentro").Type("TEdit", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "ReadOnly=1", "Text=dentro", "FontName=*", "FontHeight=*"})
        .End();
    g.Section(s + ".painel").Type("TPanel", owner)({"Align=0", "Enabled=1", "Visible=1", "Caption=Painel"}).End();
    g.Section(s + ".memo").Type("TMemo", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "ReadOnly=0", "FontName=*", "FontHeight=*", "Lines[0]=linha 1",
          "Lines[1]=linha 2"})
        .End();
    g.Section(s + ".combo").Type("TComboBox", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "Text=z", "Count=3", "Items[0]=x", "Items[1]=y", "Items[2]=z",
          "ItemIndex=2"})
        .End();
    // Unlike the combo box and the radio group, a list box writes no ItemIndex.
    g.Section(s + ".lista").Type("TListBox", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "FontName=*", "FontHeight=*", "Count=2", "Items[0]=p", "Items[1]=q"})
        .End();
    g.Section(s + ".grupo").Type("TRadioGroup", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "Caption=", "Count=3", "Items[0]=a", "Items[1]=b", "Items[2]=c",
          "ItemIndex=1"})
        .End();
    g.Section(s + ".paginas").Type("TPageControl", owner)(
         {"Align=0", "Enabled=1", "Visible=1", "PageCount=2", "Caption[0]=&Principal", "Caption[1]=Outra"})
        .End();
    // The pages are sections of their own, after their page control and named by the second
    // argument of AddPage. The changed tab text "Outra" therefore appears twice, as Caption[1]
    // above and as the caption of "Grafico", whose name stayed.
    g.Section(s + ".Principal").Type("TTabSheet", owner)({"Enabled=1", "Visible=1", "Caption=&Principal"}).End();
    g.Section(s + ".Grafico").Type("TTabSheet", owner)({"Enabled=1", "Visible=1", "Caption=Outra"}).End();
    g.Section(s + ".d").Type("TStringGrid", owner)(
        {"Align=0", "Enabled=1", "Visible=1", "FontName=*", "FontHeight=-13", "ColCount=5", "RowCount=6",
         "FixedCols=1", "FixedRows=1"});
    // The new window's grid has 3 columns, 4 rows and no text: the emptied
    // cell (4, 5) and the default sizes of columns 3, 4 and rows 4, 5 are
    // what a reader gets anyway.
    g.CellKeys(
         5, 6,
         [](int c, int r) { return c == 4 && r == 5 ? std::string() : std::to_string(c) + "," + std::to_string(r); },
         {3, 4}, {0, 0}, 2, 91, 3, 27)
        .End();
    g.Section(s + ".dd[0]")({"FontName=*", "FontHeight=*", "ColCount=2", "RowCount=2", "FixedCols=1", "FixedRows=1"});
    // Of the four cells only (1, 1) has a text, so a single Cells line is expected. Both widths
    // and both heights are written, since the new window has all of these columns and rows.
    g.CellKeys(
         2, 2, [](int c, int r) { return c == 1 && r == 1 ? std::string("sem nome") : std::string(); }, {2, 2},
         {0, 0})
        .End();
    // The count of unnamed grids comes after the last of them, in a section without an index.
    g.Section(s + ".dd")({"Numero_StringGrid=1"}).End();

    ExpectSameLines(g.l, obtained);
}

// --- round trips -------------------------------------------------------------

struct SeparatorPair {
    const char* decimal;
    const char* thousands;
};

// Runs the same round trip once for each pair of separators; the pairs are in the instantiation
// below.
class WorkspaceRoundTrip : public WorkspaceTest, public ::testing::WithParamInterface<SeparatorPair> {};

TEST_P(WorkspaceRoundTrip, EveryControlOfEveryWindowComesBack)
{
    SeparatorScope separators(GetParam().decimal, GetParam().thousands);
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    b->ChangeEverything();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Formato")));
    QWidget* format = mainWindow->ClientArea()->activeSubWindow()->widget();
    auto* p = format->findChild<TRxCalcEdit*>(QStringLiteral("p"));
    ASSERT_TRUE(p);
    // The window's field and the program setting are separate, so both are set: the field comes
    // back through the window's section, the setting through "FrmPrincipal".
    p->SetValue(15);
    mainWindow->Np(15);
    mainWindow->Nd(4);
    mainWindow->NFormato(2);
    // Taken before the save, as both windows are replaced on opening. The window with the controls
    // is compared by its named components only, because its unnamed grid is written but not read
    // back.
    const std::string snapshotB = Snapshot(b, true), snapshotF = Snapshot(format);
    const QString path = PathIn(QStringLiteral("ida-e-volta"));
    SaveTo(path);
    // The path was given without an extension; the save command added it.
    ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral(".qzt")));

    // Another state, then the file.
    mainWindow->Np(19);
    mainWindow->Nd(0);
    mainWindow->NFormato(0);
    // Both separators are moved away from the pair under test, so that only reading the file can
    // bring them back. For the pair "," and "." they become "." and ","; for "€" and "'" they
    // become "," and ".".
    FormatSettings().DecimalSeparator = std::string(GetParam().decimal) == "," ? "." : ",";
    FormatSettings().ThousandSeparator = std::string(GetParam().thousands) == "." ? "," : ".";
    mainWindow->Abre(path + QStringLiteral(".qzt"));
    // Runs the deletions still pending, so that the windows counted below are the reopened ones
    // alone.
    DeletePending();
    EXPECT_TRUE(dialogs->Records.empty());

    EXPECT_EQ(DecimalSeparator(), GetParam().decimal);
    EXPECT_EQ(ThousandSeparator(), GetParam().thousands);
    EXPECT_EQ(mainWindow->Np(), 15);
    EXPECT_EQ(mainWindow->Nd(), 4);
    EXPECT_EQ(mainWindow->NFormato(), 2);
    EXPECT_EQ(mainWindow->PanelText(1), FormatStatusText(ProgramFormatSettings()));
    ASSERT_EQ(ChildWindows().size(), 2);
    QWidget* active = mainWindow->ClientArea()->activeSubWindow()->widget();
    // The front window at the time of the save is active again, although the file makes several
    // windows one after the other.
    EXPECT_EQ(active->objectName(), QStringLiteral("frmFormato"));
    FullWindow* b2 = nullptr;
    QWidget* f2 = nullptr;
    for (QMdiSubWindow* s : ChildWindows()) {
        if (auto* j = dynamic_cast<FullWindow*>(s->widget())) b2 = j;
        else f2 = s->widget();
    }
    ASSERT_TRUE(b2 && f2);
    EXPECT_NE(b2, b);
    EXPECT_EQ(Snapshot(b2, true), snapshotB);
    // A blank separator comes back, but the separator fields' texts are
    // stored texts, whose blanks the file format does not keep.
    std::string expectedF = snapshotF;
    // The text "Text=" has five characters, so position at + 5 is the blank itself. Once it is
    // erased the pattern no longer matches there and the search moves on; without a blank
    // separator the loop does nothing.
    for (size_t at; (at = expectedF.find("Text= \r\n")) != std::string::npos;) expectedF.erase(at + 5, 1);
    EXPECT_EQ(Snapshot(f2), expectedF);
    EXPECT_EQ(b2->xi->Value(), -1234.5678L);
    EXPECT_EQ(b2->d->Cells(3, 2), QStringLiteral("3,2"));
    EXPECT_EQ(b2->unnamedGrid->Cells(1, 1), QString()) << "unnamed grids of ordinary windows are not read";
    // Reopened windows register again and number their captions on.
    EXPECT_EQ(mainWindow->NumeroChamadas(), 4);
}

// Besides the two usual pairs there are equal separators, blanks, and the euro sign, which is one
// byte in Windows-1252 but three in UTF-8 and so fails wherever a separator is taken to be one
// byte.
INSTANTIATE_TEST_SUITE_P(Separators, WorkspaceRoundTrip,
                         ::testing::Values(SeparatorPair{",", "."}, SeparatorPair{".", ","}, SeparatorPair{",", ","},
                                           SeparatorPair{" ", " "}, SeparatorPair{"€", "'"}));

TEST_F(WorkspaceTest, EverySeparatorTheFormatWindowTakesComesBackFromTheFile)
{
    // Every character of the file's code page is typed into both separator
    // fields of the format window (equal separators, the blank included).
    // What the window takes is saved and read back, and a field value written
    // with it reads back the same; what it refuses is refused with a message.
    // (The round trips with every window open are WorkspaceRoundTrip's.)
    auto refusedOne = [](unsigned char b) {
        // These characters can be part of a number, or have no printable meaning in the code page.
        // They are 10 digits, 2 signs, 2 exponent letters and 6 codes: the 20 that are taken off
        // the total after the loop.
        return (b >= '0' && b <= '9') || b == '+' || b == '-' || b == 'E' || b == 'e' || b == 0x7F || b == 0x81
               || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    };
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Formato")));
    auto* format = qobject_cast<TfrmFormato*>(mainWindow->ClientArea()->activeSubWindow()->widget());
    ASSERT_TRUE(format);
    auto* decimal = format->findChild<TMaskEdit*>(QStringLiteral("EdDecimal"));
    auto* thousands = format->findChild<TMaskEdit*>(QStringLiteral("EdMilhar"));
    std::vector<std::string> accepted;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const std::string c = Win1252ToUtf8(std::string(1, char(byte)));
        SCOPED_TRACE("separator '" + c + "' byte " + std::to_string(byte));
        // Made anew in each round, so that a character taken in the round before does not remain
        // and a refused one has known separators to fall back on.
        SeparatorScope separators(",", ".");
        dialogs->Records.clear();
        decimal->setText(QString::fromStdString(c));
        // The exit handler is called directly in place of moving the focus. It is what takes the
        // text over as a separator or puts the former one back in the field.
        format->EdDecimalExit();
        thousands->setText(QString::fromStdString(c));
        format->EdMilharExit();
        if (refusedOne(static_cast<unsigned char>(byte))) {
            // One message for each of the two fields. Fatal, since the next line reads the first
            // record.
            ASSERT_EQ(dialogs->Records.size(), 2u);
            EXPECT_TRUE(dialogs->Records[0].text.contains(QStringLiteral("não pode ser separador")));
            EXPECT_EQ(DecimalSeparator(), ",");
            EXPECT_EQ(ThousandSeparator(), ".");
            EXPECT_EQ(decimal->text(), QStringLiteral(","));
            EXPECT_EQ(thousands->text(), QStringLiteral("."));
        } else {
            EXPECT_TRUE(dialogs->Records.empty());
            EXPECT_EQ(DecimalSeparator(), c);
            EXPECT_EQ(ThousandSeparator(), c);
            accepted.push_back(c);
        }
    }
    // The loop runs over the bytes 0x20 to 0xFF, which are 224, and 20 of them are refused: 204
    // characters go on to the second half.
    EXPECT_EQ(accepted.size(), 224u - 20u);

    // With the format window closed, the workspaces saved below list no window, so what each round
    // reads back is the program's settings.
    mainWindow->ClientArea()->closeAllSubWindows();
    DeletePending();
    TRxCalcEdit field;
    field.setObjectName(QStringLiteral("xi"));
    for (const std::string& c : accepted) {
        SCOPED_TRACE("separator '" + c + "'");
        SeparatorScope separators(c, c);
        dialogs->Records.clear();
        const std::string bytes = WorkspaceBytes(*mainWindow);
        field.SetValue(-1234.5678L);
        TIniText value;
        // Writes the number while c is the decimal separator. It must come before the separators
        // are changed, as the text of the value depends on them.
        GravaPropriedade(value, &field, "S", "Value");
        FormatSettings().DecimalSeparator = c == "," ? "." : ",";
        FormatSettings().ThousandSeparator = c == "." ? "," : ".";
        // Opening the file puts c back as both separators. Only then can the field below read its
        // value, which was written with c.
        OpenWorkspaceBytes(*mainWindow, bytes);
        EXPECT_TRUE(dialogs->Records.empty());
        EXPECT_EQ(DecimalSeparator(), c);
        EXPECT_EQ(ThousandSeparator(), c);
        // Set to another value first: a read that did nothing would otherwise leave the expected
        // number in place and pass.
        field.SetValue(0);
        LePropriedade(TIniIndex::FromText(Utf8ToWin1252(value.ToText())), &field, "S", "Value");
        EXPECT_EQ(field.Value(), -1234.5678L);
    }
}

TEST_F(WorkspaceTest, ValuesAndTextsComeBackAsTheFileFormatKeepsThem)
{
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    // Eighteen decimals are asked for so that the field itself does not shorten the number; what
    // is lost is lost in the file. One third comes back as 0.333333333333333, with 15 threes.
    b->xi->SetDecimalPlaces(18);
    b->xi->SetValue(1.0L / 3.0L);
    b->label->SetCaption(QStringLiteral("   à esquerda"));
    // A value is one line of the file, so the text after the line break does not come back. Blanks
    // at either end of a value are dropped as well, which the label and the cell below show.
    b->funcao->SetText(QStringLiteral("antes\ndepois"));
    b->d->SetCells(1, 1, QStringLiteral("  x  "));
    const QString path = PathIn(QStringLiteral("a.qzt"));
    SaveTo(path);
    mainWindow->Abre(path);
    DeletePending();
    auto* c = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->xi->Value(), 0.333333333333333L) << "15 significant digits";
    EXPECT_EQ(c->label->Caption(), QStringLiteral("à esquerda"));
    EXPECT_EQ(c->funcao->Text(), QStringLiteral("antes"));
    EXPECT_EQ(c->d->Cells(1, 1), QStringLiteral("x"));
}

TEST_F(WorkspaceTest, SettingsDefaultsWhenKeysAreMissing)
{
    // All three settings are moved off their defaults, and the file names only one of them. The
    // others come back as 19 and true: a missing key gives the default and not the value in use
    // before.
    mainWindow->Np(7);
    mainWindow->Nd(3);
    mainWindow->NPadrao(false);
    const QString path = PathIn(QStringLiteral("s.qzt"));
    WriteFileBytes(path, WorkspaceFileOf("[FrmPrincipal]\r\nNd=4\r\n"));
    mainWindow->Abre(path);
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(mainWindow->Np(), 19);
    EXPECT_EQ(mainWindow->Nd(), 4);
    EXPECT_TRUE(mainWindow->NPadrao());
}

TEST_F(WorkspaceTest, MinimizedWindowReopensMinimizedAndTheFileStaysAsItWas)
{
    ASSERT_TRUE(OpenWindow("Bisseo1"));
    ASSERT_TRUE(OpenWindow("Cordas1"));
    // The first child window is the one opened first, as the check of its name after the reopening
    // shows.
    ChildWindows().first()->showMinimized();
    const QString path = PathIn(QStringLiteral("m.qzt"));
    SaveTo(path);
    const std::string earlier = FileBytes(path);
    // The time is kept beside the bytes: writing the same bytes again on opening would pass the
    // comparison of the content but could change the time.
    const QDateTime hour = QFileInfo(path).lastModified();
    mainWindow->Abre(path);
    DeletePending();
    EXPECT_EQ(FileBytes(path), earlier);
    EXPECT_EQ(QFileInfo(path).lastModified(), hour);
    ASSERT_EQ(ChildWindows().size(), 2);
    int minimised = 0;
    for (QMdiSubWindow* s : ChildWindows())
        if (s->isMinimized()) {
            ++minimised;
            EXPECT_EQ(s->widget()->objectName(), QStringLiteral("frmBissecao"));
        }
    EXPECT_EQ(minimised, 1);
}

TEST_F(WorkspaceTest, OnlyTheWindowCarryingTheFormNameIsListed)
{
    // Two windows of one form are open, and the one in front, the second, has number 0. Both get
    // their sections, but the list names only number 1, so after a reopening the text "primeira"
    // is there and "segunda" is not.
    mainWindow->AllowSeveralCopies(true);
    FullWindow* first = OpenWindow("Bisseo1");
    FullWindow* second = OpenWindow("Bisseo1");
    ASSERT_TRUE(first && second && first != second);
    first->funcao->SetText(QStringLiteral("primeira"));
    second->funcao->SetText(QStringLiteral("segunda"));
    const TIniText ini = BuildWorkspace(*mainWindow);
    EXPECT_EQ(ini.ReadInteger("FrmPrincipal", "Numero_Telas", -1), 1);
    // Without this number in the list, the reader could not tell which of the two sets of sections
    // belongs to the window it opens.
    EXPECT_EQ(ini.ReadInteger("FrmPrincipal", "Tela_1_Numero", -1), 1) << "the first made, now behind";
    EXPECT_EQ(ini.ReadString("0.frmBissecao.funcao", "Text", ""), "segunda");
    EXPECT_EQ(ini.ReadString("1.frmBissecao.funcao", "Text", ""), "primeira");
    const QString path = PathIn(QStringLiteral("dup.qzt"));
    SaveTo(path);
    mainWindow->Abre(path);
    DeletePending();
    auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->funcao->Text(), QStringLiteral("primeira"));
}

TEST_F(WorkspaceTest, SavePathGetsTheExtensionOnlyWithoutAnyFullStop)
{
    // The full stop in the folder's name counts too: "pasta.x/nome" is saved without an extension,
    // although the file name itself has no full stop. For the same reason the first case works
    // only if the path of the temporary folder has none.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta.x")));
    const struct { QString chosen, written; } cases[] = {
        {PathIn(QStringLiteral("sem")), PathIn(QStringLiteral("sem.qzt"))},
        {PathIn(QStringLiteral("com.ext")), PathIn(QStringLiteral("com.ext"))},
        {PathIn(QStringLiteral("pasta.x/nome")), PathIn(QStringLiteral("pasta.x/nome"))},
    };
    for (const auto& c : cases) {
        SaveTo(c.chosen);
        EXPECT_TRUE(QFileInfo(c.written).isFile()) << c.written.toStdString();
        // The main window keeps the path actually written, with the added extension, not the one
        // chosen in the dialog.
        EXPECT_EQ(mainWindow->NomeArquivo(), c.written);
    }
    EXPECT_FALSE(QFileInfo::exists(PathIn(QStringLiteral("pasta.x/nome.qzt"))));
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(WorkspaceTest, CancelledDialogsDoNothing)
{
    // An empty answer cancels both dialogs. The folder is still empty afterwards, so the save
    // wrote nothing, and no path was taken over as the current file.
    answer.clear();
    SalvaArquivo1Click(*mainWindow);
    AbreArquivo1Click(*mainWindow);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(mainWindow->NomeArquivo().isEmpty());
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(WorkspaceTest, OpenCommandAndMenuItemsGoThroughTheDialog)
{
    FullWindow* b = OpenWindow("Bisseo1");
    b->funcao->SetText(QStringLiteral("pelo menu"));
    // The same answer serves the save dialog and later the open dialog, so the second command
    // reads what the first one wrote.
    answer = PathIn(QStringLiteral("menu.qzt"));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("SalvaArquivo1")));
    ASSERT_TRUE(QFileInfo(answer).isFile());
    // Closed before the file is opened: the window found at the end can then only come from the
    // file.
    CloseMethodWindow(b);
    DeletePending();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("AbreArquivo1")));
    DeletePending();
    auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->funcao->Text(), QStringLiteral("pelo menu"));
    EXPECT_EQ(mainWindow->NomeArquivo(), answer);
}

TEST_F(WorkspaceTest, MissingFileGivesTheMessageAndChangesNothing)
{
    FullWindow* b = OpenWindow("Bisseo1");
    mainWindow->Abre(PathIn(QStringLiteral("nada.qzt")));
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{QStringLiteral("Erro no Carregamento. Arquivo não aberto.")});
    EXPECT_EQ(OnlyWindow(), b);
    // The path is taken over even though the file could not be read; what stays unchanged is the
    // open windows.
    EXPECT_EQ(mainWindow->NomeArquivo(), PathIn(QStringLiteral("nada.qzt")));

    // A named pipe is no workspace file: refused without waiting on it.
    dialogs->Clear();
    // Opening a named pipe for reading waits until somebody writes to it, so a reader that opened
    // it like a file could hang here.
    TestFifo pipe(PathIn(QStringLiteral("canal.qzt")));
    ASSERT_TRUE(pipe.Made());
    mainWindow->Abre(PathIn(QStringLiteral("canal.qzt")));
    // The test's end of the pipe is finished with before its record is read; Opened then tells
    // whether the reader ever opened the pipe at all.
    pipe.Finished();
    EXPECT_FALSE(pipe.Opened());
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{QStringLiteral("Erro no Carregamento. Arquivo não aberto.")});
    EXPECT_EQ(OnlyWindow(), b);
}

// --- refused files -------------------------------------------------------------

struct HostileFile {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores only.
    const char* name;
    // Makes the file from the bytes of a good one and its INI model.
    std::function<std::string(const std::string& good, TIniText& ini)> make;
    // Searched for within the message and read as UTF-8, so it may hold accents. It is a part that
    // tells this refusal from the others, as all of them end in the same words.
    const char* piece;  // part of the message
};

class HostileWorkspaceTest : public WorkspaceTest, public ::testing::WithParamInterface<HostileFile> {};

// The listed window becomes the triple integral of a function, asked for
// 1000 layers of 1 x 10.000.000 cells in sections named prefix + i + after.
std::string WithLayers(TIniText& ini, const std::string& prefix, const std::string& after)
{
    ini.WriteString("FrmPrincipal", "Tela_1_Menu", "riplaDadaaFuno1");
    ini.WriteString("FrmPrincipal", "Tela_1_Formulario", "frmTriplaFun");
    ini.WriteString("FrmPrincipal", "Tela_1_Numero", "0");
    // Unnamed layers need their count in the "dd" section. Named ones, such as "TriplaGrade_0",
    // are known from their section names and have no count.
    if (prefix == "dd[") ini.WriteString("0.frmTriplaFun.dd", "Numero_StringGrid", "1000");
    for (int i = 0; i < 1000; ++i) {
        const std::string section = "0.frmTriplaFun." + prefix + std::to_string(i) + after;
        ini.WriteString(section, "ColCount", "1");
        ini.WriteString(section, "RowCount", "10000000");
    }
    const std::string file = WorkspaceFileOf(ini.ToText());
    // Keeps the case honest: it is about a small file that asks for much, so the file has to stay
    // under 16 KiB.
    EXPECT_LT(file.size(), 16u << 10);
    return file;
}

// The file turns option 1.25 on and lists the window of `menu` `copies`
// times under the number 7 (each listing then opens a window of its own,
// which reads the sections of window 7); `sections` adds those sections.
std::string Repeated(TIniText& ini, const char* menu, int copies,
                     const std::function<void(TIniText&, const std::string& window)>& sections)
{
    // Looks the command up for its form name, which the listing and the sections both need. An
    // unknown menu name fails the test and gives an empty file in place of reading through a null
    // pointer.
    const MainMenuItem* item = MethodCommand(QString::fromLatin1(menu));
    EXPECT_TRUE(item) << menu;
    if (!item) return {};
    ini.WriteString("FrmPrincipal", "PermiteAbrirumaOpoVriasVezes1", "1");
    for (int k = 1; k <= copies; ++k) {
        const std::string t = "Tela_" + std::to_string(k) + "_";
        ini.WriteString("FrmPrincipal", t + "Proprietario", "FrmPrincipal");
        ini.WriteString("FrmPrincipal", t + "Menu", item->Name);
        ini.WriteString("FrmPrincipal", t + "Formulario", item->FormName);
        ini.WriteString("FrmPrincipal", t + "Novo", "0");
        // The same number for each copy is what makes the file small and the demand large: the
        // sections are stored once and read as many times as the window is listed.
        ini.WriteString("FrmPrincipal", t + "Numero", "7");
    }
    ini.WriteString("FrmPrincipal", "Numero_Telas", std::to_string(copies));
    // The callback gets the prefix of the sections, such as "7.frmBissecao", and adds the
    // component's name to it.
    sections(ini, std::string("7.") + item->FormName);
    return WorkspaceFileOf(ini.ToText());
}

// Saves a good workspace, lets the case turn it into a bad file, and changes the open window and a
// setting once more. The refused file must then leave the state after those changes, neither that
// of the good file nor a mixture of the two.
TEST_P(HostileWorkspaceTest, GivesAMessageAndChangesNothing)
{
    SeparatorScope separators(",", ".");
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    b->ChangeEverything();
    mainWindow->Np(12);
    const QString path = PathIn(QStringLiteral("hostil.qzt"));
    SaveTo(path);
    const std::string good = FileBytes(path);
    TIniText ini = TIniText::Parse(Win1252ToUtf8(InflateBytes(good)));
    const std::string hostile = GetParam().make(good, ini);
    WriteFileBytes(path, hostile);

    // Changed after the save: the file has Np=12 and another text in this field. Anything taken
    // from the file before it is refused would therefore show in the snapshot or in Np.
    b->funcao->SetText(QStringLiteral("depois de salvar"));
    mainWindow->Np(13);
    const std::string snapshot = Snapshot(b);
    const int calls = mainWindow->NumeroChamadas();
    // What no reader can spare: inflating the file up to the text bound,
    // measured on this machine, in this run.
    double inflate = ThreadCpuMs();
    try {
        // Inflates with a sink that keeps nothing, up to the same bound on the text that a
        // workspace has. Damaged or oversized streams throw here, which is expected: the time
        // spent up to that point is what counts.
        InflateStream(hostile, WorkspaceLimits::MaxTextBytes, [](const char*, size_t) {});
    } catch (const ECompressionError&) {
    }
    inflate = ThreadCpuMs() - inflate;
    // Begins after the plain inflation, so that the memory of that run is not held against the
    // reader.
    PeakMemory peak;
    const double earlier = ThreadCpuMs();
    mainWindow->Abre(path);
    DeletePending();
    // A refused file costs little memory and time, however much it asks for:
    // little more than its inflation.
    if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), 128ll << 20);
    }
    // Twice the plain inflation plus a fixed allowance of 1500 ms, adjusted by the checked-build
    // helper. The limit grows with the file and the machine, so a large stream is not failed for
    // its inflation alone.
    EXPECT_LT(ThreadCpuMs() - earlier, 2 * inflate + checkedbuild::Ms(1500)) << inflate;

    // Exactly one message, however many things are wrong with the file. Fatal, since the checks of
    // its text read that record.
    ASSERT_EQ(dialogs->Records.size(), 1u);
    EXPECT_NE(dialogs->Records[0].text.indexOf(QString::fromUtf8(GetParam().piece)), -1)
        << dialogs->Records[0].text.toStdString();
    EXPECT_NE(dialogs->Records[0].text.indexOf(QStringLiteral("Arquivo não aberto.")), -1);
    EXPECT_EQ(OnlyWindow(), b);
    EXPECT_EQ(Snapshot(b), snapshot);
    EXPECT_EQ(mainWindow->Np(), 13);
    // The count of opened windows is unchanged, which shows that no window was made and then
    // thrown away on the way to the refusal.
    EXPECT_EQ(mainWindow->NumeroChamadas(), calls);
    EXPECT_EQ(DecimalSeparator(), ",");
    EXPECT_EQ(ThousandSeparator(), ".");
    // The refused file itself is left as it was, too.
    EXPECT_EQ(FileBytes(path), hostile);
}

// Each case either edits the model of the good file and writes it anew, or works on the raw bytes
// and ignores the model. The last argument names the tests after the cases, so that a failure
// tells which file was taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileWorkspaceTest,
    ::testing::Values(
        HostileFile{"NaoZlib", [](const std::string&, TIniText&) { return std::string("[FrmPrincipal]\r\nNp=3\r\n"); },
                      "dados compactados"},
        HostileFile{"Truncado", [](const std::string& b, TIniText&) { return b.substr(0, b.size() / 2); },
                      "dados compactados"},
        HostileFile{"SemCheck", [](const std::string& b, TIniText&) { return b.substr(0, b.size() - 4); },
                      "dados compactados"},
        HostileFile{"OutroTexto", [](const std::string&, TIniText&) { return WorkspaceFileOf("qualquer coisa\r\n"); },
                      "não é uma área de trabalho"},
        HostileFile{"MenuNovo",
                      [](const std::string&, TIniText& ini) {
                          // An existing menu item that opens no method window is refused, whereas
                          // a name that no item has is merely skipped, as a later test shows.
                          ini.WriteString("FrmPrincipal", "Tela_1_Menu", "Novo1");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "\"Novo1\""},
        HostileFile{"MenuSair",
                      [](const std::string&, TIniText& ini) {
                          // Blanks around the name and small letters do not hide the item: it is
                          // recognised all the same, and the message shows it trimmed.
                          ini.WriteString("FrmPrincipal", "Tela_1_Menu", " sair1 ");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "\"sair1\""},
        HostileFile{"ColunasDemais",
                      [](const std::string&, TIniText& ini) {
                          ini.WriteString("0.frmBissecao.d", "ColCount", "2000000000");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "10.000.000"},
        HostileFile{"LinhasNegativas",
                      [](const std::string&, TIniText& ini) {
                          // The size of an unnamed grid is checked as well, although an ordinary
                          // window does not read that section.
                          ini.WriteString("0.frmBissecao.dd[0]", "RowCount", "-5");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "10.000.000"},
        HostileFile{"SeparadorDigito",
                      [](const std::string&, TIniText& ini) {
                          // A digit as decimal separator is refused in a file just as it is when
                          // typed into the format window.
                          ini.WriteString("FrmPrincipal", "DecimalSeparator", "5");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "\"5\""},
        HostileFile{"JanelasDemais",
                      [](const std::string&, TIniText& ini) {
                          ini.WriteString("FrmPrincipal", "Numero_Telas", "2000000000");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "número de janelas"},
        HostileFile{"DigitosDemais",
                      [](const std::string&, TIniText& ini) {
                          ini.WriteString("FrmPrincipal", "Nd", "100000000");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "\"Nd\""},
        // Bytes after the end of the compressed stream.
        HostileFile{"BytesDepois", [](const std::string& b, TIniText&) { return b + std::string("\0\0\0\0", 4); },
                      "dados compactados"},
        // 2 GiB of zeros in a few megabytes: refused as too large once the
        // text passes its bound, holding none of it.
        HostileFile{"BombaDeZeros",
                      [](const std::string&, TIniText&) { return ZipBomb("", std::string(1u << 20, '\0'), 2048); },
                      "grande demais"},
        // A section name holding "%" texts is shown as it is.
        HostileFile{"NomeComPorcento",
                      [](const std::string&, TIniText& ini) {
                          // The section gives only a number of columns, and the message speaks of
                          // 1 row: a missing count of rows is taken as one. The "%" texts have to
                          // come through as they stand, although they look like the place marks of
                          // a formatted message.
                          ini.WriteString("0.frmBissecao.%1%2%3", "ColCount", "2000000000");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "[0.frmBissecao.%1%2%3] pede 2000000000 colunas e 1 linhas"},
        // A few kilobytes asking the triple integral of a function for 1000
        // layers of 1 x 10.000.000 cells, in unnamed and in named sections.
        HostileFile{"CamadasSemNome",
                      [](const std::string&, TIniText& ini) { return WithLayers(ini, "dd[", "]"); },
                      "a janela [0.frmTriplaFun] pede 1.000 camadas com 10.000.000.000 células. As camadas não "
                      "comportam mais de 1000 grades nem mais de 10.000.000 de células."},
        HostileFile{"CamadasComNome",
                      [](const std::string&, TIniText& ini) { return WithLayers(ini, "TriplaGrade_", ""); },
                      "pede 1.000 camadas com 10.000.000.000 células"},
        // Windows that each stay within their own bounds but together pass
        // what a workspace holds.
        HostileFile{"CelulasDemaisNaArea",
                      [](const std::string&, TIniText& ini) {
                          // Four different windows with a grid of 2 x 4.000.000 cells each. One
                          // grid has 8.000.000, below the 10.000.000 a grid may have; the four
                          // together have 32.000.000, above the 30.000.000 of a workspace.
                          const char* itens[] = {"Bisseo1", "Cordas1", "TabelarumaFuno1", "riplaDadaaFuno1"};
                          for (int k = 1; k <= 4; ++k) {
                              const MainMenuItem* item = MethodCommand(QString::fromLatin1(itens[k - 1]));
                              const std::string t = "Tela_" + std::to_string(k) + "_";
                              ini.WriteString("FrmPrincipal", t + "Proprietario", "FrmPrincipal");
                              ini.WriteString("FrmPrincipal", t + "Menu", item->Name);
                              ini.WriteString("FrmPrincipal", t + "Formulario", item->FormName);
                              ini.WriteString("FrmPrincipal", t + "Numero", std::to_string(k - 1));
                              const std::string grid = std::to_string(k - 1) + "." + item->FormName + ".g";
                              ini.WriteString(grid, "ColCount", "2");
                              ini.WriteString(grid, "RowCount", "4000000");
                          }
                          ini.WriteString("FrmPrincipal", "Numero_Telas", "4");
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "células; uma área de trabalho comporta no máximo 30.000.000 de células."},
        // One window listed many times under one number: each copy reads
        // that number's sections, only each holds what they give. A hundred
        // triple integrals with a layer of 1.000.000 cells each, eight
        // function tables with a grid of 10.000.000 cells, a hundred triple
        // integrals with 1000 layers each (few cells), and a hundred copies
        // of a memo of 5,4 MB.
        HostileFile{"TriplaRepetida",
                      [](const std::string&, TIniText& ini) {
                          const std::string f = Repeated(ini, "riplaDadaaFuno1", 100, [](TIniText& i, const std::string& w) {
                              // One layer of 1 x 1.000.000 cells, stored once and read by 100
                              // copies, gives the 100.000.000 cells of the message. No window by
                              // itself passes a bound.
                              i.WriteString(w + ".TriplaGrade_0", "ColCount", "1");
                              i.WriteString(w + ".TriplaGrade_0", "RowCount", "1000000");
                          });
                          EXPECT_LT(f.size(), 4u << 10);
                          return f;
                      },
                      "as janelas do arquivo pedem 100.000.000 células; uma área de trabalho comporta no máximo "
                      "30.000.000 de células."},
        HostileFile{"GradeRepetida",
                      [](const std::string&, TIniText& ini) {
                          const std::string f = Repeated(ini, "TabelarumaFuno1", 8, [](TIniText& i, const std::string& w) {
                              // A grid of 2 x 5.000.000 cells is exactly at the bound of one grid,
                              // and 8 copies make 80.000.000.
                              i.WriteString(w + ".d", "ColCount", "2");
                              i.WriteString(w + ".d", "RowCount", "5000000");
                          });
                          EXPECT_LT(f.size(), 4u << 10);
                          return f;
                      },
                      "pedem 80.000.000 células"},
        // Windows that lay out grids from a degree in a field: ten copies
        // of the Chebyshev window and of the polynomial evaluator, each with
        // a degree that makes a grid of 10.000.000 cells, in a few hundred
        // bytes with no grid section at all.
        HostileFile{"GrauDoChebyshevRepetido",
                      [](const std::string&, TIniText& ini) {
                          const std::string f =
                              Repeated(ini, "AproximaesdeFunesporPolinmiosdeChebyshev1", 10,
                                       [](TIniText& i, const std::string& w) { i.WriteString(w + ".ng", "Value", "4999998"); });
                          EXPECT_LT(f.size(), 4u << 10);
                          return f;
                      },
                      "as janelas do arquivo pedem 100.000.120 células"},
        HostileFile{"GrauDoPolinomioRepetido",
                      [](const std::string&, TIniText& ini) {
                          return Repeated(ini, "AvaliadordePolinmiosReais1", 10, [](TIniText& i, const std::string& w) {
                              // The same degree as in the case before, but given as the text of a
                              // field. Here each window counts 10.000.000 cells, which gives the
                              // round total in the message.
                              i.WriteString(w + ".np", "Text", "4999998");
                          });
                      },
                      "as janelas do arquivo pedem 100.000.000 células"},
        HostileFile{"CamadasRepetidas",
                      [](const std::string&, TIniText& ini) {
                          return Repeated(ini, "riplaDadaaFuno1", 100, [](TIniText& i, const std::string& w) {
                              // Each window stays at the 1000 layers one window may have. A
                              // hundred of them ask for 100.000 layers, while their few cells
                              // would pass the other bound.
                              i.WriteString(w + ".dd", "Numero_StringGrid", "1000");
                          });
                      },
                      "as janelas do arquivo pedem 100.000 camadas; uma área de trabalho comporta no máximo 2.000 "
                      "camadas."},
        HostileFile{"TextoRepetido",
                      [](const std::string&, TIniText& ini) {
                          return Repeated(ini, "Bisseo1", 100, [](TIniText& i, const std::string& w) {
                              // Each line is far shorter than one text may be, so it is the sum
                              // over the 100 copies that is refused. The 90.000 lines are in the
                              // file only once.
                              const std::string line(54, 'x');
                              for (int k = 0; k < 90000; ++k)
                                  i.WriteString(w + ".memo", "Lines[" + std::to_string(k) + "]", line);
                          });
                      },
                      "bytes de texto; uma área de trabalho comporta no máximo 536.870.912 bytes."},
        // One cell of 400 MB, and a memo line of 16 MB, in a few hundred
        // kilobytes: refused as soon as the text passes what one text may
        // hold, none of it kept.
        HostileFile{"CelulaLonga",
                      [](const std::string&, TIniText& ini) {
                          // The loop stops at the first multiple of ten characters from 1 MiB on,
                          // which is 1.048.580; 400 repeats make about 419 million. No piece holds
                          // a line end, so all of it is the value of the one key that ends the
                          // prefix.
                          std::string digits;
                          while (digits.size() < (1u << 20)) digits += "1234567890";
                          return ZipBomb(ini.ToText() + "[0.frmBissecao.d]\r\nColCount=3\r\nCells[1,1]=", digits, 400,
                                       "\r\n");
                      },
                      "o texto de \"Cells[1,1]\" em [0.frmBissecao.d] tem mais de 65.536 caracteres"},
        HostileFile{"LinhaLonga",
                      [](const std::string&, TIniText& ini) {
                          ini.WriteString("0.frmBissecao.memo", "Lines[0]", std::string(16u << 20, 'x'));
                          return WorkspaceFileOf(ini.ToText());
                      },
                      "o texto de \"Lines[0]\" em [0.frmBissecao.memo] tem mais de 65.536 caracteres"},
        // More sections than the windows can hold (the file is small).
        HostileFile{"SecoesDemais",
                      [](const std::string&, TIniText& ini) {
                          std::string t = ini.ToText();
                          // The loop includes its upper limit, so it adds one section more than
                          // the bound allows, besides those the file already has.
                          for (int i = 0; i <= int(WorkspaceLimits::MaxSections); ++i) t += "[s" + std::to_string(i) + "]\r\n";
                          return WorkspaceFileOf(t);
                      },
                      "seções"}),
    [](const ::testing::TestParamInfo<HostileFile>& i) { return std::string(i.param.name); });

// A window listed several times under one number opens as many windows as
// option 1.25 makes of the listings, each with what the sections give: a
// copy per listing with the option on, one window with it off (which the
// bound of cells counts once, although eight listings of its 5.000.000
// cells would pass it).
TEST_F(WorkspaceTest, RepeatedListingsOpenAsManyWindowsAsTheOptionMakes)
{
    // The first case expects one window per listing. The second lists a window eight times with
    // the option off and expects one; at 1 x 5.000.000 cells, eight would make 40.000.000 and pass
    // the bound of 30.000.000.
    struct Case {
        bool option;
        int listings;
        int rows;
        int windows;
    };
    for (const Case& c : {Case{true, 3, 1000, 3}, Case{false, 8, 5'000'000, 1}}) {
        // Removes the windows the round before left open, so that the save below holds only the
        // window opened next.
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        FullWindow* b = OpenWindow("Bisseo1");
        ASSERT_TRUE(b);
        b->memo->SetLines({QStringLiteral("copiada")});
        const QString path = PathIn(QStringLiteral("copias.qzt"));
        SaveTo(path);
        TIniText ini = TIniText::Parse(Win1252ToUtf8(DescompactaArquivo(FileBytes(path))));
        ini.WriteString("FrmPrincipal", "PermiteAbrirumaOpoVriasVezes1", c.option ? "1" : "0");
        for (int k = 1; k <= c.listings; ++k) {
            const std::string t = "Tela_" + std::to_string(k) + "_";
            ini.WriteString("FrmPrincipal", t + "Proprietario", "FrmPrincipal");
            ini.WriteString("FrmPrincipal", t + "Menu", "Bisseo1");
            ini.WriteString("FrmPrincipal", t + "Formulario", "frmBissecao");
            // Each listing points to the same number, so they all read the sections the single
            // saved window wrote.
            ini.WriteString("FrmPrincipal", t + "Numero", "0");
        }
        ini.WriteString("FrmPrincipal", "Numero_Telas", std::to_string(c.listings));
        ini.WriteString("0.frmBissecao.d", "ColCount", "1");
        // With one column the number of rows is also the number of cells.
        ini.WriteString("0.frmBissecao.d", "RowCount", std::to_string(c.rows));
        WriteFileBytes(path, WorkspaceFileOf(ini.ToText()));
        mainWindow->Abre(path);
        DeletePending();
        // The text after the expectation is evaluated only when it fails, that is when there is a
        // record; on an empty list front() must not be called.
        EXPECT_TRUE(dialogs->Records.empty()) << dialogs->Records.front().text.toStdString();
        const QList<QMdiSubWindow*> open = ChildWindows();
        ASSERT_EQ(open.size(), c.windows) << c.listings << " listings";
        for (QMdiSubWindow* sub : open) {
            auto* j = dynamic_cast<FullWindow*>(sub->widget());
            ASSERT_TRUE(j);
            EXPECT_EQ(j->memo->Lines(), QStringList{QStringLiteral("copiada")});
            EXPECT_EQ(j->d->RowCount(), c.rows);
        }
        // The option comes from the file as well, so it also holds for windows opened later.
        EXPECT_EQ(mainWindow->AllowSeveralCopies(), c.option);
        dialogs->Clear();
    }
}

// A text of 128 MiB that repeats one key is read in a moment and without
// keeping the repeats: the first value holds.
TEST_F(WorkspaceTest, RepeatedKeysCostNoMemoryAndTheFirstHolds)
{
    std::string lines;
    while (lines.size() < (1u << 20)) lines += "Np=3\r\n";
    // The value that must win, 12, stands before the repeats. Nd comes after all 128 pieces, so
    // reading it shows that the reader went through the whole text and did not stop at the first
    // repeat.
    const std::string bomb = ZipBomb("[FrmPrincipal]\r\nNp=12\r\n", lines, 128, "Nd=2\r\n");
    // Starts after the stream is made, so that only the reading is measured.
    PeakMemory peak;
    OpenWorkspaceBytes(*mainWindow, bomb);
    DeletePending();
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(mainWindow->Np(), 12);
    EXPECT_EQ(mainWindow->Nd(), 2);
    if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
        // Half the size of the inflated text: a reader that held the whole text at once would pass
        // this limit.
        EXPECT_LT(peak.GrowthBytes(), 64ll << 20);
    }
}

// A long key repeated a million times, in a text of 256 MB, costs no more
// than a text of as many zeros: a key longer than any the windows look up
// is skipped without being kept or hashed. The first values hold.
TEST_F(WorkspaceTest, ALongKeyRepeatedCostsNoMoreThanZeros)
{
    // With its value and line end each line has 509 characters, 505 of them in the key. Whole
    // lines are repeated, so a piece never ends in the middle of a key.
    const std::string line = std::string(505, 'N') + "=1\r\n";
    std::string piece;
    while (piece.size() < (1u << 20)) piece += line;
    const std::string keys = ZipBomb("[FrmPrincipal]\r\nNp=12\r\n", piece, 256, "Nd=2\r\n");
    // Has the same length as the text of keys, piece for piece, so both runs inflate the same
    // number of bytes and differ only in what the reader does with them.
    const std::string zeros = ZipBomb("", std::string(piece.size(), '\0'), 256);
    auto cost = [&](const std::string& bytes) {
        const double before = ThreadCpuMs();
        OpenWorkspaceBytes(*mainWindow, bytes);
        DeletePending();
        return ThreadCpuMs() - before;
    };
    const double withoutKeys = cost(zeros);
    // The text of zeros is no workspace and may leave a message. It is cleared here so that the
    // check below speaks for the text of keys alone.
    dialogs->Clear();
    const double withKeys = cost(keys);
    EXPECT_LT(withKeys, withoutKeys);
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_EQ(mainWindow->Np(), 12);
    EXPECT_EQ(mainWindow->Nd(), 2);
}

// A file that gives many fixed rows of a large height: their sum passes
// what an int holds, and the grid takes the largest height a widget can have.
TEST_F(WorkspaceTest, FixedRowHeightsFromAFileAddUpWithoutOverflow)
{
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    const QString path = PathIn(QStringLiteral("fixas.qzt"));
    SaveTo(path);
    TIniText ini = TIniText::Parse(Win1252ToUtf8(DescompactaArquivo(FileBytes(path))));
    const std::string d = "0.frmBissecao.d";
    ini.WriteString(d, "ColCount", "2");
    ini.WriteString(d, "RowCount", "30000");
    ini.WriteString(d, "FixedRows", "29999");
    for (int r = 0; r < 29999; ++r) ini.WriteString(d, "ColHeights[" + std::to_string(r) + "]", "100000");
    WriteFileBytes(path, WorkspaceFileOf(ini.ToText()));
    mainWindow->Abre(path);
    DeletePending();
    EXPECT_TRUE(dialogs->Records.empty());
    auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    ASSERT_EQ(j->d->FixedRows(), 29999);
    // A single height is kept as the file gives it; only the sum of the fixed rows is held to what
    // a widget can have.
    EXPECT_EQ(j->d->RowHeights(29998), 100000);
    j->d->Flush();
    EXPECT_EQ(j->d->FixedRowsHeight(), QWIDGETSIZE_MAX);
}

// A grid at the cell limit made by a file of a few hundred bytes: saving it
// writes what the reopened window would not have by itself (here nothing of
// its empty cells and default heights), and it reopens with its shape.
TEST_F(WorkspaceTest, GridAtTheCellLimitSavesSmallAndReopens)
{
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    const QString path = PathIn(QStringLiteral("limite.qzt"));
    SaveTo(path);
    TIniText ini = TIniText::Parse(Win1252ToUtf8(DescompactaArquivo(FileBytes(path))));
    ini.WriteString("0.frmBissecao.d", "ColCount", "1");
    // One column of 10.000.000 rows is exactly the bound for a grid, which is still taken.
    ini.WriteString("0.frmBissecao.d", "RowCount", "10000000");
    ini.WriteString("0.frmBissecao.d", "FixedRows", "0");
    WriteFileBytes(path, WorkspaceFileOf(ini.ToText()));
    EXPECT_LT(FileBytes(path).size(), 4u << 10);
    mainWindow->Abre(path);
    DeletePending();
    auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    ASSERT_EQ(j->d->RowCount(), 10'000'000);
    // The last cell of the grid gets a text, so the second file has to name one cell out of ten
    // million and leave the others out.
    j->d->SetCells(0, 9'999'999, QStringLiteral("último"));

    const QString other = PathIn(QStringLiteral("limite2.qzt"));
    // Covers the second save and the reopening together, the two steps that go through the whole
    // grid.
    PeakMemory peak;
    SaveTo(other);
    EXPECT_TRUE(dialogs->Records.empty());
    EXPECT_LT(FileBytes(other).size(), 16u << 10);
    mainWindow->Abre(other);
    DeletePending();
    j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->d->RowCount(), 10'000'000);
    EXPECT_EQ(j->d->ColCount(), 1);
    EXPECT_EQ(j->d->Cells(0, 9'999'999), QStringLiteral("último"));
    // A row in the middle, whose height the file does not name, has the default height.
    EXPECT_EQ(j->d->RowHeights(5'000'000), j->d->DefaultRowHeight());
    if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
        EXPECT_LT(peak.GrowthBytes(), 600ll << 20);
    }
}

// Files written before empty cells and default sizes were left out name
// every cell, width and height; they open as they did.
TEST_F(WorkspaceTest, AFileNamingEveryCellAndSizeOpensAlike)
{
    // This item opens the program's own function table, not the test's window: the captions its
    // new grid already has are needed for the difference between emptied and empty cells.
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("TabelarumaFuno1")));
    QWidget* w = OnlyWindow();
    ASSERT_TRUE(w);
    auto* d = w->findChild<TStringGrid*>(QStringLiteral("d"));
    ASSERT_TRUE(d);
    d->SetRowCount(40);
    // Fills rows 1, 4, 7 and so on to 37 with 7, 28, 49 up to 259. The cells between them, and
    // column 2 in the last row, stay empty.
    for (int r = 1; r < 40; r += 3) d->SetCells(1, r, std::to_string(r * 7));
    d->SetCells(0, 2, "");  // a caption the new window has, emptied
    const std::string snapshot = Snapshot(w, true);
    const QString path = PathIn(QStringLiteral("antigo.qzt"));
    SaveTo(path);
    std::string text = Win1252ToUtf8(DescompactaArquivo(FileBytes(path)));
    EXPECT_NE(text.find("Cells[0,2]=\r\n"), std::string::npos) << "an emptied text of the new window is written";
    EXPECT_EQ(text.find("Cells[2,39]="), std::string::npos) << "an empty cell the new window lacks is not";
    // The grid's section as the former writer made it.
    std::string old = "[0.frmTabelaFun.d]\r\nColCount=3\r\nRowCount=40\r\nFixedCols=1\r\nFixedRows=1\r\n";
    // Writes all 120 cells, 3 widths and 40 heights, empty and default ones included. The section
    // has no Type, Owner or font keys: for these the reopened window has to come out alike by
    // itself.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 40; ++r)
            old += "Cells[" + std::to_string(c) + "," + std::to_string(r) + "]=" + d->CellUtf8(c, r) + "\r\n";
    for (int c = 0; c < 3; ++c) old += "ColWidths[" + std::to_string(c) + "]=" + std::to_string(d->ColWidths(c)) + "\r\n";
    for (int r = 0; r < 40; ++r) old += "ColHeights[" + std::to_string(r) + "]=" + std::to_string(d->RowHeights(r)) + "\r\n";
    const size_t a = text.find("[0.frmTabelaFun.d]");
    ASSERT_NE(a, std::string::npos);
    // A section ends at the first blank line. An empty cell does not look like one, because its
    // key still stands on the line.
    const size_t z = text.find("\r\n\r\n", a);
    // Replaces the section together with its closing blank line, hence the 4 added to z. The new
    // text ends in one line end, and the second one added here makes the blank line again.
    text.replace(a, z + 4 - a, old + "\r\n");
    WriteFileBytes(path, WorkspaceFileOf(text));
    for (const QString& c : {path}) {
        mainWindow->Abre(c);
        DeletePending();
        ASSERT_TRUE(dialogs->Records.empty());
        ASSERT_TRUE(OnlyWindow());
        // Compared as the file keeps texts (trimmed).
        ExpectSameLines(LinesOf(TIniText::Parse(snapshot).ToText()), LinesOf(TIniText::Parse(Snapshot(OnlyWindow(), true)).ToText()));
    }
}

TEST_F(WorkspaceTest, OutOfRangeControlValuesKeepTheCurrentOnes)
{
    const QString path = PathIn(QStringLiteral("r.qzt"));
    // Written by hand with as few keys as will do: the listing has no form name, and the menu name
    // in small letters still finds its item.
    WriteFileBytes(path, WorkspaceFileOf("[FrmPrincipal]\r\nNumero_Telas=1\r\nTela_1_Proprietario=FrmPrincipal\r\n"
                                           "Tela_1_Menu=bisseo1\r\nTela_1_Numero=0\r\n\r\n"
                                           "[0.frmBissecao.xi]\r\nValue=abc\r\nDecimalPlaces=1000000000\r\n"
                                           "FontHeight=-99999\r\nAlign=9\r\n"
                                           "[0.frmBissecao.d]\r\nColWidths[1]=99999999\r\nColWidths[2]=50\r\nCells[01,1]=z\r\n"
                                           "Cells[1,1]=ok\r\nCells[7,1]=fora\r\n"
                                           "[0.frmBissecao.paginas]\r\nPageCount=2000000000\r\nCaption[1]=P\r\n"));
    mainWindow->Abre(path);
    EXPECT_TRUE(dialogs->Records.empty());
    auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    // A window straight from the constructor gives the values a new one has, so the test does not
    // repeat them as numbers.
    FullWindow fresh;
    EXPECT_EQ(j->xi->Value(), 0);
    EXPECT_EQ(j->xi->DecimalPlaces(), fresh.xi->DecimalPlaces());
    EXPECT_GT(WidgetFontHeight(j->xi), -1000);
    EXPECT_EQ(ControlAlign(j->xi), 0);
    // The file asks for 99.999.999. The test leaves open whether such a width is cut or ignored,
    // as long as what the column gets is within the bound.
    EXPECT_LE(j->d->ColWidths(1), WorkspaceLimits::MaxSectionSize);
    EXPECT_EQ(j->d->ColWidths(2), 50);
    // "Cells[01,1]" comes first in the file but is not another spelling of "Cells[1,1]": the cell
    // has "ok", not "z". The cell in column 7 does not widen the grid, which keeps its 3 columns.
    EXPECT_EQ(j->d->Cells(1, 1), QStringLiteral("ok"));
    EXPECT_EQ(j->d->ColCount(), 3);
    // The excessive page count is not followed, and the caption of a page that exists is still
    // read.
    EXPECT_EQ(j->pages->tabText(1), QStringLiteral("P"));
}

// A display picture of 2.000.000 "0" in a file of a few kilobytes: no field
// shows a picture longer than the format rule makes, only the field keeps its
// own, at once; one of the longest the rule makes is taken.
TEST_F(WorkspaceTest, DisplayPicturesLongerThanTheFormatRuleMakesKeepTheFieldsOwn)
{
    struct Case {
        std::string picture;
        bool read;
    };
    // The first picture is as long as any stored text may be. The other two lie on either side of
    // the limit: "0." and L - 2 zeros make L characters, the longest that is taken, and one zero
    // more is refused, where L is LongestFieldPicture().
    const Case cases[] = {{std::string(WorkspaceLimits::MaxTextLength, '0'), false},
                          {"0." + std::string(size_t(LongestFieldPicture()) - 2, '0'), true},
                          {"0." + std::string(size_t(LongestFieldPicture()) - 1, '0'), false}};
    for (const Case& testCase : cases) {
        const QString path = PathIn(QStringLiteral("formato.qzt"));
        const std::string file =
            WorkspaceFileOf("[FrmPrincipal]\r\nNumero_Telas=1\r\nTela_1_Proprietario=FrmPrincipal\r\n"
                           "Tela_1_Menu=Bisseo1\r\nTela_1_Numero=0\r\n\r\n[0.frmBissecao.xi]\r\nValue=12\r\n"
                           "DisplayFormat=" + testCase.picture + "\r\n");
        EXPECT_LT(file.size(), 8u << 10);
        WriteFileBytes(path, file);
        PeakMemory peak;
        const double earlier = ThreadCpuMs();
        mainWindow->Abre(path);
        DeletePending();
        auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
        ASSERT_TRUE(j);
        // Draws the field within the measured time, since a long picture costs as much in showing
        // the value as in reading it.
        j->xi->repaint();
        EXPECT_LT(ThreadCpuMs() - earlier, checkedbuild::Ms(2000)) << testCase.picture.size();
        if (QZ_MEMORY_FIGURES_HOLD && peak.Available()) {
            EXPECT_LT(peak.GrowthBytes(), 64ll << 20);
        }
        EXPECT_TRUE(dialogs->Records.empty());
        // The value is read even when the picture beside it is not taken.
        EXPECT_EQ(j->xi->Value(), 12);
        if (testCase.read) {
            EXPECT_EQ(j->xi->DisplayFormat(), QString::fromStdString(testCase.picture));
        } else {
            EXPECT_EQ(j->xi->DisplayFormat(), FullWindow().xi->DisplayFormat()) << testCase.picture.size();
        }
    }
}

TEST_F(WorkspaceTest, ListedItemsOutsideTheMethodsOrWithAnotherOwnerAreSkipped)
{
    const QString path = PathIn(QStringLiteral("k.qzt"));
    // The first listing names an unknown item and the second another owner, so both are passed
    // over without a message. The third still opens, which shows that a skipped listing does not
    // end the reading.
    WriteFileBytes(path, WorkspaceFileOf("[FrmPrincipal]\r\nNumero_Telas=3\r\n"
                                           "Tela_1_Proprietario=FrmPrincipal\r\nTela_1_Menu=NaoExiste1\r\n"
                                           "Tela_2_Proprietario=Outro\r\nTela_2_Menu=Cordas1\r\n"
                                           "Tela_3_Proprietario=FrmPrincipal\r\nTela_3_Menu=Bisseo1\r\n"));
    mainWindow->Abre(path);
    EXPECT_TRUE(dialogs->Records.empty());
    ASSERT_TRUE(OnlyWindow());
    EXPECT_EQ(OnlyWindow()->objectName(), QStringLiteral("frmBissecao"));
}

// --- saving --------------------------------------------------------------------

TEST_F(WorkspaceTest, FailedSaveLeavesThePreviousFileByteForByte)
{
    FullWindow* b = OpenWindow("Bisseo1");
    b->ChangeEverything();
    const QString path = PathIn(QStringLiteral("seguro.qzt"));
    SaveTo(path);
    const std::string earlier = FileBytes(path);
    ASSERT_FALSE(earlier.empty());

    // Changes the window so that the second save has other content; a file overwritten in whole or
    // in part would differ from the copy kept above.
    b->funcao->SetText(QStringLiteral("mudou"));
    // Stands in for a disk that fails midway: half of the data is written and flushed, then
    // failure is reported. QSaveFile writes to a temporary file and replaces the real one only on
    // commit, so the earlier file has to be untouched.
    FileWriter() = [](QSaveFile& f, const QByteArray& dados) {
        f.write(dados.left(dados.size() / 2));
        f.flush();
        return false;
    };
    SaveTo(path);
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{QStringLiteral("Erro na Gravação. Arquivo não salvo.")});
    EXPECT_EQ(FileBytes(path), earlier);
    // The folder holds the old file alone, so the half-written temporary file was removed too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("seguro.qzt")});
}

TEST_F(WorkspaceTest, SaveIntoAMissingFolderReportsTheFailure)
{
    // The folder "nao" does not exist, so the save fails at opening the file, before anything is
    // written. The user gets the same message as for a failed write.
    SaveTo(PathIn(QStringLiteral("nao/existe.qzt")));
    EXPECT_EQ(dialogs->Messages(), std::vector<QString>{QStringLiteral("Erro na Gravação. Arquivo não salvo.")});
}

// --- start-up and running windows -------------------------------------------------

TEST_F(WorkspaceTest, CommandLineWorkspaceOpensAfterStartUp)
{
    FullWindow* b = OpenWindow("Bisseo1");
    b->funcao->SetText(QStringLiteral("da linha de comando"));
    const QString path = PathIn(QStringLiteral("cmd.qzt"));
    SaveTo(path);
    // Replaces the main window by one started with the path as its argument. The window opened
    // above goes with the old one, so what appears later comes from the file.
    CreateMainWindow({path});
    ASSERT_TRUE(ChildWindows().isEmpty());
    // The file is opened by this timer and not while the main window is being made, which the
    // check before it shows. The test calls the handler itself and does not wait for the timer.
    mainWindow->Timer2Timer();
    DeletePending();
    auto* j = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(j);
    EXPECT_EQ(j->funcao->Text(), QStringLiteral("da linha de comando"));
    EXPECT_EQ(mainWindow->NomeArquivo(), path);
}

namespace {
// A window whose run goes on until the test lets it end: closing it only
// asks the run to stop.
class CalculatingWindow : public FullWindow {
public:
    // The property starts as false, which means that the run is still going on; the test ends the
    // run by setting it to true.
    CalculatingWindow() { setProperty("Parado", false); }
    int requests = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // While the run goes on, a request to close is counted and ignored, so the window stays
        // open. Once the property is true the next request is accepted, which means that somebody
        // has to ask again.
        if (!property("Parado").toBool()) {
            ++requests;
            e->ignore();
            return;
        }
        e->accept();
    }
};
} // namespace

TEST_F(WorkspaceTest, ACalculatingWindowIsNotDestroyedAndTheOpenWaitsForIt)
{
    FullWindow* b = OpenWindow("Bisseo1");
    b->funcao->SetText(QStringLiteral("salvo"));
    const QString path = PathIn(QStringLiteral("calc.qzt"));
    SaveTo(path);
    CloseMethodWindow(b);
    DeletePending();

    // Put over the fixture's factory for the same form, and in place for this test only. The
    // availability of the menu items is brought up to date before the item is fired, as after each
    // change of factories.
    ScopedFactory calculating(QStringLiteral("TfrmCordas"), [] { return new CalculatingWindow; });
    mainWindow->UpdateAvailability();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Cordas1")));
    // The guarded pointer turns null when the widget is deleted. It is the only way here to tell a
    // window that was deleted from one that is merely hidden.
    QPointer<QWidget> busy = OnlyWindow();
    auto* j = static_cast<CalculatingWindow*>(busy.data());
    mainWindow->Abre(path);
    // Lets the event loop run while the open is waiting. The window must survive this time, still
    // be the only one, and have been asked to close at least once.
    QTest::qWait(250);
    ASSERT_TRUE(busy);
    EXPECT_EQ(OnlyWindow(), busy.data());
    EXPECT_GE(j->requests, 1);

    j->setProperty("Parado", true);
    // The waiting open has to notice the end of the run by itself: the test does not call it
    // again, it only gives the event loop time.
    QTest::qWait(300);
    DeletePending();
    EXPECT_FALSE(busy);
    auto* reopenedWindow = dynamic_cast<FullWindow*>(OnlyWindow());
    ASSERT_TRUE(reopenedWindow);
    EXPECT_EQ(reopenedWindow->objectName(), QStringLiteral("frmBissecao"));
    EXPECT_EQ(reopenedWindow->funcao->Text(), QStringLiteral("salvo"));
}

// --- run-time layer grids --------------------------------------------------------

namespace {
// A window that makes its layer grids on request, as the triple-integral
// windows do.
class LayerWindow : public QWidget, public LayerGridProvider {
public:
    LayerWindow()
    {
        setObjectName(QStringLiteral("frmTripla"));
        PageControl1 = new TPageControl(this);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        resize(400, 300);
    }
    // Makes the pages and grids that are still missing up to number k and returns grid k. Asked
    // for 2 in a new window it makes 0, 1 and 2; asked again it makes nothing, because the loop
    // starts at the number of pages there are.
    TStringGrid* ObtemGrade(int k) override
    {
        for (int n = PageControl1->PageCount(); n <= k; ++n) {
            TTabSheet* sheet = PageControl1->AddPage(QStringLiteral("Z%1").arg(n));
            auto* g = new TStringGrid(sheet);
            // The name ties a layer to its section in the file, so it has to carry the same number
            // as the page.
            g->setObjectName(QStringLiteral("TriplaGrade_%1").arg(n));
            g->SetSize(2, 2);
            ++created;
        }
        // The search goes down through all levels, which is needed as the grid is a child of its
        // page and not of the window.
        return findChild<TStringGrid*>(QStringLiteral("TriplaGrade_%1").arg(k));
    }
    TPageControl* PageControl1;
    // Counts the grids really made, so that a test can tell them from those found again.
    int created = 0;
};
} // namespace

TEST_F(WorkspaceTest, LayerGridsAreRecreatedThroughTheWindow)
{
    ScopedFactory triple(QStringLiteral("TfrmTripla"), [] { return new LayerWindow; });
    mainWindow->UpdateAvailability();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("ripladada1")));
    auto* w = dynamic_cast<LayerWindow*>(OnlyWindow());
    ASSERT_TRUE(w);
    // Asking for layer 2 first makes all three layers. The call for layer 0 on the next line
    // therefore finds its grid and only changes it.
    w->ObtemGrade(2)->SetCells(1, 1, QStringLiteral("camada 2"));
    w->ObtemGrade(0)->SetColCount(4);
    const QString path = PathIn(QStringLiteral("tripla.qzt"));
    SaveTo(path);

    // Named layer grids.
    mainWindow->Abre(path);
    DeletePending();
    auto* v = dynamic_cast<LayerWindow*>(OnlyWindow());
    ASSERT_TRUE(v && v != w);
    // A new window has no pages, so these three were made while the file was read. It is checked
    // before ObtemGrade is called, which would itself make those missing.
    EXPECT_EQ(v->PageControl1->PageCount(), 3);
    EXPECT_EQ(v->ObtemGrade(2)->Cells(1, 1), QStringLiteral("camada 2"));
    EXPECT_EQ(v->ObtemGrade(0)->ColCount(), 4);

    // Sections of unnamed grids.
    WriteFileBytes(path, WorkspaceFileOf("[FrmPrincipal]\r\nNumero_Telas=1\r\nTela_1_Proprietario=FrmPrincipal\r\n"
                                           "Tela_1_Menu=ripladada1\r\nTela_1_Numero=0\r\n\r\n"
                                           "[0.frmTripla.dd[1]]\r\nColCount=3\r\nCells[2,0]=z\r\n"
                                           "[0.frmTripla.dd]\r\nNumero_StringGrid=2\r\n"));
    mainWindow->Abre(path);
    DeletePending();
    auto* u = dynamic_cast<LayerWindow*>(OnlyWindow());
    ASSERT_TRUE(u);
    // The count section asks for two grids, although only "dd[1]" has a section: the layer without
    // one is made too, and keeps the size the window gave it.
    EXPECT_EQ(u->created, 2);
    EXPECT_EQ(u->ObtemGrade(1)->ColCount(), 3);
    EXPECT_EQ(u->ObtemGrade(1)->Cells(2, 0), QStringLiteral("z"));
    EXPECT_TRUE(dialogs->Records.empty());
}

namespace {
// A window whose check boxes live in grid cells and are made at run time,
// named "CheckBox_<col>_<row>" within its grid.
class GridCheckBoxWindow : public QWidget, public CellControlProvider {
public:
    GridCheckBoxWindow()
    {
        setObjectName(QStringLiteral("frmSplines"));
        grid = new TStringGrid(this);
        grid->setObjectName(QStringLiteral("y"));
        grid->SetSize(4, 3);
        resize(400, 300);
    }
    // Returns the box of a cell and makes it on the first request, so that a cell never gets two
    // boxes of one name. A caller that wants to know whether a box exists has to look for the
    // child by name.
    TCheckBox* Box(int c, int r)
    {
        const QString name = QStringLiteral("CheckBox_%1_%2").arg(c).arg(r);
        if (auto* existing = findChild<TCheckBox*>(name)) return existing;
        auto* box = new TCheckBox(QString(), this);  // placed over the cell
        box->setObjectName(name);
        ++created;
        return box;
    }
    // Takes a name from the file apart: "CheckBox_1_2" is column 1, row 2. Other names, parts that
    // are not numbers and cells outside the grid give false and make nothing. In a grid of 4 x 3,
    // "CheckBox_9_9" fails at its column.
    bool CreateCellControl(const QString& name) override
    {
        const QStringList parts = name.split(QLatin1Char('_'));
        if (parts.size() != 3 || parts[0] != QStringLiteral("CheckBox")) return false;
        bool okc = false, okr = false;
        const int c = parts[1].toInt(&okc), r = parts[2].toInt(&okr);
        if (!okc || !okr || c < 0 || r < 0 || c >= grid->ColCount() || r >= grid->RowCount()) return false;
        Box(c, r);
        return true;
    }
    TStringGrid* grid;
    int created = 0;
};
} // namespace

TEST_F(WorkspaceTest, CellControlsMadeAtRunTimeComeBackWithTheirState)
{
    ScopedFactory splines(QStringLiteral("TfrmSplines"), [] { return new GridCheckBoxWindow; });
    mainWindow->UpdateAvailability();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("InterpolaoporSplines1")));
    auto* w = dynamic_cast<GridCheckBoxWindow*>(OnlyWindow());
    ASSERT_TRUE(w);
    w->Box(1, 2)->SetChecked(true);
    // An unchecked box gets its section as well, so it has to exist again after the file is
    // opened, and not only the checked one.
    w->Box(3, 1)->SetChecked(false);
    const QString path = PathIn(QStringLiteral("caixas.qzt"));
    SaveTo(path);
    // A section naming a cell outside the grid is ignored by the window.
    const std::string text = DescompactaArquivo(FileBytes(path));
    // The text is still in the file's code page here and is compressed again without conversion;
    // what is added is plain ASCII, which is the same in both encodings.
    WriteFileBytes(path, CompactaArquivo(text + "[0.frmSplines.CheckBox_9_9]\r\nChecked=1\r\n"));

    mainWindow->Abre(path);
    DeletePending();
    auto* v = dynamic_cast<GridCheckBoxWindow*>(OnlyWindow());
    ASSERT_TRUE(v && v != w);
    // Checked before Box is called on the new window, since Box would make a missing one and hide
    // the fault.
    EXPECT_EQ(v->created, 2);
    ASSERT_TRUE(v->findChild<TCheckBox*>(QStringLiteral("CheckBox_1_2")));
    EXPECT_TRUE(v->Box(1, 2)->Checked());
    EXPECT_FALSE(v->Box(3, 1)->Checked());
    EXPECT_EQ(v->findChild<TCheckBox*>(QStringLiteral("CheckBox_9_9")), nullptr);
    EXPECT_TRUE(dialogs->Records.empty());
}

// --- key order of every kind ------------------------------------------------------

namespace {

struct ReadSection {
    std::string name;
    // A list of pairs and not a map: the order of the keys is what is tested, and a key written
    // twice would be seen twice.
    std::vector<std::pair<std::string, std::string>> keysSeen;
};

// Reads the text without the program's own parser, which might hide a wrong order. A line with "["
// opens a section, blank lines are passed over, and other lines go to the latest section, so the
// text has to begin with a header.
std::vector<ReadSection> SectionsOf(const std::string& text)
{
    std::vector<ReadSection> r;
    for (const std::string& l : LinesOf(text)) {
        if (l.empty()) continue;
        if (l.front() == '[') {
            r.push_back({l.substr(1, l.size() - 2), {}});
            continue;
        }
        // Splits at the first equals sign, so a value may contain others, as in "Caption=Raiz =
        // 1,25".
        const size_t eq = l.find('=');
        r.back().keysSeen.emplace_back(l.substr(0, eq), l.substr(eq + 1));
    }
    return r;
}

// A missing key and an empty value both give an empty string. The caller uses this to pass over
// sections without a Type.
std::string ValueOf(const ReadSection& s, const std::string& key1)
{
    for (const auto& [k, v] : s.keysSeen)
        if (k == key1) return v;
    return "";
}

// The keys a control section holds, in order, by its kind.
std::vector<std::string> KeysOfType(const ReadSection& s, const std::string& type, bool named)
{
    // Builds the list a section should have from its kind and from the counts the section itself
    // gives: with Count=3 it expects Items[0] to Items[2]. The unnamed grids have no type, owner
    // or state keys, which is what the last argument is for.
    std::vector<std::string> k;
    auto add = [&](std::initializer_list<const char*> l) {
        for (const char* c : l) k.emplace_back(c);
    };
    auto indexed = [&](const std::string& name, int n) {
        for (int i = 0; i < n; ++i) k.push_back(name + "[" + std::to_string(i) + "]");
    };
    // A missing count makes the conversion throw, which fails the test instead of passing as zero
    // items.
    auto countOf = [&](const char* key1) { return std::stoi(ValueOf(s, key1)); };
    if (named) add({"Type", "Owner"});
    if (type == "TRxCalcEdit") {
        if (named)
            add({"Align", "Enabled", "Visible", "ReadOnly", "ZeroEmpty", "Text", "Value", "MinValue", "MaxValue",
                 "DisplayFormat", "DecimalPlaces", "CheckOnExit"});
        add({"FontName", "FontHeight"});
    } else if (type == "TEdit" || type == "TMaskEdit") {
        if (named) add({"Align", "Enabled", "Visible", "ReadOnly", "Text"});
        add({"FontName", "FontHeight"});
    } else if (type == "TLabel") {
        if (named) add({"Align", "Enabled", "Visible", "Caption"});
        add({"FontName", "FontHeight"});
    } else if (type == "TButton" || type == "TBitBtn" || type == "TGroupBox" || type == "TPanel") {
        add({"Align", "Enabled", "Visible", "Caption"});
    } else if (type == "TCheckBox" || type == "TRadioButton") {
        add({"Align", "Checked", "Enabled", "Visible", "Caption"});
    } else if (type == "TTabSheet") {
        add({"Enabled", "Visible", "Caption"});
    } else if (type == "TPageControl") {
        add({"Align", "Enabled", "Visible", "PageCount"});
        indexed("Caption", countOf("PageCount"));
    } else if (type == "TComboBox") {
        add({"Align", "Enabled", "Visible", "Text", "Count"});
        indexed("Items", countOf("Count"));
        add({"ItemIndex"});
    } else if (type == "TRadioGroup") {
        add({"Align", "Enabled", "Visible", "Caption", "Count"});
        indexed("Items", countOf("Count"));
        add({"ItemIndex"});
    } else if (type == "TListBox") {
        add({"Align", "Enabled", "Visible", "FontName", "FontHeight", "Count"});
        indexed("Items", countOf("Count"));
    } else if (type == "TMemo") {
        add({"Align", "Enabled", "Visible", "ReadOnly", "FontName", "FontHeight"});
        int lines = 0;
        // A memo writes no count, so its lines are counted by their keys. Their numbering is still
        // checked, as the list expected from that count runs from 0 without gaps.
        for (const auto& kv : s.keysSeen) lines += kv.first.rfind("Lines[", 0) == 0;
        indexed("Lines", lines);
    } else if (type == "TStringGrid") {
        if (named) add({"Align", "Enabled", "Visible"});
        add({"FontName", "FontHeight", "ColCount", "RowCount", "FixedCols", "FixedRows"});
        // Cells by columns, then widths, then heights, in index order; the
        // cells and sizes a reader gets anyway are left out, only the order is
        // checked on the keys that are there.
        const int cols = countOf("ColCount"), rows = countOf("RowCount");
        // For grids a missing cell or size is no fault, so the expected keys are cut down to those
        // present. A key outside the grid's own size is not in the expected list and still fails.
        std::set<std::string> present;
        for (const auto& kv : s.keysSeen) present.insert(kv.first);
        auto addIfPresent = [&](const std::string& key1) {
            if (present.count(key1)) k.push_back(key1);
        };
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r) addIfPresent("Cells[" + std::to_string(c) + "," + std::to_string(r) + "]");
        for (int c = 0; c < cols; ++c) addIfPresent("ColWidths[" + std::to_string(c) + "]");
        for (int r = 0; r < rows; ++r) addIfPresent("ColHeights[" + std::to_string(r) + "]");
    } else {
        // A kind not listed above fails the test, so a new kind of control needs its branch here.
        ADD_FAILURE() << "unknown kind " << type << " in " << s.name;
    }
    return k;
}

} // namespace

TEST_F(WorkspaceTest, EveryControlSectionOfTheFunctionTableAndFormatWindowsHasItsKeysInOrder)
{
    // The windows are opened in the reverse of their numbers: the one opened last is in front and
    // gets 0, the function table opened first gets 2.
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("TabelarumaFuno1")));
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Formato")));
    FullWindow* b = OpenWindow("Bisseo1");
    ASSERT_TRUE(b);
    b->ChangeEverything();
    const std::vector<ReadSection> readSections = SectionsOf(BuildWorkspace(*mainWindow).ToText());

    // Windows 0, 1, 2 in that order, each followed by its components in
    // declaration order.
    std::vector<std::string> expectedTexts = {"FrmPrincipal"};
    const char* shapes[] = {"frmBissecao", "frmFormato", "frmTabelaFun"};
    std::vector<QWidget*> openWindows;
    for (QMdiSubWindow* s : ChildWindows()) openWindows.push_back(s->widget());
    for (int j = 0; j < 3; ++j) {
        QWidget* w = nullptr;
        for (QWidget* x : openWindows)
            if (x->objectName() == QLatin1String(shapes[j])) w = x;
        ASSERT_TRUE(w) << shapes[j];
        const std::string s = std::to_string(j) + "." + shapes[j];
        expectedTexts.push_back(s);
        int unnamed = 0;
        for (QObject* c : Components(w)) {
            if (c->objectName().isEmpty()) {
                // The unnamed grids are numbered from 0 within each window, in step with the order
                // of the components.
                if (qobject_cast<TStringGrid*>(c)) expectedTexts.push_back(s + ".dd[" + std::to_string(unnamed++) + "]");
                else if (KindOf(c)->Find("FontName")) expectedTexts.push_back(s + ".");
            } else {
                expectedTexts.push_back(s + "." + c->objectName().toStdString());
            }
        }
        // The section with the count follows the window's components, and only where there is an
        // unnamed grid to count.
        if (unnamed > 0) expectedTexts.push_back(s + ".dd");
    }
    std::vector<std::string> names;
    for (const ReadSection& s : readSections) names.push_back(s.name);
    // An unnamed control of the edit or label kinds writes into the shared
    // section "<window>." (its name is blank), only that section appears once.
    std::vector<std::string> unique;
    // Keeps the first appearance of each name in its place. Sorting the names first would lose the
    // order that is being compared.
    for (const std::string& e : expectedTexts)
        if (std::find(unique.begin(), unique.end(), e) == unique.end()) unique.push_back(e);
    EXPECT_EQ(names, unique);

    int controls = 0;
    for (const ReadSection& s : readSections) {
        const std::string type = ValueOf(s, "Type");
        const bool dd = s.name.find(".dd[") != std::string::npos;
        // Leaves out the settings, the windows' own sections and the "dd" counts. None of these
        // has a Type, and only the indexed "dd[" sections are looked at without one.
        if (type.empty() && !dd) continue;
        ++controls;
        std::vector<std::string> keysSeen;
        for (const auto& kv : s.keysSeen) keysSeen.push_back(kv.first);
        EXPECT_EQ(keysSeen, KeysOfType(s, dd ? "TStringGrid" : type, !dd)) << s.name;
        if (!dd) {
            // The owner is what stands between the first and the last full stop: in
            // "1.frmFormato.p" these are at 1 and 12, which leaves the ten characters of
            // "frmFormato".
            const size_t a = s.name.find('.'), z = s.name.rfind('.');
            EXPECT_EQ(ValueOf(s, "Owner"), s.name.substr(a + 1, z - a - 1));
        }
    }
    // Makes sure that the loop compared something: if the sections were not recognised they would
    // all be passed over and the test would pass empty.
    EXPECT_GT(controls, 60);
    const ReadSection* xi = nullptr;
    for (const ReadSection& s : readSections)
        if (s.name == "2.frmTabelaFun.xi") xi = &s;
    ASSERT_TRUE(xi);
    EXPECT_EQ(ValueOf(*xi, "Type"), "TRxCalcEdit");
}

TEST_F(WorkspaceTest, FunctionTableWindowComesBackUnderBothSeparators)
{
    for (const char* decimal : {",", "."}) {
        SeparatorScope separators(decimal, std::string(decimal) == "," ? "." : ",");
        ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("TabelarumaFuno1")));
        QWidget* w = mainWindow->ClientArea()->activeSubWindow()->widget();
        auto* xi = w->findChild<TRxCalcEdit*>(QStringLiteral("xi"));
        auto* funcao = w->findChild<TEdit*>(QStringLiteral("funcao"));
        ASSERT_TRUE(xi && funcao);
        xi->SetValue(-2.75L);
        // Fourteen significant digits, within the 15 the file keeps, so the number can be compared
        // exactly.
        w->findChild<TRxCalcEdit*>(QStringLiteral("xf"))->SetValue(12345.678901234L);
        // The comma here is part of a text and not a decimal separator, so it has to come back
        // unchanged under the point as well.
        funcao->SetText(QStringLiteral("sin(x) + 1,5"));
        // Blanks around stored texts are not kept by the file format.
        const std::string earlier = TIniText::Parse(Snapshot(w, true)).ToText();
        const QString path = PathIn(QStringLiteral("tabela.qzt"));
        SaveTo(path);
        // The reader deletes the old window before it makes the new one,
        // which may then take the same address: the old one is gone.
        const QPointer<QWidget> previous(w);
        mainWindow->Abre(path);
        DeletePending();
        ASSERT_TRUE(OnlyWindow());
        EXPECT_TRUE(previous.isNull());
        EXPECT_EQ(TIniText::Parse(Snapshot(OnlyWindow(), true)).ToText(), earlier) << decimal;
        EXPECT_EQ(OnlyWindow()->findChild<TRxCalcEdit*>(QStringLiteral("xi"))->Value(), -2.75L);
        EXPECT_EQ(OnlyWindow()->findChild<TRxCalcEdit*>(QStringLiteral("xf"))->Value(), 12345.678901234L);
        // Leaves no window open for the round with the other separator.
        CloseMethodWindow(OnlyWindow());
        DeletePending();
    }
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(WorkspaceTest, AReopenedWindowLooksAsItDidWhenSaved)
{
    // The font heights kept on grids stayed at their design value while the
    // window's scaling enlarged the fonts, only a reopened grid fell back to
    // its design font in rows sized for the scaled one.
    mainWindow->resize(1600, 1000);
    // Lets the main window take its new size before a window is opened in it, since the scaling of
    // that window depends on the room it finds.
    QCoreApplication::processEvents();
    ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("Newton1")));
    QWidget* stepWindow = mainWindow->ClientArea()->activeSubWindow()->widget();
    // Runs one step of the method, so that the window is saved in a state of use and not as it was
    // made.
    stepWindow->findChild<TBitBtn*>(QStringLiteral("Passo"))->Click();
    QCoreApplication::processEvents();
    // Describes each named widget by its font, its size and, for a grid, its widths and heights.
    // Widgets without a name and Qt's own inner ones are left out, and the lines are sorted, so
    // the order in which the children were made does not matter.
    auto look = [](QWidget* w) {
        std::vector<std::string> r;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
            std::string line = c->objectName().toStdString() + " font " + std::to_string(c->font().pixelSize())
                                + " size " + std::to_string(c->width()) + "x" + std::to_string(c->height());
            if (auto* g = qobject_cast<TStringGrid*>(c)) {
                for (int col = 0; col < g->ColCount(); ++col) line += " w" + std::to_string(g->ColWidths(col));
                for (int row = 0; row < g->RowCount(); ++row) line += " h" + std::to_string(g->RowHeights(row));
            }
            r.push_back(line);
        }
        std::sort(r.begin(), r.end());
        return r;
    };
    const std::vector<std::string> earlier = look(stepWindow);
    const int gridFont = stepWindow->findChild<TStringGrid*>(QStringLiteral("t"))->font().pixelSize();
    // Guards the test itself: if the scaling had not enlarged the grid's font, a grid that fell
    // back to its design font would look right.
    ASSERT_GT(gridFont, 9);
    const std::string bytes = WorkspaceBytes(*mainWindow);
    // The main window keeps its size between saving and opening, so both windows are scaled for
    // the same room and can be compared pixel for pixel.
    OpenWorkspaceBytes(*mainWindow, bytes);
    DeletePending();
    EXPECT_TRUE(dialogs->Records.empty());
    QWidget* reopened = OnlyWindow();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->findChild<TStringGrid*>(QStringLiteral("t"))->font().pixelSize(), gridFont);
    EXPECT_EQ(look(reopened), earlier);
}
