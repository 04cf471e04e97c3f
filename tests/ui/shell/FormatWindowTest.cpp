// The number-format window, opened through its menu command: what it shows
// at creation, the enabling of its digit fields, its examples, and what
// "&Aplica >>", "&Teste", "&Padrão", "&Novo" and the separator fields change.
#include "CellInk.h"
#include "ShellFixture.h"
#include "TextFits.h"
#include "platform/FormatSettings.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "platform/NumberText.h"
#include "numeric/NumberFormat.h"
#include "shell/UFormato.h"

namespace {

// Each test gets the comma and point as separators, whatever the machine's locale, and a recorder
// for the message boxes. The window is reached through the menu, and its controls are found by
// object name.
class FormatWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        separators = std::make_unique<SeparatorScope>(",", ".");
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base class closes down while the test's separators are still
        // held, and they are released after it.
        ShellTest::TearDown();
        separators.reset();
    }

    // Returns null when no child window is active or when the active one is of another class. The
    // checks in here are EXPECTs because a fatal assertion cannot stand in a function that returns
    // a value, so callers assert on the result.
    TfrmFormato* OpenWindow()
    {
        EXPECT_TRUE(mainWindow->FireItem(QStringLiteral("Formato")));
        QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
        EXPECT_NE(sub, nullptr);
        return sub ? qobject_cast<TfrmFormato*>(sub->widget()) : nullptr;
    }

    template <class T> static T* Child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void ClickButton(QWidget* w, const char* name) { Child<TBitBtn>(w, name)->Click(); }
    static QString ExampleText(QWidget* w, int line) { return Child<TStringGrid>(w, "ex")->Cells(1, line); }

    TDialogRecorderScope dialogs;
    std::unique_ptr<SeparatorScope> separators;
};

TEST_F(FormatWindowTest, OpensFromTheMenuAsANumberedChildWindow)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmFormato"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("1)Formato dos Números"));
    // Fatal, because the entry at index 0 is read next.
    ASSERT_EQ(mainWindow->NumeroChamadas(), 1);
    EXPECT_EQ(mainWindow->LeChamada(0).Menu, QStringLiteral("Formato"));
    EXPECT_EQ(mainWindow->LeChamada(0).Formulario, QStringLiteral("frmFormato"));
    EXPECT_EQ(w->property("HelpContext").toInt(), 110);
    EXPECT_EQ(ChildFrameOf(w)->pos(), QPoint(0, 0));
}

TEST_F(FormatWindowTest, CreationShowsTheSettingsInForce)
{
    // The item follows from the other columns: with standard true it equals the format, and with
    // standard false it is 5 whatever the format, as the last two cases show with formats 1 and 3.
    struct Case { bool standard; int format; int np; int nd; int item; };
    const Case cases[] = {
        {true, 0, 19, 0, 0}, {true, 1, 5, 2, 1}, {true, 2, 19, 4, 2}, {true, 3, 10, 2, 3},
        {true, 4, 19, 3, 4}, {false, 1, 7, 2, 5}, {false, 3, 7, 2, 5},
    };
    // Characters that no default would supply, so the two separator fields can show them only by
    // reading the settings in force.
    SeparatorScope s("|", "_");
    for (const Case& c : cases) {
        mainWindow->ClientArea()->closeAllSubWindows();
        // The old window has to be gone and the settings written before the next one opens, since
        // it is the creation that reads them.
        DeletePending();
        // The initializer takes the decimal digits before the precision, the reverse of the order
        // in the case table.
        ProgramFormatSettings() = NumberFormatSettings{c.standard, c.nd, c.np, static_cast<uint8_t>(c.format)};
        TfrmFormato* w = OpenWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Child<TRadioGroup>(w, "Rg1")->ItemIndex(), c.item);
        EXPECT_EQ(Child<TRxCalcEdit>(w, "p")->AsInteger(), c.np);
        EXPECT_EQ(Child<TRxCalcEdit>(w, "d1")->AsInteger(), c.nd);
        EXPECT_EQ(Child<TRxCalcEdit>(w, "d2")->AsInteger(), c.nd);
        EXPECT_EQ(Child<TMaskEdit>(w, "EdDecimal")->text(), QStringLiteral("|"));
        EXPECT_EQ(Child<TMaskEdit>(w, "EdMilhar")->text(), QStringLiteral("_"));
        // Items 2 to 4 take their digits from d1 and the others from d2. Both fields show the same
        // number, but one of them is enabled, together with its label.
        const bool usaD1 = c.item >= 2 && c.item <= 4;
        EXPECT_EQ(Child<TRxCalcEdit>(w, "d1")->isEnabled(), usaD1);
        EXPECT_EQ(Child<TLabel>(w, "Label3")->isEnabled(), usaD1);
        EXPECT_EQ(Child<TRxCalcEdit>(w, "d2")->isEnabled(), !usaD1);
        EXPECT_EQ(Child<TLabel>(w, "Label4")->isEnabled(), !usaD1);
    }
}

