// The message pump of long calculations, the busy cursor and the
// application object that sends escaped exceptions to the default exception
// dialog.
#pragma once
#include <QApplication>
#include <cstdint>
#include <functional>

namespace Application {

// Lets pending events run, but only when at least 20 ms have passed since the
// last time events were let run from here; otherwise returns at once. Long
// runs call it at the cadence their window gives without the pump ever
// dominating the run.
void ProcessMessages();
// Lets pending events run now, whatever the time since the last pump. The
// floating-point exception flags are the same after it as before.
void ProcessMessagesNow();
// Milliseconds between two pumps.
constexpr int64_t PumpInterval = 20;
// Replaces the clock of the pump (milliseconds, monotonic); null puts the
// steady clock back. For tests.
void SetPumpClock(std::function<int64_t()> clock);

} // namespace Application

// The hourglass for the life of the scope; nested scopes stack.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// Loads Qt's own Brazilian Portuguese translation (the standard buttons and
// the file, print and colour dialogs) into the application; false when the
// translation files are not installed.
bool InstallQtTranslation();

// QApplication whose event dispatch catches what an event handler lets
// escape and shows it in the default exception dialog.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
