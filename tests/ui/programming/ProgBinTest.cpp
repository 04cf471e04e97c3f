// The binary-programming window from the menu: the default problem both
// ways, a table of problems typed into the grids, sign errors, the frame's
// states and fault texts, the entry rules, the trace writers, a stopped
// search, "&Novo" and a workspace round trip.
#include "ProgWindowFixture.h"
#include "methods/programming/UProgBin.h"

namespace {

using namespace progtest;

class ProgBinTest : public ProgWindowTest<TfrmProgBin> {
protected:
    ProgBinTest() : ProgWindowTest("ProgramaoBinria1") {}
    void Type(int sense, const std::vector<const char*>& c, const std::vector<std::vector<const char*>>& a,
              const std::vector<QString>& s, const std::vector<const char*>& b)
    {
        Sizes(static_cast<int>(c.size()), static_cast<int>(b.size()));
        w->RG1->SetItemIndex(sense);
        for (size_t j = 0; j < c.size(); ++j) w->FO->SetCells(int(j) + 1, 1, c[j]);
        for (size_t i = 0; i < b.size(); ++i) {
            for (size_t j = 0; j < c.size(); ++j) w->A->SetCells(int(j) + 1, int(i) + 1, a[i][j]);
            w->S->SetCells(1, int(i) + 1, s[i]);
            w->B->SetCells(1, int(i) + 1, b[i]);
        }
    }
    bool MemoHas(const char* line) const { return w->Memo1->Lines().contains(U(line)); }
};

TEST_F(ProgBinTest, DefaultProblemMinimisedAndMaximised)
{
    EXPECT_TRUE(w->windowTitle().endsWith(U(")Programação Binária (0-1) - por Algoritmo Aditivo"))) << w->windowTitle().toStdString();
    EXPECT_EQ(w->RG1->ItemIndex(), 1);
    EXPECT_EQ(w->S->Cells(1, 3), kLe);
    EXPECT_EQ(w->LStatus->Caption(), U("Inicio"));
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    EXPECT_EQ(Values(), (QStringList{"1", "0", "1", "11"}));
    EXPECT_EQ(w->X->Cells(0, 4), U("Valor Objetivo:"));
    EXPECT_TRUE(MemoHas(" Variável Ramificada =  1"));
    EXPECT_TRUE(MemoHas(" Número da solução parcial ótima é   5"));
    EXPECT_TRUE(w->Memo1->Lines().contains(U(" Valor da função objetiva é ") + QString(8, QLatin1Char(' ')) + "11"));
    const QStringList lines = w->Memo1->Lines();
    const int report = static_cast<int>(lines.indexOf(U(" *** Solução Ótima ***")));
    ASSERT_GT(report, 0);
    EXPECT_EQ(lines.mid(report + 2, 3), (QStringList{U(" X(  1) =   1"), U(" X(  3) =   1"), U(" X(  2) =   0")}));
    EXPECT_TRUE(w->SEn->isEnabled());
    EXPECT_TRUE(w->FO->HasOption(goEditing));

    w->RG1->SetItemIndex(0);
    w->BBCalcula->Click();
    EXPECT_EQ(Values(), (QStringList{"1", "0", "1", "11"}));
    EXPECT_TRUE(MemoHas(" Número da solução parcial ótima é   3"));
    const QStringList max = w->Memo1->Lines();
    const int r2 = static_cast<int>(max.indexOf(U(" *** Solução Ótima ***")));
    EXPECT_EQ(max.mid(r2 + 2, 3), (QStringList{U(" X(  2) =   0"), U(" X(  1) =   1"), U(" X(  3) =   1")}));
    EXPECT_EQ(max.count(U(" *** Ramifica ***")), 1);
}

TEST_F(ProgBinTest, ProblemsTypedIntoTheGrids)
{
    struct Case {
        const char* name;
        int sense;
        std::vector<const char*> c;
        std::vector<std::vector<const char*>> a;
        std::vector<QString> s;
        std::vector<const char*> b;
        QStringList values;
        const char* number;  // the optimal partial solution's line
    };
    const Case cases[] = {
        {"X1 + X2 >= 1", 1, {"3", "5"}, {{"1", "1"}}, {kGe}, {"1"}, {"1", "0", "3"}, "  3"},
        {"feasible start, complemented X2", 1, {"3", "-2"}, {{"1", "1"}}, {kLe}, {"5"}, {"0", "1", "-2"}, "  0"},
        {"maximise 0 X1", 0, {"0"}, {{"1"}}, {kLe}, {"1"}, {"1", "0"}, "  0"},
        {"an equality with a positive right side", 1, {"1", "1"}, {{"1", "1"}}, {kEq}, {"1"}, {"1", "0", "1"}, "  3"},
    };
    for (const Case& c : cases) {
        Type(c.sense, c.c, c.a, c.s, c.b);
        w->BBCalcula->Click();
        EXPECT_EQ(w->LStatus->Caption(), U("Terminado")) << c.name;
        EXPECT_EQ(Values(), c.values) << c.name;
        EXPECT_TRUE(MemoHas((std::string(" Número da solução parcial ótima é ") + c.number).c_str())) << c.name;
    }

    // 2,5 in A and letters in B are read as 0 and shown as "0"; without the
    // detail only the report is written.
    Type(1, {"3", "5"}, {{"2,5", "1"}}, {kGe}, {"1x"});
    w->A->SetCells(1, 1, "2,5");
    w->CBDetalha->SetChecked(false);
    w->BBCalcula->Click();
    EXPECT_EQ(w->A->CellUtf8(1, 1), "0");
    EXPECT_EQ(w->B->CellUtf8(1, 1), "0");
    EXPECT_EQ(Values(), (QStringList{"0", "0", "0"}));
    EXPECT_FALSE(MemoHas(" *** Ramifica ***"));
    EXPECT_EQ(w->Memo1->Lines().first(), U(" "));
    EXPECT_EQ(w->Memo1->Lines().at(1), U(" *** Solução Ótima ***"));

    // No 0/1 point: the message three times, LStatus says only, X stays empty.
    Type(1, {"1", "1"}, {{"2", "2"}}, {kEq}, {"3"});
    w->CBDetalha->SetChecked(true);
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("O problema é indeterminado."));
    EXPECT_EQ(w->Memo1->Lines().count(U(" O problema é indeterminado.")), 3);
    EXPECT_EQ(w->X->RowCount(), 4);
    EXPECT_EQ(w->X->Cells(1, 1), "");
    EXPECT_EQ(w->X->Cells(1, 3), "");
}

