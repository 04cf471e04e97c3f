/*
 * Lets the user choose how the program writes numbers and see the choice on ten sample values. The
 * constructor builds the controls, loads the settings in force into them and fills the samples.
 * From then on the controls hold a draft: the test and default buttons only redraw the samples
 * from it, while the apply button stores it in the main window or, without one, in the program's
 * settings. The two separators are shared program state and are also stored as soon as their
 * fields are left. The selected radio item decides which of the two digit fields is read.
 */
#include "shell/UFormato.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include "framework/UFuncoes.h"
#include "shell/UPrincipal.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace {

// A field's value as a whole number, halves to even, kept within 32 bits.
int32_t RoundToInt32(Extended v)
{
    // NaN has to go first: it fails both range tests below and would reach the cast, whose result
    // is then undefined.
    if (std::isnan(v)) return 0;
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    Extended r = std::nearbyintl(v);
    // The limits are tested before the cast because converting a value outside the range is
    // undefined; 3000000000 becomes 2147483647.
    if (r > INT32_MAX) return INT32_MAX;
    if (r < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(r);
}

// A whole-number field of the window.
TRxCalcEdit* NewIntegerField(QWidget* owner, const char* name, Extended minimum, Extended maximum)
{
    auto* field = new TRxCalcEdit(owner);
    field->setObjectName(QString::fromLatin1(name));
    field->SetDecimalPlaces(0);
    field->SetDisplayFormat(QStringLiteral("0"));
    field->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->SetZeroEmpty(false);
    field->SetMinValue(minimum);
    field->SetMaxValue(maximum);
    // The hooks receive the sender, so the same two functions serve every field. They are attached
    // last, so none of the setters above can run them.
    field->OnEnter = [](QObject* s) { FormataCampo(s); };
    field->OnChange = [](QObject* s) { AjustaFormatoCampo(s); };
    return field;
}

TLabel* NewLabel(QWidget* owner, const char* name, const QString& text)
{
    auto* r = new TLabel(text, owner);
    r->setObjectName(QString::fromLatin1(name));
    return r;
}

TBitBtn* NewButton(QWidget* owner, const char* name, const QString& text, std::function<void()> action)
{
    auto* b = new TBitBtn(text, owner);
    b->setObjectName(QString::fromLatin1(name));
    // The button keeps the action for its whole life, so an action must not refer to local
    // variables of its caller; the ones below capture only the window.
    b->OnClick = [action = std::move(action)](QObject*) { Guarded(action); };
    return b;
}

void SetSeparator(std::string& separator, const QString& text)
{
    // The text is stored as UTF-8, so a single character outside ASCII takes more than one byte in
    // the separator.
    separator = text.toStdString();
}

// True when the character can be a separator; otherwise says why and puts
// the current separator back into the field.
bool IsSeparatorAccepted(TMaskEdit* field, const QString& text, const std::string& current)
{
    const TSeparatorFault failure = SeparatorFault(text.toStdString());
    if (failure == TSeparatorFault::None) return true;
    // Every fault other than WritesNumbers gets the second message, so a new kind of fault needs
    // its own branch here.
    ShowMessage(failure == TSeparatorFault::WritesNumbers
                    ? QStringLiteral("O caractere \"%1\" não pode ser separador: os números são escritos com ele.")
                          .arg(text)
                    : QStringLiteral("O caractere \"%1\" não pode ser separador: os arquivos de área de trabalho "
                                     "não o guardam.")
                          .arg(text));
    field->setText(QString::fromStdString(current));
    return false;
}

} // namespace

// Turns a radio item into the format kind, whether the standard formatter writes it, and whether
// the digit count comes from d1 rather than d2. Items 1 and 5 share kind 1 and differ only in the
// formatter. Any other index, including -1 for no selection, gives the general format.
FormatChoice ChoiceOfItem(int item)
{
    switch (item) {
    case 1: return {1, true, false};
    case 2: return {2, true, true};
    case 3: return {3, true, true};
    case 4: return {4, true, true};
    case 5: return {1, false, false};
    default: return {0, true, false};
    }
}

// The reverse of ChoiceOfItem: (3, true) gives item 3, and (1, false) gives 5. A non-standard
// format gives 5 whatever its kind. An unknown kind such as 7 gives -1, which ChoiceOfItem reads
// as the general format.
int ItemOfChoice(int format, bool standard)
{
    if (!standard) return 5;
    return format >= 0 && format <= 4 ? format : -1;
}

