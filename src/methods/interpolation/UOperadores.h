// The difference-table windows: of a typed table (TfrmOperadores, menu 2.1)
// and of a function tabulated at the table's abscissas (TfrmOperadoresFun,
// menu 2.2), forward, backward or central.
#pragma once
#include "methods/interpolation/EqualStepWindow.h"

class TRadioGroup;

class TfrmOperadores : public interpolation::EqualStepWindow {
    Q_OBJECT
public:
    explicit TfrmOperadores(QWidget* parent = nullptr);

    TRadioGroup* RG1 = nullptr;

    void CalculaClick() override;
    void yEnter();

protected:
    TfrmOperadores(bool function, QWidget* parent);
    interpolation::DifferenceKind Kind() const;
};
