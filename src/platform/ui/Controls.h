// Thin wrappers over Qt controls that carry the properties the windows and
// the workspace files use under their original names (Caption, Checked,
// ItemIndex, Items, Lines, ...). Each class's name is the original kind's
// name, which the workspace writer stores as the control's type; the
// property walker (ControlProps.h) reads and writes them by name.
//
// Create the controls of a window in their order of declaration, each with
// its parent, and give each its name with setObjectName: the walker lists
// them in that order.
#pragma once
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <vector>

class QButtonGroup;
class QGridLayout;

using TNotifyEvent = std::function<void(QObject* sender)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

// Align of the original layout: 0 none, 1 top, 2 bottom, 3 left, 4 right,
// 5 client, 6 custom. Kept on the control for the workspace; the windows lay
// themselves out with Qt layouts.
enum TAlign : int { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5, alCustom = 6 };
int ControlAlign(const QWidget* w);
void SetControlAlign(QWidget* w, int align);

// The control's own Enabled and Visible flags (not those inherited from its
// parents).
bool ControlEnabled(const QWidget* w);
void SetControlEnabled(QWidget* w, bool on);
bool ControlVisible(const QWidget* w);
void SetControlVisible(QWidget* w, bool on);

// Hints: the text and the switch that lets it show (as the tooltip).
QString ControlHint(const QWidget* w);
void SetControlHint(QWidget* w, const QString& hint);
bool ControlShowHint(const QWidget* w);
void SetControlShowHint(QWidget* w, bool on);

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    TLabel(const QString& caption, QWidget* parent = nullptr);
    // The caption as stored; under the "Symbol" font its letters are shown
    // as the Greek characters they stand for (S as Σ).
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);
    QString Hint() const { return ControlHint(this); }
    void SetHint(const QString& h) { SetControlHint(this, h); }
    bool ShowHint() const { return ControlShowHint(this); }
    void SetShowHint(bool on) { SetControlShowHint(this, on); }
    TNotifyEvent OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void ShowCaption();
    QString caption_;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(QWidget* parent = nullptr);
    TButton(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    // Runs OnClick when enabled, as a click would.
    void Click();
    TNotifyEvent OnClick;
};

class TBitBtn : public TButton {
    Q_OBJECT
public:
    using TButton::TButton;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(QWidget* parent = nullptr);
    TCheckBox(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    // The colour its caption is drawn in (kept as the property "FontColor").
    // Set through the palette: a style sheet would stop the caption from
    // following the window's font when the window is scaled.
    QColor FontColor() const;
    void SetFontColor(const QColor& c);
    TNotifyEvent OnClick;
};

class TRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit TRadioButton(QWidget* parent = nullptr);
    TRadioButton(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool on) { setChecked(on); }
    TNotifyEvent OnClick;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr);
    TGroupBox(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }
    TNotifyEvent OnEnter;
};

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    // Typed characters (printable or backspace); a null key is discarded.
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class TMaskEdit : public TEdit {
    Q_OBJECT
public:
    using TEdit::TEdit;
    QString EditMask() const { return inputMask(); }
    void SetEditMask(const QString& m) { setInputMask(m); }
};

// An edit with a button that opens a file dialog; the chosen path becomes
// its text.
class TFilenameEdit : public TEdit {
    Q_OBJECT
public:
    explicit TFilenameEdit(QWidget* parent = nullptr);
    // Filter in the dialogs' form "Texto (*.txt)|*.txt|Todos (*.*)|*.*".
    QString Filter() const { return filter_; }
    void SetFilter(const QString& f) { filter_ = f; }
    // The filter the dialog starts with, numbered from 1 in Filter's order.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int i) { filterIndex_ = i; }
    // Opens the file dialog at the current text; true when a file was chosen.
    bool Browse();
    TNotifyEvent OnAfterDialog;

private:
    QString filter_;
    int filterIndex_ = 1;
};

// The file dialog of file-name edits; tests replace it. It gets the starting
// path and the filter and returns true with the chosen path.
using TFileChooser = std::function<bool(QString& path, const QString& filter)>;
TFileChooser SetFileChooser(TFileChooser chooser);

