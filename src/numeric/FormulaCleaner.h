// The cleaning of a typed formula before it is handed to the parser.
#pragma once
#include <string>

// Keeps "!", "%", the characters from "'" to ">", letters, "^", "_" and the
// decimal separator, upper-cased; drops everything else (blanks included).
std::string LimpaExpressao(const std::string& text);
