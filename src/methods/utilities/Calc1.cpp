/*
 * Runs a calculator window: text typed or inserted by buttons goes to an expression parser, and
 * the result comes back as a decimal or hexadecimal number. The variables x, y and z are members
 * bound to the parser by address; the three number fields write to them on change, and each
 * evaluation copies them back to the fields. Every change of the expression is recorded in the
 * window's own history, which serves undo and redo in place of the edit field's. An event filter
 * on the field, buttons and function list catches those shortcuts and sends typing back to the
 * expression.
 */
#include "methods/utilities/Calc1.h"
#include "framework/UFuncoes.h"
#include "methods/utilities/UtilityWindowParts.h"
#include "numeric/NumberFormat.h"
#include "parser/ParseExpr.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

using namespace utilitywindow;

namespace {

// One row of the button table. The order of the rows sets each button's place in the layout.
struct Insertion {
    // Becomes the Qt object name, by which the constructor finds some buttons again; a name
    // changed here must be changed there too.
    const char* name;
    const char* caption;
    // Null means the button gets no hint.
    const char* hint;
};

// The insertion buttons: their caption is the text they insert.
const Insertion kInsertions[] = {
    {"PointButton", ".", "decimal point"},
    {"Button35", "0", "digit 0"},
    {"Button4", "1", "digit 1"},
    {"Button5", "2", "digit 2"},
    {"Button6", "3", "digit 3"},
    {"Button11", "4", "digit 4"},
    {"Button14", "5", "digit 5"},
    {"Button15", "6", "digit 6"},
    {"Button24", "7", "digit 7"},
    {"Button25", "8", "digit 8"},
    {"Button26", "9", "digit 9"},
    {"Button16", " + ", "add"},
    {"Button27", " - ", "subtract"},
    {"Button38", " * ", "multiply"},
    {"Button7", " / ", "divide"},
    {"Button31", "^", "power"},
    {"divButton", " div ", "integer devide (truncate result)"},
    {"modButton", " mod ", "modulus (remainder of division 9 mod 4 = 1)"},
    {"PercButton", "%", "percentage"},
    {"factButton", "!", "faculty"},
    {"EqButton", " = ", "equal"},
    {"neButton", " <> ", "not equal"},
    {"Button17", " < ", "less than"},
    {"Button28", " > ", "greater than"},
    {"Button13", " <= ", "less equal"},
    {"Button21", " >= ", "greater equal"},
    {"notButton", " not ", "logical not"},
    {"orButton", " or ", "logical or"},
    {"andButton", " and ", "logical and"},
    {"xorButton", " xor ", "exclusive or"},
    {"AssignButton", " := ", "assign to variable"},
    {"Button23", "E", "Exponent in scientific notation of numbers"},
    {"Button30", "'", "delimiter for string constants"},
    {"Button34", "(", "bracket"},
    {"Button33", ")", "bracket"},
    {"Button1", "x", nullptr},
    {"Button36", "y", nullptr},
    {"Button37", "z", nullptr},
};

} // namespace

