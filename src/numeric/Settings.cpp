#include "numeric/Settings.h"

TNumeroFormato& FormatoNumerico()
{
    static TNumeroFormato settings;
    return settings;
}

void RestauraFormatoPadrao()
{
    FormatoNumerico() = TNumeroFormato{};
}
