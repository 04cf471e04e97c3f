#include "shell/UPrincipal.h"
#include "framework/UFuncoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include "shell/GridCommands.h"
#include "shell/Registry.h"
#include "shell/MainMenuItems.h"
#include "shell/ProgramIcon.h"
#include "shell/Uversao.h"
#include "shell/Workspace.h"
#include <QAbstractButton>
#include <QDebug>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QScreen>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

TFrmPrincipal* FrmPrincipal = nullptr;

namespace {

const char* const kDefaultHelpFile = "./QZT.HLP";
const char* const kHelpFileProperty = "qzHelpFile";
constexpr int kPanel0Width = 50;
constexpr int kPanel1InitialWidth = 500;
constexpr int kPanel2Width = 100;

// Restores the default arrow: drops every cursor set over the application.
void RestoreDefaultCursor()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Hourglass for the lifetime of the object, also when an exception leaves.
struct BusyCursorScope {
    BusyCursorScope() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursorScope() { QGuiApplication::restoreOverrideCursor(); }
};

// Runs a menu item's handler when it is triggered. Exceptions must not cross
// Qt's event dispatch: one that escapes goes to the default exception dialog.
void ConnectTriggered(QAction* item, QObject* context, std::function<void()> action)
{
    QObject::connect(item, &QAction::triggered, context, [action = std::move(action)] { Guarded(action); });
}

bool InheritsFrom(const QObject* o, const char* className)
{
    return o && o->inherits(className);
}

bool IsOfClass(const QWidget* w, const QString& className, const QByteArray& classNameBytes)
{
    return w && (w->inherits(classNameBytes.constData()) || w->property(kWindowClassProperty).toString() == className);
}

bool IsEditBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || InheritsFrom(w, "TRxCalcEdit")
        || (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
}

bool HasSelection(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->hasSelectedText();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->textCursor().hasSelection();
    if (auto* m = qobject_cast<const QTextEdit*>(w)) return m->textCursor().hasSelection();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable() && c->lineEdit() && c->lineEdit()->hasSelectedText();
    if (InheritsFrom(w, "TRxCalcEdit"))
        if (auto* e = w->findChild<QLineEdit*>()) return e->hasSelectedText();
    return false;
}

// Rounded m/d of v, halves away from zero.
int MulDiv(int v, int m, int d)
{
    if (d == 0) return v;
    qint64 t = static_cast<qint64>(v) * m;
    if ((t < 0) != (d < 0)) return static_cast<int>((t - d / 2) / d);
    return static_cast<int>((t + d / 2) / d);
}

bool LayoutContains(const QLayout* layout, const QWidget* w)
{
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && LayoutContains(item->layout(), w)) return true;
    }
    return false;
}

void ScaleLayout(QLayout* layout, int m, int d)
{
    if (!layout) return;
    QMargins g = layout->contentsMargins();
    layout->setContentsMargins(MulDiv(g.left(), m, d), MulDiv(g.top(), m, d),
                               MulDiv(g.right(), m, d), MulDiv(g.bottom(), m, d));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // A grid's gaps across and down, each kept in proportion.
        const int across = grid->horizontalSpacing(), down = grid->verticalSpacing();
        if (across > 0) grid->setHorizontalSpacing(MulDiv(across, m, d));
        if (down > 0) grid->setVerticalSpacing(MulDiv(down, m, d));
    } else if (layout->spacing() > 0) {
        layout->setSpacing(MulDiv(layout->spacing(), m, d));
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* sub = layout->itemAt(i)->layout()) ScaleLayout(sub, m, d);
}

void ScaleFont(QWidget* w, int m, int d) { ScaleWidgetFont(w, m, d); }

void ScaleHeader(QHeaderView* h, int m, int d)
{
    if (!h) return;
    h->setDefaultSectionSize(std::max(1, MulDiv(h->defaultSectionSize(), m, d)));
    // Sizes set one by one are scaled too, for grids of ordinary size.
    if (h->count() <= 4096)
        for (int i = 0; i < h->count(); ++i)
            h->resizeSection(i, std::max(0, MulDiv(h->sectionSize(i), m, d)));
}

