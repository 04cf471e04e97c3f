/*
 * Exercises the controls in two ways: directly through their own methods, and by name through the
 * walk over a window's components and the property tables of their kinds. The walk tests share one
 * sample window, while the others build the single control they need. Choosers for colours and
 * files are replaced by lambdas that record what was offered and answer at once; each of these
 * tests puts the former chooser back at its end. The last tests measure indicator sizes through
 * the style and follow keyboard focus in a shown window.
 */
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/FocusHandlers.h"
#include "platform/ui/StringGrid.h"
#include "../GridTyping.h"
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window laid out like a method window: a page control with two pages,
// fields, a grid, a group with a check box, a radio group and labels.
struct TestWindow : QWidget {
    // The order of creation matters here: the walk test expects the components in this order, with
    // a container directly followed by what it holds. A control added or moved must be added or
    // moved in that test's list too.
    TestWindow()
    {
        setObjectName("frmTeste");
        auto* pc = new TPageControl(this);
        pc->setObjectName("PageControl1");
        auto* p1 = pc->AddPage("&Principal", "TabSheet1");
        auto* lay = new QVBoxLayout(p1);
        xi = new TRxCalcEdit(p1);
        xi->setObjectName("xi");
        lay->addWidget(xi);
        group = new TGroupBox("Item a ser executado:", p1);
        group->setObjectName("GroupBox1");
        table = new TCheckBox("Tabela a Função", group);
        table->setObjectName("CbTabela");
        d = new TStringGrid(p1);
        d->setObjectName("d");
        somatorio = new TLabel("Valor do Somatório:", p1);
        somatorio->setObjectName("somatorio");
        auto* p2 = pc->AddPage("&Gráfico", "TabSheet2");
        cb = new TComboBox(p2);
        cb->setObjectName("CB");
        cb->SetDropDownList(true);
        cb->SetItems({"X", "Y"});
        // Items go in before the index, here and for the radio group: an index beyond the items
        // reads back as -1, as the RadioGroup test shows.
        cb->SetItemIndex(0);
        rg = new TRadioGroup(p2);
        rg->setObjectName("RGCriterio");
        rg->SetCaption("Critério:");
        rg->SetItems({"a", "b", "c"});
        rg->SetColumns(2);
        rg->SetItemIndex(1);
        colour = new TColorButton("Cores", p2);
        colour->setObjectName("CBY");
        memo = new TMemo(p2);
        memo->setObjectName("Memo1");
    }
    // Borrowed pointers for the tests. The controls hang below the window in Qt's object tree and
    // are deleted with it.
    TRxCalcEdit* xi;
    TGroupBox* group;
    TCheckBox* table;
    TStringGrid* d;
    TLabel* somatorio;
    TComboBox* cb;
    TRadioGroup* rg;
    TColorButton* colour;
    TMemo* memo;
};

} // namespace

TEST(ControlWalk, ListsComponentsInDeclarationOrderWithTheirKinds)
{
    TestWindow w;
    std::vector<std::pair<QString, QString>> got;
    // Pairs each object's name with the name of its kind, so one comparison checks order,
    // completeness and kind together.
    for (QObject* o : Components(&w))
        got.push_back({o->objectName(), QString::fromLatin1(KindOf(o)->TypeName)});
    // The layout of the first page is a child object too but has no entry, so the walk passes over
    // helper objects. The kind name need not be the class name: the TColorButton is listed as
    // TBitBtn.
    const std::vector<std::pair<QString, QString>> want = {
        {"PageControl1", "TPageControl"}, {"TabSheet1", "TTabSheet"},  {"xi", "TRxCalcEdit"},
        {"GroupBox1", "TGroupBox"},       {"CbTabela", "TCheckBox"},   {"d", "TStringGrid"},
        {"somatorio", "TLabel"},          {"TabSheet2", "TTabSheet"},  {"CB", "TComboBox"},
        {"RGCriterio", "TRadioGroup"},    {"CBY", "TBitBtn"},          {"Memo1", "TMemo"},
    };
    EXPECT_EQ(got, want);
}

