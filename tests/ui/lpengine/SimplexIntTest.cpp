// The integer-programming window from the menu: its default model solved
// with "&Calcula", the editing rules of its grids, its refusals, a stop in
// the middle of a long solve, model files read and solved, and the
// parameter page.
#include "../Fifo.h"
#include "../GridTyping.h"
#include "LpModels.h"
#include "../OutsideClick.h"
#include "ShellFixture.h"
#include "lpengine/window/USimplexInt.h"
#include "platform/NumberText.h"
#include "platform/Win1252.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "shell/Workspace.h"
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>

namespace {

class SimplexIntTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(mainWindow->FireItem(QStringLiteral("ProgramaoInteiraBranchandBound1")));
        QList<QMdiSubWindow*> f = ChildWindows();
        ASSERT_EQ(f.size(), 1);
        w = qobject_cast<TfrmSimplexInt*>(f.last()->widget());
        ASSERT_NE(w, nullptr);
        QCoreApplication::processEvents();
    }
    std::string Cell(TStringGrid* g, int c, int r) const { return g->CellUtf8(c, r); }
    double Num(TStringGrid* g, int c, int r) const
    {
        Extended v = 0;
        EXPECT_TRUE(TryStrToFloat(g->CellUtf8(c, r), v)) << g->objectName().toStdString() << " " << c << "," << r
                                                         << ": " << g->CellUtf8(c, r);
        return static_cast<double>(v);
    }
    QStringList Lines(TMemo* m) const { return m->Text().split(QLatin1Char('\n')); }
    bool Holds(TMemo* m, const char* utf8) const { return m->Text().contains(U(utf8)); }
    void Sizes(int n, int m)
    {
        w->SEn->SetValue(n);
        w->SEm->SetValue(m);
        w->SEnExit();
    }
    // n integer variables in 2n/3 dense rows: with 60, a search of many
    // thousand nodes.
    void LongModel(int n = 60)
    {
        const int m = 2 * n / 3;
        Sizes(n, m);
        for (int j = 1; j <= n; ++j) {
            w->FO->SetCells(j, 1, std::to_string(1 + j % 7));
            w->FO->SetCells(j, 2, "Inteira");
            w->FO->SetCells(j, 3, "0");
            w->FO->SetCells(j, 4, "9");
            for (int i = 1; i <= m; ++i) w->A->SetCells(j, i, std::to_string(1 + (i * 7 + j * 3) % 11));
        }
        for (int i = 1; i <= m; ++i) {
            w->S->SetCells(1, i, U("£"));
            w->B->SetCells(1, i, std::to_string(50 + i));
        }
    }
    // A model file in the temporary folder.
    QString File(const char* name, const std::vector<std::string>& lines)
    {
        QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (const std::string& l : lines) f.write((l + "\r\n").c_str());
        return path;
    }
    void Read(const QString& path, int format)
    {
        w->RG2->SetItemIndex(format);
        w->EdtFile->SetText(path);
        w->BBLeitura->Click();
    }
    std::vector<QString> Messages() { return dialogs->Messages(); }

    TDialogRecorderScope dialogs;
    QPointer<TfrmSimplexInt> w;
    QTemporaryDir dir;
};

TEST_F(SimplexIntTest, OpensWithTheDefaultModel)
{
    EXPECT_EQ(w->objectName(), QStringLiteral("frmSimplexInt"));
    EXPECT_EQ(w->windowTitle(), U("1)Programação Linear Inteira - Método Branch and Bound Adaptado (Filial e Limite)"));
    EXPECT_EQ(w->LStatus->Caption(), U("Inicio"));
    EXPECT_EQ(w->SEn->Value(), 6);
    EXPECT_EQ(w->SEm->Value(), 5);
    EXPECT_EQ(w->RG1->ItemIndex(), 0);
    EXPECT_EQ(w->EdTitulo->Text(), U("PLI"));
    EXPECT_EQ(Cell(w->FO, 3, 1), "-2,5");
    EXPECT_EQ(Cell(w->FO, 3, 3), "-400");
    EXPECT_EQ(Cell(w->A, 3, 5), "1,3");
    EXPECT_EQ(Cell(w->S, 1, 1), "£");
    EXPECT_EQ(Cell(w->S, 1, 4), "³");
    EXPECT_EQ(w->FO->FixedRows(), 0);
    EXPECT_EQ(w->A->FixedRows(), 1);
    const char* tabs[] = {"Principal", "Processamento", "Formato MPSX", "Formato LP", "Mostra da Solução",
                          "Pseudo Custos", "Parâmetros", "Leitura de Arquivos"};
    ASSERT_EQ(w->PageControl1->PageCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->PageControl1->Pages(i)->Caption(), U(tabs[i]));
    EXPECT_EQ(Lines(w->Memo6),
              QStringList({"10", "1 ITERLOG=0 0 30000", "1 PRICING=10000 1 30000", "1 SUCH-TIEFE=20 1 30000",
                           "0 INTEGER-CRIT=1E-6 0 1", "0 LO-LIMIT=-1E30 -1E30 1E30", "0 UP-LIMIT=1E30 -1E30 1E30",
                           "2 ASSESS-PSE=Y", "2 RESTART=Y", "2 PSE=Y", "2 CRASH=N"}));
    EXPECT_FALSE(w->Memo8->isVisible());
}

