/*
 * Turns a failed GridFits test into a message box followed by an optional focus change, so callers
 * need only test the result.
 */
#include "framework/GridRefusal.h"
#include "platform/ui/Dialogs.h"

#include <QWidget>

void ShowGridRefusal(QWidget* focus, const QString& message)
{
    ShowMessage(message.isEmpty() ? QString::fromUtf8(kTableCapMessage) : message);
    if (focus) focus->setFocus();
}

bool GridFitsOrRefuse(Extended cols, Extended rows, QWidget* focus, const QString& message)
{
    if (GridFits(cols, rows)) return true;
    ShowGridRefusal(focus, message);
    return false;
}
