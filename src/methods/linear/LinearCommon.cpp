/*
 * Exchanges two rows of the dense matrix and turns a grid cell's text into trimmed text or a
 * number.
 */
#include "methods/linear/LinearCommon.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace linear {

void Matrix::SwapRows(int r1, int r2)
{
    if (r1 == r2) return;
    std::swap_ranges(Row(r1), Row(r1) + cols_, Row(r2));
}

std::string TrimmedText(const std::string& text)
{
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
    return text.substr(b, e - b);
}

Extended CellValue(const std::string& text, bool& replaced)
{
    Extended v = 0;
    // After a failed reading v is ignored, so the result is 0 whatever the parser left there.
    replaced = !TryStrToFloat(text, v);
    return replaced ? 0 : v;
}

}  // namespace linear
