// What a method window offers the workspace reader beyond its designed
// controls. A window implements these (next to its Tfrm base class) and the
// reader finds them by dynamic_cast, so windows never include the shell.
#pragma once
#include <QString>

class TStringGrid;

// Windows whose grids are created at run time hand them to the reader: the
// grid of layer k (0-based), creating the missing layers up to k first.
class LayerGridProvider {
public:
    virtual ~LayerGridProvider() = default;
    virtual TStringGrid* ObtemGrade(int k) = 0;
};

// Windows that create controls inside grid cells at run time (check boxes of
// a check-box cell grid) make them before the reader restores a file, so
// saved states are not lost. The reader calls CreateCellControl with the
// name of every component section of the window that names no existing
// component; the window creates that control when the name is one of its
// cell controls (and within what its grid holds) and ignores it otherwise.
// True when a control of that name exists afterwards.
class CellControlProvider {
public:
    virtual ~CellControlProvider() = default;
    virtual bool CreateCellControl(const QString& name) = 0;
};