TEST_F(FormatWindowTest, ExamplesGridHoldsTheTenValuesBySettingsInForce)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    TStringGrid* ex = Child<TStringGrid>(w, "ex");
    EXPECT_EQ(ex->ColCount(), 2);
    EXPECT_EQ(ex->RowCount(), 11);
    EXPECT_EQ(ex->FixedCols(), 1);
    EXPECT_EQ(ex->FixedRows(), 1);
    EXPECT_EQ(ex->Cells(0, 0), QStringLiteral("Valores:"));
    EXPECT_EQ(ex->Cells(1, 0), QStringLiteral("Representação:"));
    // The examples as the first column writes them, with the expected results below in the same
    // order. 1000! is about 4,02E2567, far beyond the 1,8E308 of a double, so the values have to
    // be computed and kept in a wider type.
    const char* texts[] = {"12,34567", "-9876543,21", "1/3", "-2/7", "0,0000012345",
                           "4294967296", "-50!", "1000!", "1/(1000!)", "Pi"};
    const char* values[] = {"12,34567", "-9876543,21", "0,333333333333333333", "-0,285714285714285714",
                            "1,2345E-6", "4294967296", "-3,0414093201713378E64",
                            "4,02387260077093774E2567", "2,48516814326678486E-2568",
                            "3,14159265358979324"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ex->Cells(0, i + 1), QString::fromUtf8(texts[i])) << i;
        EXPECT_EQ(ex->Cells(1, i + 1), QString::fromUtf8(values[i])) << i;
        // Besides the literal text, the cell must agree with the function that the rest of the
        // program formats with. Example i stands in row i + 1, below the headings.
        EXPECT_EQ(ex->Cells(1, i + 1),
                  QString::fromStdString(FormataNumero(FormatExamples(",")[i].Value)));
    }
}

TEST_F(FormatWindowTest, EnablingRuleFollowsTheRadioItem)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto* rg = Child<TRadioGroup>(w, "Rg1");
    for (int item = 0; item <= 5; ++item) {
        rg->SetItemIndex(item);
        // Setting the item from code moves no focus, so the handler for leaving the group is
        // called by hand before the enabling is checked.
        w->Rg1Exit();
        const bool usaD1 = item >= 2 && item <= 4;
        EXPECT_EQ(Child<TRxCalcEdit>(w, "d1")->isEnabled(), usaD1) << item;
        EXPECT_EQ(Child<TRxCalcEdit>(w, "d2")->isEnabled(), !usaD1) << item;
        EXPECT_EQ(Child<TLabel>(w, "Label3")->isEnabled(), usaD1) << item;
        EXPECT_EQ(Child<TLabel>(w, "Label4")->isEnabled(), !usaD1) << item;
    }
}

