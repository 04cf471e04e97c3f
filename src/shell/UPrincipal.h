// The main window: a multiple-document frame whose menu opens the method
// windows as child windows, with the number-format settings, the status bar,
// the two timers, the registry of opened methods and option 1.25.
#pragma once
#include "framework/WindowHooks.h"
#include "numeric/Settings.h"
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QShortcut;
class QTimer;

// One entry of the registry of opened methods.
struct TItemChamado {
    QString Proprietario;  // window that owns the menu: "FrmPrincipal"
    QString Menu;          // component name of the menu item that opened the method
    QString Formulario;    // registered form name of the method window
    bool NovoChamado = false;
};

// Calls the main window makes into the system or into units built apart from
// it. Each one can be replaced (tests do, so that nothing starts, prints or
// blocks); an empty command hook leaves its menu item disabled.
struct MainWindowHooks {
    // Opens a workspace file (the workspace unit fills it).
    std::function<void(const QString& path)> Abre;
    // Workspace and grid-file commands of the first menu.
    std::function<void()> OpenFile, SaveFile;
    std::function<void()> Cut, Copy, Paste;
    std::function<void()> SaveGrid, LoadGrid;
    std::function<void()> GrowFont, ShrinkFont;
    std::function<void()> WidenColumn, NarrowColumn;
    std::function<void()> IncreaseValue, DecreaseValue;
    // Starts a program detached; true when it started.
    std::function<bool(const QString& program, const QStringList& args)> StartProgram;
    // Ends the message loop of the application.
    std::function<void()> QuitApplication;
    // Shows the print dialog for the printer; true when the user confirms.
    std::function<bool(QPrinter& printer, QWidget* parent)> ConfirmPrint;
    // Hands the help file to the desktop's viewer.
    std::function<void(const QString& path)> ShowHelp;
};

struct MainWindowOptions {
    bool ShowSplash = true;   // show the splash at creation
    QStringList Arguments;     // command line without the program name
};

class TFrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipal(const MainWindowOptions& options = {}, QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    // Number-format settings; each setter only stores its value.
    bool NPadrao() const { return ProgramFormatSettings().NPadrao; }
    void NPadrao(bool v) { ProgramFormatSettings().NPadrao = v; }
    int32_t Nd() const { return ProgramFormatSettings().Nd; }
    void Nd(int32_t v) { ProgramFormatSettings().Nd = v; }
    int32_t Np() const { return ProgramFormatSettings().Np; }
    void Np(int32_t v) { ProgramFormatSettings().Np = v; }
    uint8_t NFormato() const { return ProgramFormatSettings().NFormato; }
    void NFormato(uint8_t v) { ProgramFormatSettings().NFormato = v; }
    const QString& NomeArquivo() const { return NomeArquivo_; }
    void NomeArquivo(const QString& v) { NomeArquivo_ = v; }

    QDateTime HoraInicio;

    // Writes the description of the number format into status panel 1.
    void Escreve();
    QString PanelText(int panel) const;
    int PanelWidth(int panel) const;

    // Registry of opened methods.
    void RegChamada(const QString& owner, const QString& menu,
                    const QString& formName, bool newCall);
    int NumeroChamadas() const { return static_cast<int>(Chamadas.size()); }
    TItemChamado LeChamada(int index) const;

    // Option 1.25, the tick of its menu item.
    bool AllowSeveralCopies() const;
    void AllowSeveralCopies(bool v);

    QMdiArea* ClientArea() const { return MdiArea_; }
    // The menu item (command or separator) or heading menu of that component name.
    QAction* MenuItem(const QString& name) const;
    QMenu* HeadingMenu(const QString& name) const;
    // The key of a menu item (empty when it has none).
    QKeySequence ItemShortcut(const QString& name) const;
    // True for a menu item that opens a method window; the only items that a
    // workspace file may fire.
    bool IsMethodCommand(const QString& itemName) const;
    // Fires a menu item by its component name, as a click does (the enabling
    // rule of the first menu runs first for its items). False when there is
    // no such item or it is disabled.
    bool FireItem(const QString& itemName);
    // Enabled state of a menu item. A hidden item keeps its own (an action
    // that is not visible always reports itself disabled).
    static bool IsItemEnabled(const QAction* item);
    static void SetItemEnabled(QAction* item, bool enabled);

    // The per-class window references that AbreFormulario keeps.
    QPointer<QWidget>& WindowRef(const QString& className) { return WindowRefs_[className]; }

    // Enabling of the utility commands ("&Utilitários" drop-down).
    void UtilitriosClick();
    // Refits every scaled child window to the client area (and, when the
    // texts follow the area, rescales the program's own texts).
    void FormResize();
    // The program's own texts (menu, status bar, message boxes, hints and
    // Qt's dialogs) get the scale of the child windows: the scale a window of
    // the main window's design client size gets in the available area, never
    // below 1. On, they follow every change of the area; the program turns it
    // on at start-up.
    void ScaleTextsWithArea(bool on);
    void ScaleTexts(double scale);
    double TextScale() const { return TextScale_; }
    // Available area for child windows: client width less 4, client height
    // less the status bar less 4.
    QSize AvailableArea() const;

    // Utility command handlers, named after their items.
    void AjudaOnLineHelp1Click();
    void Verso1Click();
    void Sair1Click();
    void Novo1Click();
    void ImprimeTela1Click();
    void AtivaoCursordeEdioCaret1Click();
    void PermiteAbrirumaOpoVriasVezes1Click();
    void Timer1Timer();
    void Timer2Timer();
    // Brings the application to the front, the splash (while shown) above it.
    void BringToFront();
    // Opens a workspace file (through the hook).
    void Abre(const QString& path);

    MainWindowHooks& Hooks() { return Hooks_; }
    QTimer* Timer1() const { return Timer1_; }
    QTimer* Timer2() const { return Timer2_; }
    // The elapsed-time source of Timer1 (milliseconds since creation); tests replace it.
    std::function<qint64()> ElapsedMs;

    // Enables each command whose window class or hook is present and
    // disables the others; call it after changing a hook or a factory.
    void UpdateAvailability();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void BuildMenu();
    void BuildStatusBar();
    void RunMethodCommand(int tableIndex);
    void ShortcutFired(QAction* item);
    bool IsCommandAvailable(const QString& name) const;
    std::function<void()>* ItemHook(const QString& name);
    void QuitOrDefer(bool restart);

    std::vector<TItemChamado> Chamadas;
    QString NomeArquivo_;
    QMdiArea* MdiArea_ = nullptr;
    QLabel* Panels_[3] = {nullptr, nullptr, nullptr};
    QTimer* Timer1_ = nullptr;
    QTimer* Timer2_ = nullptr;
    QElapsedTimer Clock_;
    QStringList Arguments_;
    QHash<QString, QPointer<QWidget>> WindowRefs_;
    QHash<QString, QAction*> Items_;
    QHash<QKeySequence, QAction*> Shortcuts_;
    QHash<QString, QMenu*> Menus_;
    std::vector<QAction*> UtilityItems_;
    MainWindowHooks Hooks_;
    QPointer<QWidget> Splash_;
    bool TextsFollowArea_ = false;
    double TextScale_ = 1.0;
    int DesignMenuWidth_ = 0;   // the menu bar's width at scale 1
    bool RestartOnQuit_ = false;
    bool Quitting_ = false;
};