// SetProp and GetProp answer whether the kind of the control carries the property, which is not
// the same as whether a value changed. The last check shows the difference: "abc" for ItemIndex
// returns true, yet the index stays 2.
TEST(ControlWalk, ReadsAndWritesPropertiesByName)
{
    TestWindow w;
    TPropValue v;
    ASSERT_TRUE(SetProp(w.xi, "Value", Extended(0.1L)));
    ASSERT_TRUE(GetProp(w.xi, "value", v)); // names ignore case
    // Compared exactly on purpose. Where long double is wider than double, 0.1L would no longer
    // match after a detour through a double.
    EXPECT_EQ(std::get<Extended>(v), 0.1L);
    // The cast picks the integer member of the property value; the tests write whole numbers this
    // way and real ones as Extended.
    EXPECT_TRUE(SetProp(w.xi, "DecimalPlaces", int64_t(4)));
    EXPECT_EQ(w.xi->DecimalPlaces(), 4);
    EXPECT_TRUE(SetProp(w.table, "Checked", true));
    EXPECT_TRUE(w.table->Checked());
    EXPECT_TRUE(SetProp(w.somatorio, "Caption", QString("Valor do Somatório:  3")));
    EXPECT_EQ(w.somatorio->Caption(), "Valor do Somatório:  3");
    EXPECT_TRUE(SetProp(w.rg, "ItemIndex", QString("2"))); // texts are read as numbers
    EXPECT_EQ(w.rg->ItemIndex(), 2);
    EXPECT_TRUE(SetProp(w.d, "RowCount", int64_t(9)));
    EXPECT_EQ(w.d->RowCount(), 9);
    EXPECT_TRUE(SetProp(w.xi, "Enabled", false));
    EXPECT_FALSE(w.xi->isEnabled());
    EXPECT_TRUE(SetProp(w.somatorio, "FontHeight", int64_t(-13)));
    // Read back through the table, the height must keep its minus sign.
    ASSERT_TRUE(GetProp(w.somatorio, "FontHeight", v));
    EXPECT_EQ(std::get<int64_t>(v), -13);
    // Kinds that do not carry a property leave it alone.
    EXPECT_FALSE(SetProp(w.somatorio, "Checked", true));
    EXPECT_FALSE(GetProp(w.d, "Text", v));
    EXPECT_FALSE(SetProp(w.xi, "Caption", QString("x")));
    // A text that is no number keeps the current value.
    EXPECT_TRUE(SetProp(w.rg, "ItemIndex", QString("abc")));
    EXPECT_EQ(w.rg->ItemIndex(), 2);
}

// The generic properties of each kind must form a rising subsequence of this list; gaps are fine.
// Text, Value, DecimalPlaces have positions 6, 8, 12 and pass, while Value followed by Caption
// would go from 8 to 7 and fail.
TEST(ControlWalk, GenericKeysComeInTheirFixedOrder)
{
    const char* order[] = {"Align", "Checked", "Enabled", "Visible", "ReadOnly", "ZeroEmpty", "Text",
                           "Caption", "Value", "MinValue", "MaxValue", "DisplayFormat", "DecimalPlaces",
                           "CheckOnExit"};
    for (const TKindDesc& k : Kinds()) {
        int last = -1;
        for (const TPropDesc& p : k.Props) {
            // Properties of other groups may stand anywhere between the generic ones, so they do
            // not touch the last position.
            if (p.Group != TPropGroup::Generic)
                continue;
            int at = -1;
            // The string_view makes this a comparison of characters and not of pointers.
            for (int i = 0; i < int(std::size(order)); ++i)
                if (std::string_view(order[i]) == p.Name)
                    at = i;
            // A generic property missing from the list leaves -1 and stops the test here, so a new
            // one must be given its place in the list first.
            ASSERT_GE(at, 0) << k.TypeName << " " << p.Name;
            // Strictly greater, which also catches a property listed twice in one kind.
            EXPECT_GT(at, last) << k.TypeName << " " << p.Name;
            last = at;
        }
    }
    const TKindDesc* calc = KindByName("TRxCalcEdit");
    ASSERT_NE(calc, nullptr);
    EXPECT_NE(calc->Find("ZeroEmpty"), nullptr);
    EXPECT_NE(calc->Find("FontName"), nullptr);
    EXPECT_EQ(KindByName("TStringGrid")->IsGrid, true);
    // List describes the property that holds a control's list of texts, and its key differs by
    // kind: Items, Lines, or Caption for a page control.
    EXPECT_EQ(std::string(KindByName("TRadioGroup")->List->Key), "Items");
    EXPECT_EQ(std::string(KindByName("TMemo")->List->Key), "Lines");
    EXPECT_EQ(std::string(KindByName("TPageControl")->List->Key), "Caption");
}

