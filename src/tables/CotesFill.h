// The stores of CarregaTabelaCotes, in their order, for any table object with
// the eight setters of the Newton-Cotes tables (the tests record them).
#pragma once
#include "platform/Extended.h"
#include "tabledata/NewtonCotes.h"

template <class T>
void StoreCotesTables(T& tabela)
{
    using namespace tabledata;
    for (int n = 1; n <= kCotesTextRows; ++n) {
        tabela.DefineNumeradorAberta(n, CotesNumeradorAberta[n - 1]);
        tabela.DefineDenominadorAberta(n, CotesDenominadorAberta[n - 1]);
        for (int i = 1; i <= n; ++i) tabela.DefineCoefAberta(n, i, CotesCoefAberta[CotesOpenStart(n) + i - 1]);
    }
    for (int n = 1; n <= kCotesTextRows; ++n) {
        tabela.DefineNumeradorFechada(n, CotesNumeradorFechada[n - 1]);
        tabela.DefineDenominadorFechada(n, CotesDenominadorFechada[n - 1]);
        for (int i = 0; i <= n; ++i) tabela.DefineCoefFechada(n, i, CotesCoefFechada[CotesClosedStart(n) + i]);
    }
    for (int n = 1; n <= kCotesWeightRows; ++n)
        for (int i = 1; i <= n; ++i) tabela.DefinePesoAberta(n, i, CotesPesoAberta[CotesOpenStart(n) + i - 1]);
    for (int n = 1; n <= kCotesWeightRows; ++n)
        for (int i = 0; i <= n; ++i) tabela.DefinePesoFechada(n, i, CotesPesoFechada[CotesClosedStart(n) + i]);
}
