/*
 * Wraps Qt widgets so that user actions reach assignable std::function members such as OnClick and
 * OnChange. The signal lambdas test the member when the signal arrives, so a handler can be
 * assigned or replaced after construction. Alignment and hints are kept as dynamic properties on
 * the widget, which makes their free functions work for a plain QWidget too. The file and colour
 * dialogs go through a replaceable function held in a static, and the Qt dialog opens when that
 * function is empty. Where Qt's own state is ambiguous or shows converted text, the class keeps
 * the real value beside it (caption_, blankLine_, kOwnTextRole).
 */
#include "platform/ui/Controls.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusHandlers.h"
#include <QButtonGroup>
#include <QAction>
#include <QColorDialog>
#include <QStyle>
#include <QFocusEvent>
#include <QHideEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTextBlock>
#include <QAbstractItemView>
#include <QApplication>

namespace {
const char* const alignKey = "qzAlign";
const char* const hintKey = "qzHint";
const char* const showHintKey = "qzShowHint";

void ApplyTooltip(QWidget* w)
{
    // Both hint setters end here, so the order in which text and switch are set does not matter.
    // Switching the hint off clears only the tooltip; the text stays in its property and comes
    // back when the switch is turned on.
    w->setToolTip(ControlShowHint(w) ? ControlHint(w) : QString());
}
} // namespace

// A widget that was never given an alignment has no such property, and the invalid QVariant reads
// as 0, which is alNone.
int ControlAlign(const QWidget* w) { return w->property(alignKey).toInt(); }
void SetControlAlign(QWidget* w, int align) { w->setProperty(alignKey, align); }

// isEnabled() would also be false under a disabled parent. This attribute is set only when the
// widget itself was disabled.
bool ControlEnabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }
void SetControlEnabled(QWidget* w, bool on) { w->setEnabled(on); }

bool ControlVisible(const QWidget* w)
{
    // isVisible() would be false for a control whose window is not shown yet. Asking relative to
    // the parent gives the control's own flag, and a widget without a parent falls back on
    // isHidden().
    return w->parentWidget() ? w->isVisibleTo(w->parentWidget()) : !w->isHidden();
}
void SetControlVisible(QWidget* w, bool on) { w->setVisible(on); }

QString ControlHint(const QWidget* w) { return w->property(hintKey).toString(); }

void SetControlHint(QWidget* w, const QString& hint)
{
    w->setProperty(hintKey, hint);
    ApplyTooltip(w);
}

bool ControlShowHint(const QWidget* w)
{
    const QVariant v = w->property(showHintKey);
    // A missing property counts as on, so a hint shows without SetControlShowHint ever being
    // called.
    return v.isValid() ? v.toBool() : true;
}

void SetControlShowHint(QWidget* w, bool on)
{
    w->setProperty(showHintKey, on);
    ApplyTooltip(w);
}

// --- labels, buttons, boxes -------------------------------------------------

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    StampCreation(this);
    // Without this QLabel guesses the format, and a caption that looks like markup would be
    // rendered instead of shown as written.
    setTextFormat(Qt::PlainText);
}
TLabel::TLabel(const QString& caption, QWidget* parent) : TLabel(parent) { SetCaption(caption); }

void TLabel::SetCaption(const QString& c)
{
    caption_ = c;
    ShowCaption();
}

void TLabel::ShowCaption()
{
    // The shown text depends on the font, so caption_ is the value to read back. Text given to
    // setText directly is replaced by caption_ at the next font change.
    setText(IsSymbolFont(font()) ? SymbolText(caption_) : caption_);
}

void TLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    // A font change can turn the Symbol font on or off, so the text is built again from caption_.
    // Setting the text raises no FontChange, so this does not recurse.
    if (e->type() == QEvent::FontChange) ShowCaption();
}

void TLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (OnClick && isEnabled())
        OnClick(this);
}

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    StampCreation(this);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}
TButton::TButton(const QString& caption, QWidget* parent) : TButton(parent) { setText(caption); }

// Calls the handler directly without emitting clicked, so other slots connected to that signal do
// not run.
void TButton::Click()
{
    if (isEnabled() && OnClick)
        OnClick(this);
}

