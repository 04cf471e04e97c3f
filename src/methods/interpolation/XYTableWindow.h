// What the windows on x-y tables share: the counts `nx` and `ny`, the table
// grid `y` (X values in row 0, Y values in column 0, Z in the body, the
// caption " Y  \  X " in the corner), the result grid `y1` showing the table
// again with the point's column and row inserted, their painters and the
// checks of repeated values; the point (`ux`, `uy`), the result label and
// the numbered listing `l`.
#pragma once
#include <initializer_list>
#include "framework/MethodWindow.h"
#include <string>
#include <vector>

class TMemo;

namespace interpolation {

class XYTableWindow : public MethodWindow {
    Q_OBJECT
public:
    XYTableWindow(const WindowShape& shape, QWidget* parent);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* nx = nullptr;
    TRxCalcEdit* ny = nullptr;
    TStringGrid* y = nullptr;
    TRxCalcEdit* ux = nullptr;
    TRxCalcEdit* uy = nullptr;
    TLabel* interpolado = nullptr;
    TMemo* l = nullptr;
    TStringGrid* y1 = nullptr;
    int NumeroCalculo = 0;

    void nxExit();
    void nyExit();
    // Rebuild of `y` and sizing of `y1`; false when a count is below 2 (the
    // focus then on that count).
    bool yEnter();
    void yExit();
    void y1Enter();
    void yDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);
    void y1DrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                    QPainter* canvas);

    static const char* const kCaption;  // " Y  \  X "

protected:
    // The group with the counts and the grid, the point fields, the result
    // label, the listing and the result grid, from top to bottom, all of
    // them `width` wide. The labels of `ny` and `uy` are named as the
    // window's design names them.
    void BuildXYTable(QWidget* page, int gridHeight, int listingHeight, int resultHeight, const char* heading,
                      int width = 744, const char* nyLabel = "Label1", const char* uyLabel = "Label2");
    // Rounded counts, refused with the grid's cap beyond it.
    int CountX() const;
    int CountY() const;
    // X_j, Y_k and Z[k][j] read from `y` (row-major, k outer), bad cells made
    // "0"; false with the message (focus on `y`) when values repeat.
    bool ReadTable(int nxv, int nyv, std::vector<Extended>& X, std::vector<Extended>& Y, std::vector<Extended>& Z);
    // `y1` as the table with the point's column (row values R) and row
    // (column values C) inserted, z where they cross.
    void WriteResultGrid(const std::vector<Extended>& X, const std::vector<Extended>& Y,
                         const std::vector<Extended>& Z, const std::vector<Extended>& R,
                         const std::vector<Extended>& C, Extended x, Extended yv, Extended z);
    void ResetGridSizes();
    // The defaults of creation: 4 by 3 points, the point (0, 0), the result
    // caption, no calculation yet, and each of `grids` with its corner
    // caption, 5 by 4 cells and its first heading cell current.
    void ApplyCreationDefaults(std::initializer_list<TStringGrid*> grids);
};

}  // namespace interpolation
