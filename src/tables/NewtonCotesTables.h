// The Newton-Cotes tables of a Newton-Cotes integration window: for closed
// rows (n sub-intervals, points 0..n on [0, n h]) and open rows (interior
// points 1..n on [0, (n + 1) h]) up to NMaxCoefInteiros, the multiplier as
// numerator and denominator texts and the integer coefficients as texts; up
// to NMaxCoefReais, the weights in units of h as Extended numbers. The window
// owns one table and fills it once with CarregaTabelaCotes when it is created.
//
// Rows and entries count from 0. Row 0 of every table, and entry 0 of every
// open row, are never stored: they read as the empty text or 0.
#pragma once
#include "platform/Extended.h"
#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

constexpr int32_t NMaxCoefInteiros = 30;
constexpr int32_t NMaxCoefReais = 102;

class NewtonCotesTables {
    using Textos = std::vector<std::string>;
    using LinhasTexto = std::vector<Textos>;
    using LinhasPeso = std::vector<std::vector<Extended>>;

public:
    // Sizes the eight tables and stores every filled entry: open rows 1..30
    // of the texts, closed rows 1..30 of the texts, open weights of rows
    // 1..102, closed weights of rows 1..102; 11,688 stores.
    void CarregaTabelaCotes();

    void DefineNumeradorAberta(int32_t n, std::string texto) { Entrada(TabNumeradorAberta, n) = std::move(texto); }
    void DefineDenominadorAberta(int32_t n, std::string texto) { Entrada(TabDenominadorAberta, n) = std::move(texto); }
    void DefineNumeradorFechada(int32_t n, std::string texto) { Entrada(TabNumeradorFechada, n) = std::move(texto); }
    void DefineDenominadorFechada(int32_t n, std::string texto) { Entrada(TabDenominadorFechada, n) = std::move(texto); }
    void DefineCoefAberta(int32_t n, int32_t i, std::string texto) { Entrada(TabCoefAberta, n, i) = std::move(texto); }
    void DefineCoefFechada(int32_t n, int32_t i, std::string texto) { Entrada(TabCoefFechada, n, i) = std::move(texto); }
    void DefinePesoAberta(int32_t n, int32_t i, Extended valor) { Entrada(TabPesoAberta, n, i) = valor; }
    void DefinePesoFechada(int32_t n, int32_t i, Extended valor) { Entrada(TabPesoFechada, n, i) = valor; }

    std::string NumeradorAberta(int32_t n) const { return Entrada(TabNumeradorAberta, n); }
    std::string DenominadorAberta(int32_t n) const { return Entrada(TabDenominadorAberta, n); }
    std::string NumeradorFechada(int32_t n) const { return Entrada(TabNumeradorFechada, n); }
    std::string DenominadorFechada(int32_t n) const { return Entrada(TabDenominadorFechada, n); }
    std::string CoefAberta(int32_t n, int32_t i) const { return Entrada(TabCoefAberta, n, i); }
    std::string CoefFechada(int32_t n, int32_t i) const { return Entrada(TabCoefFechada, n, i); }
    Extended PesoAberta(int32_t n, int32_t i) const { return Entrada(TabPesoAberta, n, i); }
    Extended PesoFechada(int32_t n, int32_t i) const { return Entrada(TabPesoFechada, n, i); }

private:
    // Unchecked indexing; the callers keep within the sized rows and entries.
    template <class V>
    static bool Valido(const V& v, int32_t k)
    {
        return k >= 0 && static_cast<std::size_t>(k) < v.size();
    }
    template <class V>
    static auto Entrada(V& tab, int32_t n) -> decltype(tab[n])
    {
        assert(Valido(tab, n));
        return tab[n];
    }
    template <class V>
    static auto Entrada(V& tab, int32_t n, int32_t i) -> decltype(tab[n][i])
    {
        assert(Valido(tab, n) && Valido(tab[n], i));
        return tab[n][i];
    }

    Textos TabNumeradorAberta;
    Textos TabDenominadorAberta;
    Textos TabNumeradorFechada;
    Textos TabDenominadorFechada;
    LinhasTexto TabCoefAberta;
    LinhasTexto TabCoefFechada;
    LinhasPeso TabPesoAberta;
    LinhasPeso TabPesoFechada;
};