TCheckBox::TCheckBox(QWidget* parent) : QCheckBox(parent)
{
    StampCreation(this);
    // Listens to clicked, not toggled: SetChecked from code changes the tick without running
    // OnClick.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}
TCheckBox::TCheckBox(const QString& caption, QWidget* parent) : TCheckBox(parent) { setText(caption); }

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent)
{
    StampCreation(this);
    // As clicked is used, a button that loses its tick because a sibling was chosen does not run
    // its OnClick.
    connect(this, &QRadioButton::clicked, this, [this] {
        if (OnClick)
            OnClick(this);
    });
}
TRadioButton::TRadioButton(const QString& caption, QWidget* parent) : TRadioButton(parent) { setText(caption); }

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) { StampCreation(this); }
TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : TGroupBox(parent) { setTitle(caption); }

TPanel::TPanel(QWidget* parent) : QFrame(parent)
{
    StampCreation(this);
    setFrameShape(QFrame::StyledPanel);
}

void TPanel::SetCaption(const QString& c)
{
    caption_ = c;
    update();
}

void TPanel::paintEvent(QPaintEvent* e)
{
    // The frame is painted first so that the caption lies on top of it.
    QFrame::paintEvent(e);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    p.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

// --- edits ------------------------------------------------------------------

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    StampCreation(this);
    // textChanged also fires for SetText from code, not just for typing, whenever the text really
    // changes. A handler that sets the text must expect to be called again.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

// Offers the typed character to OnKeyPress before QLineEdit sees it. The handler may null the key
// (nothing is typed), replace it (the new one is typed instead) or leave it (the event takes its
// normal way). With a handler that turns ',' into '.', typing a comma runs insert(".").
void TEdit::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    // Keys without text, such as the arrows, and control characters other than backspace skip the
    // handler and go straight to QLineEdit.
    if (OnKeyPress && t.size() == 1 && (t[0].isPrint() || t[0] == QChar(8))) {
        QChar k = t[0];
        OnKeyPress(this, k);
        if (k.isNull()) {
            e->accept();
            return;
        }
        // The event still carries the typed character, so a replacement has to be entered by hand.
        // insert() and backspace() change the text even in a read-only edit, hence the check.
        if (k != t[0]) {
            if (!isReadOnly()) {
                if (k == QChar(8))
                    backspace();
                else
                    insert(QString(k));
            }
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void TEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Closing a popup menu or coming back to the window also returns the focus, but the user has
    // not moved between controls, so OnEnter stays silent. The base class runs first so that the
    // handler finds its focus handling done.
    if (OnEnter && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        RunFocusHandler(this, TFocusHandlerKind::Enter, [this] { OnEnter(this); });
}

void TEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Leaves out the same reasons as focusInEvent. The two tests must stay alike, or a trip to
    // another window would run one handler without the other.
    if (OnExit && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        RunFocusHandler(this, TFocusHandlerKind::Exit, [this] { OnExit(this); });
}

namespace {
TFileChooser& FileChooser()
{
    // Created on first use, and empty until SetFileChooser fills it; Browse takes empty to mean
    // the real dialog.
    static TFileChooser chooser;
    return chooser;
}

// "Texto (*.txt)|*.txt|Todos|*.*" as the Qt dialogs write filters.
QString QtFilter(const QString& filter)
{
    // Takes the parts in pairs of name and patterns: "Imagens|*.png;*.jpg" becomes "Imagens (*.png
    // *.jpg)". A name that already has a parenthesis is kept as it is, since Qt reads the patterns
    // from there. A last part without a partner is dropped by the i + 1 test.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (") + patterns + QLatin1Char(')');
        out << name;
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

TFileChooser SetFileChooser(TFileChooser chooser)
{
    // Hands back the previous chooser so that the caller can restore it later.
    TFileChooser old = std::move(FileChooser());
    FileChooser() = std::move(chooser);
    return old;
}

TFilenameEdit::TFilenameEdit(QWidget* parent) : TEdit(parent)
{
    QAction* browse = addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    connect(browse, &QAction::triggered, this, [this] { Browse(); });
}

bool TFilenameEdit::Browse()
{
    QString path = text();
    bool ok;
    if (FileChooser()) {
        // The replacement gets the filter in its stored form with bars, not the converted one.
        ok = FileChooser()(path, filter_);
    } else {
        const QString filters = QtFilter(filter_);
        // The index counts from 1 and the list from 0. value() returns an empty string when out of
        // range, so an index of 0 or one past the end preselects no filter.
        QString selected = filters.split(QStringLiteral(";;")).value(filterIndex_ - 1);
        ok = ChooseFile(this, TFileDialogKind::Open, path, filters, &selected);
    }
    if (!ok)
        return false;
    // path is a local copy, so a cancelled dialog leaves the text alone. Setting it runs OnChange
    // first, if the text differs, and then OnAfterDialog.
    setText(path);
    if (OnAfterDialog)
        OnAfterDialog(this);
    return true;
}

TGauge::TGauge(QWidget* parent) : QProgressBar(parent)
{
    StampCreation(this);
    setRange(0, 100);
    setValue(0);
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    StampCreation(this);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList TMemo::Lines() const
{
    // Even an empty document has one empty block, so the loop below would report one blank line.
    // blankLine_ decides between {} and {""}.
    if (document()->isEmpty())
        return blankLine_ ? QStringList{QString()} : QStringList{};
    QStringList out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

void TMemo::SetLines(const QStringList& lines)
{
    setPlainText(lines.join(QLatin1Char('\n')));
    // An empty list and a list with one blank line both join to an empty string; only this flag
    // tells them apart afterwards.
    blankLine_ = lines.size() == 1 && lines.front().isEmpty();
}

// Keeps blankLine_ in step with an empty document. On an empty memo, Add("") leaves the document
// empty and sets the flag, so Lines gives {""}. Add("a") then writes "\na" and clears the flag, so
// Lines gives {"", "a"}. Appending there would lose the blank first line.
void TMemo::Add(const QString& line)
{
    if (!document()->isEmpty()) {
        appendPlainText(line);
    } else if (blankLine_) {
        setPlainText(QLatin1Char('\n') + line);
        blankLine_ = false;
    } else {
        setPlainText(line);
        blankLine_ = line.isEmpty();
    }
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    StampCreation(this);
    setEditable(true);
    // Text typed and confirmed with Enter stays in the edit and is not added to the items.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TComboBox::SetDropDownList(bool list) { setEditable(!list); }

namespace {
// Where a box of Symbol-encoded items keeps each item's own characters.
constexpr int kOwnTextRole = Qt::UserRole + 1;
}  // namespace

// An editable box may hold text that matches no item, so its line edit is read. In a pure list of
// symbol items the item's own characters are returned, not the signs on show.
QString TComboBox::Text() const
{
    if (isEditable()) return lineEdit()->text();
    if (symbolItems_) return currentIndex() >= 0 ? itemData(currentIndex(), kOwnTextRole).toString() : QString();
    return currentText();
}

void TComboBox::SetText(const QString& t)
{
    if (isEditable()) {
        setEditText(t);
        return;
    }
    // A pure list can show only its own items, so a text that is not among them leaves the
    // selection unchanged.
    const int i = symbolItems_ ? findData(t, kOwnTextRole) : findText(t);
    if (i >= 0)
        setCurrentIndex(i);
}

QStringList TComboBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << (symbolItems_ ? itemData(i, kOwnTextRole).toString() : itemText(i));
    return out;
}

void TComboBox::SetItems(const QStringList& items)
{
    // Must be read before clear(), which also empties the edit line.
    const QString t = Text();
    clear();
    if (symbolItems_) {
        for (const QString& item : items) {
            addItem(SymbolText(item));
            setItemData(count() - 1, item, kOwnTextRole);
        }
    } else {
        addItems(items);
    }
    // Qt selects the first item added to an empty box, so the selection is taken back. This
    // empties the edit line as well, so the saved text is restored last. A pure list ends with
    // nothing selected. OnChange can run during these steps.
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(t);
}

TListBox::TListBox(QWidget* parent) : QListWidget(parent) { StampCreation(this); }

QStringList TListBox::Items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

void TListBox::SetItems(const QStringList& items)
{
    clear();
    addItems(items);
}

// --- pages ------------------------------------------------------------------

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent)
{
    StampCreation(this);
    // Also runs when code switches the page, and when the first page added becomes the current
    // one.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

// Null for an index out of range, as widget() then returns null.
TTabSheet* TPageControl::Pages(int i) const { return qobject_cast<TTabSheet*>(widget(i)); }
TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }
void TPageControl::SetActivePage(TTabSheet* page) { setCurrentWidget(page); }

TTabSheet* TPageControl::AddPage(const QString& caption, const QString& name)
{
    // The page's constructor adds itself to the control, so there is no addTab here; a second one
    // would be redundant.
    auto* p = new TTabSheet(this, caption);
    if (!name.isEmpty())
        p->setObjectName(name);
    return p;
}

TTabSheet::TTabSheet(TPageControl* owner, const QString& caption) : QWidget(owner), owner_(owner)
{
    StampCreation(this);
    // addTab moves the page into the tab widget's inner stack, so parentWidget() is no longer the
    // page control. That is why owner_ is kept, and it must not be null.
    owner_->addTab(this, caption);
}

// Looked up on each call, so it stays right when tabs are moved or removed.
int TTabSheet::PageIndex() const { return owner_->indexOf(const_cast<TTabSheet*>(this)); }
QString TTabSheet::Caption() const { return owner_->tabText(PageIndex()); }
void TTabSheet::SetCaption(const QString& c) { owner_->setTabText(PageIndex(), c); }
void TTabSheet::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Hidden as a page (not with its window): a control of the page that
    // keeps the keyboard as the page goes would hand it on as a Tab does,
    // and with no other control in view it would land on the child window
    // itself, which then moves the focus on one control, as after a Tab,
    // each time it is activated again (after every message box). The page
    // control's tabs hold the keyboard for the moment instead; the page
    // control then gives it to the page coming into view.
    if (!isHidden())
        return;
    QWidget* f = QApplication::focusWidget();
    // Focus held outside this page is left where it is.
    if (f && isAncestorOf(f))
        owner_->setFocus(Qt::OtherFocusReason);
}

bool TTabSheet::TabVisible() const { return owner_->isTabVisible(PageIndex()); }
void TTabSheet::SetTabVisible(bool on) { owner_->setTabVisible(PageIndex(), on); }
bool TTabSheet::TabEnabled() const { return owner_->isTabEnabled(PageIndex()); }
void TTabSheet::SetTabEnabled(bool on) { owner_->setTabEnabled(PageIndex(), on); }

// --- radio group ------------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), grid_(new QGridLayout(this))
{
    StampCreation(this);
    // The items are placed close to the frame, as in a group sized at
    // design for one row of them: the style's wider margins would squeeze
    // the buttons below their height and cut their circles and captions.
    grid_->setContentsMargins(6, 1, 6, 1);
    grid_->setVerticalSpacing(1);
    // Side by side, an item's caption ends twice the gap it leaves between
    // its circle and its caption before the next item's circle (the gap
    // grows with the window's scale, as the layout's spacing does).
    grid_->setHorizontalSpacing(8);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    items_ = items;
    // The selection is kept by position, not by text. With item 3 of four chosen, going down to
    // three items gives 3 >= 3 and clears it.
    if (itemIndex_ >= items_.size())
        itemIndex_ = -1;
    Rebuild();
}

void TRadioGroup::SetColumns(int n)
{
    // At least one column, as Rebuild divides by this number.
    columns_ = std::max(n, 1);
    Rebuild();
}

// An index out of range means no selection. The buttons are set with their signals blocked, so a
// change from code does not run OnClick.
void TRadioGroup::SetItemIndex(int i)
{
    itemIndex_ = (i >= 0 && i < items_.size()) ? i : -1;
    for (size_t k = 0; k < buttons_.size(); ++k) {
        const QSignalBlocker block(buttons_[k]);
        // Qt refuses to untick the checked button of an exclusive group, so -1 could not clear the
        // group without lifting exclusivity for the moment.
        buttons_[k]->setAutoExclusive(false);
        buttons_[k]->setChecked(int(k) == itemIndex_);
        buttons_[k]->setAutoExclusive(true);
    }
}

QRadioButton* TRadioGroup::Button(int i) const
{
    // The pointer is good only until the next SetItems or SetColumns, as both delete and recreate
    // the buttons.
    return i >= 0 && size_t(i) < buttons_.size() ? buttons_[size_t(i)] : nullptr;
}

void TRadioGroup::Rebuild()
{
    for (QRadioButton* b : buttons_)
        delete b;
    buttons_.clear();
    const int n = int(items_.size());
    // Rounds up so that the items fit in the columns. Five items in two columns give (5 + 1) / 2 =
    // 3 per column: items 0 to 2 fill column 0, and items 3 and 4 go to rows 0 and 1 of column 1.
    const int perColumn = (n + columns_ - 1) / std::max(columns_, 1);
    for (int i = 0; i < n; ++i) {
        auto* b = new QRadioButton(items_[i], this);
        buttons_.push_back(b);
        grid_->addWidget(b, perColumn ? i % perColumn : 0, perColumn ? i / perColumn : 0);
        connect(b, &QRadioButton::clicked, this, [this, i] {
            // Stored before OnClick runs, so the handler reads the new ItemIndex.
            itemIndex_ = i;
            if (OnClick)
                OnClick(this);
        });
    }
    // The new buttons start unticked, so the kept index is applied to them again.
    SetItemIndex(itemIndex_);
}

// --- colours ----------------------------------------------------------------

namespace {
TColorChooser& Chooser()
{
    static TColorChooser chooser;
    return chooser;
}
} // namespace

TColorChooser SetColorChooser(TColorChooser chooser)
{
    TColorChooser old = std::move(Chooser());
    Chooser() = std::move(chooser);
    return old;
}

bool ChooseColor(QColor& color)
{
    // The replacement's answer is returned as it is, and it writes to the caller's colour
    // directly.
    if (Chooser())
        return Chooser()(color);
    // A cancelled dialog returns an invalid colour; the caller's colour is then left untouched.
    const QColor c = QColorDialog::getColor(color, QApplication::activeWindow());
    if (!c.isValid())
        return false;
    color = c;
    return true;
}

QColor TCheckBox::FontColor() const
{
    // Until a colour is set, the answer is the one the palette gives the caption.
    const QVariant v = property("FontColor");
    return v.isValid() ? v.value<QColor>() : palette().color(QPalette::WindowText);
}

void TCheckBox::SetFontColor(const QColor& c)
{
    setProperty("FontColor", c);
    QPalette pal = palette();
    // Which role paints the caption depends on the style, so the three text roles get the same
    // colour.
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    setPalette(pal);
    update();
}

// color_ already has its default when the body runs; this brings the palette in line with it, so
// the caption and FontColor() agree from the start.
TColorButton::TColorButton(QWidget* parent) : TBitBtn(parent) { SetFontColor(color_); }
TColorButton::TColorButton(const QString& caption, QWidget* parent) : TBitBtn(caption, parent) { SetFontColor(color_); }

void TColorButton::SetFontColor(const QColor& c)
{
    color_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::ButtonText, c);
    setPalette(pal);
    update();
}

bool TColorButton::Choose()
{
    // Works on a copy, so color_ and the palette change together, and only after confirmation.
    QColor c = color_;
    if (!ChooseColor(c))
        return false;
    SetFontColor(c);
    return true;
}

namespace {

// Event filter that turns a focus loss into a call of action_. It is a child of the watched widget
// and is deleted with it. eventFilter returns false on each path, so the widget still gets its
// events; the action runs before the widget's own focusOutEvent.
class FocusLossWatcher : public QObject {
public:
    FocusLossWatcher(QWidget* w, std::function<void()> action) : QObject(w), action_(std::move(action))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // The control is left only for another control of its window: not
        // for its own drop-down list (which takes the focus when it opens,
        // with no popup reason), a message box or another window. The focus
        // has already moved when the control is told it lost it.
        auto* w = static_cast<QWidget*>(o);
        // When no widget of the program has the focus, now is null; this test is passed and the
        // action can still run.
        QWidget* now = QApplication::focusWidget();
        if (now && now->window() != w->window())
            return false;
        if (auto* box = qobject_cast<QComboBox*>(w); box && box->view() && box->view()->isVisible())
            return false;
        Guarded(action_);
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

// Not stored because the widget owns it. w must not be null, and a second call for the same widget
// adds a second watcher, so both actions run.
void OnFocusLoss(QWidget* w, std::function<void()> action) { new FocusLossWatcher(w, std::move(action)); }