TEST_F(SimplexIntTest, CalculaSolvesTheDefaultModel)
{
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
    EXPECT_NEAR(Num(w->X, 1, 3), -400, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 4), 350, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 5), 40, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 6), 0, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 1) + Num(w->X, 1, 2), 1, 1e-9);
    EXPECT_EQ(Cell(w->X, 0, 7), "OBJF");
    EXPECT_NEAR(Num(w->X, 1, 7), 2181, 1e-9);
    EXPECT_EQ(w->Slack->RowCount(), 6);
    const double slack[] = {0, 2009, 0, 0, 610};
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(Num(w->Slack, 1, i), slack[i - 1], 1e-9) << i;
    for (TMemo* m : {w->Memo1, w->Memo2, w->Memo3, w->Memo41, w->Memo42, w->Memo43, w->Memo44})
        EXPECT_FALSE(m->Text().isEmpty()) << m->objectName().toStdString();
    EXPECT_TRUE(Holds(w->Memo1, "Solução Inteira Achada"));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_TRUE(w->SEn->isEnabled());
    EXPECT_TRUE(w->FO->HasOption(goEditing));
    EXPECT_FALSE(w->X->HasOption(goEditing));
    EXPECT_TRUE(w->Parado);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimplexIntTest, EditingTheGrids)
{
    Sizes(8, 7);
    EXPECT_EQ(Cell(w->FO, 7, 0), "X7");
    EXPECT_EQ(Cell(w->FO, 7, 2), "Inteira");
    EXPECT_EQ(Cell(w->FO, 8, 2), "Real");
    EXPECT_EQ(Cell(w->FO, 3, 1), "-2,5");
    EXPECT_EQ(Cell(w->Nome, 1, 7), "L7");
    EXPECT_EQ(Cell(w->S, 1, 6), "£");
    EXPECT_EQ(Cell(w->S, 1, 7), "³");
    EXPECT_EQ(w->X->RowCount(), 10);

    struct {
        const char* name;
        bool refused;
    } names[] = {{"_a1", false}, {"1a", true}, {"a-b", true}, {"abcdefghijklmnopqrstuvwxyz", true}};
    for (auto& c : names) {
        dialogs->Clear();
        w->NomeSetEditText(w->Nome, 1, 2, U(c.name));
        EXPECT_EQ(Messages().size(), c.refused ? 1u : 0u) << c.name;
        if (c.refused) {
            EXPECT_EQ(Messages()[0], U("Nome da Variável inválido. Digite novamente."));
        }
    }
    // The type chooser on a column with limits -3 and -7, then with an empty upper limit.
    w->FO->SetCells(4, 3, "-3");
    w->FO->SetCells(4, 4, "-7");
    w->FO->SetCurrent(4, 2);
    w->FOSelectCell(4, 2);
    w->ComboBox2->SetItemIndex(0);
    w->ComboBox2Change();
    EXPECT_EQ(Cell(w->FO, 4, 2), "Inteira");
    EXPECT_EQ(Cell(w->FO, 4, 3), "0");
    EXPECT_EQ(Cell(w->FO, 4, 4), "7");
    w->FO->SetCells(4, 4, "");
    w->FOSetEditText(4, 4, QString());
    EXPECT_EQ(Cell(w->FO, 4, 4), "1");
    w->FOSetEditText(4, 3, U("5"));
    EXPECT_EQ(Cell(w->FO, 4, 3), "0");
    // Keys.
    auto key = [](auto filter, QChar k) {
        filter(k);
        return k;
    };
    EXPECT_EQ(key([this](QChar& k) { w->AKeyPress(k); }, QLatin1Char('e')), QLatin1Char('E'));
    EXPECT_EQ(key([this](QChar& k) { w->AKeyPress(k); }, QLatin1Char('.')), QLatin1Char(','));
    EXPECT_EQ(key([this](QChar& k) { w->AKeyPress(k); }, QLatin1Char('x')), QChar());
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QLatin1Char('<')), QChar(0xA3));
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QLatin1Char('>')), QChar(0xB3));
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QLatin1Char('=')), QLatin1Char('='));
    EXPECT_EQ(key([this](QChar& k) { w->SKeyPress(k); }, QChar(8)), QChar());
    EXPECT_EQ(key([this](QChar& k) { w->NomeKeyPress(k); }, QLatin1Char('-')), QChar());
    w->FO->SetCurrent(2, 2);
    EXPECT_EQ(key([this](QChar& k) { w->FOKeyPress(k); }, QLatin1Char('r')), QChar());
    EXPECT_EQ(Cell(w->FO, 2, 2), "Real");
    // The sign chooser writes the byte the Symbol font shows as a sign.
    w->S->SetCurrent(1, 2);
    w->SSelectCell(1, 2);
    w->ComboBox1->SetItemIndex(1);
    w->ComboBox1Change();
    EXPECT_EQ(Cell(w->S, 1, 2), "³");
}

