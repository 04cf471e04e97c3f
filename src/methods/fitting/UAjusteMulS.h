// Multiple linear regression without an intercept (TfrmAjusteMulS, menu 9.2).
#pragma once
#include "methods/fitting/UAjusteMulI.h"

class TfrmAjusteMulS : public fitting::RegressionWindow {
    Q_OBJECT
public:
    explicit TfrmAjusteMulS(QWidget* parent = nullptr);
};