// The program's single main window (null before it is created).
extern TFrmPrincipal* FrmPrincipal;

// Program entry steps before the main window: the application's title and
// its help file "./QZT.HLP".
void InitializeApplication();
// The application's help file (empty when help is off).
QString HelpFile();
void SetHelpFile(const QString& path);

// The nine lines of the main window's hint.
QString MainWindowHint();
// Status text of a format (empty for a kind outside 0..4 with standard formats).
QString FormatStatusText(const NumberFormatSettings& f);
// "hh:mm:ss" of an elapsed time; the hours are those of the day, so after
// 24 hours they start again from zero.
QString ElapsedTimeText(qint64 ms);
// Width of status panel 1 for a main window of that width.
int FormatPanelWidth(int windowWidth);
// The scale of the program's texts for an available child-window area: the
// smaller ratio of the area to the main window's design client size
// (740 x 443), at least 1, and at most what lets a menu bar of that width
// at scale 1 stay on one line of the main window's width.
double TextScaleForArea(QSize available, int menuWidth = 0, int windowWidth = 0);

// Opens a method window of the class as a child window of the main window,
// or brings forward (restart false) or replaces (restart true) the open ones
// while option 1.25 is off. `ref` is the variable that references the class's
// window. Returns the window made or brought forward; null when the class is
// unknown or an open window refused to close.
QWidget* AbreFormulario(const QString& className, QPointer<QWidget>& ref, bool restart);
// The same with the main window's own reference for the class.
QWidget* AbreFormulario(const QString& className, bool restart);
template <class T> T* AbreFormulario(bool restart)
{
    return qobject_cast<T*>(AbreFormulario(QString::fromLatin1(T::staticMetaObject.className()), restart));
}

// The scaling flag of a window (on unless the window's "Scaled" property is false).
bool IsScaledWindow(const QWidget* window);
// Proportional scaling of a window's contents by m/d: positions and sizes of
// its controls not placed by a layout, fixed sizes, layout margins and
// spacing, grid section sizes and fonts.
void ScaleContents(QWidget* window, int m, int d);
// Scales a child window (its frame and contents) to fit the available area by
// the smaller ratio and moves it to the top-left corner.
void FitChildWindow(QMdiSubWindow* sub, QSize available);
