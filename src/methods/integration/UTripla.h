// The triple integral of values typed into one node grid per z layer.
#pragma once
#include "methods/integration/TripleLayers.h"

class TfrmTripla : public TripleIntegralWindow {
    Q_OBJECT
public:
    explicit TfrmTripla(QWidget* parent = nullptr);
    void CalculaClick() override;
};
