/*
 * Checks the helpers shared by number fields, grids and result labels: the rule that picks a
 * field's decimal places and display picture, the key filters, the check of typed cells, the
 * copying of a label's number and the drawing of cells. The rule is tested bare in a table first,
 * then through AjustaFormatoCampo and FormataCampo on a live TRxCalcEdit, where it works from the
 * process-wide ProgramFormatSettings. That format is shared by the tests, so a field test opens a
 * FormatScope before it changes it.
 */
#include "platform/FormatSettings.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "numeric/Settings.h"
#include "framework/UFuncoes.h"
#include "platform/ui/StringGrid.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>

namespace {

// The meaning of np and nd depends on the kind, as the table below shows: kind 0 takes its run of
// "#" from np and its exponent zeros from nd, while kinds 2 to 4 take the run from nd. With
// standard false the picture has no leading 0.
NumberFormatSettings MakeFormat(uint8_t kind, int np, int nd, bool standard = true)
{
    NumberFormatSettings f;
    f.NFormato = kind;
    f.Np = np;
    f.Nd = nd;
    f.NPadrao = standard;
    return f;
}

// Copies the program's format on construction and writes it back on destruction, also when an
// ASSERT leaves the test early. It must be a named object declared before the change, as an
// unnamed temporary would restore at once.
struct FormatScope {
    NumberFormatSettings saved = ProgramFormatSettings();
    ~FormatScope() { ProgramFormatSettings() = saved; }
};

const std::string H19(19, '#');

} // namespace

TEST(FieldFormatRule, Table)
{
    struct Case {
        int places;
        Extended v;
        NumberFormatSettings f;
        FieldFormat want;
    };
    // The places follow the decimal exponent once it passes 19 either way: 1e20 and -1e-20 give
    // 21, -1e-25 gives 26, while 1e19 and 1e-19 stay at 19. For kind 1 with np 5 the digit before
    // the point counts, so four "#" remain.
    const Case cases[] = {
        // real fields under the defaults
        {18, 0, MakeFormat(0, 19, 0), {19, "0." + H19}},
        {18, 1.5L, MakeFormat(0, 19, 0), {19, "0." + H19}},
        {18, -1e-25L, MakeFormat(0, 19, 0), {26, "0." + H19 + "E+"}},
        {18, 1e19L, MakeFormat(0, 19, 0), {19, "0." + H19 + "E+"}},
        {18, 1e20L, MakeFormat(0, 19, 3), {21, "0." + H19 + "E+000"}},
        {18, 1e-5L, MakeFormat(0, 4, 2), {19, "0.####E+00"}},
        {18, 2e-4L, MakeFormat(0, 4, 2), {19, "0.####"}},
        // integer fields take the same pictures with 0 places
        {0, 5, MakeFormat(0, 19, 0), {0, "0." + H19}},
        {0, 5, MakeFormat(7, 19, 0), {0, "0"}},
        {18, 5, MakeFormat(7, 19, 0), {19, "0.#######"}},
        // the other kinds
        {18, 1234.5L, MakeFormat(1, 5, 2), {19, "0.####E+00"}},
        {18, 1, MakeFormat(2, 19, 4), {19, "0.####"}},
        {18, 1e20L, MakeFormat(2, 19, 4), {21, "0.####E+"}},
        {18, 1e-19L, MakeFormat(2, 19, 4), {19, "0.####E+"}},
        {18, 1, MakeFormat(3, 19, 2), {19, ",0.##"}},
        {18, -1e-20L, MakeFormat(4, 19, 2), {21, ",0.##E+"}},
        // Portuguese notation
        {18, 1, MakeFormat(1, 5, 2, false), {19, ".#####E+00"}},
        {0, 1, MakeFormat(0, 3, 0, false), {0, ".###E+"}},
        // negative precision: no "#" at all
        {18, 1, MakeFormat(0, -5, 0), {19, "0.E+"}},
        {18, 1, MakeFormat(1, -5, 2), {19, "0.E+00"}},
        {18, 1, MakeFormat(0, -5, 0, false), {19, ".E+"}},
    };
    for (const Case& c : cases) {
        const FieldFormat got = FieldFormatRule(c.places, c.v, c.f);
        EXPECT_EQ(got.DecimalPlaces, c.want.DecimalPlaces) << double(c.v) << " kind " << int(c.f.NFormato);
        EXPECT_EQ(got.DisplayFormat, c.want.DisplayFormat) << double(c.v) << " kind " << int(c.f.NFormato);
    }
}