TEST_F(SimplexIntTest, Refusals)
{
    Sizes(0, 5);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], U("Número de Variáveis deve ser maior ou igual a 1."));
    EXPECT_EQ(w->FO->ColCount(), 7);  // the grids stay
    Sizes(6, -1);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[1], U("Número de Restrições deve ser maior ou igual a 0."));
    Sizes(4000, 4000);
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(w->A->ColCount(), 7);
    Sizes(6, 5);
    w->FOSetEditText(2, 2, U("Bin"));
    ASSERT_EQ(Messages().size(), 4u);
    EXPECT_EQ(Messages()[3], U("Tipo da variável esta inválida. Digite novamente. Deve ser Inteira ou Real."));
    EXPECT_EQ(Cell(w->FO, 2, 2), "Inteira");

    // A row name twice: the engine's message, no results.
    dialogs->Clear();
    w->Nome->SetCells(1, 3, "L1");
    w->BBCalcula->Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], U("Linha L1 JÁ DEFINIDA"));
    EXPECT_EQ(w->Slack->RowCount(), 7);
    EXPECT_EQ(Cell(w->X, 1, 3), "");
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
}

TEST_F(SimplexIntTest, SairDuringALongSolveStopsItThenCloses)
{
    LongModel();
    int pumps = 0;
    bool pressed = false;
    w->OnPump = [&] {
        if (++pumps == 3 && !pressed) {
            pressed = true;
            w->BBSair->Click();
            EXPECT_TRUE(w->Solving());
        }
    };
    w->BBCalcula->Click();
    ASSERT_TRUE(pressed);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->LStatus->Caption(), U("Solução cancelada."));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    w->OnPump = nullptr;
    w->BBSair->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}

TEST_F(SimplexIntTest, SairStopsWithinTheBoundHoweverLongThePagesAndTheyShowAllOfThem)
{
    LongModel();
    // A log line every iteration: a log of megabytes by the time of the click.
    w->edIterlog->SetValue(1);
    w->edIterlogExit();
    for (long long at : {3000LL, 40000LL}) {
        OutsideClick click(w->BBSair, at);
        long long pumps = 0;
        w->OnPump = [&] { click.Progress(++pumps); };
        w->BBCalcula->Click();
        w->OnPump = nullptr;
        ASSERT_TRUE(click.Stop()) << at;
        EXPECT_LT(click.WorkMillisecondsSinceClick(), checkedbuild::Ms(100)) << at;
        EXPECT_EQ(w->LStatus->Caption(), U("Solução cancelada.")) << at;
        ASSERT_FALSE(w.isNull());
        // What is left of the pages goes in between the window's events:
        // then every memo shows its page whole.
        for (int k = 0; k < 500; ++k) QCoreApplication::processEvents();
        for (auto [page, memo] : {std::pair{TextPage::Memo1, w->Memo1}, {TextPage::Memo2, w->Memo2}, {TextPage::Memo3, w->Memo3},
                                  {TextPage::Memo41, w->Memo41}, {TextPage::Memo43, w->Memo43}, {TextPage::Memo44, w->Memo44}}) {
            QStringList want;
            for (const std::string& l : w->PageLines(page)) want << QString::fromStdString(Win1252ToUtf8(l));
            EXPECT_EQ(memo->Text(), want.join(QLatin1Char('\n'))) << at << " " << memo->objectName().toStdString();
        }
    }
}