TEST_F(FormatWindowTest, ApplyStoresTheChoiceAndChangesFormataNumero)
{
    // The first line holds what is entered in the window, the next what the program's settings
    // must then be.
    struct Case {
        int item, p, d1, d2;
        bool standard; int format; int nd;
        const char* third;   // FormataNumero(1/3) afterwards
        const char* status;
    };
    // d1 and d2 differ in every case, so the stored digits tell which field was read: item 2 with
    // 4 and 3 stores 4, item 1 with 9 and 2 stores 2. Under item 5 the precision 5 gives five
    // decimals, 0,33333E+00, where item 1 gives five significant digits, 3,3333E-01.
    const Case cases[] = {
        {2, 19, 4, 3, true, 2, 4, "0,3333",
         "Notação Fixada (Fixo Número de Casas Decimais) com 4 dígitos depois do ponto decimal."},
        {3, 19, 2, 1, true, 3, 2, "0,33",
         "Notação Fixada com Separador de Milhares e 2 dígitos depois do ponto decimal."},
        {1, 5, 9, 2, true, 1, 2, "3,3333E-01",
         "Notação de Engenharia (Padrão em Inglês) com precisão de 5 casas decimais."},
        {5, 5, 9, 2, false, 1, 2, "0,33333E+00",
         "Notação Científica (Padrão em Português) com precisão de 5 casas decimais."},
        {0, 0, 9, 0, true, 0, 0, "0,33",
         "Formato Numérico Geral com precisão de 0 casas decimais."},
        {0, -5, 9, 0, true, 0, 0, "0,33",
         "Formato Numérico Geral com precisão de -5 casas decimais."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Without this a case would open on the settings the previous one applied.
        RestoreDefaultFormat();
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        TfrmFormato* w = OpenWindow();
        ASSERT_NE(w, nullptr);
        Child<TRadioGroup>(w, "Rg1")->SetItemIndex(c.item);
        w->Rg1Exit();
        Child<TRxCalcEdit>(w, "p")->SetValue(c.p);
        Child<TRxCalcEdit>(w, "d1")->SetValue(c.d1);
        Child<TRxCalcEdit>(w, "d2")->SetValue(c.d2);
        ClickButton(w, "Passo");
        EXPECT_EQ(mainWindow->NPadrao(), c.standard);
        EXPECT_EQ(mainWindow->NFormato(), c.format);
        // The precision is stored as entered, even -5, and the status text repeats it. It is the
        // formatting that copes with it: 0 and -5 both write 1/3 as 0,33.
        EXPECT_EQ(mainWindow->Np(), c.p);
        EXPECT_EQ(mainWindow->Nd(), c.nd);
        EXPECT_EQ(QString::fromStdString(FormataNumero(1.0L / 3)), QString::fromUtf8(c.third));
        EXPECT_EQ(mainWindow->PanelText(1), QString::fromUtf8(c.status));
        // The examples follow, row 3 being 1/3.
        EXPECT_EQ(ExampleText(w, 3), QString::fromUtf8(c.third));

        // Reopened, the window shows the applied choice again.
        mainWindow->ClientArea()->closeAllSubWindows();
        DeletePending();
        TfrmFormato* another = OpenWindow();
        ASSERT_NE(another, nullptr);
        // Items 1 and 5 both store format 1, so the way back has to tell them apart by the
        // standard flag.
        EXPECT_EQ(Child<TRadioGroup>(another, "Rg1")->ItemIndex(), c.item);
    }
    // No case may raise a message, not even the one with a negative precision.
    EXPECT_TRUE(dialogs->Records.empty());
}

TEST_F(FormatWindowTest, HalvesOfTheFieldsRoundToEven)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    // The handler for leaving the group is not called here, so the button has to read the item
    // itself: the 4 expected below comes from d1, which item 2 selects.
    Child<TRadioGroup>(w, "Rg1")->SetItemIndex(2);
    // The field is given decimal places first, because the test needs it to hold the half.
    Child<TRxCalcEdit>(w, "p")->SetDecimalPlaces(2);
    Child<TRxCalcEdit>(w, "p")->SetValue(12.5L);
    Child<TRxCalcEdit>(w, "d1")->SetDecimalPlaces(2);
    Child<TRxCalcEdit>(w, "d1")->SetValue(3.5L);
    ClickButton(w, "Passo");
    // 12.5 goes down to 12 and 3.5 up to 4. The pair is needed: rounding halves up would give 13
    // and 4, cutting the fraction 12 and 3.
    EXPECT_EQ(mainWindow->Np(), 12);
    EXPECT_EQ(mainWindow->Nd(), 4);
}