TEST(FieldFormatRule, TypingANumberInProgressLeavesTheFormatAlone)
{
    FormatScope keep;
    RestoreDefaultFormat();
    TRxCalcEdit e;
    e.SetDecimalPlaces(18);
    e.SetDisplayFormat("0.#######");
    e.OnChange = [](QObject* s) { AjustaFormatoCampo(s); };
    e.DoEnter();
    // None of these texts is a complete number, so the handler must leave both settings alone.
    // Places 18 and seven "#" differ from what the default format gives, so an unwanted
    // recalculation would show.
    for (const char* partial : {"1E", "1,", "-", "1E+", "abc"}) {
        e.SetText(QString::fromUtf8(partial));
        EXPECT_EQ(e.DecimalPlaces(), 18) << partial;
        EXPECT_EQ(e.DisplayFormat(), "0.#######") << partial;
    }
    e.SetText("1E5");
    EXPECT_EQ(e.DecimalPlaces(), 19);
    EXPECT_EQ(e.DisplayFormat(), QString::fromStdString("0." + H19));
    EXPECT_EQ(e.Text(), "1E5"); // what is being typed stays
}

TEST(FieldFormatRule, TheRuleSeesTheTypedValue)
{
    FormatScope keep;
    RestoreDefaultFormat();
    TRxCalcEdit e;
    e.SetDecimalPlaces(18);
    e.OnChange = [](QObject* s) { AjustaFormatoCampo(s); };
    e.DoEnter();
    e.SetText("1E25");
    EXPECT_EQ(e.DecimalPlaces(), 26);
    EXPECT_EQ(e.DisplayFormat(), QString::fromStdString("0." + H19 + "E+"));
    // An integer field loses the fraction being typed.
    TRxCalcEdit n;
    n.SetDecimalPlaces(0);
    n.OnChange = [](QObject* s) { AjustaFormatoCampo(s); };
    n.DoEnter();
    n.SetText("2,7");
    EXPECT_EQ(n.Value(), 2);
}

TEST(FieldFormatRule, EnteringAnIntegerFieldCutsItsFraction)
{
    FormatScope keep;
    RestoreDefaultFormat();
    // The cut goes toward zero: -2.7 becomes -2, where rounding down would give -3. AutoSize and
    // CheckOnExit start out opposite to what is expected below, which shows that FormataCampo sets
    // them.
    for (auto [v, want] : {std::pair{2.7L, 2.0L}, {-2.7L, -2.0L}, {3.0L, 3.0L}}) {
        TRxCalcEdit e;
        e.SetDecimalPlaces(0);
        e.SetDisplayFormat("0");
        e.SetValue(v);
        e.SetAutoSize(true);
        e.SetCheckOnExit(false);
        FormataCampo(&e);
        EXPECT_EQ(e.Value(), want);
        EXPECT_FALSE(e.AutoSize());
        EXPECT_TRUE(e.AutoSelect());
        EXPECT_TRUE(e.CheckOnExit());
        EXPECT_FALSE(e.FormatOnEditing());
        EXPECT_TRUE(e.Alignment() & Qt::AlignLeft);
    }
}

