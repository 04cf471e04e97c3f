/*
 * Filters a formula in one pass over its bytes.
 */
#include "numeric/FormulaCleaner.h"
#include "platform/FormatSettings.h"

std::string LimpaExpressao(const std::string& text)
{
    const std::string& sep = DecimalSeparator();
    std::string r;
    r.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // Tested first so that the separator is copied whole even if its bytes would be dropped
        // below; an empty one must be skipped, since i would not advance.
        if (!sep.empty() && text.compare(i, sep.size(), sep) == 0) {
            r += sep;
            i += sep.size();
            continue;
        }
        char c = text[i++];
        if (c == '!' || c == '%' || (c >= '\'' && c <= '>') || (c >= 'A' && c <= 'Z') ||
            c == '^' || c == '_') {
            r += c;
        } else if (c >= 'a' && c <= 'z') {
            r += static_cast<char>(c - 'a' + 'A');
        }
    }
    return r;
}
