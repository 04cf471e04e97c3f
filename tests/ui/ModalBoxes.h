// Message boxes that take the keyboard as the program's own do: each box is a
// real modal QMessageBox, shown with its own event loop and closed from inside
// it once it has the focus, so the focus leaves the window for the box and
// comes back when it closes, as it does for a user. Every text is recorded.
#pragma once
#include "platform/ui/Dialogs.h"
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <vector>

class TModalBoxSink : public TDialogSink {
public:
    void ShowMessage(const QString& text) override { Show(text); }
    int MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        Show(text);
        return buttons & mbYes ? mrYes : mrOk;
    }
    void ShowException(const QString& text) override { Show(text); }

    std::vector<QString> Texts;
    // Whether a box had the keyboard while it was open.
    bool EveryBoxTookTheFocus = true;

private:
    void Show(const QString& text)
    {
        Texts.push_back(text);
        QPointer<QWidget> owner = QApplication::activeWindow();
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quartzo"), text, QMessageBox::Ok, owner);
        // Closed once it is up and has taken the keyboard (or after a while).
        QTimer poll;
        poll.setInterval(5);
        int tries = 0;
        QObject::connect(&poll, &QTimer::timeout, &box, [&] {
            QWidget* f = QApplication::focusWidget();
            const bool focused = f && (f == &box || box.isAncestorOf(f));
            if (!focused && ++tries < 40) return;
            if (!focused) EveryBoxTookTheFocus = false;
            poll.stop();
            box.accept();
        });
        poll.start();
        box.exec();
        // The window manager gives the window back the keyboard (the
        // offscreen platform leaves no window active).
        if (owner && !QApplication::activeWindow()) {
            owner->activateWindow();
            QApplication::processEvents();
        }
    }
};

// Installs the sink for the life of the scope.
class TModalBoxScope {
public:
    TModalBoxScope() : previous_(SetDialogSink(&sink_)) {}
    ~TModalBoxScope() { SetDialogSink(previous_); }
    TModalBoxScope(const TModalBoxScope&) = delete;
    TModalBoxScope& operator=(const TModalBoxScope&) = delete;
    TModalBoxSink* operator->() { return &sink_; }
    TModalBoxSink& operator*() { return sink_; }

private:
    TModalBoxSink sink_;
    TDialogSink* previous_;
};