void ScaleTree(QWidget* w, int m, int d, bool root)
{
    if (root || w->testAttribute(Qt::WA_SetFont)) ScaleFont(w, m, d);
    ScaleLayout(w->layout(), m, d);
    if (auto* g = qobject_cast<TStringGrid*>(w)) {
        // The grid keeps its own sizes and lays its sections out from them;
        // a new default size resets every section, so the sizes are read first.
        std::vector<int> widths, heights;
        if (g->ColCount() <= 4096)
            for (int c = 0; c < g->ColCount(); ++c) widths.push_back(g->ColWidths(c));
        if (g->RowCount() <= 4096)
            for (int r = 0; r < g->RowCount(); ++r) heights.push_back(g->RowHeights(r));
        g->SetDefaultColWidth(std::max(1, MulDiv(g->DefaultColWidth(), m, d)));
        g->SetDefaultRowHeight(std::max(1, MulDiv(g->DefaultRowHeight(), m, d)));
        for (size_t c = 0; c < widths.size(); ++c)
            g->SetColWidths(static_cast<int>(c), std::max(0, MulDiv(widths[c], m, d)));
        for (size_t r = 0; r < heights.size(); ++r)
            g->SetRowHeights(static_cast<int>(r), std::max(0, MulDiv(heights[r], m, d)));
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
        ScaleHeader(t->horizontalHeader(), m, d);
        ScaleHeader(t->verticalHeader(), m, d);
    }
    // An edit, a combo box or a spin box places its inner parts (text, the
    // calculator's arrow button) itself when it is resized; scaling them
    // again would move the arrow off the field's end, into the text.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->testAttribute(Qt::WA_SetFont)) ScaleFont(c, m, d);
        return;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        if (c->isWindow()) continue;
        // The scroll area places its viewport, bars and headers itself.
        bool inner = area && !qobject_cast<QScrollArea*>(area);
        bool qtOwn = c->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QScrollBar*>(c) || qobject_cast<QHeaderView*>(c);
        bool placed = !inner && !qtOwn && !LayoutContains(w->layout(), c);
        if (placed) {
            QRect g = c->geometry();
            bool fixedPart = c->minimumSize() == c->maximumSize();
            // The edges are scaled, so that controls that touch keep
            // touching and none runs a pixel into its neighbour.
            const int left = MulDiv(g.x(), m, d), top = MulDiv(g.y(), m, d);
            QRect n(left, top, MulDiv(g.x() + g.width(), m, d) - left,
                    MulDiv(g.y() + g.height(), m, d) - top);
            if (fixedPart) c->setFixedSize(n.size());
            c->setGeometry(n);
        }
        if (!inner) ScaleTree(c, m, d, false);
        else if (c->testAttribute(Qt::WA_SetFont)) ScaleFont(c, m, d);
        // A caption keeps the height its scaled font needs: rounding the
        // scaled height down by a pixel would cut the text or the indicator.
        if (placed && c->minimumSize() != c->maximumSize()
            && (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c))
            && c->height() < c->sizeHint().height())
            c->resize(c->width(), c->sizeHint().height());
    }
    // A widget that a layout sizes by its placed controls asks again.
    w->updateGeometry();
}

// --- mnemonics of the child windows -----------------------------------------
// A child window's own Alt+letter keys come before the menu bar's titles: the
// buttons "&Novo" and "Sa&ir" share their keys with "I&ntegração" and
// "&Interpolação", and Qt's shortcut map would give an ambiguous key to the
// menu bar or, on the next press, only focus the button.

// What answers a mnemonic inside a window: a control and, for a tab bar, the
// tab.
struct MnemonicTarget {
    QWidget* Control = nullptr;
    int Tab = -1;
};

bool ShownAndEnabled(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The first control of `window` (in creation order) that the key would reach
// on its own: a button, a group box, a label with a buddy or a tab, each in
// view and enabled.
MnemonicTarget MnemonicOwner(QWidget* window, const QKeySequence& key)
{
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!ShownAndEnabled(w)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (QKeySequence::mnemonic(b->text()) == key) return {b, -1};
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (QKeySequence::mnemonic(g->title()) == key) return {g, -1};
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy() && ShownAndEnabled(l->buddy()) && QKeySequence::mnemonic(l->text()) == key)
                return {l, -1};
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && QKeySequence::mnemonic(t->tabText(i)) == key)
                    return {t, i};
        }
    }
    return {};
}

// Does for the control what its own mnemonic does: a button is clicked, a
// tab brought up, a label's buddy focused, a group box's first control
// focused (a checkable group switched).
void ActivateMnemonic(const MnemonicTarget& target)
{
    if (auto* b = qobject_cast<QAbstractButton*>(target.Control)) {
        b->click();
    } else if (auto* t = qobject_cast<QTabBar*>(target.Control)) {
        t->setCurrentIndex(target.Tab);
    } else if (auto* l = qobject_cast<QLabel*>(target.Control)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* g = qobject_cast<QGroupBox*>(target.Control)) {
        if (g->isCheckable()) {
            g->setChecked(!g->isChecked());
            return;
        }
        for (QWidget* w = g->nextInFocusChain(); w != g && g->isAncestorOf(w); w = w->nextInFocusChain())
            if (ShownAndEnabled(w) && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::ShortcutFocusReason);
                return;
            }
    }
}

// Whether a title of the menu bar answers the key.
bool MenuBarHolds(const QMenuBar* bar, const QKeySequence& key)
{
    if (!bar->isVisible()) return false;
    for (const QAction* a : bar->actions())
        if (a->isVisible() && QKeySequence::mnemonic(a->text()) == key) return true;
    return false;
}

} // namespace

void InitializeApplication()
{
    QApplication::setApplicationName(QStringLiteral("Quartzo"));
    QApplication::setApplicationDisplayName(QString());
    SetHelpFile(QString::fromLatin1(kDefaultHelpFile));
}

QString HelpFile()
{
    return qApp ? qApp->property(kHelpFileProperty).toString() : QString();
}

void SetHelpFile(const QString& path)
{
    if (qApp) qApp->setProperty(kHelpFileProperty, path);
}

QString MainWindowHint()
{
    const QStringList lines = {
        QStringLiteral("Quartzo"),
        QString(), QString(), QString(),
        QStringLiteral("<F7> - Aumenta o tamanho da fonte dos caracteres."),
        QStringLiteral("<F8> - Diminui o tamanho da fonte dos caracteres."),
        QStringLiteral("<SHIFT - F7> - Aumenta Largura da Coluna do Grid."),
        QStringLiteral("<SHIFT - F8> - Diminui Largura da Coluna do Grid."),
        QString(), QString(),
        QStringLiteral("<F9> - Adiciona uma Unidade ao Valor. (+1)."),
        QStringLiteral("<F10> - Subtrai uma Unidade ao Valor. (-1)."),
    };
    return lines.join(QLatin1Char('\n'));
}

