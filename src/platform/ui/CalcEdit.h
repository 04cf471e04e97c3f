// Numeric edit with a calculator drop-down: a line edit holding an Extended
// value. Unfocused it shows the value through its display picture
// (FormatFloat); focused it shows the plain value for typing (or the picture
// when FormatOnEditing is on). Its text is read with the process-wide
// decimal separator.
//
// Range: whenever MinValue and MaxValue differ, every value assigned or read
// from the text is brought within them; a MaxValue of 0 leaves only the
// minimum in force and a MinValue of 0 only the maximum. Setting the range
// does not touch the current value. With CheckOnExit, leaving the field with
// a typed value outside the range (or a text that is no number) is refused
// with a message and the focus stays, unless the field brings a value
// outside its range within it when it is left (ClampOnExit).
#pragma once
#include "platform/Extended.h"
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <functional>

class TRxCalcEdit;

using TEditNotifyEvent = std::function<void(QObject* sender)>;
// A typed character (printable or backspace); set it to a null QChar to
// discard it, or change it to type another.
using TEditKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

class TRxCalcEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TRxCalcEdit(QWidget* parent = nullptr);
    ~TRxCalcEdit() override;

    // The value: typed text is read when the value is asked for; a text that
    // does not read as a number leaves the last value, an empty text is 0.
    Extended Value() const;
    // Clamped into the range, then shown; OnChange follows when the text
    // changes.
    void SetValue(Extended v);
    int AsInteger() const;

    QString Text() const { return text(); }
    // Sets the text as typed (as the user would), firing OnChange.
    void SetText(const QString& t);

    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int n);
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& picture);
    Extended MinValue() const { return minValue_; }
    Extended MaxValue() const { return maxValue_; }
    void SetMinValue(Extended v) { minValue_ = v; }
    void SetMaxValue(Extended v) { maxValue_ = v; }
    // v brought into the range as described above.
    Extended Clamp(Extended v) const;
    // Whether v lies in the range (always, when the range is not in force).
    bool InRange(Extended v) const { return Clamp(v) == v; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool on) { autoSelect_ = on; }
    Qt::Alignment Alignment() const { return alignment(); }
    void SetAlignment(Qt::Alignment a) { setAlignment(a); }
    bool FormatOnEditing() const { return formatOnEditing_; }
    void SetFormatOnEditing(bool on);
    bool CheckOnExit() const { return checkOnExit_; }
    void SetCheckOnExit(bool on) { checkOnExit_ = on; }
    // Leaving the field with a typed value outside the range brings it within
    // the range, without a message.
    bool ClampOnExit() const { return clampOnExit_; }
    void SetClampOnExit(bool on) { clampOnExit_ = on; }
    // A value of 0 shows as an empty text.
    bool ZeroEmpty() const { return zeroEmpty_; }
    void SetZeroEmpty(bool on);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

    QString FontName() const;
    int FontHeight() const;
    void SetFontName(const QString& name);
    void SetFontHeight(int h);

    // The text the field shows for its value when it is not being edited.
    QString DisplayText() const;
    // The text it shows while it is being edited.
    QString EditText() const;
    bool Editing() const { return editing_; }

    // What happens on leaving the field; returns false when leaving is
    // refused (the message has been shown). Called on focus loss.
    bool DoExit();
    // What happens on entering the field. Called on focus gain.
    void DoEnter();

    // Opens the calculator below the field; its result becomes the value.
    void DropDown();
    // The calculator, while it is open (null otherwise).
    QFrame* Calculator() const { return calculator_.data(); }
    // The calculator's result taken as the value (what its "OK" does).
    void AcceptCalculator(Extended v);

    TEditNotifyEvent OnEnter;
    TEditNotifyEvent OnChange;
    TEditNotifyEvent OnExit;
    TEditKeyPressEvent OnKeyPress;

    // The message shown when a value outside the range is refused.
    QString RangeMessage() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void ShowValue();
    void ReplaceText(const QString& t);
    bool ParseText(Extended& v) const;

    Extended value_ = 0;
    int decimalPlaces_ = 2;
    QString displayFormat_;
    Extended minValue_ = 0;
    Extended maxValue_ = 0;
    bool autoSize_ = true;
    bool autoSelect_ = true;
    bool formatOnEditing_ = false;
    bool checkOnExit_ = false;
    bool clampOnExit_ = false;
    bool zeroEmpty_ = true;
    bool editing_ = false;
    bool exiting_ = false;
    bool typed_ = false; // the text holds what was typed, not the value shown
    QString shown_;      // the text the field last wrote itself
    // Cleared by Qt when the calculator goes, also when it goes with the
    // field (no handler of the field runs after the field's own destructor).
    QPointer<QFrame> calculator_;
};
