/*
 * Ties method windows to the shell through one shared callback and a window property, and finds
 * the frame to close with a window.
 */
#include "framework/WindowHooks.h"
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

const char* const kWindowClassProperty = "qzWindowClass";

namespace {
TWindowOpener& Opener()
{
    // Built on first use, so an opener can be installed even during static initialisation.
    static TWindowOpener opener;
    return opener;
}
}  // namespace

QString WindowClassOf(const QWidget* window)
{
    if (!window) return QString();
    const QString c = window->property(kWindowClassProperty).toString();
    return c.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : c;
}

void InstallWindowOpener(TWindowOpener opener) { Opener() = std::move(opener); }

QWidget* OpenWindowOfClass(const QString& windowClass, bool restart)
{
    return Opener() ? Opener()(windowClass, restart) : nullptr;
}

QMdiSubWindow* ChildFrameOf(const QWidget* win)
{
    // The nearest frame decides: a control nested inside a method window meets that frame but is
    // not its widget(), so it gets null.
    for (QWidget* p = win ? win->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->widget() == win ? sub : nullptr;
    return nullptr;
}

void CloseMethodWindow(QWidget* win)
{
    if (!win) return;
    if (QMdiSubWindow* sub = ChildFrameOf(win)) sub->close();
    else win->close();
}