TEST_F(ProgBinTest, SignErrorsEndTheRunWithTheirMessage)
{
    w->S->SetCells(1, 2, "x");
    w->BBCalcula->Click();
    const QString wrong = U("Cuidado!! Tipos de restrição errado.");
    EXPECT_EQ(w->LStatus->Caption(), wrong);
    EXPECT_EQ(w->Memo1->Lines(), (QStringList{" ", " ", " " + wrong, "  ", " " + wrong, " "}));
    EXPECT_EQ(w->X->Cells(1, 1), "");
    // A sign in a hidden row counts while a row of m has none: a per-kind
    // message, after A and B were read.
    w->S->SetCells(1, 2, kLe);
    w->A->SetCells(1, 1, "a");
    w->SEm->SetValue(2);
    w->S->SetCells(1, 2, "");
    w->BBCalcula->Click();
    EXPECT_EQ(w->LStatus->Caption(), U("Cuidado!! O número de <= está errado."));
    EXPECT_EQ(w->A->CellUtf8(1, 1), "0");
}

TEST_F(ProgBinTest, FrameStatesAndFaultTexts)
{
    // During the method the inputs are locked and the trace is empty.
    bool locked = false;
    const int width = w->A->ColWidths(1);
    w->RunInFrame([&] {
        locked = !w->SEn->isEnabled() && !w->RG1->isEnabled() && !w->A->HasOption(goEditing) &&
                 !w->ComboBox1->isEnabled() && !w->BBCalcula->isEnabled() && w->Memo1->Lines().join("").isEmpty();
        w->A->SetColWidths(1, 120);
    });
    EXPECT_TRUE(locked);
    EXPECT_EQ(w->A->ColWidths(1), width) << "widths go back to the default";
    EXPECT_EQ(w->LStatus->Caption(), U("Terminado"));
    // A fault inside the method: raised again with its text, shown in
    // LStatus, the window back to idle.
    try {
        w->RunInFrame([] { throw EZeroDivide(); });
        ADD_FAILURE() << "the fault is raised again";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.Message, "Divisão por Zero.");
    }
    EXPECT_EQ(w->LStatus->Caption(), U("Divisão por Zero."));
    EXPECT_TRUE(w->BBCalcula->isEnabled());
    EXPECT_TRUE(w->S->HasOption(goEditing));
    EXPECT_TRUE(w->SEm->isEnabled());
    EXPECT_THROW(w->RunInFrame([] { throw EIntOverflow(); }), EIntOverflow);
    EXPECT_EQ(w->LStatus->Caption(), U("Erro de OverFlow, número inteiro muito grande."));
}

