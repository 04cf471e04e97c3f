// The dual of the linear program typed into the tableau simplex window's
// entry grids, as the texts of the dual page's grids. The dual is only shown,
// never solved: it is built from the cell texts themselves.
//
// The primal is brought to the canonical form of its majority kind: with more
// "<=" than ">=" constraints the ">=" ones are multiplied by -1 (flip kind
// ">="), otherwise, a tie included, the "<=" ones (flip kind "<="). The dual
// constraints all carry the flip kind; the dual variable of an "=" constraint
// is free, every other one is non-negative.
#pragma once
#include "numeric/NumberFormat.h"

#include <string>
#include <vector>

namespace programming {

// The sign texts of the entry grids (UTF-8): the bytes 0xA3 and 0xB3 of the
// Windows code page, which the Symbol font draws as the two signs.
inline const std::string kSignLessText = "\u00A3";     // "<="
inline const std::string kSignGreaterText = "\u00B3";  // ">="
inline const std::string kSignEqualText = "=";

// The primal as cell texts, in entry order (UTF-8), and the format the
// flipped cells are written in.
struct PrimalTexts {
    explicit PrimalTexts(const NumberFormat& format) : Format(format) {}
    NumberFormat Format;
    int Variables = 0;                      // n
    int Constraints = 0;                    // m
    int Sense = 0;                          // 0 "Maximizar", 1 "Minimizar"
    std::vector<std::string> Objective;     // FO (j, 1), n texts
    std::vector<std::string> Coefficients;  // A (j, i), m rows of n
    std::vector<std::string> Signs;         // S (1, i), m texts
    std::vector<std::string> RightSides;    // B (1, i), m texts
};

// The dual page's texts.
struct DualTexts {
    int Variables = 0;                      // m, U1..Um
    int Constraints = 0;                    // n
    int Sense = 0;                          // the primal's opposite
    std::string FlipKind;                   // kSignLessText or kSignGreaterText
    std::vector<std::string> Names;         // FODual (j, 0): " U" j and its kind, m texts
    std::vector<std::string> Objective;     // FODual (j, 1), m texts
    std::vector<std::string> Coefficients;  // ADual (j, i): n rows of m
    std::vector<std::string> RightSides;    // BDual (1, i), n texts
};

// A flipped cell is written as minus the number it holds in the primal's
// format (empty when it holds no number); any other cell is copied.
DualTexts BuildDual(const PrimalTexts& primal);

}  // namespace programming
