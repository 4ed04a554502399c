#pragma once
// The eight modes in the order of the mode buttons, and the test of a MODE cell.
#include <array>
#include <string>
#include <string_view>

#include "core/FieldRefresh.h"

namespace core {

struct ModeRow {
  const char* caption;  // the button's caption, written as the current mode
  const char* tag;      // ModeTag: the mode's word in texts and file names
  std::array<const char*, 2> exclusions;  // four-character beginnings that fail the test
  const FieldOrder* order;
};

inline constexpr std::array<ModeRow, 8> kModeTable = {{
    {"FSK441", "FSK", {nullptr, nullptr}, &kFieldOrder},
    {"JT6", "JT6", {"JT65", "JT64"}, &kFieldOrder},
    {"JT65", "JT65", {nullptr, nullptr}, &kFieldOrder},
    {"CW", "CW", {nullptr, nullptr}, &kFieldOrder},
    {"JT2", "JT2", {nullptr, nullptr}, &kFieldOrderJpFirst},
    {"JT4", "JT4", {nullptr, nullptr}, &kFieldOrderJpFirst},
    {"WSPR", "WSPR", {nullptr, nullptr}, &kFieldOrderJpFirst},
    {"JT64", "JT64", {nullptr, nullptr}, &kFieldOrder},
}};

// The cell's first characters equal the tag byte for byte (no folding, no trimming; a shorter
// cell fails), and its first four characters are none of the row's exclusions.
inline bool ModeTest(const ModeRow& row, std::string_view mode) {
  const std::string_view tag = row.tag;
  if (mode.substr(0, tag.size()) != tag) return false;
  for (const char* ex : row.exclusions)
    if (ex && mode.substr(0, 4) == ex) return false;
  return true;
}

// The band-and-mode square list: mapDir + "/" + band value + "_" + tag + ".qth".
inline std::string ModeSquareFile(const ModeRow& row, const std::string& mapDir, const std::string& band) {
  return mapDir + "/" + band + "_" + row.tag + ".qth";
}

inline FieldRefresh ModeRefresh(const ModeRow& row, const std::string& listFile) {
  return {listFile, std::string(" on ") + row.tag, row.tag, "", *row.order};
}

}  // namespace core
