// Menu 6.10: the two-dimensional discrete Fourier transform of an nl x nc
// table of complex values, direct (Y -> C, unscaled) or inverse (C -> Y,
// divided by nl nc), by the double sum term by term. The work is nl^2 nc^2
// terms, so the run pumps after every output element and can be stopped.
#pragma once
#include "methods/equations/FourierWindow.h"
#include <functional>

class TfrmTransfFourier2D : public FourierWindow {
    Q_OBJECT
public:
    explicit TfrmTransfFourier2D(QWidget* parent = nullptr);

    TRxCalcEdit* nl = nullptr;
    TRxCalcEdit* nc = nullptr;

    void CalculaClick() override;
    void nlExit();

    // Called at every pump of a transform with the count of output elements
    // done (tests act in the middle of a run through it).
    std::function<void(long long done)> OnPump;

private:
    void Rebuild(int rows, int cols);
};
