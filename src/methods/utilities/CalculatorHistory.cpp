/*
 * Moves one index around a fixed ring of strings: recording advances it and overwrites the slot it
 * reaches, while Undo and Redo only shift it and return the slot it lands on.
 */
#include "methods/utilities/CalculatorHistory.h"

void CalculatorHistory::Record(const std::string& text)
{
    redoLimit_ = -1;
    if (position_ > 0 && text == slots_[position_ - 1]) return;
    position_ = position_ + 1 == kSlots ? 0 : position_ + 1;
    slots_[position_] = text;
}

const std::string& CalculatorHistory::Undo()
{
    // Set by the first Undo after a record; further Undos keep it.
    if (redoLimit_ == -1) redoLimit_ = position_;
    position_ = position_ - 1 < 0 ? kSlots - 1 : position_ - 1;
    return Current();
}

const std::string& CalculatorHistory::Redo()
{
    position_ = position_ + 1 == kSlots ? 0 : position_ + 1;
    return Current();
}

const std::string& CalculatorHistory::Current() const
{
    static const std::string empty;
    if (position_ < 0 || position_ >= kSlots) return empty;
    return slots_[position_];
}