// The separator goes only into the texts; the values do not depend on it. The factorials of 1000
// lie far outside the range of double, hence the L on the constants. The count of ten is repeated
// in the loops that show them and in the grid's row count.
std::array<FormatExample, 10> FormatExamples(const QString& sep)
{
    // Extended constants; the fractions are the nearest Extended values.
    return {{
        {QStringLiteral("12") + sep + QStringLiteral("34567"), 12.34567L},
        {QStringLiteral("-9876543") + sep + QStringLiteral("21"), -9876543.21L},
        {QStringLiteral("1/3"), 1.0L / 3.0L},
        {QStringLiteral("-2/7"), -2.0L / 7.0L},
        {QStringLiteral("0") + sep + QStringLiteral("0000012345"), 0.0000012345L},
        {QStringLiteral("4294967296"), 4294967296.0L},
        {QStringLiteral("-50!"), -3.0414093201713378046e+64L},
        {QStringLiteral("1000!"), 4.0238726007709377357e+2567L},
        {QStringLiteral("1/(1000!)"), 2.4851681432667848628e-2568L},
        {QStringLiteral("Pi"), 3.1415926535897932387L},
    }};
}

TfrmFormato::TfrmFormato(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFormato"));
    setWindowTitle(QStringLiteral("Formato dos Números"));
    setWindowFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setProperty("HelpContext", 110);
    setAttribute(Qt::WA_DeleteOnClose);
    // Everything below uses the control pointers that this call sets.
    BuildControls();

    // Creation: the controls show the settings in force.
    const NumberFormatSettings& f = ProgramFormatSettings();
    EdDecimal->setText(QString::fromStdString(DecimalSeparator()));
    EdMilhar->setText(QString::fromStdString(ThousandSeparator()));
    Rg1->SetItemIndex(ItemOfChoice(f.NFormato, f.NPadrao));
    p->SetValue(f.Np);
    // One stored count serves both digit fields, so both receive it; the selected item later
    // decides which one is read.
    d1->SetValue(f.Nd);
    d2->SetValue(f.Nd);
    // Must follow SetItemIndex, because it enables the digit fields by the selected item.
    Rg1Exit();
    FillExamples();
}

