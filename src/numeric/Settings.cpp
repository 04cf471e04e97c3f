/*
 * Holds one settings object, built on first use and changed through its reference.
 */
#include "numeric/Settings.h"

NumberFormatSettings& ProgramFormatSettings()
{
    static NumberFormatSettings settings;
    return settings;
}

void RestoreDefaultFormat()
{
    ProgramFormatSettings() = NumberFormatSettings{};
}