TEST_F(FormatWindowTest, TestUsesTheWindowsChoiceWithoutApplyingIt)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    Child<TRadioGroup>(w, "Rg1")->SetItemIndex(3);
    Child<TRxCalcEdit>(w, "d1")->SetValue(2);
    Child<TRxCalcEdit>(w, "d2")->SetValue(4);
    ClickButton(w, "BBTeste");
    EXPECT_EQ(ExampleText(w, 2), QStringLiteral("-9.876.543,21"));
    EXPECT_EQ(ExampleText(w, 6), QStringLiteral("4.294.967.296,00"));
    // The program's own format has not moved: still kind 0, and 1/3 still has its eighteen
    // decimals.
    EXPECT_EQ(mainWindow->NFormato(), 0);
    EXPECT_EQ(QString::fromStdString(FormataNumero(1.0L / 3)), QStringLiteral("0,333333333333333333"));

    // Item 5 writes the Portuguese scientific notation with kind 1.
    Child<TRadioGroup>(w, "Rg1")->SetItemIndex(5);
    Child<TRxCalcEdit>(w, "p")->SetValue(5);
    Child<TRxCalcEdit>(w, "d2")->SetValue(2);
    ClickButton(w, "BBTeste");
    // 12,34567 is 0,1234567 times ten squared. Precision 5 rounds that to 0,12346, and the 2 in d2
    // gives the exponent its two digits.
    EXPECT_EQ(ExampleText(w, 1), QStringLiteral("0,12346E+02"));
    EXPECT_EQ(ExampleText(w, 4), QStringLiteral("-0,28571E+00"));
    // Item 5 stands for a false standard flag, so a flag that is still true shows that the second
    // test was not applied either.
    EXPECT_TRUE(mainWindow->NPadrao());
}

TEST_F(FormatWindowTest, DefaultButtonResetsTheWindowOnlyAndExitKeepsTheSettings)
{
    // Three decimal digits, precision 10, format 2: values unlike the defaults in all three
    // numbers, so that a reset leaking into the settings would show at the end.
    ProgramFormatSettings() = NumberFormatSettings{true, 3, 10, 2};
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ClickButton(w, "BBOrigem");
    EXPECT_EQ(Child<TRadioGroup>(w, "Rg1")->ItemIndex(), 0);
    EXPECT_EQ(Child<TRxCalcEdit>(w, "p")->AsInteger(), 19);
    EXPECT_EQ(Child<TRxCalcEdit>(w, "d1")->AsInteger(), 0);
    EXPECT_EQ(Child<TRxCalcEdit>(w, "d2")->AsInteger(), 0);
    EXPECT_TRUE(Child<TRxCalcEdit>(w, "d2")->isEnabled());
    EXPECT_FALSE(Child<TRxCalcEdit>(w, "d1")->isEnabled());
    // The examples are rewritten by the reset as well, without a click on the test button.
    EXPECT_EQ(ExampleText(w, 3), QStringLiteral("0,333333333333333333"));

    // A guarded pointer turns null when the window is destroyed, which a plain one could not show.
    QPointer<TfrmFormato> window = w;
    ClickButton(w, "Sair");
    // Closing leaves the deletion pending, so it has to be carried out before the pointer is
    // checked.
    DeletePending();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(ChildWindows().isEmpty());
    EXPECT_EQ(mainWindow->NFormato(), 2);
    EXPECT_EQ(mainWindow->Np(), 10);
    EXPECT_EQ(mainWindow->Nd(), 3);
}

TEST_F(FormatWindowTest, SeparatorFieldsTakeOneCharacterOnLeavingAndOnApply)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    auto* dec = Child<TMaskEdit>(w, "EdDecimal");
    auto* thousands = Child<TMaskEdit>(w, "EdMilhar");

    // A blank becomes the separator when the field is left...
    dec->setText(QStringLiteral(" "));
    w->EdDecimalExit();
    EXPECT_EQ(DecimalSeparator(), " ");
    // ...but not through "Aplica" (its trimmed text is empty).
    FormatSettings().DecimalSeparator = ",";
    // The field still holds the blank, while the separator was put back to a comma just above. The
    // comma has to survive the click.
    ClickButton(w, "Passo");
    EXPECT_EQ(DecimalSeparator(), ",");

    // An empty field is ignored on leaving.
    thousands->setText(QString());
    w->EdMilharExit();
    // Still the point that SetUp put in force.
    EXPECT_EQ(ThousandSeparator(), ".");

    // Equal separators are accepted.
    dec->setText(QStringLiteral("."));
    thousands->setText(QStringLiteral("."));
    ClickButton(w, "Passo");
    EXPECT_EQ(DecimalSeparator(), ".");
    EXPECT_EQ(ThousandSeparator(), ".");
    EXPECT_EQ(QString::fromStdString(FormataNumero(1.5L)), QStringLiteral("1.5"));

    thousands->setText(QStringLiteral("'"));
    w->EdMilharExit();
    EXPECT_EQ(ThousandSeparator(), "'");

    // A character numbers are written with is refused, also by "Aplica",
    // which then applies nothing.
    dialogs->Records.clear();
    // A choice that differs from the format in force, so that a partial apply would show: format 0
    // below means that the refused separator also held back the radio item.
    Child<TRadioGroup>(w, "Rg1")->SetItemIndex(2);
    dec->setText(QStringLiteral("5"));
    ClickButton(w, "Passo");
    // Fatal, because the first message is read next. The count also shows that the refusal is
    // reported once.
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0],
              QStringLiteral("O caractere \"5\" não pode ser separador: os números são escritos com ele."));
    EXPECT_EQ(DecimalSeparator(), ".");
    // The refused text is replaced by the separator still in force.
    EXPECT_EQ(dec->text(), QStringLiteral("."));
    EXPECT_EQ(mainWindow->NFormato(), 0);
    thousands->setText(QStringLiteral("Ω"));
    w->EdMilharExit();
    // The apostrophe taken earlier stays; the refused character does not replace it.
    EXPECT_EQ(ThousandSeparator(), "'");
    EXPECT_EQ(dialogs->Messages().back(), QStringLiteral("O caractere \"Ω\" não pode ser separador: os arquivos "
                                                          "de área de trabalho não o guardam."));
}

