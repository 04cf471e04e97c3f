// The enter and exit handlers of the controls (OnEnter, OnExit). A handler
// that moves the focus makes the controls on its way run theirs, so two
// fields that each take the focus back when they are left with a bad value
// would call each other without end (each message box bringing the next).
// A control's enter (or exit) handler therefore does not run again while it
// is still running further up the stack: the first check that took the
// focus keeps it, and its message is the one shown.
//
// Leaving and entering are moves of the keyboard between the controls of one
// window. A message box or another program taking the keyboard leaves no
// control, and giving it back enters none: a check on leaving a field runs
// once per leave, whatever boxes it or others show.
#pragma once
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

enum class TFocusHandlerKind { Enter, Exit };

namespace focus_handlers_detail {
inline std::vector<std::pair<const QObject*, TFocusHandlerKind>>& Running()
{
    static std::vector<std::pair<const QObject*, TFocusHandlerKind>> running;
    return running;
}
}  // namespace focus_handlers_detail

// Runs `handler` for `control` unless the same handler of that control is
// already running; true when it ran.
template <class F>
bool RunFocusHandler(const QObject* control, TFocusHandlerKind kind, F&& handler)
{
    auto& running = focus_handlers_detail::Running();
    const std::pair<const QObject*, TFocusHandlerKind> key{control, kind};
    if (std::find(running.begin(), running.end(), key) != running.end()) return false;
    running.push_back(key);
    struct Pop {
        ~Pop() { focus_handlers_detail::Running().pop_back(); }
    } pop;
    std::forward<F>(handler)();
    return true;
}

// Whether a change of the keyboard focus from `old` to `now` (as
// QApplication::focusChanged reports it) moves it between two controls of
// one window.
inline bool FocusMovesWithinWindow(const QWidget* old, const QWidget* now)
{
    return old && now && old->window() == now->window();
}

// Whether a focus event leaves or enters its control: not when the keyboard
// goes to another window (a box) or a popup, or comes back from it.
inline bool FocusEventMovesWithinWindow(const QEvent* e)
{
    const Qt::FocusReason r = static_cast<const QFocusEvent*>(e)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}
