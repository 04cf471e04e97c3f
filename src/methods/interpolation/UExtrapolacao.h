// Extrapolation by the backward-difference series from a base point chosen
// by its index (TfrmExtrapolacao, menu 3.6).
#pragma once
#include "methods/interpolation/EqualStepWindow.h"

class TfrmExtrapolacao : public interpolation::EqualStepInterpolationWindow {
    Q_OBJECT
public:
    explicit TfrmExtrapolacao(QWidget* parent = nullptr);

    TRxCalcEdit* nter = nullptr;
    TRxCalcEdit* pBase = nullptr;
    TLabel* lXbase = nullptr;
    TBitBtn* Calculo = nullptr;

    void CalculaClick() override;
    void yEnter();
    // Runs when nter or pBase gets the focus and when pBase or y loses it.
    void nterEnter(QObject* sender);
    // The base row of `d` in money green.
    void dDrawCell(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state,
                   QPainter* canvas);

private:
    // Base and term rules with M points; the abscissa of the base shown.
    void BaseAndTerms(Extended M);
};