TCalculadora::TCalculadora(QWidget* parent) : MethodWindow(WindowShape{false, false, {}}, parent)
{
    setObjectName(QStringLiteral("Calculadora"));
    setWindowTitle(U("Calculadora"));
    SetClientSize(560, 400);
    PageControl1->tabBar()->hide();
    QWidget* p = MainTab;
    // The base window's calculate button is reused under another name, so both pointers refer to
    // one control.
    Evaluate = Calcula;
    Evaluate->setObjectName(QStringLiteral("Evaluate"));

    MakeLabel(p, U("Expressões Lógicas e Matemáticas:"), QRect(8, 6, 300, 16), "Label1");
    ExpressionEdit = new TEdit(p);
    ExpressionEdit->setObjectName(QStringLiteral("ExpressionEdit"));
    ExpressionEdit->setGeometry(8, 24, 544, 22);
    MakeLabel(p, U("Resultado ="), QRect(8, 54, 70, 16), "Label2");
    ResultEdit = new TEdit(p);
    ResultEdit->setObjectName(QStringLiteral("ResultEdit"));
    ResultEdit->setGeometry(80, 52, 300, 22);
    MakeLabel(p, U("N.o Expr.:"), QRect(392, 54, 60, 16), "Label3");
    NEvalLabel = MakeLabel(p, QString(), QRect(454, 54, 98, 16), "NEvalLabel");
    MakeLabel(p, U("Funções:"), QRect(8, 84, 60, 16), "Label4");
    FunctionsCombo = new TComboBox(p);
    FunctionsCombo->setObjectName(QStringLiteral("FunctionsCombo"));
    FunctionsCombo->SetDropDownList(true);
    FunctionsCombo->setGeometry(70, 82, 200, 22);
    Button32 = new TBitBtn(U("Adiciona"), p);
    Button32->setObjectName(QStringLiteral("Button32"));
    Button32->setGeometry(276, 81, 80, 24);
    Helplabel = MakeLabel(p, QString(), QRect(8, 108, 544, 14), "Helplabel");
    Helplabel->setFont(MakeFont(QStringLiteral("Arial"), 9));

    MakeLabel(p, U("Variáveis:"), QRect(8, 132, 60, 16), "Label5");
    XEDIT = MakeRealField(p, "XEDIT", QRect(70, 130, 150, 21));
    YEdit = MakeRealField(p, "YEdit", QRect(226, 130, 150, 21));
    ZEdit = MakeRealField(p, "ZEdit", QRect(382, 130, 150, 21));
    OptimizeCheck = MakeCheckBox(p, "OptimizeCheck", U("Otimização"), QRect(8, 158, 110, 18), true);
    HexCheck = MakeCheckBox(p, "HexCheck", U("Hexadecimal"), QRect(124, 158, 110, 18), false);
    CStyleCheck = MakeCheckBox(p, "CStyleCheck", U("Estilo C"), QRect(240, 158, 110, 18), false);

    auto* group = MakeGroup(p, U("Operandos: "), QRect(8, 182, 544, 150), "GroupBox1");
    for (size_t i = 0; i < std::size(kInsertions); ++i) {
        auto* b = new TBitBtn(U(kInsertions[i].caption), group);
        b->setObjectName(QString::fromLatin1(kInsertions[i].name));
        // Ten buttons to a row: index 16, " div ", falls in column 6 of row 1, at x = 8 + 6 * 53 =
        // 326 and y = 18 + 32 = 50. The 38 entries fill four rows, the last ending at 142 inside
        // the group's height of 150.
        const int col = static_cast<int>(i % 10), row = static_cast<int>(i / 10);
        b->setGeometry(8 + col * 53, 18 + row * 32, 50, 28);
        if (kInsertions[i].hint) {
            SetControlHint(b, U(kInsertions[i].hint));
            SetControlShowHint(b, true);
        }
        // The caption is read at the click, not stored, so a caption changed by `CStyleCheckClick`
        // or by the decimal separator also changes the text inserted.
        b->OnClick = [this, b](QObject*) { Guarded([&] { InsereTexto(b->Caption()); }); };
        b->installEventFilter(this);
        InsertButtons.push_back(b);
    }
    // Looks buttons up by object name, so it works only after the loop has created them.
    auto button = [this](const char* buttonName) { return findChild<TBitBtn*>(QString::fromLatin1(buttonName)); };
    PointButton = button("PointButton");
    factButton = button("factButton");
    PercButton = button("PercButton");
    divButton = button("divButton");
    modButton = button("modButton");
    orButton = button("orButton");
    andButton = button("andButton");
    AssignButton = button("AssignButton");
    EqButton = button("EqButton");
    neButton = button("neButton");
    notButton = button("notButton");

    Evaluate->setGeometry(8, 340, 128, 26);
    Novo->setGeometry(144, 340, 128, 26);
    Sair->setGeometry(280, 340, 128, 26);
    MakeLabel(p, U("Tecle Ctrl+Z para desfazer a expressão e Ctrl+Y para refazer a expressão."), QRect(8, 374, 544, 16),
              "Label6");

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Undo1 = PopupMenu1->addAction(U("&Undo\tCtrl+Z"));
    Undo1->setObjectName(QStringLiteral("Undo1"));
    Redo1 = PopupMenu1->addAction(U("&Redo \tCtrl+Y"));
    Redo1->setObjectName(QStringLiteral("Redo1"));
    connect(Undo1, &QAction::triggered, this, [this] { Guarded([&] { Undo1Click(); }); });
    connect(Redo1, &QAction::triggered, this, [this] { Guarded([&] { Redo1Click(); }); });
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // The menu serves the window and the field; `w` is captured because the position arrives in
    // the coordinates of the widget clicked.
    for (QWidget* w : std::initializer_list<QWidget*>{this, ExpressionEdit}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& pos) { PopupMenu1->popup(w->mapToGlobal(pos)); });
    }
    ExpressionEdit->installEventFilter(this);
    ExpressionEdit->OnChange = [this](QObject*) { Guarded([&] { RegistraHistorico(); }); };
    ExpressionEdit->OnKeyPress = [this](QObject* s, QChar& k) { funcaoKeyPress(s, k); };
    for (QWidget* w : std::initializer_list<QWidget*>{FunctionsCombo, Button32}) w->installEventFilter(this);

    FunctionsCombo->OnChange = [this](QObject*) { Guarded([&] { FunctionsComboChange(); }); };
    Button32->OnClick = [this](QObject*) { Guarded([&] { Button32Click(); }); };
    OptimizeCheck->OnClick = [this](QObject*) { Guarded([&] { OptimizeCheckClick(); }); };
    CStyleCheck->OnClick = [this](QObject*) { Guarded([&] { CStyleCheckClick(); }); };
    Extended* variables[3] = {&x_, &y_, &z_};
    TRxCalcEdit* fields[3] = {XEDIT, YEdit, ZEdit};
    for (int i = 0; i < 3; ++i) {
        TRxCalcEdit* edit = fields[i];
        Extended* v = variables[i];
        // An emptied field leaves the variable at its last value instead of setting it to 0.
        edit->OnChange = [this, edit, v](QObject* s) {
            xiChange(s);
            if (!edit->Text().isEmpty()) *v = edit->Value();
        };
    }

    // Creation: the parser with the usual names, the variables bound, the
    // function list and the decimal point.
    parser_ = std::make_unique<TCStyleParser>();
    // Matches the style box, which starts unchecked, and the captions in the table.
    parser_->SetCStyle(false);
    // The parser keeps the addresses of these members, so a new field value reaches an expression
    // without defining the variable again.
    parser_->DefineVariable("x", &x_);
    parser_->DefineVariable("y", &y_);
    parser_->DefineVariable("z", &z_);
    // Start values are taken directly; later edits arrive through the handlers above.
    x_ = XEDIT->Value();
    y_ = YEdit->Value();
    z_ = ZEdit->Value();
    std::vector<std::string> lines;
    parser_->ListFunctions(lines);
    // The extra "()" entry lets the insert button put plain brackets around a selection.
    QStringList items{QStringLiteral("()")};
    for (const std::string& l : lines) items << QString::fromStdString(l);
    std::sort(items.begin(), items.end());
    FunctionsCombo->SetItems(items);
    // No function is chosen at first; `FunctionsComboChange` ignores this negative index.
    FunctionsCombo->SetItemIndex(-1);
    PointButton->SetCaption(QString::fromStdString(parser_->DecimalSeparator));
}

