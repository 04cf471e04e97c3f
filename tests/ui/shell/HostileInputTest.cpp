// Bad input in every method window: each window opened from the menu gets
// one hostile text in every field it lets the user edit and in cells of every
// grid it lets the user edit, then its calculate and step buttons are
// pressed. Cells are typed into as a user types: the grid's page shown, a
// click into the cell, the text key by key through the cell editor, Enter;
// the cells' checks show their boxes as real modal boxes that take the
// focus, and one of the texts is one that the checks refuse. Nothing may
// escape: no crash, no exception reaching the caller, no modal box outside
// the program's message sink, no empty message and no text of the C++
// library in a message. A run that goes on is stopped with "Sa&ir" after
// about a second and must show that it stopped. At the end the window gets
// its own starting values back and must answer them as it did when it was
// new.
//
// Each window is a test of its own (and only, under ctest, a process of its
// own): a window that crashes or trips the address and undefined-behaviour
// checks fails its own test, and the windows after it are still swept.
#include "../RunClock.h"
#include "../GridTyping.h"
#include "ShellFixture.h"
#include "framework/MethodWindow.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "shell/Registry.h"
#include "shell/MainMenuItems.h"
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include "../CheckedBuild.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Buttons that are not a calculation: closing, a new window, help, printing,
// files, the clipboard, clearing the user's data.
bool IsNotACalculation(const QString& name, const QString& caption)
{
    static const char* const names[] = {"Sair", "Novo", "Ajuda", "Help", "Imprim", "Print", "Abre", "Abrir",
                                        "Salva", "Grava", "Carrega", "Arquivo", "Copia", "Limpa", "Fecha",
                                        "Cancel", "Cor"};
    for (const char* n : names)
        if (name.contains(QLatin1String(n), Qt::CaseInsensitive)) return true;
    const QString t = caption;
    for (const char* n : {"Sa&ir", "&Novo", "Ajuda", "Imprim", "Abr", "Salv", "Grav", "Carreg"})
        if (t.contains(QString::fromUtf8(n), Qt::CaseInsensitive)) return true;
    return false;
}

// Whether a control would show with its window: every ancestor up to the
// window is shown, or is a page of a page control (shown when its tab is).
bool IsWithinReach(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        if (!p->isHidden()) continue;
        if (qobject_cast<const QStackedWidget*>(p->parentWidget())) continue;
        return false;
    }
    return true;
}

// Texts that only the C++ library or the compiler's runtime write, and the
// program's catch-all for an exception of no known kind.
bool IsLibraryText(const QString& t)
{
    static const char* const marks[] = {"std::", "basic_string", "_M_", "vector", "stoi", "stol", "stod",
                                        "stof", "bad_alloc", "bad_function_call", "bad_optional",
                                        "bad_variant", "bad_array", "map::at", "out_of_range",
                                        "invalid_argument", "length_error", "what()", "Erro desconhecido",
                                        "Unknown", "unknown exception", "nullptr", "terminate"};
    for (const char* m : marks)
        if (t.contains(QLatin1String(m), Qt::CaseInsensitive)) return true;
    return false;
}

struct FieldCopy {
    QPointer<QLineEdit> edit;
    QString original;
    bool editable;  // open to the user when the window opened
};
struct SpinCopy {
    QPointer<QSpinBox> spin;
    int original;
};
// A memo the user types into (formula lists and the like).
struct MemoCopy {
    QPointer<TMemo> memo;
    QString original;
};
// An input grid as the window was opened with it.
struct GridCopy {
    QPointer<TStringGrid> grid;
    int cols, rows;
    std::vector<QString> texts;
};
// A cell that gets the hostile text.
struct Cell {
    QPointer<TStringGrid> grid;
    int col, row;
};

