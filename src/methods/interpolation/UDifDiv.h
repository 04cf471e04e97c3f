// Newton's divided-difference interpolation on strictly increasing
// abscissas, from a chosen base point with a chosen number of terms
// (Tfrmdifdiv, menu 3.4).
#pragma once
#include "framework/PointTableWindow.h"

class Tfrmdifdiv : public PointTableWindow {
    Q_OBJECT
public:
    explicit Tfrmdifdiv(QWidget* parent = nullptr);

    TRxCalcEdit* nTer = nullptr;
    TRxCalcEdit* iInicial = nullptr;
    TLabel* Label1 = nullptr;
    TBitBtn* Calculo = nullptr;

    void CalculaClick() override;
    void yEnter() override;
    void SpinEdit1Exit() override;
    void SpinEdit1Change();
    void nTerEnter();
    void iInicialExit();
    // Header cells of the difference columns show the divided-difference
    // sign followed by the order.
    void dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                   QPainter* canvas);

private:
    // The range and value of nTer for at most `top` terms.
    void LimitTerms(Extended top);
};
