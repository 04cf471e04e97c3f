// A sum of harmonics fitted by Fourier sums to values at equally spaced
// instants over one period, with its chart page (TfrmAjustePeri, menu 9.4).
#pragma once
#include "methods/fitting/PeriodicFitWindow.h"
#include <string>

class TfrmAjustePeri : public PeriodicFitWindow {
    Q_OBJECT
public:
    explicit TfrmAjustePeri(QWidget* parent = nullptr);

    void CalculaClick() override;  // calculaClick
    void dEnter();
    void GraficoClick() override;

private:
    // X laid out for P harmonics and N points: titles, point labels, the rows
    // below emptied.
    void LayoutResults(int N, int P, int rows);
};
