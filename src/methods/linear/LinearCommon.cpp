#include "methods/linear/LinearCommon.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace linear {

const char* const kGridTooLargeMessage = "A grade não comporta mais de 10.000.000 de células.";

void Matrix::SwapRows(int r1, int r2)
{
    if (r1 == r2) return;
    std::swap_ranges(Row(r1), Row(r1) + cols_, Row(r2));
}

Extended CellValue(const std::string& text, bool& replaced)
{
    Extended v = 0;
    replaced = !TryStrToFloat(text, v);
    return replaced ? 0 : v;
}

}  // namespace linear