QString FormatStatusText(const NumberFormatSettings& f)
{
    if (!f.NPadrao)
        return QStringLiteral("Notação Científica (Padrão em Português) com precisão de %1 casas decimais.").arg(f.Np);
    switch (f.NFormato) {
    case 0: return QStringLiteral("Formato Numérico Geral com precisão de %1 casas decimais.").arg(f.Np);
    case 1: return QStringLiteral("Notação de Engenharia (Padrão em Inglês) com precisão de %1 casas decimais.").arg(f.Np);
    case 2: return QStringLiteral("Notação Fixada (Fixo Número de Casas Decimais) com %1 dígitos depois do ponto decimal.").arg(f.Nd);
    case 3: return QStringLiteral("Notação Fixada com Separador de Milhares e %1 dígitos depois do ponto decimal.").arg(f.Nd);
    case 4: return QStringLiteral("Formato Corrente do Sistema Operacional com %1 dígitos depois do ponto decimal.").arg(f.Nd);
    default: return QString();
    }
}

QString ElapsedTimeText(qint64 ms)
{
    qint64 s = std::max<qint64>(0, ms) / 1000;
    s %= 24 * 3600;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

int FormatPanelWidth(int windowWidth)
{
    return windowWidth - kPanel0Width - kPanel2Width - 20;
}

double TextScaleForArea(QSize available, int menuWidth, int windowWidth)
{
    if (available.width() <= 0 || available.height() <= 0) return 1.0;
    double e = std::min(available.width() / 740.0, available.height() / 443.0);
    if (menuWidth > 0 && windowWidth > 0) e = std::min(e, double(windowWidth) / menuWidth);
    return std::max(1.0, e);
}

// The design font of the main window, Arial of 11 pixels, at a text scale:
// its height in pixels.
static int TextPixels(double scale) { return std::max(1, qRound(11 * scale)); }

void TFrmPrincipal::ScaleTextsWithArea(bool on)
{
    TextsFollowArea_ = on;
    if (on) ScaleTexts(TextScaleForArea(AvailableArea(), DesignMenuWidth_, width()));
}

void TFrmPrincipal::ScaleTexts(double scale)
{
    TextScale_ = scale;
    const QFont font = MakeFont(QStringLiteral("Arial"), -TextPixels(scale));
    menuBar()->setFont(font);
    for (QMenu* m : std::as_const(Menus_)) m->setFont(font);
    statusBar()->setFont(font);
    // The child windows' title bars (the windows set fonts of their own).
    MdiArea_->setFont(font);
    Panels_[0]->setFixedWidth(qRound(kPanel0Width * scale));
    Panels_[2]->setFixedWidth(qRound(kPanel2Width * scale));
    Panels_[1]->setFixedWidth(std::max(0, FormatPanelWidth(width()) + kPanel0Width + kPanel2Width
                                               - Panels_[0]->width() - Panels_[2]->width()));
    // Message boxes, Qt's file, print and colour dialogs and the hints.
    for (const char* className : {"QDialog", "QMessageBox", "QFileDialog", "QColorDialog", "QInputDialog",
                               "QAbstractPrintDialog", "QPrintDialog", "QPageSetupDialog", "QProgressDialog",
                               "QMdiSubWindowTitleBar"})
        QApplication::setFont(font, className);
    QToolTip::setFont(font);
    // The about boxes and the splash.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TfrmVersao*>(w)) box->ApplyScale(scale);
}

// ---------------------------------------------------------------------------

TFrmPrincipal::TFrmPrincipal(const MainWindowOptions& options, QWidget* parent)
    : QMainWindow(parent), Arguments_(options.Arguments)
{
    FrmPrincipal = this;
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Quartzo"));
    // Every window of the program without an icon of its own (this one, the
    // child windows, the boxes) shows the program's.
    QApplication::setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    Hooks_.StartProgram = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    Hooks_.QuitApplication = [] { QCoreApplication::exit(0); };
    Hooks_.ConfirmPrint = [](QPrinter& printer, QWidget* owner) {
        QPrintDialog dialog(&printer, owner);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        return dialog.exec() == QDialog::Accepted;
    };
    Hooks_.ShowHelp = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    };
    ElapsedMs = [this] { return Clock_.elapsed(); };
    // "&Novo" of a method window reopens its class through the main window.
    InstallWindowOpener([](const QString& className, bool restart) { return AbreFormulario(className, restart); });

    MdiArea_ = new QMdiArea(this);
    MdiArea_->setObjectName(QStringLiteral("AreaCliente"));
    MdiArea_->setFrameShape(QFrame::NoFrame);
    MdiArea_->setBackground(palette().brush(QPalette::Dark));
    MdiArea_->viewport()->setToolTip(MainWindowHint());
    MdiArea_->viewport()->installEventFilter(this);
    MdiArea_->installEventFilter(this);
    setCentralWidget(MdiArea_);

    RegisterKnownWindows();
    BuildMenu();
    DesignMenuWidth_ = menuBar()->sizeHint().width();
    qApp->installEventFilter(this);
    BuildStatusBar();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &TFrmPrincipal::Timer1Timer);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setSingleShot(true);
    connect(Timer2_, &QTimer::timeout, this, [this] { Guarded([this] { Timer2Timer(); }); });

    // Creation: settings, start time, splash, start-up timer, help, status text.
    Np(19);
    Nd(0);
    NFormato(0);
    NPadrao(true);
    HoraInicio = QDateTime::currentDateTime();
    Clock_.start();
    Timer1_->start();

    int splashMs = TfrmVersao::kSplashMs;
    if (options.ShowSplash) {
        auto* splash = new TfrmVersao();
        // The main window is not shown yet: the splash takes the text scale
        // the main window will take on the screen, and the scale is set
        // again once the main window knows its area.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize area = screen->availableGeometry().size();
            splash->ApplyScale(TextScaleForArea(area, DesignMenuWidth_, area.width()));
        }
        splash->FazerApres();
        splash->Timer1()->start();
        Splash_ = splash;
        splashMs = splash->Timer1()->interval();
    }
    Timer2_->setInterval(splashMs + 500);
    Timer2_->start();

    if (!QFileInfo(QString::fromLatin1(kDefaultHelpFile)).isFile()) {
        SetHelpFile(QString());
        SetItemEnabled(MenuItem(QStringLiteral("AjudaOnLineHelp1")), false);
    }
    // Workspace, grid-file, clipboard and grid commands.
    InstallWorkspaceHooks(*this);
    Escreve();
    RestoreDefaultCursor();
}

