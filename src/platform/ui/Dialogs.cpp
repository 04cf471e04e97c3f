/*
 * Routes messages, questions and exception reports through one replaceable sink. The free
 * functions only forward to DialogSink(), which picks the sink set by SetDialogSink or, without
 * one, a built-in sink that opens modal Qt message boxes. Exceptions are turned into text before
 * they reach the sink. The recording sink opens nothing: it notes each call in Records and answers
 * questions from a queue, so code that asks the user can run unattended.
 */
#include "platform/ui/Dialogs.h"
#include "platform/Exceptions.h"
#include <QApplication>
#include <QMessageBox>

namespace {

QString Title()
{
    QString t = QApplication::applicationDisplayName();
    return t.isEmpty() ? QStringLiteral("Quartzo") : t;
}

class TQtDialogSink : public TDialogSink {
public:
    void ShowMessage(const QString& text) override
    {
        QMessageBox box(QMessageBox::NoIcon, Title(), text, QMessageBox::Ok, QApplication::activeWindow());
        // The program's text scale (a message box sets a font of its own).
        box.setFont(QApplication::font("QMessageBox"));
        box.exec();
    }

    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override
    {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (type) {
        case TMsgDlgType::mtWarning: icon = QMessageBox::Warning; break;
        case TMsgDlgType::mtError: icon = QMessageBox::Critical; break;
        case TMsgDlgType::mtInformation: icon = QMessageBox::Information; break;
        case TMsgDlgType::mtConfirmation: icon = QMessageBox::Question; break;
        case TMsgDlgType::mtCustom: break;
        }
        struct Map { TMsgDlgBtn ours; QMessageBox::StandardButton qt; int result; };
        // Read in both directions: from the requested flags to Qt's buttons, and from the clicked
        // button to the result. A new button needs one row here.
        static const Map map[] = {
            {mbYes, QMessageBox::Yes, mrYes},       {mbNo, QMessageBox::No, mrNo},
            {mbOK, QMessageBox::Ok, mrOk},          {mbCancel, QMessageBox::Cancel, mrCancel},
            {mbAbort, QMessageBox::Abort, mrAbort}, {mbRetry, QMessageBox::Retry, mrRetry},
            {mbIgnore, QMessageBox::Ignore, mrIgnore},
        };
        QMessageBox::StandardButtons qb;
        for (const Map& m : map)
            if (buttons & m.ours)
                qb |= m.qt;
        // A box needs a way out, so a request without known buttons gets Ok, and clicking it
        // returns mrOk.
        if (!qb)
            qb = QMessageBox::Ok;
        QMessageBox box(icon, Title(), text, qb, QApplication::activeWindow());
        // The program's text scale (a message box sets a font of its own).
        box.setFont(QApplication::font("QMessageBox"));
        box.exec();
        auto chosen = box.standardButton(box.clickedButton());
        for (const Map& m : map)
            if (m.qt == chosen)
                return m.result;
        // Reached when the box closed without a button from the map.
        return buttons & mbCancel ? mrCancel : mrNone;
    }

    void ShowException(const QString& text) override
    {
        QMessageBox box(QMessageBox::Critical, Title(), text, QMessageBox::Ok, QApplication::activeWindow());
        // The program's text scale (a message box sets a font of its own).
        box.setFont(QApplication::font("QMessageBox"));
        box.exec();
    }
};

TQtDialogSink& QtSink()
{
    static TQtDialogSink sink;
    return sink;
}

// Not owned: a sink must outlive its time here. Null selects the Qt sink.
TDialogSink* current = nullptr;

} // namespace

TDialogSink& DialogSink() { return current ? *current : QtSink(); }

// Returns the previous sink, null if the Qt one was in use; passing that value back restores the
// earlier state.
TDialogSink* SetDialogSink(TDialogSink* sink)
{
    TDialogSink* old = current;
    current = sink;
    return old;
}

void ShowMessage(const QString& text) { DialogSink().ShowMessage(text); }

int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return DialogSink().MessageDlg(text, type, buttons);
}

bool Confirm(const QString& text)
{
    // Only an explicit Yes confirms; No and mrNone both count as refusal.
    return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}

namespace {

TExceptionWording& Wording()
{
    static TExceptionWording wording;
    return wording;
}

} // namespace

void SetExceptionWording(TExceptionWording wording) { Wording() = std::move(wording); }

QString ExceptionText(const std::exception& e)
{
    // The wording function may decline an exception by returning no value, and the general rules
    // below then apply.
    if (Wording())
        if (std::optional<QString> t = Wording()(e)) return *t;
    // Tried before what(), so that the program's own exceptions show their Message.
    if (auto* own = dynamic_cast<const Exception*>(&e))
        return QString::fromStdString(own->Message);
    return QString::fromUtf8(e.what());
}

void ShowException(const std::exception& e) { DialogSink().ShowException(ExceptionText(e)); }
void ShowException(const QString& text) { DialogSink().ShowException(text); }

void TRecordingDialogSink::ShowMessage(const QString& text)
{
    Records.push_back({Kind::Message, text, TMsgDlgType::mtCustom, mbOK, mrOk});
}

int TRecordingDialogSink::MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    int answer;
    // Queued answers are used up in order and are not checked against the offered buttons. With an
    // empty queue, Yes comes before OK: mbYes | mbNo gives mrYes, so Confirm returns true, while
    // mbOK | mbCancel gives mrOk.
    if (!Answers.empty()) {
        answer = Answers.front();
        Answers.pop_front();
    } else if (buttons & mbYes) {
        answer = mrYes;
    } else if (buttons & mbOK) {
        answer = mrOk;
    } else {
        answer = mrNone;
    }
    // Recorded as Confirmation whatever the dialog type; the type field tells a warning from a
    // question.
    Records.push_back({Kind::Confirmation, text, type, buttons, answer});
    return answer;
}

void TRecordingDialogSink::ShowException(const QString& text)
{
    Records.push_back({Kind::Exception, text, TMsgDlgType::mtError, mbOK, mrOk});
}

// Filters by kind and keeps the order in which the calls were made.
std::vector<QString> TRecordingDialogSink::Texts(Kind kind) const
{
    std::vector<QString> out;
    for (const Record& r : Records)
        if (r.kind == kind)
            out.push_back(r.text);
    return out;
}