// A click at the start of the solve of a large model, while it is read from
// the grids or listed on "Formato LP" or on "Formato MPSX", is answered as
// soon as a later one, and the model is not solved. (Where the stop takes
// effect depends on when the next pump lets the click in: the pages it
// leaves are checked without the window.)
TEST_F(SimplexIntTest, SairWhileTheModelIsBuiltOrListedStopsWithinTheBound)
{
    // Large enough that each listing takes several times the window's 20 ms
    // between two turns of its events: with 300 variables the MPSX listing
    // took about as long, and a click then came in after its end.
    LongModel(450);
    // The page of the listing the click comes in (Memo1: the reading of the grids).
    for (TextPage phase : {TextPage::Memo1, TextPage::Memo3, TextPage::Memo2}) {
        const char* page = TextPageName(phase);
        OutsideClick click(w->BBSair, 1);
        long long pumps = 0;
        // Pumps are counted from the first one that finds the listing begun.
        w->OnPump = [&] {
            const bool listing = phase == TextPage::Memo1   ? true
                                 : phase == TextPage::Memo2 ? w->LineCount(TextPage::Memo2) > 0
                                                             : w->LineCount(TextPage::Memo3) > 0 && w->LineCount(TextPage::Memo2) == 0;
            click.Progress(listing || pumps > 0 ? ++pumps : 0);
        };
        w->BBCalcula->Click();
        w->OnPump = nullptr;
        ASSERT_TRUE(click.Stop()) << page;
        EXPECT_LT(click.WorkMillisecondsSinceClick(), checkedbuild::Ms(100)) << page;
        EXPECT_LT(click.MillisecondsSinceClick(), checkedbuild::Ms(1000)) << page;
        // The longest stretch without a pump: a listing that did not pump
        // often enough spent 40 ms and more, against 6-8 ms now. The checked
        // build takes 30-40 ms for the same step alone, and over 200 ms in a
        // full run of its suite beside seven other checked programs, so the
        // bound there would not tell that fault from the load.
        if (!QZ_CHECKED_BUILD) EXPECT_LT(click.LongestStepMs(), 50) << page;
        EXPECT_EQ(w->LStatus->Caption(), U("Solução cancelada.")) << page;
        ASSERT_FALSE(w.isNull());
        // The last listing is not finished.
        const std::vector<std::string> listed = w->PageLines(TextPage::Memo2);
        EXPECT_EQ(std::find(listed.begin(), listed.end(), " ENDATA"), listed.end()) << page;
        // Not solved: no results.
        EXPECT_EQ(Cell(w->X, 1, 1), "") << page;
        for (int i = 0; i < 200; ++i) QCoreApplication::processEvents();
    }
    // Unstopped, the same model is listed whole (and the search is stopped
    // once it begins).
    bool clicked = false;
    w->OnPump = [&] {
        const int n = w->LineCount(TextPage::Memo2);
        if (!clicked && n >= 2 && w->Line(TextPage::Memo2, n - 2) == " ENDATA") {
            clicked = true;
            w->BBSair->Click();
        }
    };
    w->BBCalcula->Click();
    w->OnPump = nullptr;
    EXPECT_TRUE(clicked);
    for (TextPage p : {TextPage::Memo3, TextPage::Memo2}) {
        const std::vector<std::string> listed = w->PageLines(p);
        EXPECT_NE(std::find(listed.begin(), listed.end(), " ENDATA"), listed.end()) << TextPageName(p);
    }
}

// A model file of nine million cells in the grids (3000 variables in 2999
// rows of two terms): a solve of it shows the model in the grids before it
// is listed and solved. A click from its first moment is answered as soon
// as a later one: neither the work before the first pump nor any stretch
// between two pumps grows with the grids, and the model is not solved.
TEST_F(SimplexIntTest, SairWhileAModelFileIsShownInTheGridsStopsWithinTheBound)
{
    const int n = 3000;
    std::vector<std::string> model = {"MAX: x1 + x" + std::to_string(n) + ";"};
    for (int i = 1; i < n; ++i)
        model.push_back("r" + std::to_string(i) + ": x" + std::to_string(i) + " + x" + std::to_string(i + 1) + " < 10;");
    model.push_back(":ENDE");
    model.push_back("ENDATA");
    Read(File("grande.lp", model), 2);
    ASSERT_EQ(w->SEn->Value(), n);
    ASSERT_EQ(w->A->ColCount(), n + 1);
    ASSERT_EQ(w->A->RowCount(), n);
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    dialogs->Clear();

    OutsideClick click(w->BBSair, 1);
    long long pumps = 0;
    w->OnPump = [&] { click.Progress(++pumps); };
    w->BBCalcula->Click();
    w->OnPump = nullptr;
    ASSERT_TRUE(click.Stop());
    EXPECT_LT(click.WorkMillisecondsBeforeFirstProgress(), checkedbuild::Ms(50));
    EXPECT_LT(click.LongestStepMs(), checkedbuild::Ms(50));
    EXPECT_LT(click.WorkMillisecondsSinceClick(), checkedbuild::Ms(100));
    EXPECT_EQ(w->LStatus->Caption(), U("Solução cancelada."));
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(Cell(w->X, 1, 1), "");
    EXPECT_TRUE(w->PageLines(TextPage::Memo3).empty());
    for (int i = 0; i < 200; ++i) QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- model files

const std::vector<std::string> kLp = {"MAX: 3x + 2y;", "c1: x + y < 4;", "x - y > -1;", ":ENDE", "ENDATA"};

TEST_F(SimplexIntTest, LpFileReadShownAndSolved)
{
    Read(File("teste-1.lp", kLp), 2);
    // The reader names the unnamed row " R2"; the preparation remarks on its blank.
    EXPECT_EQ(Messages(), std::vector<QString>{U("Var  R2 Has Spaces")});
    EXPECT_EQ(w->EdTitulo->Text(), U("teste1"));
    EXPECT_EQ(w->SEn->Value(), 2);
    EXPECT_EQ(w->SEm->Value(), 2);
    EXPECT_EQ(Cell(w->FO, 1, 0), "x");
    EXPECT_EQ(Cell(w->FO, 2, 1), "2");
    EXPECT_EQ(Cell(w->Nome, 1, 0), "MAX");
    EXPECT_EQ(Cell(w->Nome, 1, 1), " R2");
    EXPECT_EQ(Cell(w->Nome, 1, 2), "c1");
    EXPECT_EQ(Cell(w->S, 1, 1), "³");
    EXPECT_EQ(Cell(w->S, 1, 2), "£");
    EXPECT_EQ(Lines(w->Memo9).size(), 5);
    EXPECT_EQ(Lines(w->Memo2)[0], U("NAME          teste1"));
    EXPECT_TRUE(w->BBLeitura->isEnabled());
    EXPECT_TRUE(w->BBLimpa->isEnabled());

    w->BBCalcula->Click();
    EXPECT_NEAR(Num(w->X, 1, 1), 4, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 2), 0, 1e-9);
    EXPECT_EQ(Cell(w->X, 0, 3), "MAX");
    EXPECT_NEAR(Num(w->X, 1, 3), 12, 1e-9);
    EXPECT_NEAR(Num(w->Slack, 1, 2), 0, 1e-9);
    EXPECT_NEAR(Num(w->Slack, 1, 1), 5, 1e-9);

    // "L&impa": the grids are solved again (the model they now show).
    w->BBLimpaClick();
    EXPECT_TRUE(w->Memo9->Text().isEmpty());
    w->FO->SetCells(2, 1, "5");
    w->BBCalcula->Click();
    EXPECT_NEAR(Num(w->X, 1, 3), 5 * 2.5 + 3 * 1.5, 1e-9);  // x 1,5 and y 2,5
    EXPECT_FALSE(Holds(w->Memo1, "Tempo de Carga"));
}