TFrmPrincipal::~TFrmPrincipal()
{
    qApp->removeEventFilter(this);
    if (FrmPrincipal == this) FrmPrincipal = nullptr;
}

void TFrmPrincipal::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const int widths[3] = {kPanel0Width, kPanel1InitialWidth, kPanel2Width};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(bar);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedWidth(widths[i]);
        panel->setIndent(2);
        bar->addWidget(panel);
        Panels_[i] = panel;
    }
    Panels_[0]->setText(QStringLiteral("QZT"));
    Panels_[2]->setAlignment(Qt::AlignCenter);
}

void TFrmPrincipal::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* current = nullptr;
    bool first = true;
    const std::vector<MainMenuItem>& items = MainMenuItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const MainMenuItem& item = items[i];
        const QString name = QString::fromLatin1(item.Name);
        switch (item.Kind) {
        case MainMenuItemKind::Heading:
            first = current == nullptr;
            current = bar->addMenu(QString::fromUtf8(item.Caption));
            current->setObjectName(name);
            Menus_.insert(name, current);
            if (first)
                connect(current, &QMenu::aboutToShow, this, &TFrmPrincipal::UtilitriosClick);
            break;
        case MainMenuItemKind::Separator: {
            QAction* s = current->addSeparator();
            s->setObjectName(name);
            Items_.insert(name, s);
            break;
        }
        case MainMenuItemKind::Command: {
            QAction* a = current->addAction(QString::fromUtf8(item.Caption));
            a->setObjectName(name);
            Items_.insert(name, a);
            if (first) UtilityItems_.push_back(a);
            if (item.Shortcut[0] != '\0') {
                // The key has one owner: a window shortcut that runs the
                // enabling rule first, so that a hidden item's key works too.
                // The item only shows the key, in the shortcut column of its
                // text; as a shortcut of its own it would share the key (the
                // menu bar holding the focus after Alt+U, Esc, Esc makes both
                // match, and an ambiguous key does nothing).
                QKeySequence key(QString::fromLatin1(item.Shortcut));
                a->setText(a->text() + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
                Shortcuts_.insert(key, a);
                auto* shortcut = new QShortcut(key, this);
                shortcut->setContext(Qt::WindowShortcut);
                connect(shortcut, &QShortcut::activated, this, [this, a] { Guarded([&] { ShortcutFired(a); }); });
            }
            a->setVisible(!item.Hidden);
            if (item.WindowClass[0] != '\0') {
                ConnectTriggered(a, this, [this, i] { RunMethodCommand(i); });
            } else if (name == QLatin1String("PermiteAbrirumaOpoVriasVezes1")) {
                a->setCheckable(true);  // a click switches the tick
            } else if (name == QLatin1String("AjudaOnLineHelp1")) {
                ConnectTriggered(a, this, [this] { AjudaOnLineHelp1Click(); });
            } else if (name == QLatin1String("Verso1")) {
                ConnectTriggered(a, this, [this] { Verso1Click(); });
            } else if (name == QLatin1String("Sair1")) {
                ConnectTriggered(a, this, [this] { Sair1Click(); });
            } else if (name == QLatin1String("Novo1")) {
                ConnectTriggered(a, this, [this] { Novo1Click(); });
            } else if (name == QLatin1String("ImprimeTela1")) {
                ConnectTriggered(a, this, [this] { ImprimeTela1Click(); });
            } else if (name == QLatin1String("AtivaoCursordeEdioCaret1")) {
                ConnectTriggered(a, this, [this] { AtivaoCursordeEdioCaret1Click(); });
            } else {
                ConnectTriggered(a, this, [this, name] {
                    if (std::function<void()>* g = ItemHook(name); g && *g) (*g)();
                });
            }
            break;
        }
        }
    }
    UpdateAvailability();
}