TCalculadora::~TCalculadora()
{
    // The children outlive this part of the window: they stop reporting here.
    for (QObject* o : std::initializer_list<QObject*>{ExpressionEdit, FunctionsCombo, Button32})
        if (o) o->removeEventFilter(this);
    for (TBitBtn* b : InsertButtons) b->removeEventFilter(this);
}

// Evaluates the text as a new expression of the parser. The optimization flag is set before the
// expression is added, so it is in force while the text is parsed. The index counts from 0 and the
// label from 1: index 0 shows as 1.
void TCalculadora::EvaluateClick()
{
    parser_->Optimize = OptimizeCheck->Checked();
    const int i = parser_->AddExpression(ExpressionEdit->Text().toStdString());
    if (HexCheck->Checked())
        ResultEdit->SetText(QString::fromStdString(parser_->EvaluateHex(i)));
    else
        ResultEdit->SetText(QString::fromStdString(FormataNumero(parser_->EvaluateExpression(i))));
    NEvalLabel->SetCaption(QString::number(i + 1));
    // An expression may assign to a variable, so the fields are refreshed after the evaluation.
    DefineValorSemEvento(XEDIT, x_);
    DefineValorSemEvento(YEdit, y_);
    DefineValorSemEvento(ZEdit, z_);
}