// A progress gauge between MinValue and MaxValue.
class TGauge : public QProgressBar {
    Q_OBJECT
public:
    explicit TGauge(QWidget* parent = nullptr);
    int MinValue() const { return minimum(); }
    int MaxValue() const { return maximum(); }
    void SetMinValue(int v) { setMinimum(v); }
    void SetMaxValue(int v) { setMaximum(v); }
    int Progress() const { return value(); }
    void SetProgress(int v) { setValue(std::clamp(v, minimum(), maximum())); }
};

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    void Add(const QString& line);
    void Clear()
    {
        clear();
        blankLine_ = false;
    }
    QString Text() const { return toPlainText(); }
    void SetText(const QString& t)
    {
        setPlainText(t);
        blankLine_ = false;
    }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }

private:
    // An empty document reads as no lines, but a memo whose only line is
    // blank has one: this says which of the two an empty document is.
    bool blankLine_ = false;
};

// A drop-down list; editable unless made a pure list (csDropDownList).
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    void SetDropDownList(bool list);
    QString Text() const;
    void SetText(const QString& t);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int i) { setCurrentIndex(i >= 0 && i < count() ? i : -1); }
    // Items in the classic Symbol encoding (a drop-down list of signs): the
    // box keeps, reports and is given the items' own characters (Items, Text
    // and SetText), and shows the signs they stand for (SymbolText). Set
    // before the items.
    void SetSymbolItems(bool on) { symbolItems_ = on; }
    TNotifyEvent OnChange;

private:
    bool symbolItems_ = false;
};

class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int i) { setCurrentRow(i >= 0 && i < count() ? i : -1); }
};

class TTabSheet;

class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);
    int PageCount() const { return count(); }
    TTabSheet* Pages(int i) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int i) { setCurrentIndex(i); }
    // Adds a page with its caption at the end.
    TTabSheet* AddPage(const QString& caption, const QString& name = QString());
    TNotifyEvent OnChange;
};

// A page of a page control; its caption is the tab's text. A page that goes
// out of view with the keyboard on one of its controls gives the keyboard to
// the page that comes into view (to the control it had there last), never
// to the next control in Tab order.
class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(TPageControl* owner, const QString& caption = QString());
    TPageControl* PageControl() const { return owner_; }
    int PageIndex() const;
    QString Caption() const;
    void SetCaption(const QString& c);
    bool TabVisible() const;
    void SetTabVisible(bool on);
    bool TabEnabled() const;
    void SetTabEnabled(bool on);

protected:
    void hideEvent(QHideEvent* e) override;

private:
    TPageControl* owner_;
};

// A captioned box of radio buttons, one per item, laid out down the columns;
// ItemIndex is the ticked one (-1 for none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    QString Caption() const { return title(); }
    void SetCaption(const QString& c) { setTitle(c); }
    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    QRadioButton* Button(int i) const;
    TNotifyEvent OnClick;

private:
    void Rebuild();
    QStringList items_;
    int itemIndex_ = -1;
    int columns_ = 1;
    std::vector<QRadioButton*> buttons_;
    QGridLayout* grid_ = nullptr;
};

// The colour dialog used by colour buttons; tests replace it. It gets the
// starting colour and returns true with the chosen one on confirmation.
using TColorChooser = std::function<bool(QColor& color)>;
TColorChooser SetColorChooser(TColorChooser chooser);
bool ChooseColor(QColor& color);

// A button whose caption is drawn in its font colour, the colour it stands
// for; Choose opens the colour dialog at that colour.
class TColorButton : public TBitBtn {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);
    TColorButton(const QString& caption, QWidget* parent = nullptr);
    QColor FontColor() const { return color_; }
    void SetFontColor(const QColor& c);
    // Opens the colour dialog; on confirmation the font colour changes and
    // true is returned.
    bool Choose();

private:
    QColor color_ = Qt::black;
};

// Runs `action` whenever `w` loses the keyboard focus to another control of
// its window (not to its own drop-down list, a message box or another
// window): the exit event of the platform's controls. The watcher belongs
// to `w`.
void OnFocusLoss(QWidget* w, std::function<void()> action);
