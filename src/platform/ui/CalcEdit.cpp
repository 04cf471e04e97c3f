/*
 * A numeric line edit with a drop-down calculator. The field keeps an accepted number in value_
 * beside the text on screen; typed_ says that the text is newer and has still to be read.
 * ShowValue writes value_ out, in one form while editing_ is set and in another otherwise. Gaining
 * the focus leads to DoEnter, and losing it to DoExit, which reads, checks and accepts the text.
 * The calculator starts from Value and hands its result back through AcceptCalculator.
 */
#include "platform/ui/CalcEdit.h"
#include "platform/ui/QtText.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusHandlers.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ProgramStyle.h"
#include <QAction>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

std::string S(const QString& s) { return s.toStdString(); }

// Only the first character of the separator is used, with a comma when the separator is empty.
QChar DecimalChar()
{
    const QString d = QString::fromStdString(DecimalSeparator());
    return d.isEmpty() ? QChar(',') : d[0];
}

QIcon ArrowIcon()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    const QPointF tri[3] = {{2, 4}, {10, 4}, {6, 9}};
    p.drawPolygon(tri, 3);
    return QIcon(pm);
}

// The calculator of the drop-down: a display and a keypad working in
// Extended; "OK" (or Enter) hands the display's value to the field.
class TCalculatorPopup : public QFrame {
public:
    TCalculatorPopup(TRxCalcEdit* owner, Extended start) : QFrame(owner, Qt::Popup), owner_(owner)
    {
        setObjectName(QStringLiteral("Calculadora"));
        setFrameShape(QFrame::Box);
        // Closing the popup also destroys it, so each drop-down builds a new one.
        setAttribute(Qt::WA_DeleteOnClose);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(3, 3, 3, 3);
        display_ = new QLineEdit(this);
        display_->setReadOnly(true);
        display_->setAlignment(Qt::AlignRight);
        box->addWidget(display_);
        auto* grid = new QGridLayout;
        grid->setSpacing(2);
        box->addLayout(grid);
        const QString sep(DecimalChar());
        const char* const keys[5][4] = {
            {"C", "<", "%", "/"}, {"7", "8", "9", "*"}, {"4", "5", "6", "-"}, {"1", "2", "3", "+"}, {"0", ".", "=", "OK"},
        };
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) {
                QString k = QString::fromLatin1(keys[r][c]);
                if (k == QLatin1String("."))
                    k = sep;
                auto* b = new QPushButton(k, this);
                b->setObjectName(QStringLiteral("Tecla_") + k);
                // Clicking a key must not move the focus to it, or keys typed afterwards would go
                // to the button first.
                b->setFocusPolicy(Qt::NoFocus);
                b->setFixedSize(30, 24);
                connect(b, &QPushButton::clicked, this, [this, k] { Press(k); });
                grid->addWidget(b, r, c);
            }
        entry_ = U(FloatToStrF(start, TFloatFormat::ffGeneral, 18, 0));
        // The field's value is only a starting point: the first digit pressed replaces it, while
        // an operator takes it as the left operand.
        fresh_ = true;
        Show();
    }

    // One key of the keypad (also typed keys).
    void Press(const QString& k)
    {
        // Operators work from left to right without precedence. For 2 + 3 * 4 =, the "*" first
        // applies the "+" and leaves 5 in acc_, and "=" then gives 20.
        const QChar sep = DecimalChar();
        if (k.size() == 1 && k[0].isDigit()) {
            // A lone "0" is replaced as well, so 0 and 7 give "7" and not "07".
            if (fresh_ || entry_ == QLatin1String("0"))
                entry_.clear();
            entry_ += k;
            fresh_ = false;
        } else if (k == QString(sep)) {
            // A separator on a fresh entry starts a new number at "0", so the separator followed
            // by 5 reads as one half. A second separator in the same entry is ignored.
            if (fresh_)
                entry_ = QStringLiteral("0");
            if (!entry_.contains(sep))
                entry_ += sep;
            fresh_ = false;
        } else if (k == QLatin1String("<")) {
            // A result or starting value is not shortened digit by digit; only an entry being
            // typed is.
            if (!fresh_ && !entry_.isEmpty())
                entry_.chop(1);
            if (entry_.isEmpty() || entry_ == QLatin1String("-"))
                entry_ = QStringLiteral("0");
        } else if (k == QLatin1String("C")) {
            entry_ = QStringLiteral("0");
            acc_ = 0;
            op_ = 0;
            fresh_ = true;
        } else if (k == QLatin1String("%")) {
            // With an operation pending the percentage is taken of the left operand: 200 + 10 %
            // turns the entry into 20, and "=" then gives 220. With none pending, 10 % gives 0.1.
            Extended v = Entry();
            entry_ = U(FloatToStrF(op_ ? acc_ * v / 100 : v / 100, TFloatFormat::ffGeneral, 18, 0));
            fresh_ = true;
        } else if (k == QLatin1String("=")) {
            Apply();
            op_ = 0;
        } else if (k == QLatin1String("OK")) {
            Apply();
            op_ = 0;
            Extended v = Entry();
            // The owner is read before close(), which sets this popup up for deletion. The early
            // return also skips the redraw at the end.
            TRxCalcEdit* o = owner_;
            close();
            o->AcceptCalculator(v);
            return;
        } else if (k.size() == 1 && QStringLiteral("+-*/").contains(k[0])) {
            // A second operator pressed right after the first only replaces it: 2 + * leaves 2 in
            // acc_ with "*" pending.
            if (!fresh_ || !op_)
                Apply();
            op_ = k[0].toLatin1();
            // Read after Apply, which has put the running result into the entry.
            acc_ = Entry();
            fresh_ = true;
        }
        Show();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString t = e->text();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Press(QStringLiteral("OK"));
        } else if (e->key() == Qt::Key_Escape) {
            close();
        } else if (e->key() == Qt::Key_Backspace) {
            // Typed keys go through Press like clicked ones. Comma and point both give the current
            // separator, and a text that matches no key changes nothing.
            Press(QStringLiteral("<"));
        } else if (t == QLatin1String(",") || t == QLatin1String(".")) {
            Press(QString(DecimalChar()));
        } else if (!t.isEmpty()) {
            Press(t.toUpper());
        }
    }

