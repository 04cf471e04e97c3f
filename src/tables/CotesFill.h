// The stores of CarregaTabelaCotes, in their order, for any table object with
// the eight setters of the Newton-Cotes tables (the tests record them).
#pragma once
#include "platform/Extended.h"
#include "tabledata/NewtonCotes.h"

template <class T>
void StoreCotesTables(T& tables)
{
    using namespace tabledata;
    for (int n = 1; n <= kCotesTextRows; ++n) {
        tables.DefineNumeradorAberta(n, CotesNumeradorAberta[n - 1]);
        tables.DefineDenominadorAberta(n, CotesDenominadorAberta[n - 1]);
        for (int i = 1; i <= n; ++i) tables.DefineCoefAberta(n, i, CotesCoefAberta[CotesOpenStart(n) + i - 1]);
    }
    for (int n = 1; n <= kCotesTextRows; ++n) {
        tables.DefineNumeradorFechada(n, CotesNumeradorFechada[n - 1]);
        tables.DefineDenominadorFechada(n, CotesDenominadorFechada[n - 1]);
        for (int i = 0; i <= n; ++i) tables.DefineCoefFechada(n, i, CotesCoefFechada[CotesClosedStart(n) + i]);
    }
    for (int n = 1; n <= kCotesWeightRows; ++n)
        for (int i = 1; i <= n; ++i) tables.DefinePesoAberta(n, i, CotesPesoAberta[CotesOpenStart(n) + i - 1]);
    for (int n = 1; n <= kCotesWeightRows; ++n)
        for (int i = 0; i <= n; ++i) tables.DefinePesoFechada(n, i, CotesPesoFechada[CotesClosedStart(n) + i]);
}