TEST(FieldFormatRule, NegativePrecisionDoesNotHang)
{
    FormatScope keep;
    // With np at -19 there is no "#" to write and the picture shrinks to "0.E+". Reaching the
    // checks is part of the test, since FormataCampo has to return first.
    ProgramFormatSettings() = MakeFormat(0, -19, 0);
    TRxCalcEdit e;
    e.SetDecimalPlaces(18);
    e.SetValue(1234.5);
    FormataCampo(&e);
    EXPECT_EQ(e.DisplayFormat(), "0.E+");
    EXPECT_FALSE(e.DisplayText().isEmpty());
}

TEST(KeyFilters, FormulaKeys)
{
    SeparatorScope comma(",", ".");
    // Each pair is the key pressed and what the filter leaves in its place; 0 swallows the key,
    // and 8 is the backspace, which has to pass. Point and comma both become the decimal mark in
    // force.
    const std::pair<char16_t, char16_t> cases[] = {
        {u',', u','}, {u'.', u','}, {u'[', u'('}, {u'{', u'('}, {u']', u')'}, {u'}', u')'},
        {u'`', u'^'}, {u'~', u'^'}, {0xB4, u'^'}, {u'Ç', u'^'}, {u'ç', u'^'}, {8, 8},
        {u' ', u' '}, {u'!', u'!'}, {u'%', u'%'}, {u'\'', u'\''}, {u'>', u'>'}, {u'5', u'5'},
        {u'X', u'X'}, {u'x', u'x'}, {u'_', u'_'}, {u'^', u'^'}, {u';', u';'},
        {u'"', 0}, {u'#', 0}, {u'$', 0}, {u'&', 0}, {u'?', 0}, {u'@', 0}, {u'\\', 0}, {u'|', 0},
        {u'é', 0}, {u'ã', 0},
    };
    for (auto [in, out] : cases) {
        QChar k(in);
        FiltraTeclaExpressao(k);
        EXPECT_EQ(k.unicode(), out) << int(in);
    }
    SeparatorScope dot(".", ",");
    QChar k(u',');
    FiltraTeclaExpressao(k);
    EXPECT_EQ(k, QChar(u'.'));
}

TEST(KeyFilters, GridAndNumberKeys)
{
    SeparatorScope comma(",", ".");
    const std::pair<char16_t, char16_t> grid[] = {
        {u'.', u','}, {u',', u','}, {u'e', u'E'}, {u'E', u'E'}, {u'7', u'7'}, {u'+', u'+'},
        {u'-', u'-'}, {8, 8}, {u'x', 0}, {u' ', 0}, {u'(', 0}, {u'%', 0},
    };
    for (auto [in, out] : grid) {
        QChar k(in);
        FilterGridKey(k);
        EXPECT_EQ(k.unicode(), out) << int(in);
    }
    // Unlike the grid filter, this one swaps the point for the decimal mark but lets x and e
    // through unchanged, so it does not keep letters out of a field.
    for (auto [in, out] : {std::pair{u'.', u','}, {u',', u','}, {u'x', u'x'}, {u'e', u'e'}}) {
        QChar k(in);
        FilterNumberKey(k);
        EXPECT_EQ(k.unicode(), out) << int(in);
    }
}

TEST(ValidaNumeroCelula, RefusesFinishedTextsThatAreNoNumber)
{
    SeparatorScope comma(",", ".");
    TDialogRecorderScope rec;
    TStringGrid g;
    g.SetSize(4, 4);
    // The flag tells whether the text is refused. Beginnings of a number such as "-" or "2E+"
    // pass; "1.5" is refused because the comma is the decimal mark here.
    const std::pair<const char*, bool> cases[] = {
        {"", false},   {"1,5", false}, {"-", false},  {"1E", false},  {"1e", false}, {"2E+", false},
        {"1E5", false}, {" 3 ", false}, {"abc", true}, {"1.5", true},  {"1,5x", true}, {"--1", true},
    };
    for (auto [text, refused] : cases) {
        rec->Clear();
        // The cursor starts away from cell (2, 3), so that the jump to the refused cell can be
        // seen.
        g.SetCurrent(1, 1);
        ValidaNumeroCelula(&g, 2, 3, QString::fromUtf8(text));
        ASSERT_EQ(rec->Messages().size(), refused ? 1u : 0u) << text;
        if (refused) {
            EXPECT_EQ(rec->Messages()[0], "Número inválido. Digite novamente.");
            EXPECT_EQ(g.Col(), 2);
            EXPECT_EQ(g.Row(), 3);
        } else {
            EXPECT_EQ(g.Col(), 1);
        }
    }
}