private:
    Extended Entry() const
    {
        Extended v = 0;
        // An entry that does not read as a number counts as 0.
        if (!TryStrToFloat(S(entry_), v))
            v = 0;
        return v;
    }

    void Apply()
    {
        // Nothing pending leaves the entry as it stands, so "=" or "OK" on a plain number keeps
        // it.
        if (!op_)
            return;
        const Extended b = Entry();
        Extended r = acc_;
        switch (op_) {
        case '+': r = acc_ + b; break;
        case '-': r = acc_ - b; break;
        case '*': r = acc_ * b; break;
        // Dividing by zero keeps the left operand: 8 / 0 gives 8.
        case '/': r = b != 0 ? acc_ / b : acc_; break;
        }
        // An overflow must not reach the display, where its text could not be read back as a
        // number.
        if (!std::isfinite(r))
            r = 0;
        acc_ = r;
        entry_ = U(FloatToStrF(r, TFloatFormat::ffGeneral, 18, 0));
        fresh_ = true;
        op_ = 0;
    }

    void Show() { display_->setText(entry_); }

    TRxCalcEdit* owner_;
    QLineEdit* display_;
    // The number being entered, as text, so that a trailing separator or zero survives between
    // keys.
    QString entry_;
    // The left operand of the pending operation.
    Extended acc_ = 0;
    // The pending operator, 0 when there is none.
    char op_ = 0;
    // True while the entry is a result or starting value, which the next digit replaces.
    bool fresh_ = true;
};

} // namespace

TRxCalcEdit::TRxCalcEdit(QWidget* parent) : QLineEdit(parent)
{
    StampCreation(this);
    QAction* drop = addAction(ArrowIcon(), QLineEdit::TrailingPosition);
    drop->setToolTip(QStringLiteral("Calculadora"));
    connect(drop, &QAction::triggered, this, &TRxCalcEdit::DropDown);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Any text other than the one the field wrote itself was typed (or
        // set as typed), and is read as the value from now on.
        if (t != shown_)
            typed_ = true;
        if (OnChange)
            OnChange(this);
    });
    ShowValue();
}

TRxCalcEdit::~TRxCalcEdit() = default;

// Equal bounds mean no range at all, and a bound of 0 means that its side is open. With bounds 0
// and 100, 150 becomes 100 but -5 stays -5.
Extended TRxCalcEdit::Clamp(Extended v) const
{
    if (minValue_ == maxValue_)
        return v;
    if (maxValue_ != 0 && v > maxValue_)
        return maxValue_;
    if (minValue_ != 0 && v < minValue_)
        return minValue_;
    return v;
}

// Blank text counts as 0 and not as an error.
bool TRxCalcEdit::ParseText(Extended& v) const
{
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        v = 0;
        return true;
    }
    return TryStrToFloat(S(t), v);
}

Extended TRxCalcEdit::Value() const
{
    // Text still being typed is read on the spot without being accepted. When it cannot be read,
    // as with "1E", the last accepted value is given.
    if (typed_) {
        Extended v;
        if (ParseText(v))
            return Clamp(v);
    }
    return value_;
}

