#pragma once
// How one line of a worked-square list becomes the text of one grid cell.
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The fields a grid shows: one field ("JN", compared byte for byte), or the sixteen Europe
// fields IM..LP laid out four by four, ten cells each.
struct SquareSelection {
  bool europe = false;
  std::string_view field;
};

struct SquareMark {
  int col = 0;
  int row = 0;
  std::string text;
};

// The fields IM..LP: first letter I J K L gives the column block, second letter P O N M the
// row block (north at the top). False when the field is not one of the sixteen.
bool EuropeFieldBases(std::string_view field, int& colBase, int& rowBase);

// The mark a line makes, or nothing when the line is not of the selection. The column comes
// first: a third character that is not a digit throws EConvertError before the row is looked
// at. A fourth character that is not a digit puts the mark into currentRow, without a base.
std::optional<SquareMark> MarkForLine(std::string_view line, const SquareSelection& sel, int currentRow);

}  // namespace core