TEST(CopiaValorDoRotulo, CopiesTheNumberAtTheEndOfTheCaption)
{
    SeparatorScope comma(",", ".");
    FormatScope keep;
    RestoreDefaultFormat();
    TLabel l;
    l.SetCaption(QStringLiteral("Valor do Somatório:  1.234,5"));
    QGuiApplication::clipboard()->setText("antes");
    CopiaValorDoRotulo(&l);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234,5");
    EXPECT_EQ(l.Hint(), QStringLiteral("Copiado para a área de transferência:\n\r(1234,5) - [1234,5]"));
    EXPECT_TRUE(l.ShowHint());
    EXPECT_EQ(l.toolTip(), l.Hint());
    // A caption without a number clears the hint and leaves the clipboard.
    l.SetCaption(QStringLiteral("Valor do Somatório:"));
    CopiaValorDoRotulo(&l);
    EXPECT_EQ(l.Hint(), "");
    EXPECT_FALSE(l.ShowHint());
    EXPECT_EQ(l.toolTip(), "");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1234,5");
}

TEST(CopiaValorDoRotulo, NumberCollectedFromTheBack)
{
    SeparatorScope comma(",", ".");
    // Text behind the number is passed over ("2! " gives 2), as is a trailing comma, and an E with
    // no digit in front is dropped ("Total E5" gives 5). Sign and exponent inside the number stay,
    // but a lone "-" is no number.
    const std::pair<const char*, const char*> cases[] = {
        {"Valor do Somatório:  1.234,5", "1234,5"},
        {"Raiz = -1,5E-10", "-1,5E-10"},
        {"x: 2! ", "2"},
        {"Erro = 3,", "3"},
        {"Total E5", "5"},
        {"Nada:", ""},
        {"Fim. -", ""},
        {"f(x) = 12", "12"},
    };
    for (auto [caption, want] : cases)
        EXPECT_EQ(NumberAtCaptionEnd(QString::fromUtf8(caption)), QString::fromUtf8(want)) << caption;
}

TEST(DesenhaCelula, RightAlignsOrdinaryCellsAndLeftAlignsFixedOnes)
{
    TStringGrid g;
    g.SetSize(3, 3);
    g.SetColWidths(1, 120);
    g.SetColWidths(0, 120);
    g.SetCells(1, 1, "12,5");
    g.SetCells(0, 1, "12,5");
    QPalette pal = g.palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    g.setPalette(pal);
    const int blank = QFontMetrics(g.font()).horizontalAdvance(QLatin1Char(' '));
    // Draws the cell and returns its first and last dark columns, or -1 for both when nothing is
    // dark. The image is 20 pixels wider than the cell, so text running past the edge still shows
    // up.
    auto inked = [&](int col, TGridDrawState st) {
        QImage img(140, 24, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(g.font());
        DesenhaCelula(&g, col, 1, QRect(0, 0, 120, 20), st, &p);
        p.end();
        int left = -1, right = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (qGray(img.pixel(x, y)) < 128) {
                    if (left < 0)
                        left = x;
                    right = x;
                }
        return std::pair{left, right};
    };
    auto [l1, r1] = inked(1, 0);
    // With a blank of 4 pixels the last dark column must lie from 111 to 119, near the right edge
    // but inside it. A fixed cell must begin by column 6 and end in the left half.
    EXPECT_GT(r1, 120 - 2 * blank - 2);
    EXPECT_LT(r1, 120);
    auto [l0, r0] = inked(0, gdFixed);
    EXPECT_LE(l0, blank + 2);
    EXPECT_LT(r0, 60);
    (void)l1;
}