void TfrmFormato::BuildControls()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    Rg1 = new TRadioGroup(this);
    Rg1->setObjectName(QStringLiteral("Rg1"));
    Rg1->SetCaption(QStringLiteral("Formato Numérico :"));
    Rg1->SetItems({QStringLiteral("Formato Numérico Geral"),
                   QStringLiteral("Notação de Engenharia (Padrão em Inglês)"),
                   QStringLiteral("Notação Fixada (Fixo Número de Casas Decimais)"),
                   QStringLiteral("Notação Fixada com Separador de Milhares"),
                   QStringLiteral("Formato Corrente do Sistema Operacional"),
                   QStringLiteral("Notação Científica (Padrão em Latino)")});
    Rg1->OnClick = [this](QObject*) { Rg1Exit(); };

    GroupBox1 = new TGroupBox(QStringLiteral("Características dos Números:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Entering the group sets the enabling again from the selected item, in addition to the click
    // hook above.
    GroupBox1->OnEnter = [this](QObject*) { Rg1Exit(); };
    Label2 = NewLabel(GroupBox1, "Label2", QStringLiteral("Precisão do Número em Casas Decimais:"));
    p = NewIntegerField(GroupBox1, "p", -19, 19);
    Label3 = NewLabel(GroupBox1, "Label3", QStringLiteral("Número de Dígitos depois do Ponto Decimal:"));
    d1 = NewIntegerField(GroupBox1, "d1", 0, 18);
    Label4 = NewLabel(GroupBox1, "Label4", QStringLiteral("Número Mínimo de Dígitos no Expoente:"));
    d2 = NewIntegerField(GroupBox1, "d2", 0, 4);
    auto* g1 = new QGridLayout(GroupBox1);
    g1->addWidget(Label2, 0, 0);
    g1->addWidget(p, 0, 1);
    g1->addWidget(Label3, 1, 0);
    g1->addWidget(d1, 1, 1);
    g1->addWidget(Label4, 2, 0);
    g1->addWidget(d2, 2, 1);
    g1->setColumnStretch(0, 1);
    for (TRxCalcEdit* field : {p, d1, d2}) field->setFixedWidth(60);

    GroupBox2 = new TGroupBox(QStringLiteral("Exemplos:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    ex = new TStringGrid(GroupBox2);
    ex->setObjectName(QStringLiteral("ex"));
    ex->SetColCount(2);
    // One heading row and the ten examples.
    ex->SetRowCount(11);
    ex->SetFixedCols(1);
    ex->SetFixedRows(1);
    ex->SetDefaultColWidth(44);
    ex->SetDefaultRowHeight(18);
    ex->SetFontHeight(-9);
    UseCellPainter(ex);
    auto* g2 = new QVBoxLayout(GroupBox2);
    g2->addWidget(ex);

    GroupBox3 = new TGroupBox(QStringLiteral("Caracter Separadores:"), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    Label1 = NewLabel(GroupBox3, "Label1", QStringLiteral("Separador de Decimal (.,):"));
    EdDecimal = new TMaskEdit(GroupBox3);
    EdDecimal->setObjectName(QStringLiteral("EdDecimal"));
    Label5 = NewLabel(GroupBox3, "Label5", QStringLiteral("Separador de Milhares (.,):"));
    EdMilhar = new TMaskEdit(GroupBox3);
    EdMilhar->setObjectName(QStringLiteral("EdMilhar"));
    for (TMaskEdit* e : {EdDecimal, EdMilhar}) {
        // With one character at most, a field is either empty or holds a candidate, which is what
        // the tests for size 1 rely on.
        e->setMaxLength(1);
        e->setFixedWidth(30);
    }
    EdDecimal->OnExit = [this](QObject*) { EdDecimalExit(); };
    EdMilhar->OnExit = [this](QObject*) { EdMilharExit(); };
    auto* g3 = new QGridLayout(GroupBox3);
    g3->addWidget(Label1, 0, 0);
    g3->addWidget(EdDecimal, 0, 1);
    g3->addWidget(Label5, 1, 0);
    g3->addWidget(EdMilhar, 1, 1);
    g3->setColumnStretch(0, 1);

    Passo = NewButton(this, "Passo", QStringLiteral("&Aplica >>"), [this] { PassoClick(); });
    Novo = NewButton(this, "Novo", QStringLiteral("&Novo"), [this] { NovoClick(); });
    Sair = NewButton(this, "Sair", QStringLiteral("Sa&ir"), [this] { SairClick(); });
    BBOrigem = NewButton(this, "BBOrigem", QStringLiteral("&Padrão"), [this] { BBOrigemClick(); });
    BBTeste = NewButton(this, "BBTeste", QStringLiteral("&Teste"), [this] { BBTesteClick(); });

    auto* left = new QVBoxLayout;
    left->addWidget(Rg1);
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox3);
    left->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (TBitBtn* b : {Passo, Novo, Sair, BBOrigem, BBTeste}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* mainWindow = new QGridLayout(this);
    mainWindow->addLayout(left, 0, 0);
    mainWindow->addWidget(GroupBox2, 0, 1);
    mainWindow->addLayout(buttons, 1, 0, 1, 2);
    mainWindow->setColumnStretch(1, 1);
    resize(640, 400);
}

// Writes with FormataNumero, and so by the settings in force; BBTesteClick writes the same column
// by what the controls show.
void TfrmFormato::FillExamples()
{
    ex->SetCells(0, 0, QStringLiteral("Valores:"));
    ex->SetCells(1, 0, QStringLiteral("Representação:"));
    const auto examples = FormatExamples(QString::fromStdString(DecimalSeparator()));
    for (int i = 0; i < 10; ++i) {
        ex->SetCells(0, i + 1, examples[i].Text);
        ex->SetCells(1, i + 1, FormataNumero(examples[i].Value));
    }
}

// Exactly one of d1 and d2 is enabled, with its label. Items 2 to 4 use d1; the general and the
// two exponent formats use d2.
void TfrmFormato::Rg1Exit()
{
    const bool digitsFromD1 = ChoiceOfItem(Rg1->ItemIndex()).DigitsFromD1;
    d1->setEnabled(digitsFromD1);
    Label3->setEnabled(digitsFromD1);
    d2->setEnabled(!digitsFromD1);
    Label4->setEnabled(!digitsFromD1);
}

void TfrmFormato::PassoClick()
{
    // An empty or blank field gives an empty text here, skips the tests below and leaves the
    // current separator alone.
    const QString decimal = EdDecimal->text().trimmed();
    const QString thousands = EdMilhar->text().trimmed();
    // A refused separator applies nothing: the user corrects it first.
    if (decimal.size() == 1 && !IsSeparatorAccepted(EdDecimal, decimal, DecimalSeparator())) {
        EdDecimal->setFocus();
        return;
    }
    if (thousands.size() == 1 && !IsSeparatorAccepted(EdMilhar, thousands, ThousandSeparator())) {
        EdMilhar->setFocus();
        return;
    }
    // Both fields have passed their tests by now, so a refusal of the second cannot come after
    // this function has stored the first.
    if (decimal.size() == 1) SetSeparator(FormatSettings().DecimalSeparator, decimal);
    if (thousands.size() == 1) SetSeparator(FormatSettings().ThousandSeparator, thousands);

    const FormatChoice e = ChoiceOfItem(Rg1->ItemIndex());
    const int32_t decimals = RoundToInt32(p->Value());
    // Reads the same field that Rg1Exit enabled, since both go by DigitsFromD1.
    const int32_t digits = RoundToInt32(e.DigitsFromD1 ? d1->Value() : d2->Value());
    // With a main window the values go through its setters, followed by Escreve; without one they
    // go straight into the shared settings.
    if (TFrmPrincipal* mainWindow = FrmPrincipal) {
        mainWindow->NFormato(static_cast<uint8_t>(e.Kind));
        mainWindow->NPadrao(e.Standard);
        mainWindow->Np(decimals);
        mainWindow->Nd(digits);
        mainWindow->Escreve();
    } else {
        NumberFormatSettings& f = ProgramFormatSettings();
        f.NFormato = static_cast<uint8_t>(e.Kind);
        f.NPadrao = e.Standard;
        f.Np = decimals;
        f.Nd = digits;
    }
    BBTesteClick();
}

// Shows the draft without storing the format, precision or digits. Only the second column is
// rewritten.
void TfrmFormato::BBTesteClick()
{
    const FormatChoice e = ChoiceOfItem(Rg1->ItemIndex());
    const int decimals = RoundToInt32(p->Value());
    const int digits = RoundToInt32(e.DigitsFromD1 ? d1->Value() : d2->Value());
    const auto examples = FormatExamples(QString::fromStdString(DecimalSeparator()));
    for (int i = 0; i < 10; ++i) {
        const Extended x = examples[i].Value;
        // Item 5 is the one choice that is not standard: it passes kind 1 and the digits of d2 to
        // FormataCientifico, where item 1 passes the same numbers to FloatToStrF.
        const std::string t = e.Standard ? FloatToStrF(x, e.Kind, decimals, digits)
                                         : FormataCientifico(e.Kind, decimals, digits, x);
        ex->SetCells(1, i + 1, QString::fromStdString(t));
    }
}

// Puts the general format, 19 places and zero digits into the controls, with the enabling that
// item 0 calls for, and redraws the samples. The stored settings and the separators stay as they
// are until the user applies.
void TfrmFormato::BBOrigemClick()
{
    Rg1->SetItemIndex(0);
    p->SetValue(19);
    d1->SetValue(0);
    d2->SetValue(0);
    d2->setEnabled(true);
    Label4->setEnabled(true);
    d1->setEnabled(false);
    Label3->setEnabled(false);
    BBTesteClick();
}

void TfrmFormato::EdDecimalExit()
{
    const QString t = EdDecimal->text();
    // An empty field stops at the size test, so leaving it shows no message and changes nothing.
    // An accepted character takes effect at once, without the apply button.
    if (t.size() == 1 && IsSeparatorAccepted(EdDecimal, t, DecimalSeparator()))
        SetSeparator(FormatSettings().DecimalSeparator, t);
}

void TfrmFormato::EdMilharExit()
{
    const QString t = EdMilhar->text();
    if (t.size() == 1 && IsSeparatorAccepted(EdMilhar, t, ThousandSeparator()))
        SetSeparator(FormatSettings().ThousandSeparator, t);
}

void TfrmFormato::NovoClick()
{
    // The text must equal the class name registered by RegisterKnownWindows.
    AbreFormulario(QStringLiteral("TfrmFormato"), true);
}

void TfrmFormato::SairClick()
{
    // The window has WA_DeleteOnClose set, so Qt frees it once it closes and nothing here deletes
    // it.
    CloseMethodWindow(this);
}