TEST(RadioGroup, ItemsDownTheColumnsAndOneTicked)
{
    TRadioGroup rg;
    rg.SetItems({"a", "b", "c", "d", "e"});
    rg.SetColumns(2);
    rg.SetItemIndex(3);
    EXPECT_TRUE(rg.Button(3)->isChecked());
    EXPECT_FALSE(rg.Button(1)->isChecked());
    int clicks = 0;
    // Attached after the index was set in code, so the count starts with the user's click below.
    rg.OnClick = [&](QObject*) { ++clicks; };
    rg.Button(4)->click();
    EXPECT_EQ(rg.ItemIndex(), 4);
    // One click unticks button 3 and ticks button 4, but the handler runs once for the pair.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(rg.Button(3)->isChecked());
    // Five items have indexes 0 to 4, so 7 selects nothing: the index becomes -1 and no button
    // stays ticked.
    rg.SetItemIndex(7);
    EXPECT_EQ(rg.ItemIndex(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(rg.Button(i)->isChecked());
    // Shown so that the buttons get their final positions before these are compared.
    rg.show();
    // Three items in the first column, two in the second.
    EXPECT_EQ(rg.Button(0)->x(), rg.Button(2)->x());
    // Five items in two columns need three rows, so item 3 opens the second column, to the right
    // of item 0 and level with it.
    EXPECT_LT(rg.Button(0)->x(), rg.Button(3)->x());
    EXPECT_EQ(rg.Button(3)->y(), rg.Button(0)->y());
    rg.hide();
}

TEST(ColorButton, ChoosesThroughTheColourDialog)
{
    TColorButton b("Cores");
    b.SetFontColor(Qt::red);
    QColor offered;
    // The chooser stands in for the dialog: it receives the current colour by reference, writes
    // the choice into the same variable and returns true for accepted. The call hands back the
    // former chooser.
    auto old = SetColorChooser([&](QColor& c) {
        offered = c;
        c = Qt::green;
        return true;
    });
    EXPECT_TRUE(b.Choose());
    EXPECT_EQ(offered, QColor(Qt::red));
    EXPECT_EQ(b.FontColor(), QColor(Qt::green));
    // A refused choice must leave the button's colour as it was.
    SetColorChooser([](QColor&) { return false; });
    EXPECT_FALSE(b.Choose());
    EXPECT_EQ(b.FontColor(), QColor(Qt::green));
    // The chooser outlives this test, so the former one is restored here.
    SetColorChooser(old);
}

TEST(PageControl, PagesCarryTheirCaptions)
{
    TPageControl pc;
    auto* a = pc.AddPage("&Principal");
    auto* b = pc.AddPage("&Gráfico");
    EXPECT_EQ(pc.PageCount(), 2);
    EXPECT_EQ(pc.Pages(1), b);
    b->SetCaption("G&ráfico");
    // The tab shows the caption with its ampersand, which Qt uses as the mark of the shortcut
    // letter.
    EXPECT_EQ(pc.tabText(1), "G&ráfico");
    pc.SetActivePage(b);
    EXPECT_EQ(pc.ActivePageIndex(), 1);
    EXPECT_EQ(a->PageIndex(), 0);
    EXPECT_EQ(KindOf(a)->TypeName, std::string("TTabSheet"));
}

TEST(FilenameEdit, TakesThePathChosen)
{
    TFilenameEdit e;
    e.SetFilter("Modelo (*.mps)|*.mps");
    e.setText("/tmp/a.mps");
    QString offered, filter;
    // Works like the colour chooser: the path arrives holding the current text and leaves holding
    // the choice, while the filter is passed for reading.
    auto old = SetFileChooser([&](QString& p, const QString& f) {
        offered = p;
        filter = f;
        p = "/tmp/b.lp";
        return true;
    });
    int after = 0;
    e.OnAfterDialog = [&](QObject*) { ++after; };
    EXPECT_TRUE(e.Browse());
    EXPECT_EQ(offered, "/tmp/a.mps");
    EXPECT_EQ(filter, "Modelo (*.mps)|*.mps");
    EXPECT_EQ(e.text(), "/tmp/b.lp");
    // The handler ran once, for the accepted choice.
    EXPECT_EQ(after, 1);
    SetFileChooser([](QString&, const QString&) { return false; });
    EXPECT_FALSE(e.Browse());
    // Browsing that is cancelled keeps the path from the accepted choice.
    EXPECT_EQ(e.text(), "/tmp/b.lp");
    SetFileChooser(old);
    EXPECT_EQ(KindOf(&e)->TypeName, std::string("TFilenameEdit"));
}

TEST(Gauge, KeepsItsProgressInRangeAndItsIntegerBounds)
{
    TGauge g;
    g.SetMinValue(0);
    g.SetMaxValue(200);
    // Progress beyond the maximum is cut to it, 250 to 200, so the bounds are set first.
    g.SetProgress(250);
    EXPECT_EQ(g.Progress(), 200);
    TPropValue v;
    // The gauge's bounds travel as int64_t; std::get would throw if the table delivered them as
    // Extended.
    ASSERT_TRUE(GetProp(&g, "MaxValue", v));
    EXPECT_EQ(std::get<int64_t>(v), 200);
    EXPECT_TRUE(SetProp(&g, "MinValue", int64_t(10)));
    EXPECT_EQ(g.MinValue(), 10);
}

// A label in the "Symbol" font keeps its caption as stored (what workspace
// files hold) and shows the Greek letter it stands for.
TEST(Label, SymbolFontCaptionIsStoredPlainAndShownGreek)
{
    TLabel l(QStringLiteral("S"));
    EXPECT_EQ(l.text(), QStringLiteral("S"));
    // Changing the font alone must renew the shown text, with no new caption set: S becomes sigma
    // while Caption() still returns S.
    l.setFont(MakeFont(QStringLiteral("Symbol"), -21));
    EXPECT_EQ(l.Caption(), QStringLiteral("S"));
    EXPECT_EQ(l.text(), QString(QChar(0x03A3)));
    l.SetCaption(QStringLiteral("P"));
    EXPECT_EQ(l.text(), QString(QChar(0x03A0)));
    TPropValue v;
    ASSERT_TRUE(GetProp(&l, "Caption", v));
    // The property gives the stored letter, not the Greek one, since this is the value that gets
    // saved.
    EXPECT_EQ(PropAsText(v), QStringLiteral("P"));
    l.setFont(MakeFont(QStringLiteral("Arial"), -11));
    EXPECT_EQ(l.text(), QStringLiteral("P"));
}

TEST(Memo, ABlankFirstLineIsALine)
{
    TMemo m;
    // No lines and one blank line join to the same empty string, so the memo has to tell the two
    // states apart by something other than its text.
    EXPECT_EQ(m.Lines(), QStringList{});
    m.Add(QString());
    EXPECT_EQ(m.Lines(), QStringList{QString()});
    m.Add(QStringLiteral("Iteração: 1"));
    EXPECT_EQ(m.Lines(), (QStringList{QString(), QStringLiteral("Iteração: 1")}));
    m.Clear();
    EXPECT_EQ(m.Lines(), QStringList{});
    m.Add(QStringLiteral("a"));
    m.Add(QString());
    EXPECT_EQ(m.Lines(), (QStringList{QStringLiteral("a"), QString()}));
    // Lines set as a whole must obey the same rule: a single blank line counts, and the next Add
    // goes below it.
    m.SetLines(QStringList{QString()});
    m.Add(QStringLiteral("b"));
    EXPECT_EQ(m.Lines(), (QStringList{QString(), QStringLiteral("b")}));
}

namespace {

// The indicator of a check or radio box, and the gap before its caption, as
// the program's style draws them beside a caption in `pixels`-pixel text.
QRect IndicatorRect(QAbstractButton* b, int pixels)
{
    // Leaves the button with this font and size after the call; the width check in the test below
    // relies on that.
    b->setFont(MakeFont(QStringLiteral("Arial"), -pixels));
    b->adjustSize();
    QStyleOptionButton o;
    o.initFrom(b);
    o.rect = b->rect();
    // The style has separate elements for the two indicators, so the button's class decides which
    // one to ask for.
    const bool radio = qobject_cast<QRadioButton*>(b) != nullptr;
    return b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &o,
                                      b);
}

TEST(ProgramStyle, CheckAndRadioIndicatorsGrowWithTheirCaptions)
{
    TCheckBox box(QStringLiteral("Execução Passo a Passo"));
    TRadioButton radio(QStringLiteral("Maximizar"));
    // The list type is spelled out because the two pointers have different types and none could be
    // deduced from them.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{&box, &radio}) {
        SCOPED_TRACE(b->text().toStdString());
        // 13 pixels beside the design's 11-pixel text, and in proportion.
        EXPECT_EQ(IndicatorRect(b, 11).height(), 13);
        EXPECT_EQ(IndicatorRect(b, 22).height(), 26);
        EXPECT_EQ(IndicatorRect(b, 33).width(), 39);
        // The caption after the indicator shows whole.
        EXPECT_GE(b->width(), IndicatorRect(b, 33).right() + QFontMetrics(b->font()).horizontalAdvance(b->text()));
    }
    // A box sized smaller than its indicator (a grid cell's box) keeps the
    // indicator inside itself.
    TCheckBox cell;
    // A 22-pixel font would call for a 26-pixel indicator, but the box is 20 high, so the height
    // must stay within 20.
    cell.setFont(MakeFont(QStringLiteral("Arial"), -22));
    cell.setGeometry(0, 0, 24, 20);
    QStyleOptionButton o;
    o.initFrom(&cell);
    EXPECT_LE(cell.style()->pixelMetric(QStyle::PM_IndicatorHeight, &o, &cell), 20);
}

} // namespace

