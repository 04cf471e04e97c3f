/*
 * Produces the grids' fixed captions and checks a model's size against the grid cap before the
 * grids are used for it. Captions with accents are written here as UTF-8 and pass through T,
 * because the host takes Windows-1252 bytes. The writers fill only heading cells and set no grid
 * size.
 */
#include "lpengine/ModelGrids.h"

#include "platform/GridLimits.h"
#include "platform/Win1252.h"

namespace modelgrids {

namespace {

using G = ModelGrid;

std::string T(const char* utf8) { return Utf8ToWin1252(utf8); }

// Column 0 of FO.
const char* const kFoLabels[5] = {"Variáveis:", "Coeficientes:", "Tipo:", "Limite Inferior(>=):",
                                  "Limite Superior(<=):"};

}  // namespace

std::string FoLabel(int row) { return T(kFoLabels[row]); }
std::string RowLabel(int i) { return T(" Linha - ") + std::to_string(i); }
std::string SignLabel(int i) { return " " + std::to_string(i) + " )"; }

void WriteFixedTextsOfSB(LpHost& h, int m)
{
    h.SetGridCell(G::S, 0, 0, "Sinal:");
    // The sign constants are already Windows-1252 bytes, so they must not go through T.
    h.SetGridCell(G::S, 1, 0, kSignLess + "   " + kSignGreater + "   =");
    h.SetGridCell(G::B, 0, 0, "Termo:");
    h.SetGridCell(G::B, 1, 0, "Valor:");
    for (int i = 1; i <= m; ++i) {
        h.SetGridCell(G::S, 0, i, SignLabel(i));
        h.SetGridCell(G::B, 0, i, SignLabel(i));
    }
}

void WriteHeadOfX(LpHost& h)
{
    h.SetGridCell(G::X, 0, 0, "Variavel:");
    h.SetGridCell(G::X, 1, 0, T("Valor Ótimo:"));
    h.SetGridCell(G::X, 2, 0, "Custo Reduzido:");
}

void WriteHeadOfSlack(LpHost& h)
{
    h.SetGridCell(G::Slack, 0, 0, "Linha:");
    h.SetGridCell(G::Slack, 1, 0, "Folga ou Excesso:");
    h.SetGridCell(G::Slack, 2, 0, T("Preço Dual:"));
}

std::string GridsTooLargeMessage()
{
    return T(kCountsCapMessage);
}

bool GridsTooLarge(long long n, long long m)
{
    // FO (5 rows), Nome and S or B (2 columns), A, X and Slack (3 columns).
    const Extended cols = static_cast<Extended>(n) + 1, rows = static_cast<Extended>(m) + 1;
    // X holds a heading, n variables and the objective, hence cols + 1 rows: n = 3 gives 5.
    return !(GridFits(cols, 5) && GridFits(2, rows) && GridFits(cols, rows) && GridFits(3, cols + 1)
             && GridFits(3, rows + 1));
}

}  // namespace modelgrids