std::function<void()>* TFrmPrincipal::ItemHook(const QString& name)
{
    struct HookEntry { const char* item; std::function<void()> MainWindowHooks::*hook; };
    static const HookEntry pairs[] = {
        {"EditarRecortar1", &MainWindowHooks::Cut},
        {"EditarCopiar1", &MainWindowHooks::Copy},
        {"EditarColar1", &MainWindowHooks::Paste},
        {"AbreArquivo1", &MainWindowHooks::OpenFile},
        {"SalvaArquivo1", &MainWindowHooks::SaveFile},
        {"SalvaaCorrenteGradeemumArquivoTexto1", &MainWindowHooks::SaveGrid},
        {"CarregaaCorrenteGradecomumArquivoTexto1", &MainWindowHooks::LoadGrid},
        {"AumentaTamanhodoFonte1", &MainWindowHooks::GrowFont},
        {"Diminuitamanhodafonte1", &MainWindowHooks::ShrinkFont},
        {"AumentaLarguradasColunasdosGrids1", &MainWindowHooks::WidenColumn},
        {"DiminuiLarguradasColunasdosGrids1", &MainWindowHooks::NarrowColumn},
        {"AumentaoValorumaUnidade1", &MainWindowHooks::IncreaseValue},
        {"DiminuiValorumaUnidade1", &MainWindowHooks::DecreaseValue},
    };
    for (const HookEntry& p : pairs)
        if (name == QLatin1String(p.item)) return &(Hooks_.*(p.hook));
    return nullptr;
}

bool TFrmPrincipal::IsCommandAvailable(const QString& name) const
{
    auto* self = const_cast<TFrmPrincipal*>(this);
    if (std::function<void()>* g = self->ItemHook(name)) return static_cast<bool>(*g);
    if (const MainMenuItem* m = MethodCommand(name))
        return WindowFactoryOf(QString::fromLatin1(m->WindowClass)) != nullptr;
    return true;
}

// A command whose unit is not in the program yet stays disabled.
void TFrmPrincipal::UpdateAvailability()
{
    for (const MainMenuItem& item : MainMenuItems()) {
        if (item.Kind != MainMenuItemKind::Command) continue;
        const QString name = QString::fromLatin1(item.Name);
        if (item.WindowClass[0] != '\0' || ItemHook(name))
            SetItemEnabled(MenuItem(name), IsCommandAvailable(name));
    }
}

QAction* TFrmPrincipal::MenuItem(const QString& name) const
{
    return Items_.value(name, nullptr);
}

QKeySequence TFrmPrincipal::ItemShortcut(const QString& name) const
{
    QAction* item = MenuItem(name);
    for (auto it = Shortcuts_.constBegin(); it != Shortcuts_.constEnd(); ++it)
        if (it.value() == item) return it.key();
    return {};
}

QMenu* TFrmPrincipal::HeadingMenu(const QString& name) const
{
    return Menus_.value(name, nullptr);
}

bool TFrmPrincipal::IsMethodCommand(const QString& itemName) const
{
    return MethodCommand(itemName) != nullptr;
}

bool TFrmPrincipal::FireItem(const QString& itemName)
{
    QAction* a = MenuItem(itemName);
    if (!a || a->isSeparator()) return false;
    if (std::find(UtilityItems_.begin(), UtilityItems_.end(), a) != UtilityItems_.end())
        UtilitriosClick();
    if (!IsItemEnabled(a)) return false;
    a->trigger();
    return true;
}

bool TFrmPrincipal::IsItemEnabled(const QAction* item)
{
    if (!item) return false;
    QVariant v = item->property("qzEnabled");
    return v.isValid() ? v.toBool() : item->isEnabled();
}

void TFrmPrincipal::SetItemEnabled(QAction* item, bool enabled)
{
    item->setEnabled(enabled);
    item->setProperty("qzEnabled", enabled);
}

void TFrmPrincipal::ShortcutFired(QAction* item)
{
    UtilitriosClick();
    if (IsItemEnabled(item)) item->trigger();
}

void TFrmPrincipal::UtilitriosClick()
{
    const char* const itemsOff[] = {"EditarColar1", "SalvaaCorrenteGradeemumArquivoTexto1",
                                    "CarregaaCorrenteGradecomumArquivoTexto1",
                                    "AtivaoCursordeEdioCaret1"};
    for (const char* n : itemsOff) SetItemEnabled(MenuItem(QString::fromLatin1(n)), false);
    bool copyOrCut = false;
    if (QMdiSubWindow* sub = MdiArea_->activeSubWindow()) {
        QWidget* a = ActiveControl(sub);
        if (a && a->isEnabled() && a->isVisible())
            SetItemEnabled(MenuItem(QStringLiteral("AtivaoCursordeEdioCaret1")), true);
        bool grid = InheritsFrom(a, "TStringGrid");
        if (grid) {
            SetItemEnabled(MenuItem(QStringLiteral("SalvaaCorrenteGradeemumArquivoTexto1")), true);
            SetItemEnabled(MenuItem(QStringLiteral("CarregaaCorrenteGradecomumArquivoTexto1")), true);
        }
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasText())
            SetItemEnabled(MenuItem(QStringLiteral("EditarColar1")), true);
        if (a && (grid || HasSelection(a))) copyOrCut = true;
    }
    SetItemEnabled(MenuItem(QStringLiteral("EditarCopiar1")), copyOrCut);
    SetItemEnabled(MenuItem(QStringLiteral("EditarRecortar1")), copyOrCut);
    // A command whose unit is not in the program yet stays disabled.
    for (const char* n : {"EditarColar1", "EditarCopiar1", "EditarRecortar1",
                          "SalvaaCorrenteGradeemumArquivoTexto1",
                          "CarregaaCorrenteGradecomumArquivoTexto1"}) {
        QAction* a = MenuItem(QString::fromLatin1(n));
        if (!IsCommandAvailable(a->objectName())) SetItemEnabled(a, false);
    }
}