// Leaving a control is a move of the keyboard to another control of its
// window: a box that takes the keyboard and gives it back leaves nothing and
// enters nothing, for edits (their own events) and for the hooks on the
// application's focus changes alike.
TEST(FocusHandlers, AModalBoxIsNoLeaveAndNoEntry)
{
    TModalBoxScope boxes;
    int outputsA = 0, inputsA = 0, hookA = 0;
    QWidget window;
    auto* a = new TEdit(&window);
    auto* b = new TEdit(&window);
    a->setObjectName(QStringLiteral("a"));
    b->setGeometry(0, 30, 100, 22);
    a->OnExit = [&](QObject*) { ++outputsA; };
    a->OnEnter = [&](QObject*) { ++inputsA; };
    // The window is the context of the connection, so the hook goes away with it. It counts the
    // moves that leave a and that the filter accepts as moves within the window.
    QObject::connect(qApp, &QApplication::focusChanged, &window, [&](QWidget* antes, QWidget* now) {
        if (FocusMovesWithinWindow(antes, now) && antes == a) ++hookA;
    });
    window.show();
    window.activateWindow();
    // Focus takes effect in the active window, so the pending show and activation events are
    // handled before and after it is set.
    QApplication::processEvents();
    a->setFocus();
    QApplication::processEvents();
    // Activation and setFocus may both have brought focus to a, so the count so far is noted and
    // just the change across the box is tested.
    const int inputs = inputsA;
    ShowMessage(QStringLiteral("uma caixa"));
    EXPECT_EQ(QApplication::focusWidget(), a);
    EXPECT_EQ(outputsA, 0);
    EXPECT_EQ(hookA, 0);
    EXPECT_EQ(inputsA, inputs);
    // The counterpart: Tab goes to b, the next control created, and this real move must count once
    // for the edit's event and once for the hook.
    QTest::keyClick(a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), b);
    EXPECT_EQ(outputsA, 1);
    EXPECT_EQ(hookA, 1);
    // Detached so that focus changes while the window is torn down cannot call them.
    a->OnExit = nullptr;
    a->OnEnter = nullptr;
}
