#pragma once
// Letter case for the search. Cells are bytes: a cell that is valid UTF-8 is read as UTF-8,
// any other as Latin-1 (as the grid shows them), so both compare with what the user typed.
#include <string>
#include <string_view>

namespace core {

bool IsValidUtf8(std::string_view bytes);

// Appends the lower-case UTF-8 form of the text to out (Latin, Greek and Cyrillic letters).
void AppendFolded(std::string& out, std::string_view bytes);
std::string FoldCase(std::string_view bytes);

}  // namespace core
