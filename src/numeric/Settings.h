// The number-format settings that every number shown by the program follows.
// The main window owns them; the formatters read them from here.
#pragma once
#include <cstdint>

struct NumberFormatSettings {
    bool NPadrao = true;   // standard formats; off: Portuguese scientific notation
    int32_t Nd = 0;        // decimals (kinds 2..4) or minimum exponent digits
    int32_t Np = 19;       // precision, significant digits
    uint8_t NFormato = 0;  // 0 general, 1 exponent, 2 fixed, 3 number, 4 currency
};

// The program's single set of format settings.
NumberFormatSettings& ProgramFormatSettings();

// Puts the defaults back (general, precision 19, 0 digits, standard on).
void RestoreDefaultFormat();