TEST_F(SimplexIntTest, TwoFilesOneAfterTheOther)
{
    Read(File("um.lp", kLp), 2);
    Read(File("dois.lp", {"MIN: a + b;", "r: a + b > 2;", ":ENDE", "ENDATA"}), 2);
    EXPECT_TRUE(Holds(w->Memo2, "NAME          dois"));
    EXPECT_FALSE(Holds(w->Memo2, "NAME          um"));
    EXPECT_TRUE(Holds(w->Memo3, "r:"));
    EXPECT_FALSE(Holds(w->Memo3, "c1"));
    EXPECT_EQ(w->Memo1->Text().count(U("Tempo de Carga")), 2);
    w->RG1->SetItemIndex(1);
    w->BBCalcula->Click();
    EXPECT_EQ(Cell(w->X, 0, 1), "a");
    EXPECT_NEAR(Num(w->X, 1, 3), 2, 1e-9);
}

// A reading is a run of the window: while its model is listed, "&Calcula"
// does nothing, "Sa&ir" stops it (the LP listing is left unfinished and the
// MPSX one unbegun) and the window stays; a close request waits until the
// reading has unwound.
TEST_F(SimplexIntTest, StopRequestsDuringAReadingOfAFile)
{
    // 60 columns in 40 rows, one entry a record, in relaxed MPSX.
    const int n = 60, m = 40;
    std::vector<std::string> text = {"NAME          grande", "ROWS", " N  OBJ"};
    for (int i = 1; i <= m; ++i) text.push_back(" L  R" + std::to_string(i));
    text.push_back("COLUMNS");
    for (int j = 1; j <= n; ++j) {
        const std::string x = "    X" + std::to_string(j) + " ";
        text.push_back(x + "OBJ " + std::to_string(1 + j % 7));
        for (int i = 1; i <= m; ++i) text.push_back(x + "R" + std::to_string(i) + " " + std::to_string(1 + (i * 7 + j * 3) % 11));
    }
    text.push_back("RHS");
    for (int i = 1; i <= m; ++i) text.push_back("    RHS       R" + std::to_string(i) + " " + std::to_string(50 + i));
    text.push_back("ENDATA");
    const QString path = File("grande.mps", text);

    bool acted = false;
    auto atTheLpListing = [&](const std::function<void()>& act) {
        acted = false;
        w->OnPump = [&, act] {
            if (!acted && w->LineCount(TextPage::Memo3) > 0) {
                acted = true;
                act();
            }
        };
    };
    atTheLpListing([&] {
        w->BBCalcula->Click();
        EXPECT_FALSE(w->Solving());
        w->BBSair->Click();
    });
    Read(path, 0);
    w->OnPump = nullptr;
    ASSERT_TRUE(acted);
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->SEn->Value(), n);
    const std::vector<std::string> listed = w->PageLines(TextPage::Memo3);
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), " ENDATA"), listed.end());
    EXPECT_TRUE(w->PageLines(TextPage::Memo2).empty());
    EXPECT_TRUE(w->PageLines(TextPage::Memo41).empty());  // no solve ran
    EXPECT_EQ(w->LStatus->Caption(), U("Inicio"));
    EXPECT_TRUE(w->BBLeitura->isEnabled());
    EXPECT_TRUE(w->BBLimpa->isEnabled());

    // Read whole, then a close request in the middle of the next reading.
    Read(path, 0);
    EXPECT_NE(std::find(w->PageLines(TextPage::Memo2).begin(), w->PageLines(TextPage::Memo2).end(), " ENDATA"),
              w->PageLines(TextPage::Memo2).end());
    atTheLpListing([&] {
        ChildWindows().first()->close();
        EXPECT_TRUE(w->isVisible());
    });
    Read(path, 0);
    EXPECT_TRUE(acted);
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
}