int TRxCalcEdit::AsInteger() const
{
    const Extended v = Value();
    // Tested before the cast, which is undefined for NaN and for values outside int; those give 0.
    if (!std::isfinite(v) || v > 2147483647.0L || v < -2147483648.0L)
        return 0;
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return static_cast<int>(std::nearbyint(v));
}

void TRxCalcEdit::SetValue(Extended v)
{
    // Replaces any text not yet accepted, since ShowValue clears typed_ and rewrites the field.
    value_ = Clamp(v);
    ShowValue();
}

void TRxCalcEdit::SetText(const QString& t)
{
    // Set by hand because textChanged does not come when the text is the same, and its handler
    // passes over a text equal to shown_.
    typed_ = true;
    if (text() != t)
        setText(t);
    if (!editing_) {
        // Unfocused, a text set from outside is read at once and shown in
        // the display picture.
        Extended v;
        // Unreadable text leaves value_ alone, and ShowValue puts the old value back on screen.
        if (ParseText(v))
            value_ = Clamp(v);
        ShowValue();
    }
}

void TRxCalcEdit::SetDecimalPlaces(int n)
{
    decimalPlaces_ = n;
    // Redrawing would overwrite text that has not been accepted yet; the new setting then shows at
    // the next ShowValue. The display picture and the empty-zero setting follow the same rule.
    if (!typed_)
        ShowValue();
}

void TRxCalcEdit::SetDisplayFormat(const QString& picture)
{
    displayFormat_ = picture;
    if (!typed_)
        ShowValue();
}

void TRxCalcEdit::SetAutoSize(bool on)
{
    autoSize_ = on;
    updateGeometry();
}

void TRxCalcEdit::SetFormatOnEditing(bool on)
{
    formatOnEditing_ = on;
    if (editing_ && !typed_)
        ShowValue();
}

void TRxCalcEdit::SetZeroEmpty(bool on)
{
    zeroEmpty_ = on;
    if (!typed_)
        ShowValue();
}

QString TRxCalcEdit::FontName() const { return WidgetFontName(this); }
int TRxCalcEdit::FontHeight() const { return WidgetFontHeight(this); }
void TRxCalcEdit::SetFontName(const QString& name) { SetWidgetFontName(this, name); }
void TRxCalcEdit::SetFontHeight(int h) { SetWidgetFontHeight(this, h); }

QString TRxCalcEdit::DisplayText() const
{
    if (value_ == 0 && zeroEmpty_)
        return QString();
    if (displayFormat_.isEmpty())
        return U(FloatToStrF(value_, TFloatFormat::ffGeneral, 18, 0));
    return U(FormatFloat(S(displayFormat_), value_));
}

QString TRxCalcEdit::EditText() const
{
    if (formatOnEditing_)
        return DisplayText();
    if (value_ == 0 && zeroEmpty_)
        return QString();
    // The lower bound matters because the count becomes a size_t below, where a negative one would
    // turn huge.
    const int d = std::clamp(decimalPlaces_, 0, 60);
    const Extended a = std::fabs(value_);
    // These values would lose digits or vanish under the picture: with d = 2, 0.001 is below 0.01
    // and "0.##" would show it as zero. The general form keeps them.
    if (!std::isfinite(value_) || (value_ != 0 && (a >= 1e18L || (d > 0 && a < std::pow(10.0L, -d)))))
        return U(FloatToStrF(value_, TFloatFormat::ffGeneral, 18, 0));
    // The "#" digits drop trailing zeros: d = 4 gives "0.####", which shows two and a half with
    // one decimal.
    return U(FormatFloat(d > 0 ? "0." + std::string(size_t(d), '#') : std::string("0"), value_));
}

void TRxCalcEdit::ReplaceText(const QString& t)
{
    // Must come before setText, which emits textChanged at once; otherwise the handler would take
    // the field's own text for typed text.
    shown_ = t;
    if (text() != t) {
        const bool keepCursorAtEnd = editing_;
        setText(t);
        if (keepCursorAtEnd)
            setCursorPosition(int(t.size()));
    }
}

// Discards unaccepted text, so callers either check typed_ first or have already dealt with the
// text.
void TRxCalcEdit::ShowValue()
{
    typed_ = false;
    ReplaceText(editing_ ? EditText() : DisplayText());
}

QString TRxCalcEdit::RangeMessage() const
{
    const QString lo = U(FloatToStrF(minValue_, TFloatFormat::ffGeneral, 18, 0));
    const QString hi = U(FloatToStrF(maxValue_, TFloatFormat::ffGeneral, 18, 0));
    // Follows Clamp in taking 0 as a missing bound. The message is used only after Clamp changed a
    // value, so at least one bound is not 0.
    if (maxValue_ == 0)
        return QStringLiteral("O valor deve ser maior ou igual a %1.").arg(lo);
    if (minValue_ == 0)
        return QStringLiteral("O valor deve ser menor ou igual a %1.").arg(hi);
    return QStringLiteral("O valor deve estar entre %1 e %2.").arg(lo, hi);
}

