// Small pieces the equation windows of named variables share: the key filter
// of name cells, the reading of an initial-value cell, and the hook through
// which a long run of a window pumps its messages and sees its stop flag.
#pragma once
#include "methods/equations/EquationHook.h"
#include "platform/Extended.h"
#include <QChar>
#include <functional>

class TMethodWindow;
class TStringGrid;

// Keys of a name cell: backspace, digits, letters and "_" pass; any other
// key is dropped.
void NameKeyFilter(QChar& key);

// The number in cell (col, row); a cell that does not convert counts as 0
// and shows FormataNumero(0) from then on.
Extended ReadInitialValue(TStringGrid* grid, int col, int row);

// The hook of a window's run: Pump calls `onPump` (tests act in the middle
// of a run through it) and lets events run; Stopped is the window's stop
// flag.
class DifferenceRunHook final : public EquationHook {
public:
    DifferenceRunHook(TMethodWindow& window, const std::function<void()>& onPump) : window_(window), onPump_(onPump) {}
    void Pump() override;
    bool Stopped() override;

private:
    TMethodWindow& window_;
    const std::function<void()>& onPump_;
};