void TFrmPrincipal::RunMethodCommand(int tableIndex)
{
    const MainMenuItem& item = MainMenuItems()[tableIndex];
    const QString className = QString::fromLatin1(item.WindowClass);
    if (!WindowFactoryOf(className)) return;
    RegChamada(QStringLiteral("FrmPrincipal"), QString::fromLatin1(item.Name),
               QString::fromLatin1(item.FormName), false);
    AbreFormulario(className, WindowRef(className), false);
}

// --- settings and status bar ----------------------------------------------

void TFrmPrincipal::Escreve()
{
    Panels_[1]->setText(FormatStatusText(ProgramFormatSettings()));
}

QString TFrmPrincipal::PanelText(int panel) const
{
    return panel >= 0 && panel < 3 ? Panels_[panel]->text() : QString();
}

int TFrmPrincipal::PanelWidth(int panel) const
{
    return panel >= 0 && panel < 3 ? Panels_[panel]->width() : 0;
}

void TFrmPrincipal::Timer1Timer()
{
    Panels_[2]->setText(ElapsedTimeText(ElapsedMs()));
    Panels_[1]->setFixedWidth(std::max(0, FormatPanelWidth(width()) + kPanel0Width + kPanel2Width
                                               - Panels_[0]->width() - Panels_[2]->width()));
}

void TFrmPrincipal::Timer2Timer()
{
    Timer2_->stop();
    QCoreApplication::processEvents();
    if (Arguments_.isEmpty()) return;
    const QString path = Arguments_.first();
    if (!QFileInfo(path).isFile()) return;
    NomeArquivo(path);
    BusyCursorScope wait;
    Abre(path);
}

void TFrmPrincipal::Abre(const QString& path)
{
    if (Hooks_.Abre) Hooks_.Abre(path);
}

// --- registry ---------------------------------------------------------------

void TFrmPrincipal::RegChamada(const QString& owner, const QString& menu,
                               const QString& formName, bool newCall)
{
    Chamadas.push_back(TItemChamado{owner, menu, formName, newCall});
}

TItemChamado TFrmPrincipal::LeChamada(int index) const
{
    if (index < 0 || index >= NumeroChamadas()) return {};
    return Chamadas[static_cast<size_t>(index)];
}

bool TFrmPrincipal::AllowSeveralCopies() const
{
    return MenuItem(QStringLiteral("PermiteAbrirumaOpoVriasVezes1"))->isChecked();
}

void TFrmPrincipal::AllowSeveralCopies(bool v)
{
    MenuItem(QStringLiteral("PermiteAbrirumaOpoVriasVezes1"))->setChecked(v);
}

void TFrmPrincipal::PermiteAbrirumaOpoVriasVezes1Click()
{
    AllowSeveralCopies(!AllowSeveralCopies());
}

// --- utility commands -------------------------------------------------------

void TFrmPrincipal::AjudaOnLineHelp1Click()
{
    if (!MdiArea_->subWindowList().isEmpty()) return;
    const QString file = HelpFile().trimmed();
    if (file.isEmpty()) return;
    if (Hooks_.ShowHelp) Hooks_.ShowHelp(file);
}

void TFrmPrincipal::Verso1Click()
{
    auto* box = new TfrmVersao();
    box->ApplyScale(TextScale_);
    box->show();
}

void TFrmPrincipal::Sair1Click()
{
    RestoreDefaultCursor();
    QuitOrDefer(false);
}

void TFrmPrincipal::Novo1Click()
{
    QuitOrDefer(true);
}

// Ends the program once every child window has closed. A window that is
// running a calculation refuses to close (it only asks its run to stop);
// the end is then tried again until the run has unwound. A window that
// refuses for another reason cancels the end.
void TFrmPrincipal::QuitOrDefer(bool restart)
{
    RestartOnQuit_ = RestartOnQuit_ || restart;
    Quitting_ = true;
    close();
}

void TFrmPrincipal::closeEvent(QCloseEvent* e)
{
    Quitting_ = true;
    MdiArea_->closeAllSubWindows();
    bool remaining = false, running = false;
    for (QMdiSubWindow* sub : MdiArea_->subWindowList()) {
        if (sub->isHidden()) continue;
        remaining = true;
        // A method window tells through its "Parado" flag that a run of it
        // is still unwinding.
        QVariant stopped = sub->widget() ? sub->widget()->property("Parado") : QVariant();
        if (stopped.isValid() && !stopped.toBool()) running = true;
    }
    if (remaining) {
        e->ignore();
        if (running) {
            QTimer::singleShot(100, this, [this] {
                if (Quitting_) close();
            });
        } else {
            Quitting_ = false;
            RestartOnQuit_ = false;
        }
        return;
    }
    e->accept();
    Quitting_ = false;
    if (RestartOnQuit_ && Hooks_.StartProgram)
        Hooks_.StartProgram(QCoreApplication::applicationFilePath(), {});
    RestartOnQuit_ = false;
    if (Hooks_.QuitApplication) Hooks_.QuitApplication();
}

// The splash stays above the main window when that is shown after it.
void TFrmPrincipal::BringToFront()
{
    raise();
    activateWindow();
    if (Splash_) Splash_->raise();
}

void TFrmPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (Splash_) Splash_->raise();
}

void TFrmPrincipal::ImprimeTela1Click()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!Hooks_.ConfirmPrint || !Hooks_.ConfirmPrint(printer, this)) return;
    QWidget* target = this;
    if (QMdiSubWindow* sub = MdiArea_->activeSubWindow(); sub && sub->widget()) target = sub->widget();
    const QPixmap image = target->grab();
    QPainter painter;
    if (!painter.begin(&printer)) return;
    const QRect page = painter.viewport();
    QSize shown = image.size();
    shown.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), shown.width(), shown.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    painter.end();
}