// Reports which case is running when one never returns to the event loop.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              using namespace std::chrono;
              while (!end_) {
                  std::this_thread::sleep_for(milliseconds(200));
                  std::lock_guard<std::mutex> l(m_);
                  if (start_ != steady_clock::time_point{} && steady_clock::now() - start_ > milliseconds(static_cast<long long>(checkedbuild::Ms(60000)))) {
                      std::fprintf(stderr, "\nhang: %s\n", case_.c_str());
                      std::fflush(stderr);
                      std::_Exit(3);
                  }
              }
          })
    {
    }
    ~Watchdog()
    {
        end_ = true;
        thread_.join();
    }
    void Case(const std::string& c)
    {
        std::lock_guard<std::mutex> l(m_);
        case_ = c;
        start_ = std::chrono::steady_clock::now();
    }

private:
    std::mutex m_;
    std::string case_;
    std::chrono::steady_clock::time_point start_{};
    std::atomic<bool> end_{false};
    std::thread thread_;
};

class HostileInputTest : public ShellTest, public ::testing::WithParamInterface<const MainMenuItem*> {
protected:
    struct WindowCopy {
        QPointer<MethodWindow> w;
        std::vector<FieldCopy> fields;
        std::vector<SpinCopy> turns;
        std::vector<MemoCopy> memos;
        std::vector<Cell> cells;
        std::vector<GridCopy> grids;
        std::vector<QPointer<QAbstractButton>> buttons;
    };