TEST_F(ProgBinTest, EntryGridsSizesSignsAndKeys)
{
    // m = 0 disables the three row grids; raising m shows the old rows.
    Sizes(3, 0);
    for (TStringGrid* g : {w->A, w->S, w->B}) {
        EXPECT_EQ(g->RowCount(), 1);
        EXPECT_FALSE(g->isEnabled());
    }
    Sizes(3, 3);
    EXPECT_TRUE(w->S->isEnabled());
    EXPECT_EQ(w->A->CellUtf8(1, 1), "-2");
    // n below 1 only warns.
    w->SEn->SetValue(0);
    w->SEnExit();
    EXPECT_EQ(dialogs->Messages().back(), U("Número de Variáveis deve ser maior ou igual a 1."));
    EXPECT_EQ(w->FO->ColCount(), 4);
    // n 5 -> 3 -> 5 keeps the texts, the result grid follows n.
    Sizes(5, 3);
    w->FO->SetCells(5, 1, "9");
    Sizes(3, 3);
    EXPECT_EQ(w->X->RowCount(), 5);
    Sizes(5, 3);
    EXPECT_EQ(w->FO->CellUtf8(5, 1), "9");
    EXPECT_EQ(w->X->Cells(0, 6), U("Valor Objetivo:"));
    // m 1 -> 4: the new rows get "=", "£", "³".
    Sizes(5, 1);
    for (int i = 2; i <= 4; ++i) w->S->SetCells(1, i, "");
    Sizes(5, 4);
    EXPECT_EQ(w->S->Cells(1, 2), kEq);
    EXPECT_EQ(w->S->Cells(1, 3), kLe);
    EXPECT_EQ(w->S->Cells(1, 4), kGe);
    EXPECT_EQ(w->S->Cells(1, 0), kLe + "   " + kGe + "   =");

    auto key = [](auto filter, QChar k) {
        filter(k);
        return k;
    };
    for (QChar k : {QChar(','), QChar('.'), QChar('E'), QChar('e'), QChar('x')})
        EXPECT_EQ(key([this](QChar& c) { w->AKeyPress(c); }, k), QChar()) << QString(k).toStdString();
    for (QChar k : {QChar('-'), QChar('+'), QChar('7'), QChar(8)})
        EXPECT_EQ(key([this](QChar& c) { w->AKeyPress(c); }, k), k);
    EXPECT_EQ(key([this](QChar& c) { w->SKeyPress(c); }, QChar('<')), kLe.at(0));
    EXPECT_EQ(key([this](QChar& c) { w->SKeyPress(c); }, QChar('>')), kGe.at(0));
    EXPECT_EQ(key([this](QChar& c) { w->SKeyPress(c); }, QChar('=')), QChar('='));
    EXPECT_EQ(key([this](QChar& c) { w->SKeyPress(c); }, QChar('1')), QChar());
    // A number cell's editor opens on its signs and digits; a sign cell's on
    // its trimmed text.
    QString text = U(" 2,5E+1 ");
    w->A->OnGetEditText(w->A, 1, 1, text);
    EXPECT_EQ(text, U("25+1"));
    text = U(" = ");
    w->S->OnGetEditText(w->S, 1, 1, text);
    EXPECT_EQ(text, U("="));
    // The sign chooser over an empty sign cell.
    w->S->SetCells(1, 2, "");
    w->S->SetCurrent(1, 2);
    w->SSelectCell(1, 2);
    EXPECT_EQ(w->S->Cells(1, 2), kLe);
    EXPECT_TRUE(w->ComboBox1->isVisible());
    w->ComboBox1->SetItemIndex(1);
    w->ComboBox1Change();
    EXPECT_EQ(w->S->Cells(1, 2), kGe);
}

