/*
 * Sizes the eight Newton-Cotes tables and then has StoreCotesTables fill them through the setters.
 * The sizing comes first because the setters index existing entries and never grow a table.
 */
#include "tables/NewtonCotesTables.h"
#include "tables/CotesFill.h"

static_assert(NMaxCoefInteiros == tabledata::kCotesTextRows && NMaxCoefReais == tabledata::kCotesWeightRows,
              "the generated Newton-Cotes data must match the table bounds");

void NewtonCotesTables::CarregaTabelaCotes()
{
    TabNumeradorAberta.assign(NMaxCoefInteiros + 1, std::string());
    TabDenominadorAberta.assign(NMaxCoefInteiros + 1, std::string());
    TabNumeradorFechada.assign(NMaxCoefInteiros + 1, std::string());
    TabDenominadorFechada.assign(NMaxCoefInteiros + 1, std::string());
    TabCoefAberta.resize(NMaxCoefInteiros + 1);
    TabCoefFechada.resize(NMaxCoefInteiros + 1);
    TabPesoAberta.resize(NMaxCoefReais + 1);
    TabPesoFechada.resize(NMaxCoefReais + 1);
    for (std::size_t r = 0; r < TabCoefAberta.size(); ++r) {
        // Row r gets r + 1 entries: closed row 2 uses entries 0, 1 and 2, open row 2 only 1 and 2.
        TabCoefAberta[r].assign(r + 1, std::string());
        TabCoefFechada[r].assign(r + 1, std::string());
    }
    for (std::size_t r = 0; r < TabPesoAberta.size(); ++r) {
        TabPesoAberta[r].assign(r + 1, 0);
        TabPesoFechada[r].assign(r + 1, 0);
    }
    StoreCotesTables(*this);
}
