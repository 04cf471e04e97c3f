/*
 * Checks and cleans the names users give to variables and functions. CheckNames throws on the
 * first bad name; CleanName then reduces a name to the characters the parser is given.
 */
#include "methods/utilities/VariableNames.h"
#include "platform/Exceptions.h"
#include <cstddef>

namespace names {

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

} // namespace

std::string_view Trim(std::string_view s)
{
    // The casts keep UTF-8 bytes above 127 from counting as negative, and so as blanks. The result
    // is a view into the caller's text.
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

void CheckNames(const std::vector<std::string>& texts)
{
    for (const std::string& t : texts)
        if (Trim(t).empty()) throw Exception("Nome da variável inválida.");
    // Runs after the empty check, since front() needs at least one character.
    for (const std::string& t : texts)
        if (!IsLetter(Trim(t).front())) throw Exception("Nome da variável inválida.(" + t + ")");
    for (size_t q = 0; q < texts.size(); ++q)
        for (size_t r = q + 1; r < texts.size(); ++r)
            if (SameName(Trim(texts[q]), Trim(texts[r])))
                throw Exception("Nome da variável duplicada.(" + texts[q] + ")");
}

std::string CleanName(std::string_view text)
{
    std::string out;
    // Drops characters inside the name too: " Raio 1 = " becomes "Raio1".
    for (char c : Trim(text))
        if (IsLetter(c) || (c >= '0' && c <= '9') || c == '_') out += c;
    return out;
}

} // namespace names