TEST_F(ProgBinTest, TraceWritersKeepTheirLineRules)
{
    w->WritelnMemo("abc");
    EXPECT_EQ(w->Memo1->Lines(), (QStringList{"abc", " "}));
    w->WriteMemo("d");
    w->WritelnMemo("e");
    EXPECT_EQ(w->Memo1->Lines(), (QStringList{"abc", " de", " "}));
    w->RunInFrame([this] {
        w->WriteMemo("abc");
        w->WriteMemo("d");
    });
    EXPECT_EQ(w->Memo1->Lines(), (QStringList{"abcd"})) << "the frame empties the box first";
}

TEST_F(ProgBinTest, ATraceThatWouldNotEndIsCut)
{
    // A run that writes without end stops at the trace's cap with a message,
    // and the window is idle again.
    try {
        w->RunInFrame([this] {
            for (;;) w->WritelnMemo("x");
        });
        ADD_FAILURE() << "the cap ends the run";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message.rfind("O processamento passaria de 1.000.000 de linhas.", 0), 0u) << e.Message;
    }
    EXPECT_TRUE(w->LStatus->Caption().startsWith(U("O processamento passaria de 1.000.000 de linhas.")));
    EXPECT_EQ(static_cast<std::size_t>(w->Memo1->blockCount()), ProgWindow::kMaxTraceLines);
    EXPECT_TRUE(w->BBCalcula->isEnabled());
}

TEST_F(ProgBinTest, SairStopsALongSearchThenCloses)
{
    // 30 variables and an "=" row of even coefficients with an odd right
    // side: no 0/1 point, and a search far too long to finish.
    std::vector<const char*> c, row;
    static const char* const digits[] = {"1", "2", "3", "4", "5", "6", "7"};
    static const char* const even[] = {"2", "4", "6"};
    for (int j = 0; j < 30; ++j) {
        c.push_back(digits[j % 7]);
        row.push_back(even[j % 3]);
    }
    Type(1, c, {row}, {kEq}, {"31"});
    w->CBDetalha->SetChecked(false);
    PressSairAtStep(3);
    w->BBCalcula->Click();
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(w->LStatus->Caption(), U("Interrompido."));
    EXPECT_EQ(w->X->Cells(1, 31), "");
    EXPECT_FALSE(w->Memo1->Lines().contains(U(" *** Solução Ótima ***")));
    SairCloses();
}

TEST_F(ProgBinTest, NovoClosesEveryWindowOfItsKind)
{
    mainWindow->AllowSeveralCopies(true);
    QPointer<TfrmProgBin> second = Open();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second.data(), w.data());
    mainWindow->AllowSeveralCopies(false);
    second->FO->SetCells(1, 1, "99");
    second->BBNovo->Click();
    QCoreApplication::processEvents();
    DeletePending();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(second.isNull());
    int open = 0;
    for (QMdiSubWindow* s : ChildWindows())
        if (auto* f = qobject_cast<TfrmProgBin*>(s->widget())) {
            ++open;
            EXPECT_EQ(f->FO->CellUtf8(1, 1), "4");
        }
    EXPECT_EQ(open, 1);
}

TEST_F(ProgBinTest, AWorkspaceKeepsTheSignsAndTheSense)
{
    Sizes(3, 4);
    w->S->SetCells(1, 4, kEq);
    w->S->SetCells(1, 1, kGe);
    w->RG1->SetItemIndex(0);
    w->CBDetalha->SetChecked(false);
    auto* r = Reopened();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->RG1->ItemIndex(), 0);
    EXPECT_EQ(r->SEm->Value(), 4);
    EXPECT_EQ(r->S->Cells(1, 1), kGe);
    EXPECT_EQ(r->S->Cells(1, 2), kLe);
    EXPECT_EQ(r->S->Cells(1, 4), kEq);
    EXPECT_EQ(r->A->CellUtf8(1, 1), "-2");
    EXPECT_FALSE(r->CBDetalha->Checked());
}

}  // namespace
