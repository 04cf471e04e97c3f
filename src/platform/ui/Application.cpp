/*
 * Keeps windows responsive during long runs, installs Qt's translation and stops exceptions from
 * leaving an event handler. The pump's state is the time of the last pump and whether there was
 * one; both ProcessMessages and ProcessMessagesNow go through it, reading a clock that can be
 * replaced.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include <QCursor>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cfenv>
#include <chrono>

namespace {

int64_t SteadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::function<int64_t()>& Clock()
{
    static std::function<int64_t()> clock;
    return clock;
}

int64_t Now() { return Clock() ? Clock()() : SteadyMs(); }

bool pumpedOnce = false;
int64_t lastPump = 0;

} // namespace

namespace Application {

void ProcessMessagesNow()
{
    pumpedOnce = true;
    // Taken before the events run, so a handler that calls ProcessMessages in its turn finds a
    // recent pump and usually returns at once.
    lastPump = Now();
    // A run's floating-point fault flags are its own: whatever the events
    // handled here do to them (painting, another window's work) must not
    // reach the run's next check.
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    QCoreApplication::processEvents();
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
}

void ProcessMessages()
{
    // After a pump at 1000 ms, a call at 1019 returns and one at 1020 pumps. The first call pumps
    // whatever the clock says.
    if (pumpedOnce && Now() - lastPump < PumpInterval)
        return;
    ProcessMessagesNow();
}

void SetPumpClock(std::function<int64_t()> clock)
{
    Clock() = std::move(clock);
    // lastPump was read from the former clock and cannot be compared with the new one.
    pumpedOnce = false;
}

} // namespace Application

bool InstallQtTranslation()
{
    // Owned by qApp, so the application object must exist before this is called.
    auto* translation = new QTranslator(qApp);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translation->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder)) {
        delete translation;
        return false;
    }
    QCoreApplication::installTranslator(translation);
    return true;
}

TBusyCursor::TBusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

// QApplication keeps referring to argc and argv, so both must outlive this object.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(QStringLiteral("Erro desconhecido."));
    }
    // The handler did not finish, so the event is reported as not handled.
    return false;
}
