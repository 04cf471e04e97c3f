#include "framework/WindowHooks.h"
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

const char* const kWindowClassProperty = "qzWindowClass";

namespace {
TWindowOpener& Opener()
{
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

QMdiSubWindow* ChildFrameOf(const QWidget* janela)
{
    for (QWidget* p = janela ? janela->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return sub->widget() == janela ? sub : nullptr;
    return nullptr;
}

void CloseMethodWindow(QWidget* janela)
{
    if (!janela) return;
    if (QMdiSubWindow* sub = ChildFrameOf(janela)) sub->close();
    else janela->close();
}