TEST_F(SimplexIntTest, FilesThatCannotBeReadOrHoldErrors)
{
    Read(dir.filePath(QStringLiteral("nao-existe.lp")), 2);
    EXPECT_EQ(dialogs->Exceptions().size(), 1u);
    EXPECT_TRUE(w->Memo9->Text().isEmpty());
    EXPECT_TRUE(w->BBLeitura->isEnabled());
    EXPECT_TRUE(w->BBLimpa->isEnabled());
    EXPECT_EQ(Cell(w->FO, 3, 1), "-2,5");

    // A named pipe is refused at once, without waiting for a writer.
    {
        TestFifo pipe(dir.filePath(QStringLiteral("canal.lp")));
        ASSERT_TRUE(pipe.Made());
        Read(dir.filePath(QStringLiteral("canal.lp")), 2);
        pipe.Finished();
        EXPECT_FALSE(pipe.Opened()) << "the read waited for a writer";
        ASSERT_EQ(dialogs->Exceptions().size(), 2u);
        EXPECT_NE(dialogs->Exceptions()[1].indexOf(U("Não foi possível abrir o arquivo")), -1);
        EXPECT_TRUE(w->Memo9->Text().isEmpty());
        dialogs->Clear();
    }

    // An empty name does nothing; a name in double quotes is read without them.
    w->EdtFile->SetText(U("  \"\"  "));
    w->BBLeituraClick();
    EXPECT_EQ(dialogs->Exceptions().size(), 0u);
    Read(U("\"") + File("q.lp", kLp) + U("\""), 2);
    EXPECT_EQ(dialogs->Exceptions().size(), 0u);
    EXPECT_EQ(w->SEn->Value(), 2);

    // A text the reader refuses: its message; the grids stay as they were.
    dialogs->Clear();
    Read(File("mau.lp", {"MAXI: 3x;", ":ENDE", "ENDATA"}), 2);
    EXPECT_FALSE(Messages().empty());
    EXPECT_EQ(Cell(w->FO, 1, 0), "x");
    EXPECT_TRUE(w->BBLeitura->isEnabled());
}

TEST_F(SimplexIntTest, PublicModelFileSolved)
{
    std::string error;
    std::vector<std::string> lines = lpmodels::Lines("lp", "sc205", error);
    ASSERT_FALSE(lines.empty()) << error;
    Read(File("sc205.mps", lines), 1);
    EXPECT_EQ(w->EdTitulo->Text(), U("sc205"));
    EXPECT_GT(w->SEn->Value(), 100);
    w->RG1->SetItemIndex(1);
    w->BBCalcula->Click();
    const int n = static_cast<int>(w->SEn->Value());
    EXPECT_EQ(w->X->RowCount(), n + 2);
    EXPECT_TRUE(lpmodels::NearOptimum(Num(w->X, 1, n + 1), lpmodels::Optima("lp")["sc205"]))
        << Cell(w->X, 1, n + 1);
}

// ---------------------------------------------------------------- parameters

TEST_F(SimplexIntTest, ParameterFieldsRewriteTheText)
{
    const QString before = w->Memo6->Text();
    w->edIterlogExit();
    EXPECT_EQ(w->Memo6->Text(), before);
    w->edInteger_crit->SetValue(0.00017L);
    w->edUp_limit->SetValue(5000);
    w->edIterlogExit();
    EXPECT_EQ(Lines(w->Memo6)[4], U("0 INTEGER-CRIT=2E-4 0 1"));
    EXPECT_EQ(Lines(w->Memo6)[6], U("0 UP-LIMIT=5E3 -1E30 1E30"));
    w->edCrash->SetItemIndex(1);
    w->edIterlogExit();
    EXPECT_EQ(Lines(w->Memo6)[10], U("2 CRASH=Y"));
    w->BBCalcula->Click();
    EXPECT_TRUE(Lines(w->Memo1).contains(U("Base com ruído ")));
}

