// The derivatives of a table with strictly increasing abscissas by the Newton
// divided-difference polynomial of a chosen base point and degree: its
// divided-difference table in d, the value at x and the derivatives of
// order 1 to K there.
#pragma once
#include "framework/MethodWindow.h"

class QLabel;
class TMemo;

class TfrmDerDifDiv : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmDerDifDiv(QWidget* parent = nullptr);

    TGroupBox* GroupBox1 = nullptr;
    TRxCalcEdit* SpinEdit1 = nullptr;
    TRxCalcEdit* nDer = nullptr;
    TRxCalcEdit* nTer = nullptr;
    TRxCalcEdit* iInicial = nullptr;
    TStringGrid* y = nullptr;
    TRxCalcEdit* u = nullptr;
    TLabel* interpolado = nullptr;
    TBitBtn* Calculo = nullptr;
    TLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    TMemo* l = nullptr;

    void CalculaClick() override;
    void SpinEdit1Change();
    void SpinEdit1Exit();
    void nTerEnter();
    void iInicialExit();
    void nDerExit();
    void yEnter();
    // The cells of d, with the divided-difference sign before the order in
    // the headers of the difference columns.
    void dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);
    void DefineNCalculos(int v) { NCalculos_ = v; }
    int NCalculos() const { return NCalculos_; }

private:
    // n - b from the fields: the largest degree from the base point.
    Extended LargestDegree() const;
    // The degree limits: a degree not above 0 or above n - b becomes n - b.
    void DegreeLimits();
    // The limits, then the range 1..n - b of nTer.
    void DegreeLimitsAndRange();
    int NCalculos_ = 0;
};
