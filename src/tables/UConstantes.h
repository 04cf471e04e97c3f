// The Gauss-Legendre table: for every number of points n from 1 to NGauss, the
// n nodes of the n-point rule on [-1, 1] in ascending order and their
// weights. Each Gauss-quadrature window creates its own table and fills it
// with CarregaTabelaGauss when it is created.
#pragma once
#include "platform/Extended.h"
#include <cassert>
#include <cstdint>
#include <vector>

class TConstantes {
    using Table = std::vector<std::vector<Extended>>;

public:
    // The largest tabulated number of points; 0 until the fill, then 250.
    // The windows read it directly; only DefineNGauss sets it.
    int32_t NGauss = 0;

    // Sets NGauss and nothing else (the tables keep their sizes).
    void DefineNGauss(int32_t n) { NGauss = n; }

    // Element i of row n; the row must have been sized (0 <= i < n).
    void DefineRaizGauss(int32_t n, int32_t i, Extended x) { Element(TabRaizGauss, n, i) = x; }
    void DefinePesoGauss(int32_t n, int32_t i, Extended w) { Element(TabPesoGauss, n, i) = w; }
    Extended RaizGauss(int32_t n, int32_t i) const { return Element(TabRaizGauss, n, i); }
    Extended PesoGauss(int32_t n, int32_t i) const { return Element(TabPesoGauss, n, i); }

    // Sets NGauss to 250, sizes both tables to rows 0..NGauss with row r of r
    // zeros, then stores for n = 1..250 and i = 0..n-1 the node and then the
    // weight of node i of the n-point rule.
    void CarregaTabelaGauss();

private:
    static bool IsValid(const Table& tab, int32_t n, int32_t i)
    {
        return n >= 0 && static_cast<std::size_t>(n) < tab.size() && i >= 0
            && static_cast<std::size_t>(i) < tab[n].size();
    }
    static Extended& Element(Table& tab, int32_t n, int32_t i)
    {
        assert(IsValid(tab, n, i));
        return tab[n][i];
    }
    static const Extended& Element(const Table& tab, int32_t n, int32_t i)
    {
        assert(IsValid(tab, n, i));
        return tab[n][i];
    }

    Table TabRaizGauss;
    Table TabPesoGauss;
};
