// The stores of CarregaTabelaGauss, in their order, for any table object with
// DefineRaizGauss and DefinePesoGauss (the tests record them).
#pragma once
#include "platform/Extended.h"
#include "tabledata/GaussLegendre.h"

template <class T>
void StoreGaussTables(T& tables)
{
    for (int n = 1; n <= tabledata::kGaussMaxPoints; ++n) {
        const int base = tabledata::GaussRowStart(n);
        for (int i = 0; i < n; ++i) {
            tables.DefineRaizGauss(n, i, tabledata::GaussNodes[base + i]);
            tables.DefinePesoGauss(n, i, tabledata::GaussWeights[base + i]);
        }
    }
}
