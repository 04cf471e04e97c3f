// Names that the user gives to variables and functions in a grid: the three
// checks made before a run and the cleaning of a name into one the parser
// can bind.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace names {

// The text without leading and trailing blanks and control characters.
std::string_view Trim(std::string_view s);

// Checks the names in three passes, each over every name before the next
// begins, and throws Exception on the first failure:
//  1. "Nome da variável inválida." when a name is empty once trimmed;
//  2. "Nome da variável inválida.(" + text + ")" when the trimmed name does
//     not begin with a letter A-Z or a-z;
//  3. "Nome da variável duplicada.(" + text of the earlier one + ")" when two
//     trimmed names are equal with a-z taken as A-Z, pairs taken in order.
// `texts` are the texts as they stand in the grid; the messages quote them.
void CheckNames(const std::vector<std::string>& texts);

// The name kept from `text`: its letters A-Z and a-z, its digits and its "_",
// in order (blanks and every other character dropped).
std::string CleanName(std::string_view text);

} // namespace names
