// Windows-1252 code page, used only where a file format says so
// (workspace INI text, grid text files, model files).
#pragma once
#include <string>
#include <string_view>

// UTF-8 text to Windows-1252 bytes; characters without a code become "?".
std::string Utf8ToWin1252(std::string_view utf8);
// Windows-1252 bytes to UTF-8 text; the five unassigned bytes map to the
// control characters of the same number.
std::string Win1252ToUtf8(std::string_view bytes);