void TRxCalcEdit::DoEnter()
{
    if (editing_)
        return;
    // Set before ShowValue so that the editing form of the number is chosen.
    editing_ = true;
    if (!typed_)
        ShowValue();
    if (OnEnter)
        RunFocusHandler(this, TFocusHandlerKind::Enter, [this] { OnEnter(this); });
    if (autoSelect_) {
        // A right click that gives the field the focus opens the field's menu
        // at once, and the menu's commands take their states from the
        // selection as it opens: the text is selected before it (the right
        // button leaves a selection as it is). Other clicks place the cursor
        // after the focus has come, so the selection waits for them.
        if (QGuiApplication::mouseButtons() & Qt::RightButton)
            selectAll();
        QTimer::singleShot(0, this, [this] {
            // The focus may have moved on before the timer fires.
            if (hasFocus())
                selectAll();
        });
    }
}

bool TRxCalcEdit::DoExit()
{
    // The message below can shift the focus and lead back here; exiting_ makes that inner call
    // return at once.
    if (!editing_ || exiting_)
        return true;
    exiting_ = true;
    if (typed_) {
        Extended v = 0;
        const bool ok = ParseText(v);
        // With bounds 1 and 10, a typed 15 is refused only when checkOnExit_ is set and
        // clampOnExit_ is not; otherwise it becomes 10. Unreadable text with checkOnExit_ off
        // falls back to the former value.
        if (checkOnExit_ && (!ok || (Clamp(v) != v && !clampOnExit_))) {
            ShowMessage(ok ? RangeMessage()
                           : QStringLiteral("'%1' não é um valor numérico válido.").arg(text().trimmed()));
            exiting_ = false;
            // Deferred until the current focus change is over. editing_ is still set, so the
            // return does not run DoEnter's work again and the rejected text stays to be
            // corrected.
            QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
            return false;
        }
        if (ok)
            value_ = Clamp(v);
    }
    // Cleared before ShowValue to get the display form. OnExit comes after both, so its handler
    // sees the accepted value.
    editing_ = false;
    ShowValue();
    exiting_ = false;
    if (OnExit)
        RunFocusHandler(this, TFocusHandlerKind::Exit, [this] { OnExit(this); });
    return true;
}

void TRxCalcEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        DoEnter();
    else if (!editing_)
        DoEnter();
}

void TRxCalcEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Opening a menu or the calculator, or switching windows, does not end the edit: no check runs
    // and the text stays as typed.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    DoExit();
}

void TRxCalcEdit::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier)) || e->key() == Qt::Key_F4) {
        DropDown();
        return;
    }
    const QString t = e->text();
    // Enter, Tab and control shortcuts carry no printable text and go straight to QLineEdit, past
    // the handler and the filter.
    if (t.size() == 1 && (t[0].isPrint() || t[0] == QChar(8))) {
        QChar k = t[0];
        if (OnKeyPress)
            OnKeyPress(this, k);
        // A handler that sets the character to null drops the key.
        if (k.isNull()) {
            e->accept();
            return;
        }
        const QChar sep = DecimalChar();
        // This filters single characters only; whether they form a number is decided when the text
        // is read.
        const bool allowed = k == QChar(8) || k.isDigit() || k == sep || k == QLatin1Char('+')
                             || k == QLatin1Char('-') || k == QLatin1Char('E') || k == QLatin1Char('e');
        if (!allowed) {
            e->accept();
            return;
        }
        // The event still carries the original character, so a replaced one has to be entered
        // here. That bypasses QLineEdit's own key handling, hence the separate read-only test.
        if (k != t[0]) {
            if (isReadOnly())
                return;
            if (k == QChar(8))
                backspace();
            else
                insert(QString(k));
            typed_ = true;
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TRxCalcEdit::DropDown()
{
    if (isReadOnly() || !isEnabled())
        return;
    auto* pop = new TCalculatorPopup(this, Value());
    // The drop-down is a window of its own and does not inherit the text of
    // the field's window: it takes it, as the field's menus do.
    if (QWidget* w = TextWindowOf(this))
        pop->setFont(w->font());
    calculator_ = pop;
    // Done after the font is set, since the display's size depends on it.
    pop->adjustSize();
    pop->move(mapToGlobal(QPoint(0, height())));
    pop->show();
}

void TRxCalcEdit::AcceptCalculator(Extended v)
{
    SetValue(v);
    if (!editing_)
        return;
    // The popup reason, with editing_ still set, brings the focus back without running OnEnter a
    // second time.
    setFocus(Qt::PopupFocusReason);
}