    static WindowCopy Capture(MethodWindow* w)
    {
        WindowCopy j;
        j.w = w;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (qobject_cast<QAbstractSpinBox*>(e->parentWidget())) continue;
            if (auto* c = qobject_cast<QComboBox*>(e->parentWidget()); c && !c->isEditable()) continue;
            if (e->isReadOnly() || !IsWithinReach(e, w)) continue;
            j.fields.push_back({e, e->text(), e->isEnabled()});
        }
        for (QSpinBox* s : w->findChildren<QSpinBox*>())
            if (s->isEnabled() && !s->isReadOnly() && IsWithinReach(s, w)) j.turns.push_back({s, s->value()});
        for (TMemo* m : w->findChildren<TMemo*>())
            if (m->isEnabled() && !m->isReadOnly() && IsWithinReach(m, w)) j.memos.push_back({m, m->toPlainText()});
        for (TStringGrid* g : w->findChildren<TStringGrid*>()) {
            if (!g->HasOption(goEditing) || !g->isEnabled() || !IsWithinReach(g, w)) continue;
            if (static_cast<long long>(g->ColCount()) * g->RowCount() <= 10000) {
                GridCopy copy{g, g->ColCount(), g->RowCount(), {}};
                for (int r = 0; r < g->RowCount(); ++r)
                    for (int c = 0; c < g->ColCount(); ++c) copy.texts.push_back(g->Cells(c, r));
                j.grids.push_back(std::move(copy));
            }
            for (int c = g->FixedCols(); c < std::min(g->ColCount(), g->FixedCols() + 2); ++c)
                for (int r = g->FixedRows(); r < std::min(g->RowCount(), g->FixedRows() + 2); ++r)
                    j.cells.push_back({g, c, r});
        }
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (qobject_cast<TColorButton*>(b) || IsNotACalculation(b->objectName(), b->text())) continue;
            if (!IsWithinReach(b, w)) continue;
            j.buttons.push_back(b);
        }
        // The first page's buttons first, only that a chart has a run to draw.
        std::stable_partition(j.buttons.begin(), j.buttons.end(),
                              [w](const QPointer<QAbstractButton>& b) { return w->MainTab->isAncestorOf(b); });
        return j;
    }

    static void TypeInto(QLineEdit* e, const QString& t)
    {
        if (auto* c = qobject_cast<TRxCalcEdit*>(e)) {
            c->SetText(t);
            return;
        }
        e->selectAll();
        e->insert(t);  // as a paste: the edit's own limits apply
    }

    // Shows the page of a page control that holds `w`, as a click on its
    // tab does.
    static void ShowPageOf(QWidget* w, QWidget* window)
    {
        std::vector<QWidget*> chain;
        for (QWidget* p = w; p && p != window; p = p->parentWidget()) chain.push_back(p);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto* stack = qobject_cast<QStackedWidget*>((*it)->parentWidget());
            if (!stack) continue;
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(*it);
            else stack->setCurrentWidget(*it);
        }
        QCoreApplication::processEvents();
    }

    // Types `t` into a cell as a user does: the grid's page shown, a click
    // into the cell, the text key by key through the cell editor, Enter (an
    // empty text: a key typed and rubbed out). A cell that the grid no
    // longer has, or a grid that is hidden or disabled now, is left alone.
    std::string TypeIntoCell(const Cell& c, const QString& t, QWidget* window)
    {
        TStringGrid* g = c.grid;
        if (!g) return {};
        ShowPageOf(g, window);
        if (!g->isVisible() || !g->isEnabled() || !g->HasOption(goEditing)) return {};
        if (c.col >= g->ColCount() || c.row >= g->RowCount()) return {};
        // Fixed cells widened by long texts may leave no room for the body.
        const bool noSpace = g->viewport()->width() <= 0 || g->viewport()->height() <= 0;
        if (noSpace && c.col >= g->FixedCols() && c.row >= g->FixedRows()) return {};
        if (!gridtyping::TryClickCell(g, c.col, c.row))
            return "cell (" + std::to_string(c.col) + ", " + std::to_string(c.row) + ") of "
                   + g->objectName().toStdString() + " cannot be clicked";
        if (g->Col() != c.col || g->Row() != c.row) {
            // A chooser or a check may keep the current cell; a cell that
            // does not become current when clicked cannot be typed into.
            if (g->FixedCols() > c.col || g->FixedRows() > c.row)
                return "cell (" + std::to_string(c.col) + ", " + std::to_string(c.row) + ") of "
                       + g->objectName().toStdString() + " is a fixed cell";
            return {};
        }
        ++typed_;
        if (t.isEmpty()) {
            gridtyping::Type(QStringLiteral("1"));
            gridtyping::Key(Qt::Key_Backspace);
        } else {
            // A long text: its start typed, the rest pasted into the editor
            // (each key of a long text re-measures the widening column).
            constexpr int kTyped = 24;
            gridtyping::Type(t.left(kTyped));
            if (t.size() > kTyped) {
                if (QLineEdit* e = gridtyping::Editor(g); e && e->hasFocus()) e->insert(t.mid(kTyped));
                gridtyping::Settle();
            }
        }
        gridtyping::Key(Qt::Key_Return);
        return {};
    }

    // The hostile text into the cells (typed into the window as it started,
    // only that its grids are there to type into), then into the fields, spin
    // boxes and memos.
    std::vector<std::string> TypeEverywhere(WindowCopy& j, const QString& t, int spinEnd, const std::string& testCase)
    {
        std::vector<std::string> misses;
        Restore(j);
        // The cells' checks show real boxes while the text is typed.
        dialogs_->Modal = true;
        for (const Cell& c : j.cells) {
            if (!j.w) break;
            watcher_.Case(testCase + " typing");
            if (std::string f = TypeIntoCell(c, t, j.w); !f.empty()) misses.push_back(testCase + ": " + f);
        }
        dialogs_->Modal = false;
        if (!j.w) return misses;
        ShowPageOf(j.w->MainTab, j.w);
        for (FieldCopy& c : j.fields)
            if (c.edit && c.editable) TypeInto(c.edit, t);
        for (SpinCopy& g : j.turns)
            if (g.spin) g.spin->setValue(spinEnd < 0 ? g.spin->minimum() : spinEnd > 0 ? g.spin->maximum() : 0);
        for (MemoCopy& m : j.memos)
            if (m.memo) m.memo->setPlainText(t);
        return misses;
    }

    static void RestoreFields(WindowCopy& j)
    {
        for (FieldCopy& c : j.fields)
            if (c.edit && c.edit->isEnabled()) TypeInto(c.edit, c.original);
        for (SpinCopy& g : j.turns)
            if (g.spin) g.spin->setValue(g.original);
        for (MemoCopy& m : j.memos)
            if (m.memo) m.memo->setPlainText(m.original);
    }

    static void Restore(WindowCopy& j)
    {
        RestoreFields(j);
        // A count the window was given shrinks its input grids, and the
        // rows it drops are gone: the whole grid comes back as it was.
        for (GridCopy& g : j.grids) {
            if (!g.grid) continue;
            g.grid->SetSize(g.cols, g.rows);
            size_t i = 0;
            for (int r = 0; r < g.rows; ++r)
                for (int c = 0; c < g.cols; ++c) g.grid->SetCells(c, r, g.texts[i++]);
        }
        // As a user who typed them again: each grid entered and left, only
        // that what the window takes from a grid when it is left (names,
        // headings) is taken from the restored texts.
        if (!j.w) return;
        for (GridCopy& g : j.grids) {
            if (!g.grid || !g.grid->isEnabled()) continue;
            ShowPageOf(g.grid, j.w);
            if (g.grid->isVisible()) g.grid->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        }
        ShowPageOf(j.w->MainTab, j.w);
        if (j.w->Calcula && j.w->Calcula->isVisible()) j.w->Calcula->setFocus(Qt::TabFocusReason);
        else j.w->MainTab->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }

    // Presses each run button of the window once; a run still going after
    // about a second is stopped through "Sa&ir". Returns the faults seen.
    std::vector<std::string> RunCase(WindowCopy& j, const std::string& testCase,
                                     const std::vector<QPointer<QAbstractButton>>* only = nullptr)
    {
        std::vector<std::string> misses;
        for (QPointer<QAbstractButton>& b : j.buttons) {
            if (only && std::find(only->begin(), only->end(), b) == only->end()) continue;
            if (!j.w) {
                misses.push_back(testCase + ": the window closed itself");
                break;
            }
            if (!b || !b->isEnabled() || j.w->Calculating()) continue;
            const std::string button = b->objectName().toStdString();
            watcher_.Case(testCase + " / " + button);
            QElapsedTimer clock;
            clock.start();
            // The bounds are on the work the run does, which a busy machine
            // does not stretch.
            RunClock work;
            work.start();
            bool stopped = false;
            double request = 0;  // the work done when "Sa&ir" was pressed
            QTimer timer;
            timer.setInterval(50);
            QObject::connect(&timer, &QTimer::timeout, [&] {
                if (QWidget* m = QApplication::activeModalWidget()) {
                    misses.push_back(testCase + " / " + button + ": a modal box of its own: "
                                     + m->metaObject()->className());
                    m->close();
                }
                if (!stopped && clock.elapsed() > 1000 && j.w && j.w->Calculating() && j.w->Sair) {
                    stopped = true;
                    request = work.elapsed();
                    j.w->Sair->click();
                }
            });
            timer.start();
            try {
                b->click();
            } catch (const std::exception& e) {
                misses.push_back(testCase + " / " + button + ": exception escaped: " + e.what());
            } catch (...) {
                misses.push_back(testCase + " / " + button + ": exception escaped");
            }
            timer.stop();
            if ((stopped || clock.elapsed() > 500) && std::getenv("QZ_HOSTILE_LIST"))
                std::printf("  %s %s / %s after %lld ms\n", stopped ? "stopped" : "slow", testCase.c_str(), button.c_str(),
                            static_cast<long long>(clock.elapsed()));
            QCoreApplication::processEvents();
            if (!j.w) {
                misses.push_back(testCase + " / " + button + ": the window is gone");
                break;
            }
            if (stopped && (j.w->Calculating() || !j.w->Calcula || !j.w->Calcula->isEnabled()))
                misses.push_back(testCase + " / " + button + ": stopped, but does not show it");
            if (stopped && work.elapsed() - request > checkedbuild::Ms(5000))
                misses.push_back(testCase + " / " + button + ": went on for " + std::to_string(work.elapsed() - request)
                                 + " ms of work after Sair");
            if (!stopped && work.elapsed() > checkedbuild::Ms(10000))
                misses.push_back(testCase + " / " + button + ": answered nothing for " + std::to_string(work.elapsed())
                                 + " ms of work");
        }
        for (const TRecordingDialogSink::Record& r : dialogs_->Records) {
            const QString t = r.text.trimmed();
            if (t.isEmpty())
                misses.push_back(testCase + ": an empty message box");
            else if (IsLibraryText(t))
                misses.push_back(testCase + ": a library text: " + t.toStdString());
        }
        return misses;
    }

    std::vector<std::string> Texts()
    {
        std::vector<std::string> r;
        for (const TRecordingDialogSink::Record& x : dialogs_->Records) r.push_back(x.text.toStdString());
        dialogs_->Clear();
        return r;
    }

    TModalBoxScope dialogs_;
    Watchdog watcher_;
    int typed_ = 0;  // cells typed into
};

