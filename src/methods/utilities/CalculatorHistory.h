// The calculator's ring of the last 401 texts of its expression field, with
// Undo and Redo. Recording wraps around the ring (the 402nd record overwrites
// slot 0); Undo walks backwards through the ring, empty slots included, and
// Redo forwards again up to the slot where the undoing started.
#pragma once
#include <array>
#include <string>

class CalculatorHistory {
public:
    static constexpr int kSlots = 401;

    // A change of the field's text : cancels every Redo;
    // a text equal to the slot before the current one is not recorded.
    void Record(const std::string& text);

    // Whether the commands are enabled now (as the popup menu shows them).
    bool CanUndo() const { return position_ != -1; }
    bool CanRedo() const { return redoLimit_ != -1 && redoLimit_ != position_; }

    // Undo1Click / Redo1Click: move and return the text to show (the field
    // takes it without recording it). They do not check whether they are
    // enabled; the window asks CanUndo / CanRedo first.
    const std::string& Undo();
    const std::string& Redo();

    // The entry of the current slot (empty for a slot never written).
    const std::string& Current() const;

    // The slot of the current entry (-1 before the first record) and the slot
    // up to which Redo can go (-1 when there is nothing to redo).
    int Position() const { return position_; }
    int RedoLimit() const { return redoLimit_; }

private:
    int position_ = -1;
    int redoLimit_ = -1;
    std::array<std::string, kSlots> slots_;
};
