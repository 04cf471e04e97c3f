// The fixed texts of the host's model grids (LpHost.h: FO, Nome, A, S, B, X
// and Slack) and the cap on their size. The engine writes these texts when
// it shows a model in the grids; the window lays its grids out with the same
// ones (window/SolverWindowModel.h).
//
// Texts are Windows-1252 bytes like every text of the host; "£" (163) and
// "³" (179) are the signs less-or-equal and greater-or-equal.
#pragma once
#include "lpengine/LpHost.h"

#include <string>

namespace modelgrids {

// The sign bytes of the grid S.
inline const std::string kSignLess = "\xA3";     // "£"
inline const std::string kSignGreater = "\xB3";  // "³"
inline const std::string kSignEqual = "=";

// The types of a variable in row 2 of FO.
inline const std::string kInteger = "Inteira";
inline const std::string kReal = "Real";

// Shown when the grids for n and m would pass the grid cap.
std::string GridsTooLargeMessage();
// True when one of the grids for n variables and m rows would pass the cap.
bool GridsTooLarge(long long n, long long m);

std::string FoLabel(int row);        // column 0 of FO, rows 0 to 4
std::string RowLabel(int i);         // column 0 of Nome and A: " Linha - i"
std::string SignLabel(int i);        // column 0 of S and B: " i )"
void WriteFixedTextsOfSB(LpHost& host, int m);  // column 0 and row 0 of S and B
void WriteHeadOfX(LpHost& host);
void WriteHeadOfSlack(LpHost& host);

}  // namespace modelgrids
