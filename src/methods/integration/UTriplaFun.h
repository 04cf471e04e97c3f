// The triple integral of a typed f(x,y,z): the formula's values written into
// the layer grids and integrated.
#pragma once
#include "methods/integration/TripleLayers.h"

class TfrmTriplaFun : public TripleIntegralWindow {
    Q_OBJECT
public:
    explicit TfrmTriplaFun(QWidget* parent = nullptr);
    TEdit* funcao = nullptr;
    void CalculaClick() override;

private:
    Extended x_ = 0, y_ = 0, z_ = 0;
};
