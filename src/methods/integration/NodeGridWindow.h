// The frame of the node-grid integrals: the windows of the double integral
// of a table and of a function, and the layer grids of the triple ones. A
// node grid `d` has the x coordinates in row 0, the x coefficient headers in
// row 1, the y coordinates in column 0 and the y headers in column 1; each
// body cell holds the node's value, after a calculation as the weighted
// value text (weight digits, "| ", value), painted with the weight at the
// left edge and the value right-aligned.
#pragma once
#include "framework/MethodWindow.h"
#include "methods/integration/IntegrationWindow.h"
#include "methods/integration/NodeGrid.h"
#include <vector>

// Options, fonts and sizes of a node grid.
void PrepareNodeGrid(TStringGrid* g, bool editing);
// The four corner texts.
void NodeGridCorners(TStringGrid* g);
// The frame of a fresh node grid: 6 x 6 cells with the corner texts, the
// coordinates X(1)..X(4), Y(1)..Y(4) and the bare headers Cx, Cy.
void InitialNodeFrame(TStringGrid* g);
// The coordinates, the bare headers, the first and last coordinates again
// from the axis ends, then the coefficient digits of the rule of each axis;
// the rule texts go to metodo (x) and metodo1 (y, "." when it is the last).
// Sizes the grid to Nx + 2 columns and Ny + 2 rows first.
void BuildNodeFrame(TStringGrid* g, const FourValues& x, const FourValues& y, bool trapezoidsOnly,
                        TLabel* metodo, TLabel* metodo1, bool yLast);
// The coefficients of the grid's headers, as a calculation reads them (the
// last character of each header cell).
std::vector<int> CoefficientsX(const TStringGrid* g, int64_t Nx);
std::vector<int> CoefficientsY(const TStringGrid* g, int64_t Ny);
// The painter, the validator and the key filter of node grids.
void DrawWeightedCell(TStringGrid* g, int col, int row, const QRect& rect, TGridDrawState state,
                            QPainter* canvas);
void ValidateWeightedCell(TStringGrid* g, int col, int row, const QString& text);
void ConnectNodeGrid(TStringGrid* g);

// The shared shape of the double-integral windows.
class NodeGridWindow : public MethodWindow {
    Q_OBJECT
public:
    NodeGridWindow(bool editing, int axes, QWidget* parent);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* xi = nullptr;
    TRxCalcEdit* xf = nullptr;
    TRxCalcEdit* nx = nullptr;
    TRxCalcEdit* hx = nullptr;
    TRxCalcEdit* yi = nullptr;
    TRxCalcEdit* yf = nullptr;
    TRxCalcEdit* ny = nullptr;
    TRxCalcEdit* hy = nullptr;
    TRxCalcEdit* zi = nullptr;  // the triple windows only
    TRxCalcEdit* zf = nullptr;
    TRxCalcEdit* nz = nullptr;
    TRxCalcEdit* hz = nullptr;
    TLabel* Integral = nullptr;
    TLabel* metodo = nullptr;
    TLabel* metodo1 = nullptr;
    TLabel* metodo2 = nullptr;  // the triple windows only
    TLabel* somatorio = nullptr;
    TCheckBox* CBTrapezios = nullptr;

protected:
    AxisFields AxisAt(int k) const;
    // The axis check and completion: every axis accepted before any is
    // completed. At a calculation (messages, no tolerance) or at grid entry
    // (focus only, with tolerance). False when an axis was refused.
    bool CompleteAxes(int howMany, bool calculating);
    // The same in two calls, for the triple windows, which do work between
    // them: the check of the first `howMany` axes (the message and the focus
    // on the first refused one; false then), and the completion without
    // tolerance followed by the repeated count and step, written back.
    bool AcceptAxes(FourValues* v, int howMany);
    void CompleteAcceptedAxes(FourValues* v, int howMany);
    void InitialLabels();
    // Busy state around a calculation; the end also puts every column and row
    // of the grids back to the default sizes.
    void SetBusy(bool yes);
    void ApplyDefaultSizes(TStringGrid* g);
    // Refuses a lattice the grid cannot hold.
    static void RefuseGrid(int64_t Nx, int64_t Ny);
    // Places the grid (or the layers' page control), the labels, the
    // buttons and the decoration "z=", integral signs and `integrand`
    // below the field group, from `top` down.
    void LayOut(QWidget* grid, int top, int signs, const QString& head, const QString& integrand);
    int axes_;
};