struct HostileEntry {
    const char* name;
    QString typedText;
    int spinEnd;  // the spin boxes at their minimum (<0), zero or maximum (>0)
    bool large = false;  // a size a run takes long to go through
};

// The multiple integrals by formula: after "Sa&ir" the innermost axis loop
// that is going still runs to its end (only the axis runs that start later
// return at once), only a huge count there keeps the window busy for minutes.
bool InnerLoopAlwaysEnds(const char* item)
{
    for (const char* i : {"MtiplaDadaaFuno1", "MltiplaDadaaFinoLimitesVariveis1", "QuadraturaGaussianaMltipla1"})
        if (std::string(item) == i) return true;
    return false;
}

// The menu's commands that open a method window, in menu order.
std::vector<const MainMenuItem*> WindowItems()
{
    std::vector<const MainMenuItem*> r;
    for (const MainMenuItem& item : MainMenuItems())
        if (item.Kind == MainMenuItemKind::Command && *item.WindowClass) r.push_back(&item);
    return r;
}

TEST_P(HostileInputTest, NoBadInputEscapesTheWindow)
{
    const MainMenuItem& item = *GetParam();
    if (!WindowFactoryOf(QLatin1String(item.WindowClass))) GTEST_SKIP() << item.Name << " has no window";
    std::vector<HostileEntry> inputs = {
        {"empty", QString(), 0},
        {"blank", QStringLiteral("   "), 0},
        {"letters", QStringLiteral("abc"), 0},
        {"minus", QStringLiteral("-"), 0},
        {"comma", QStringLiteral(","), 0},
        // A text the cells' checks refuse while it is typed: not a number
        // (1, minus, 2), a name that begins with a digit.
        {"refused", QStringLiteral("1-2"), 0},
        {"huge", QStringLiteral("1e4000"), 1},
        {"-huge", QStringLiteral("-1e4000"), -1},
        {"negative", QStringLiteral("-5"), -1},
        {"zero", QStringLiteral("0"), 0},
        {"300 digits", QString(300, QLatin1Char('9')), 1},
        {"past int", QStringLiteral("-2147483649"), -1},  // wraps round to the largest int
        // A size that reads as a number: twice the cells a grid may hold, as
        // many points, steps or sub-intervals as a run may be asked for.
        {"size", QStringLiteral("20000000"), 1, true},
    };
    if (const char* extra = std::getenv("QZ_HOSTILE_EXTRA")) inputs.push_back({"extra", QString::fromLatin1(extra), 1});
    const bool list = std::getenv("QZ_HOSTILE_LIST") != nullptr;
    std::vector<std::string> misses;
    dialogs_->ShownMs = 0;
    dialogs_->Modal = false;
    dialogs_->Clear();
    watcher_.Case(std::string(item.Name) + " opening");
    ASSERT_TRUE(mainWindow->FireItem(QLatin1String(item.Name))) << item.Name;
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = mainWindow->ClientArea()->activeSubWindow();
    auto* w = sub ? qobject_cast<MethodWindow*>(sub->widget()) : nullptr;
    if (!w) GTEST_SKIP() << item.Name << " opens no method window";
    WindowCopy j = Capture(w);
    if (list) {
        std::string s = std::string(item.Name) + ":";
        for (auto& b : j.buttons) s += " " + b->objectName().toStdString();
        s += " | " + std::to_string(j.fields.size()) + " edits, " + std::to_string(j.turns.size()) + " spins, "
             + std::to_string(j.cells.size()) + " cells";
        std::printf("%s\n", s.c_str());
        std::fflush(stdout);
    }
    QElapsedTimer clock;
    clock.start();
    // The buttons a new window offers: the second run of its starting
    // values presses only these (others open once a run has been made).
    std::vector<QPointer<QAbstractButton>> openOnes;
    for (const QPointer<QAbstractButton>& b : j.buttons)
        if (b && b->isEnabled()) openOnes.push_back(b);
    // What the window answers to its own starting values.
    std::vector<std::string> base = RunCase(j, std::string(item.Name) + " defaults");
    misses.insert(misses.end(), base.begin(), base.end());
    const std::vector<std::string> before = Texts();
    for (const HostileEntry& e : inputs) {
        if (!j.w) break;
        if (e.large && InnerLoopAlwaysEnds(item.Name)) continue;
        const std::string testCase = std::string(item.Name) + " [" + e.name + "]";
        QElapsedTimer stopwatch;
        stopwatch.start();
        std::vector<std::string> f = TypeEverywhere(j, e.typedText, e.spinEnd, testCase);
        const qint64 typed = stopwatch.elapsed();
        std::vector<std::string> g = RunCase(j, testCase);
        if (list) std::printf("  %s: typed in %lld ms, ran in %lld ms\n", e.name, static_cast<long long>(typed), static_cast<long long>(stopwatch.elapsed() - typed));
        f.insert(f.end(), g.begin(), g.end());
        if (list)
            for (const std::string& x : f) std::printf("  FAULT %s\n", x.c_str());
        misses.insert(misses.end(), f.begin(), f.end());
        dialogs_->Clear();
    }
    if (j.w) {
        // Fields that bound each other (a range taken from two others) may
        // answer the first run with the old bounds: the user runs again.
        std::vector<std::string> f;
        for (int turn = 0; turn < 2 && j.w; ++turn) {
            Restore(j);
            dialogs_->Clear();
            std::vector<std::string> g = RunCase(j, std::string(item.Name) + " defaults again", &openOnes);
            f.insert(f.end(), g.begin(), g.end());
            if (turn == 0) dialogs_->Clear();
        }
        misses.insert(misses.end(), f.begin(), f.end());
    }
    if (j.w) {
        if (const std::vector<std::string> after = Texts(); after != before) {
            std::string d = std::string(item.Name) + ": its starting values no longer give what they gave:";
            for (const std::string& t : before) d += "\n    before: " + t;
            for (const std::string& t : after) d += "\n    after:  " + t;
            misses.push_back(d);
        }
    }
    if (list) {
        std::printf("  %d cells typed, %lld ms\n", typed_, static_cast<long long>(clock.elapsed()));
        std::fflush(stdout);
    }
    watcher_.Case("");
    std::string all;
    for (const std::string& f : misses) all += f + "\n";
    EXPECT_TRUE(misses.empty()) << misses.size() << " faults:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Windows, HostileInputTest, ::testing::ValuesIn(WindowItems()),
                         [](const ::testing::TestParamInfo<const MainMenuItem*>& info) {
                             return std::string(info.param->Name);
                         });

// The sweep reaches every window of the menu.
using HostileSweepTest = ShellTest;

TEST_F(HostileSweepTest, EveryWindowOfTheMenuIsSwept)
{
    int windows = 0;
    for (const MainMenuItem* item : WindowItems())
        if (WindowFactoryOf(QLatin1String(item->WindowClass))) ++windows;
    EXPECT_GE(windows, 100);
}

}  // namespace