// Sets a field without running its handler, which would read the displayed value back into the
// variable just copied out.
void TCalculadora::DefineValorSemEvento(TRxCalcEdit* field, Extended value)
{
    auto handler = std::move(field->OnChange);
    // A moved-from `std::function` has an unspecified content, so it is emptied explicitly before
    // `SetValue`.
    field->OnChange = nullptr;
    field->SetValue(value);
    field->OnChange = std::move(handler);
}

// Drops the expressions already added under the other setting; the next evaluation sets the flag
// and adds its text anew.
void TCalculadora::OptimizeCheckClick() { parser_->ClearExpressions(); }

// Changes the parser's syntax and the button captions together, since the captions are the text
// inserted. Some signs change owner: in C style "%" is the modulus and no longer the percentage,
// "=" assigns and no longer compares, and "!" negates and is no longer the factorial.
void TCalculadora::CStyleCheckClick()
{
    const bool c = CStyleCheck->Checked();
    parser_->SetCStyle(c);
    factButton->SetCaption(c ? U("fact()") : U("!"));
    PercButton->SetCaption(c ? U("perc()") : U("%"));
    divButton->SetCaption(c ? U("div()") : U("div"));
    modButton->SetCaption(c ? U("%") : U("mod"));
    orButton->SetCaption(c ? U("||") : U("or"));
    andButton->SetCaption(c ? U("&&") : U("and"));
    AssignButton->SetCaption(c ? U("=") : U(":="));
    EqButton->SetCaption(c ? U("==") : U("="));
    neButton->SetCaption(c ? U("!=") : U("<>"));
    notButton->SetCaption(c ? U("!") : U("not"));
}

// Inserts text at the cursor, or wraps the selection when the text has a bracket. With "x+1"
// selected and "fact()" given, p is 5 and L is 3: "fact(" goes in before the selection, the cursor
// steps over 3 characters, ")" follows, and the cursor ends just before it in "fact(x+1)". Empty
// text, as when no function is chosen, becomes a space.
void TCalculadora::InsereTexto(const QString& text)
{
    const QString t = text.isEmpty() ? QStringLiteral(" ") : text;
    const int p = t.indexOf(QLatin1Char('(')) + 1;   // 0 when there is none
    TEdit* e = ExpressionEdit;
    // The length must be taken first, because moving the cursor drops the selection.
    const int L = e->selectedText().size();
    if (p > 0 && L > 0) {
        const int begin = e->selectionStart();
        e->setCursorPosition(begin);
        e->insert(t.left(p));
        e->setCursorPosition(e->cursorPosition() + L);
        e->insert(t.mid(p));
        e->cursorBackward(false, 1);
    } else {
        // With a selection and no bracket in the text, `insert` replaces the selection. With a
        // bracket and nothing selected, "fact()" leaves the cursor between the brackets, ready for
        // the argument.
        e->insert(t);
        if (p > 0) e->cursorBackward(false, 1);
    }
}