TEST_F(SimplexIntTest, AWorkspaceBringsTheModelBack)
{
    Sizes(7, 6);
    w->FO->SetCells(7, 1, "4,5");
    w->FO->SetCells(7, 2, "Inteira");
    w->Nome->SetCells(1, 6, "Capacidade");
    w->A->SetCells(7, 6, "-1E3");
    w->S->SetCells(1, 2, "³");
    w->S->SetCells(1, 6, "=");
    w->B->SetCells(1, 6, "12");
    w->RG1->SetItemIndex(1);
    w->EdTitulo->SetText(U("Fábrica"));
    w->edUp_limit->SetValue(5000);
    w->edIterlogExit();
    w->RG2->SetItemIndex(2);
    const QString parameters = w->Memo6->Text();
    const std::string bytes = WorkspaceBytes(*mainWindow);
    mainWindow->ClientArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    OpenWorkspaceBytes(*mainWindow, bytes);
    QCoreApplication::processEvents();
    QList<QMdiSubWindow*> f = ChildWindows();
    ASSERT_EQ(f.size(), 1);
    auto* r = qobject_cast<TfrmSimplexInt*>(f.last()->widget());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->SEn->Value(), 7);
    EXPECT_EQ(r->SEm->Value(), 6);
    EXPECT_EQ(r->FO->ColCount(), 8);
    EXPECT_EQ(r->A->RowCount(), 7);
    EXPECT_EQ(Cell(r->FO, 7, 1), "4,5");
    EXPECT_EQ(Cell(r->FO, 7, 2), "Inteira");
    EXPECT_EQ(Cell(r->FO, 3, 1), "-2,5");
    EXPECT_EQ(Cell(r->Nome, 1, 6), "Capacidade");
    EXPECT_EQ(Cell(r->A, 7, 6), "-1E3");
    EXPECT_EQ(Cell(r->S, 1, 1), "£");
    EXPECT_EQ(Cell(r->S, 1, 2), "³");
    EXPECT_EQ(Cell(r->S, 1, 6), "=");
    EXPECT_EQ(Cell(r->B, 1, 6), "12");
    EXPECT_EQ(r->RG1->ItemIndex(), 1);
    EXPECT_EQ(r->RG2->ItemIndex(), 2);
    EXPECT_EQ(r->EdTitulo->Text(), U("Fábrica"));
    EXPECT_EQ(r->Memo6->Text(), parameters);
    EXPECT_EQ(r->edUp_limit->Value(), 5000);
    // The reopened model solves from its grids.
    r->B->SetCells(1, 6, "0");
    r->BBCalcula->Click();
    EXPECT_EQ(r->LStatus->Caption(), U("Terminado (FIM)."));
}

}  // namespace

