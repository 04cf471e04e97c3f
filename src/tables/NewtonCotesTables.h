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
    using Texts = std::vector<std::string>;
    using TextRows = std::vector<Texts>;
    using WeightRows = std::vector<std::vector<Extended>>;

public:
    // Sizes the eight tables and stores every filled entry: open rows 1..30
    // of the texts, closed rows 1..30 of the texts, open weights of rows
    // 1..102, closed weights of rows 1..102; 11,688 stores.
    void CarregaTabelaCotes();

    void DefineNumeradorAberta(int32_t n, std::string text) { Entry(TabNumeradorAberta, n) = std::move(text); }
    void DefineDenominadorAberta(int32_t n, std::string text) { Entry(TabDenominadorAberta, n) = std::move(text); }
    void DefineNumeradorFechada(int32_t n, std::string text) { Entry(TabNumeradorFechada, n) = std::move(text); }
    void DefineDenominadorFechada(int32_t n, std::string text) { Entry(TabDenominadorFechada, n) = std::move(text); }
    void DefineCoefAberta(int32_t n, int32_t i, std::string text) { Entry(TabCoefAberta, n, i) = std::move(text); }
    void DefineCoefFechada(int32_t n, int32_t i, std::string text) { Entry(TabCoefFechada, n, i) = std::move(text); }
    void DefinePesoAberta(int32_t n, int32_t i, Extended value) { Entry(TabPesoAberta, n, i) = value; }
    void DefinePesoFechada(int32_t n, int32_t i, Extended value) { Entry(TabPesoFechada, n, i) = value; }

    std::string NumeradorAberta(int32_t n) const { return Entry(TabNumeradorAberta, n); }
    std::string DenominadorAberta(int32_t n) const { return Entry(TabDenominadorAberta, n); }
    std::string NumeradorFechada(int32_t n) const { return Entry(TabNumeradorFechada, n); }
    std::string DenominadorFechada(int32_t n) const { return Entry(TabDenominadorFechada, n); }
    std::string CoefAberta(int32_t n, int32_t i) const { return Entry(TabCoefAberta, n, i); }
    std::string CoefFechada(int32_t n, int32_t i) const { return Entry(TabCoefFechada, n, i); }
    Extended PesoAberta(int32_t n, int32_t i) const { return Entry(TabPesoAberta, n, i); }
    Extended PesoFechada(int32_t n, int32_t i) const { return Entry(TabPesoFechada, n, i); }

private:
    // Unchecked indexing; the callers keep within the sized rows and entries.
    template <class V>
    static bool IsValid(const V& v, int32_t k)
    {
        return k >= 0 && static_cast<std::size_t>(k) < v.size();
    }
    template <class V>
    static auto Entry(V& tab, int32_t n) -> decltype(tab[n])
    {
        assert(IsValid(tab, n));
        return tab[n];
    }
    template <class V>
    static auto Entry(V& tab, int32_t n, int32_t i) -> decltype(tab[n][i])
    {
        assert(IsValid(tab, n) && IsValid(tab[n], i));
        return tab[n][i];
    }

    Texts TabNumeradorAberta;
    Texts TabDenominadorAberta;
    Texts TabNumeradorFechada;
    Texts TabDenominadorFechada;
    TextRows TabCoefAberta;
    TextRows TabCoefFechada;
    WeightRows TabPesoAberta;
    WeightRows TabPesoFechada;
};
