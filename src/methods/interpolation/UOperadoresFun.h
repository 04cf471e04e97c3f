/*
 * Declares the window that takes its difference table's values from a typed formula.
 */
#pragma once
#include "methods/interpolation/UOperadores.h"

class TfrmOperadoresFun : public TfrmOperadores {
    Q_OBJECT
public:
    explicit TfrmOperadoresFun(QWidget* parent = nullptr);

    TEdit* funcao = nullptr;

    void CalculaClick() override;
};