void TCalculadora::Button32Click() { InsereTexto(FunctionsCombo->Text()); }

void TCalculadora::FunctionsComboChange()
{
    if (FunctionsCombo->ItemIndex() < 0) return;
    Helplabel->SetCaption(QString::fromStdString(parser_->FunctionDescription(FunctionsCombo->Text().toStdString())));
}

void TCalculadora::RegistraHistorico()
{
    // Text put back by undo or redo also fires the change handler; recording it would add a new
    // entry for each step through the history.
    if (restoring_) return;
    history_.Record(ExpressionEdit->Text().toStdString());
}

// Shows the history's current entry with the cursor at its end. The flag must surround `SetText`,
// since that call is what triggers `RegistraHistorico`.
void TCalculadora::RestauraHistorico()
{
    restoring_ = true;
    ExpressionEdit->SetText(QString::fromStdString(history_.Current()));
    ExpressionEdit->setCursorPosition(ExpressionEdit->Text().size());
    restoring_ = false;
}

// Runs when the menu opens and also from the key filter, because a shortcut can arrive without the
// menu having been opened.
void TCalculadora::PopupMenu1Popup()
{
    Undo1->setEnabled(history_.CanUndo());
    Redo1->setEnabled(history_.CanRedo());
}

void TCalculadora::Undo1Click()
{
    // The history moves first; `RestauraHistorico` then shows the entry it stands on.
    history_.Undo();
    RestauraHistorico();
}

void TCalculadora::Redo1Click()
{
    history_.Redo();
    RestauraHistorico();
}

// Gives the focus to the expression and drops any selection, leaving the cursor at its end: a
// selection from 2 with length 3 puts the cursor at 5. This way the next text typed does not
// replace the selected part.
void TCalculadora::Button24KeyPress()
{
    ExpressionEdit->setFocus();
    const int end = ExpressionEdit->hasSelectedText()
                        ? ExpressionEdit->selectionStart() + static_cast<int>(ExpressionEdit->selectedText().size())
                        : ExpressionEdit->cursorPosition();
    ExpressionEdit->setCursorPosition(end);
}

// Handles undo and redo keys for all watched controls, and returns the focus to the expression
// when a key with text is pressed on a button or the function list. Keys without text, such as the
// arrows, and Tab, Space and Enter keep their usual effect there.
bool TCalculadora::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends `ShortcutOverride` before the key press. Accepting it asks for the key as an
    // ordinary press instead of a shortcut, and the action is triggered only on that press, so it
    // runs once.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // An exact comparison, so Ctrl+Shift+Z does not count as undo.
        const bool ctrl = k->modifiers() == Qt::ControlModifier;
        if (ctrl && (k->key() == Qt::Key_Z || k->key() == Qt::Key_Y)) {
            // Undo and Redo are the window's own history, not the field's.
            if (event->type() == QEvent::KeyPress) {
                // Brings the enabled state of both actions up to date before it is tested below.
                PopupMenu1Popup();
                QAction* a = k->key() == Qt::Key_Z ? Undo1 : Redo1;
                if (a->isEnabled()) a->trigger();
            }
            event->accept();
            // Consumed even when there is nothing to undo or redo, so the edit field's built-in
            // undo does not act instead.
            return true;
        }
        // Space and Enter still press a focused button.
        if (watched != ExpressionEdit && event->type() == QEvent::KeyPress && !k->text().isEmpty()
            && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab && k->key() != Qt::Key_Space
            && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            Button24KeyPress();
            return true;
        }
    }
    return MethodWindow::eventFilter(watched, event);
}
