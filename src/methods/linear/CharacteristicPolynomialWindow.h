// What the two characteristic-polynomial windows (real and complex matrix)
// share: the order field, the matrix grid, the status label, the coefficient
// grid and the memo that gets the polynomial's text, the check of the order
// and the calculation's frame. A window gives its design's sizes, lays the
// matrix grid out for an order, reads the matrix and runs the recurrence over
// its scalar type (CharacteristicPolynomial.h).
#pragma once
#include "methods/linear/MatrixWindow.h"
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TMemo;
class TRxCalcEdit;

class CharacteristicPolynomialWindow : public MatrixWindow {
    Q_OBJECT
public:
    TRxCalcEdit* SpinEdit1 = nullptr;
    TStringGrid* A = nullptr;
    TLabel* Lstatus = nullptr;
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TStringGrid* y = nullptr;
    TMemo* Memo1 = nullptr;

    // Called at every pump of a calculation (tests act in the middle of one).
    std::function<void(int pumps)> OnStep;

    void CalculaClick() override { Btn1Click(); }
    void Btn1Click();
    void AEnter();
    void SpinEdit1Exit();

protected:
    // The places where the two designs differ by a pixel or two, and the
    // captions of the coefficient grid's rows after its header row.
    struct Design {
        const char* ObjectName;
        int ClientWidth;
        int OrderFieldWidth;
        int MatrixGridWidth;
        int ButtonsLeft;   // Btn1's left; Novo and "Sa&ir" follow at 91 and 179 pixels
        int ResultWidth;   // the coefficient grid and the memo
        std::vector<const char*> CoefficientRows;
    };
    CharacteristicPolynomialWindow(const Design& design, QWidget* parent);

    // The grids laid out for the order in SpinEdit1 (the coefficients cleared
    // when `create`); the derived constructor calls it once its matrix grid
    // is set up. False when the grids would not fit.
    bool Build(bool create);

    // The matrix grid laid out for order n; false (nothing changed) when its
    // grid would not fit.
    virtual bool LayOutMatrix(long long n) = 0;
    // The matrix of order n read from the grid, kept for the run.
    virtual void ReadMatrix(int n) = 0;
    // The recurrence on the matrix read, its coefficients written into y in
    // ascending powers from column 1; returns the polynomial's text.
    virtual std::string RunRecurrence(int n, RunControl& run) = 0;

private:
    void CoefficientHeaders(int n);
    void ClearCoefficients(int n);
    int coefficientRows_;
    std::vector<const char*> rowCaptions_;
};