TEST_F(FormatWindowTest, NewReopensTheWindowFresh)
{
    TfrmFormato* w = OpenWindow();
    ASSERT_NE(w, nullptr);
    // Chosen but not applied, so the new window must not show it: item 0 below comes from the
    // settings.
    Child<TRadioGroup>(w, "Rg1")->SetItemIndex(4);
    QPointer<TfrmFormato> previous = w;
    ClickButton(w, "Novo");
    DeletePending();
    EXPECT_TRUE(previous.isNull());
    // One window and not two: the old one has closed. Its number is free again too, which is why
    // the new title also begins with 1.
    ASSERT_EQ(ChildWindows().size(), 1);
    auto* opened = qobject_cast<TfrmFormato*>(ChildWindows().first()->widget());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Child<TRadioGroup>(opened, "Rg1")->ItemIndex(), 0);
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("1)Formato dos Números"));
    EXPECT_EQ(mainWindow->NumeroChamadas(), 1);
}

// The mapping is tested without a window. Item -1, no selection, counts as item 0. On the way back
// a false standard flag gives 5 for any of the formats tried, and a format that no item stands
// for, such as 7, gives -1.
TEST(FormatChoiceTest, RadioItemsMapToTheSettings)
{
    struct Case { int item; int format; bool standard; bool usaD1; };
    const Case cases[] = {
        {0, 0, true, false}, {1, 1, true, false}, {2, 2, true, true}, {3, 3, true, true},
        {4, 4, true, true}, {5, 1, false, false}, {-1, 0, true, false},
    };
    for (const Case& c : cases) {
        FormatChoice e = ChoiceOfItem(c.item);
        EXPECT_EQ(e.Kind, c.format) << c.item;
        EXPECT_EQ(e.Standard, c.standard) << c.item;
        EXPECT_EQ(e.DigitsFromD1, c.usaD1) << c.item;
    }
    EXPECT_EQ(ItemOfChoice(3, true), 3);
    EXPECT_EQ(ItemOfChoice(0, false), 5);
    EXPECT_EQ(ItemOfChoice(1, false), 5);
    EXPECT_EQ(ItemOfChoice(7, true), -1);
}

} // namespace

TEST_F(FormatWindowTest, ExamplesGridShowsEveryExampleWhole)
{
    // The long exponent examples were cut at the column's edge: the column
    // was widened by a sum of rounded character widths.
    for (QSize size : {QSize(1000, 700), QSize(1600, 1000)}) {
        mainWindow->ClientArea()->closeAllSubWindows();
        // The window of the previous size has to be gone, so that the next one is laid out from
        // the start in the resized main window.
        DeletePending();
        mainWindow->resize(size);
        QCoreApplication::processEvents();
        TfrmFormato* w = OpenWindow();
        ASSERT_NE(w, nullptr);
        auto* ex = Child<TStringGrid>(w, "ex");
        EXPECT_EQ(textfits::CutTexts(w), std::vector<std::string>{}) << size.width();
        // Formats whose texts differ much in length, tested one after the other in the same
        // window, so the column has to fit again after each change and not just at creation.
        for (int item : {0, 1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << size.width() << " item " << item);
            Child<TRadioGroup>(w, "Rg1")->SetItemIndex(item);
            ClickButton(w, "BBTeste");
            EXPECT_EQ(cellink::ClippedCells(ex, true), std::vector<std::string>{});
        }
    }
}
