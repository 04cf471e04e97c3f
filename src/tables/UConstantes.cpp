/*
 * Sizes both Gauss tables before StoreGaussTables fills them, since the setters write only into
 * rows that exist.
 */
#include "tables/UConstantes.h"
#include "tables/GaussFill.h"

void TConstantes::CarregaTabelaGauss()
{
    DefineNGauss(tabledata::kGaussMaxPoints);
    TabPesoGauss.resize(NGauss + 1);
    TabRaizGauss.resize(NGauss + 1);
    for (int32_t r = 0; r <= NGauss; ++r) {
        TabPesoGauss[r].assign(r, 0);
        TabRaizGauss[r].assign(r, 0);
    }
    StoreGaussTables(*this);
}
