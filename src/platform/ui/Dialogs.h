// Every message box of the program goes through one sink: ShowMessage, the
// confirmation boxes and the default exception dialog. The program uses the
// Qt message boxes; tests install a recorder so that no test waits on a modal
// box.
#pragma once
#include <QString>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of a confirmation box, combinable; the answer is one of them.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
};
using TMsgDlgButtons = unsigned;

// The answers of MessageDlg (the button chosen; mrNone when closed otherwise).
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7,
};

class TDialogSink {
public:
    virtual ~TDialogSink() = default;
    virtual void ShowMessage(const QString& text) = 0;
    virtual int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) = 0;
    // The default exception dialog: shows the error's text.
    virtual void ShowException(const QString& text) = 0;
};

// The sink in use (the Qt message boxes unless replaced).
TDialogSink& DialogSink();
// Replaces the sink; null puts the Qt message boxes back. Returns the old one.
TDialogSink* SetDialogSink(TDialogSink* sink);

void ShowMessage(const QString& text);
int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
// A yes/no question; true for yes.
bool Confirm(const QString& text);
// The default exception dialog for an error that nothing else caught: the
// error's Message for the program's own exceptions, what() otherwise.
void ShowException(const std::exception& e);
void ShowException(const QString& text);
// The text the default exception dialog shows for e: the wording installed by
// the program when it has one for e, else the error's Message (what() for an
// error of another kind).
QString ExceptionText(const std::exception& e);
// The program's wording of errors that reach the default exception dialog:
// a text for e, or null to keep its own.
using TExceptionWording = std::function<std::optional<QString>(const std::exception&)>;
void SetExceptionWording(TExceptionWording wording);

// Runs f; an exception that escapes it goes to the default exception dialog.
// Event handlers wrap their work in it, since exceptions must not cross Qt's
// event dispatch.
template <class F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        ShowException(e);
    }
}

// A sink that records every box and answers confirmations from a queue (mrYes
// when the queue is empty, or the first button offered when yes is not).
class TRecordingDialogSink : public TDialogSink {
public:
    enum class Kind { Message, Confirmation, Exception };
    struct Record {
        Kind kind;
        QString text;
        TMsgDlgType type = TMsgDlgType::mtInformation;
        TMsgDlgButtons buttons = 0;
        int answer = mrNone;
    };

    void ShowMessage(const QString& text) override;
    int MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) override;
    void ShowException(const QString& text) override;

    std::vector<Record> Records;
    std::deque<int> Answers;

    // Texts of the records of one kind, in order.
    std::vector<QString> Texts(Kind kind) const;
    std::vector<QString> Messages() const { return Texts(Kind::Message); }
    std::vector<QString> Exceptions() const { return Texts(Kind::Exception); }
    void Clear() { Records.clear(); }
};

// Installs a recorder for the life of the scope.
class TDialogRecorderScope {
public:
    TDialogRecorderScope() : previous_(SetDialogSink(&recorder_)) {}
    ~TDialogRecorderScope() { SetDialogSink(previous_); }
    TDialogRecorderScope(const TDialogRecorderScope&) = delete;
    TDialogRecorderScope& operator=(const TDialogRecorderScope&) = delete;
    TRecordingDialogSink& operator*() { return recorder_; }
    TRecordingDialogSink* operator->() { return &recorder_; }

private:
    TRecordingDialogSink recorder_;
    TDialogSink* previous_;
};
