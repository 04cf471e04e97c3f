// Every root of a polynomial with complex coefficients C = A + Bi by
// Newton's method with deflation. The window's shape (degree, coefficient
// grid with real and imaginary rows, root grid, status label) is that of the
// Laguerre window too: ComplexRootsWindow.
#pragma once
#include "framework/MethodWindow.h"
#include "numeric/Complex.h"
#include <functional>
#include <vector>

class ComplexRootsWindow : public MethodWindow {
    Q_OBJECT
public:
    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* n = nullptr;
    TStringGrid* y = nullptr;
    TLabel* LStatus = nullptr;

    void yEnter();

    // Called at every cadence point of a run, before the message pump (tests
    // act through it).
    std::function<void()> OnPump;

protected:
    // `extraHeight`: room in the value group for the window's own fields.
    ComplexRootsWindow(const char* name, const char* caption, int extraHeight, QWidget* parent);

    // The calculation around the window's method: the entry tests, the
    // coefficients (leading first) read with invalid cells set to "0", the
    // controls restored at the end. `method` runs with the coefficients and
    // the window's run; it shows the roots (a stop shows "Interrompido.").
    void RunRoots(const std::function<void(const std::vector<TComplexo>&, RunControl&)>& method);
    // Row k of `d` for the root z of the polynomial c (leading first).
    void ShowRoot(int k, TComplexo z, const std::vector<TComplexo>& c);
    // Where the window's own fields go in the value group.
    int ExtraTop() const { return 48; }
};

class TfrmRaizPolNewton : public ComplexRootsWindow {
    Q_OBJECT
public:
    explicit TfrmRaizPolNewton(QWidget* parent = nullptr);
    void CalculaClick() override;
};