void TFrmPrincipal::AtivaoCursordeEdioCaret1Click()
{
    if (QCursor* c = QGuiApplication::overrideCursor())
        if (c->shape() != Qt::ArrowCursor && c->shape() != Qt::WaitCursor)
            QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    QMdiSubWindow* sub = MdiArea_->activeSubWindow();
    if (!sub) return;
    QWidget* a = ActiveControl(sub);
    if (!a) return;
    if (InheritsFrom(a, "TStringGrid")) {
        if (!a->isEnabled()) return;
        bool editing = false;
        for (QLineEdit* editor : a->findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                editor->setFocus();
                editing = true;
            }
        if (editing) QApplication::setCursorFlashTime(530);
    } else if (IsEditBox(a) && a->isEnabled() && a->focusPolicy() != Qt::NoFocus) {
        a->setFocus();
        QApplication::setCursorFlashTime(530);
    }
}

// --- child windows ----------------------------------------------------------

QSize TFrmPrincipal::AvailableArea() const
{
    // The client area is the frame's area below the menu; the status bar
    // takes its foot and the child windows get the rest less 4 pixels.
    return QSize(MdiArea_->width() - 4, MdiArea_->height() - 4);
}

void TFrmPrincipal::FormResize()
{
    const QSize available = AvailableArea();
    if (TextsFollowArea_) {
        const double scale = TextScaleForArea(available, DesignMenuWidth_, width());
        // New texts give the menu bar its new height on the main window's
        // next layout request, and the status bar its own on the request
        // after, so the windows are fitted at the area between as well. A
        // status bar's request still waiting from before (its clock's new
        // text) would let both heights come in one request, and the windows
        // would be rounded one step fewer, now and then a pixel apart: that
        // request is answered first, with the texts the bar has.
        if (TextPixels(scale) != menuBar()->font().pixelSize())
            QCoreApplication::sendPostedEvents(statusBar(), QEvent::LayoutRequest);
        ScaleTexts(scale);
    }
    for (QMdiSubWindow* sub : MdiArea_->subWindowList()) {
        if (sub->isHidden() || sub->isMinimized() || sub->isMaximized()) continue;
        if (!IsScaledWindow(sub->widget())) continue;
        FitChildWindow(sub, available);
    }
}