// A model typed as a user types it: the sizes into their fields, every
// number key by key into the cells, the signs "=" and ">=" and the types
// through the choosers (by mouse and by keyboard). The solve takes what was
// picked: x1 integer, x2 real, row 2 an equality, row 3 ">=".
//   max 3 x1 + 2 x2;  x1 + x2 <= 4,5;  x1 - x2 = 0,5;  x2 >= 1;  0 <= x1 <= 100
// gives x1 = 2, x2 = 1,5 and 9 (with x1 real it would be 2,5, 2 and 11,5;
// with row 2 "<=" 11; with row 3 "<=" 4).
// Minimise X1 + X2 with X1 a real variable with neither limit typed: with
// X2 <= 5 as the only row nothing holds X1, and the solution page says only;
// with X1 + X2 >= -500.000.000 the row holds it there, far below the steps
// by which the engine moves a free variable, and the grid shows it.
TEST_F(SimplexIntTest, AFreeVariableEndsUnboundedOrWhereItsRowHoldsIt)
{
    using namespace gridtyping;
    TypeIntoField(w->SEn, QStringLiteral("2"));
    TypeIntoField(w->SEm, QStringLiteral("1"));
    ClickCell(w->FO, 1, 1);  // leaving SEm rebuilds the grids
    ASSERT_EQ(w->FO->ColCount(), 3);
    ASSERT_EQ(w->A->RowCount(), 2);
    Type(QStringLiteral("1"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("1"));
    Key(Qt::Key_Return);
    // Both real; X1's limits rubbed out, X2's upper one too.
    ClickCell(w->FO, 1, 2);
    PickWithMouse(w->ComboBox2, 1);
    ClickCell(w->FO, 2, 2);
    PickWithMouse(w->ComboBox2, 1);
    for (auto [col, row] : {std::pair{1, 3}, std::pair{1, 4}, std::pair{2, 4}}) {
        TypeIntoCell(w->FO, col, row, QStringLiteral("9"), Qt::Key_unknown);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Return);
    }
    TypeIntoCell(w->FO, 2, 3, QStringLiteral("0"));
    EXPECT_EQ(Cell(w->FO, 1, 2), "Real");
    EXPECT_EQ(Cell(w->FO, 2, 2), "Real");
    EXPECT_EQ(Cell(w->FO, 1, 3), "");
    EXPECT_EQ(Cell(w->FO, 1, 4), "");
    EXPECT_EQ(Cell(w->FO, 2, 4), "");
    TypeIntoCell(w->A, 1, 1, QStringLiteral("0"));
    TypeIntoCell(w->A, 2, 1, QStringLiteral("1"));
    TypeIntoCell(w->B, 1, 1, QStringLiteral("5"));
    EXPECT_EQ(Cell(w->S, 1, 1), "£");
    QTest::mouseClick(w->RG1->Button(1), Qt::LeftButton);
    ASSERT_EQ(w->RG1->ItemIndex(), 1);
    auto solve = [&] {
        QTest::mouseClick(w->BBCalcula, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
        EXPECT_TRUE(w->lDuvidoso->Caption().isEmpty());
        return Lines(w->Memo41).value(0).toStdString();
    };

    EXPECT_EQ(solve(), "Solução Ilimitada");
    EXPECT_TRUE(Holds(w->Memo1, "Variável X1 é ilimitada !"));
    EXPECT_FALSE(Holds(w->Memo1, "Solução Ótima"));

    TypeIntoCell(w->A, 1, 1, QStringLiteral("1"));
    TypeIntoCell(w->B, 1, 1, QStringLiteral("-500000000"));
    ClickCell(w->S, 1, 1);
    PickWithMouse(w->ComboBox1, 1);
    EXPECT_EQ(Cell(w->S, 1, 1), "³");
    EXPECT_EQ(solve(), "Solução Ótima");
    EXPECT_NEAR(Num(w->X, 1, 1), -5e8, 1e-6);
    EXPECT_NEAR(Num(w->X, 1, 2), 0, 1e-9);
    EXPECT_EQ(Cell(w->X, 0, 3), "OBJF");
    EXPECT_NEAR(Num(w->X, 1, 3), -5e8, 1e-6);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimplexIntTest, AModelTypedWithItsSignsAndTypesPickedIsSolvedWithThem)
{
    using namespace gridtyping;
    TypeIntoField(w->SEn, QStringLiteral("2"));
    TypeIntoField(w->SEm, QStringLiteral("3"));
    ClickCell(w->FO, 1, 1);  // leaving SEm rebuilds the grids
    ASSERT_EQ(w->FO->ColCount(), 3);
    ASSERT_EQ(w->S->RowCount(), 4);
    Type(QStringLiteral("3"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("2"));
    Key(Qt::Key_Return);
    // Types: x2 real with the mouse, x1 real with the keys and back to
    // integer with the mouse.
    ClickCell(w->FO, 2, 2);
    PickWithMouse(w->ComboBox2, 1);
    ClickCell(w->FO, 1, 2);
    PickWithKeys(w->ComboBox2, 1);
    ClickCell(w->FO, 1, 2);
    PickWithMouse(w->ComboBox2, 0);
    EXPECT_EQ(Cell(w->FO, 1, 2), "Inteira");
    EXPECT_EQ(Cell(w->FO, 2, 2), "Real");
    TypeIntoCell(w->FO, 1, 4, QStringLiteral("100"));
    // No upper limit for the real x2: its 1 typed over and rubbed out.
    TypeIntoCell(w->FO, 2, 4, QStringLiteral("5"), Qt::Key_unknown);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(w->FO, 1, 3), "0");
    EXPECT_EQ(Cell(w->FO, 2, 4), "");
    const char* a[3][2] = {{"1", "1"}, {"1", "-1"}, {"0", "1"}};
    const char* b[3] = {"4.5", "0.5", "1"};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 2; ++j) TypeIntoCell(w->A, j, i, QString::fromLatin1(a[i - 1][j - 1]));
        TypeIntoCell(w->B, 1, i, QString::fromLatin1(b[i - 1]));
    }
    EXPECT_EQ(Cell(w->B, 1, 1), "4,5");
    EXPECT_EQ(Cell(w->B, 1, 2), "0,5");
    // Signs: row 1 stays "<=", row 2 "=" with the mouse, row 3 ">=" with the keys.
    EXPECT_EQ(Cell(w->S, 1, 1), "£");
    ClickCell(w->S, 1, 2);
    PickWithMouse(w->ComboBox1, 2);
    ClickCell(w->S, 1, 3);
    PickWithKeys(w->ComboBox1, 1);
    EXPECT_EQ(Cell(w->S, 1, 2), "=");
    EXPECT_EQ(Cell(w->S, 1, 3), "³");
    EXPECT_TRUE(Messages().empty());

    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado (FIM)."));
    EXPECT_NEAR(Num(w->X, 1, 1), 2, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 2), 1.5, 1e-9);
    EXPECT_NEAR(Num(w->X, 1, 3), 9, 1e-9);
    EXPECT_TRUE(Messages().empty());
}