bool TFrmPrincipal::eventFilter(QObject* obj, QEvent* e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && obj->isWidgetType()
        && static_cast<QWidget*>(obj)->window() == this) {
        // An Alt+letter that both the active child window and a menu title
        // answer belongs to the window: the override keeps the key from the
        // shortcut map, and the key press then does what the window's
        // control does with it.
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->modifiers() == Qt::AltModifier) {
            const QKeySequence keys(key->keyCombination());
            QMdiSubWindow* sub = MdiArea_->activeSubWindow();
            if (sub && sub->widget() && !sub->isMinimized() && MenuBarHolds(menuBar(), keys)) {
                const MnemonicTarget target = MnemonicOwner(sub->widget(), keys);
                if (target.Control) {
                    e->accept();
                    if (e->type() == QEvent::KeyPress) ActivateMnemonic(target);
                    return true;
                }
            }
        }
    }
    if (e->type() == QEvent::ShortcutOverride && obj->isWidgetType()
        && static_cast<QWidget*>(obj)->window() == this) {
        // The first menu's keys come before the control's own use of them
        // (an edit's Ctrl+C, Ctrl+A) whenever their item is enabled once the
        // enabling rule has run; the control keeps the key otherwise.
        auto* key = static_cast<QKeyEvent*>(e);
        if (QAction* item = Shortcuts_.value(QKeySequence(key->keyCombination()), nullptr)) {
            UtilitriosClick();
            if (IsItemEnabled(item)) {
                e->ignore();
                return true;
            }
        }
        return false;
    }
    if (obj == MdiArea_ && e->type() == QEvent::Resize) {
        FormResize();
    } else if (obj == MdiArea_->viewport() && e->type() == QEvent::ToolTip) {
        // The hint belongs to the empty client area, not to the child windows.
        auto* help = static_cast<QHelpEvent*>(e);
        if (MdiArea_->viewport()->childAt(help->pos())) {
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

bool IsScaledWindow(const QWidget* window)
{
    if (!window) return false;
    QVariant v = window->property("Scaled");
    return !v.isValid() || v.toBool();
}

void ScaleContents(QWidget* window, int m, int d)
{
    if (!window || m <= 0 || d <= 0 || m == d) return;
    ScaleTree(window, m, d, true);
}

void FitChildWindow(QMdiSubWindow* sub, QSize available)
{
    // The ratio is taken between the client areas: the title bar and the
    // border keep their size when the contents are scaled, so a ratio of the
    // outer sizes would scale the client by more or less than the contents
    // and cut the foot of a window made smaller.
    if (QLayout* l = sub->layout()) l->activate();
    const QSize frame = sub->widget() ? sub->size() - sub->widget()->size() : QSize(0, 0);
    const int w = sub->width() - frame.width();
    const int h = sub->height() - frame.height();
    const int freeW = available.width() - frame.width();
    const int freeH = available.height() - frame.height();
    if (w > 0 && h > 0 && freeW > 0 && freeH > 0 && (freeW != w || freeH != h)) {
        int m, d;
        if (double(freeH) / h > double(freeW) / w) {
            m = freeW;
            d = w;
        } else {
            m = freeH;
            d = h;
        }
        ScaleContents(sub->widget(), m, d);
        sub->resize(MulDiv(w, m, d) + frame.width(), MulDiv(h, m, d) + frame.height());
    }
    sub->move(0, 0);
}

// What a window lacks to hold the controls of each of its pages (of itself
// when it has none) with a margin: the widths and heights by which the
// controls run past the pages' edges. The margin keeps them inside when the
// window is made smaller, since the tabs and frames do not shrink with it.
static QSize ShortfallForContents(QWidget* window)
{
    constexpr int kSideMargin = 6;
    constexpr int kBottomMargin = 8;
    // Each page with the size of its page control's current page (the
    // others are laid out only when they are brought up); page controls on
    // pages not shown are not laid out yet.
    QList<QPair<QWidget*, QSize>> pages;
    for (QTabWidget* t : window->findChildren<QTabWidget*>())
        if (QWidget* current = t->currentWidget(); current && t->isVisibleTo(window))
            for (int i = 0; i < t->count(); ++i) pages.append({t->widget(i), current->size()});
    if (pages.isEmpty()) pages.append({window, window->size()});
    QSize shortfall(0, 0);
    for (const auto& [p, area] : std::as_const(pages)) {
        if (area.width() <= 0 || area.height() <= 0) continue;
        QRect contents;
        for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && !c->isHidden() && !(p->layout() && LayoutContains(p->layout(), c)))
                contents |= c->geometry();
        if (contents.isEmpty()) continue;
        shortfall = shortfall.expandedTo(QSize(contents.right() + 1 + kSideMargin - area.width(),
                                       contents.bottom() + 1 + kBottomMargin - area.height()));
    }
    return shortfall;
}

// A window just opened takes the keyboard, as a new child window does: the
// control its creation chose, or else its first control in the tab order,
// so that its Alt keys work before the user clicks into it.
static void FocusWindow(QWidget* window)
{
    auto hasFocus = [window] {
        QWidget* current = QApplication::focusWidget();
        return current && (current == window || window->isAncestorOf(current));
    };
    if (hasFocus()) return;
    auto attempt = [&](QWidget* w) {
        if (!w || !window->isAncestorOf(w) || !w->isVisibleTo(window) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        w->setFocus(Qt::OtherFocusReason);
        return hasFocus();
    };
    if (attempt(window->focusWidget())) return;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (attempt(w)) return;
}

QWidget* AbreFormulario(const QString& className, QPointer<QWidget>& ref, bool restart)
{
    TFrmPrincipal* mainWindow = FrmPrincipal;
    if (!mainWindow) return nullptr;
    const WindowFactory* factory = WindowFactoryOf(className);
    if (!factory) return nullptr;
    const QByteArray classNameBytes = className.toLatin1();
    QMdiArea* area = mainWindow->ClientArea();

    if (!mainWindow->AllowSeveralCopies()) {
        QList<QMdiSubWindow*> openOnes;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (!sub->isHidden() && IsOfClass(sub->widget(), className, classNameBytes))
                openOnes.append(sub);
        if (!openOnes.isEmpty()) {
            if (!restart) {
                QWidget* brought = nullptr;
                for (QMdiSubWindow* sub : openOnes) {
                    if (sub->isMinimized()) sub->showNormal();
                    else sub->raise();
                    area->setActiveSubWindow(sub);
                    brought = sub->widget();
                }
                return brought;
            }
            bool refused = false;
            for (QMdiSubWindow* sub : openOnes)
                if (!sub->close()) refused = true;
            if (refused) return nullptr;
        }
    }

    QWidget* window = (*factory)();
    if (!window) return nullptr;
    MatchTextSizesToWindow(window);
    ref = window;
    window->setProperty(kWindowClassProperty, className);
    window->setWindowTitle(QString::number(mainWindow->NumeroChamadas()) + QLatin1Char(')')
                           + window->windowTitle());
    Qt::WindowFlags borders = window->windowFlags() & ~Qt::WindowType_Mask;
    if (!(borders & Qt::WindowTitleHint))
        borders = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint;
    const QSize design = window->size();
    QMdiSubWindow* sub = area->addSubWindow(window, Qt::SubWindow | borders);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showNormal();
    // The frame around the window's designed size, whatever size it asks for.
    if (QLayout* l = sub->layout()) l->activate();
    if (window->size() != design) {
        sub->resize(sub->size() + design - window->size());
        if (QLayout* l = sub->layout()) l->activate();
    }
    // A window holds its controls: a page whose controls run past its foot
    // or its right edge (the tabs take room the design did not leave) makes
    // the window that much larger.
    if (const QSize shortfall = ShortfallForContents(window); shortfall.width() > 0 || shortfall.height() > 0) {
        sub->resize(sub->size() + shortfall.expandedTo(QSize(0, 0)));
        if (QLayout* l = sub->layout()) l->activate();
    }
    if (IsScaledWindow(window)) FitChildWindow(sub, mainWindow->AvailableArea());
    // The grids as a new window of the class has them: what the workspace
    // reader finds in a reopened window (see TStringGrid::MarkBaseline).
    for (TStringGrid* g : window->findChildren<TStringGrid*>()) g->MarkBaseline();
    area->setActiveSubWindow(sub);
    FocusWindow(window);
    return window;
}

QWidget* AbreFormulario(const QString& className, bool restart)
{
    if (!FrmPrincipal) return nullptr;
    return AbreFormulario(className, FrmPrincipal->WindowRef(className), restart);
}
