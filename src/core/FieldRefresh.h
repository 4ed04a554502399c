#pragma once
// What a band or mode click re-marks afterwards: the single-field grid, the visible dedicated
// grids of eight fields in the row's order, and the visible Europe grid, all from one list file.
#include <array>
#include <string>

namespace core {

using FieldOrder = std::array<const char*, 8>;

// The usual order; KM, KP and LM are never part of a refresh.
inline constexpr FieldOrder kFieldOrder = {"JM", "JN", "JO", "JP", "KN", "KO", "LN", "LO"};
// 5.6 GHz takes KN before JP.
inline constexpr FieldOrder kFieldOrderKnFirst = {"JM", "JN", "JO", "KN", "JP", "KO", "LN", "LO"};
// JT2, JT4 and WSPR take JP before JO.
inline constexpr FieldOrder kFieldOrderJpFirst = {"JM", "JN", "JP", "JO", "KN", "KO", "LN", "LO"};

struct FieldRefresh {
  std::string listFile;    // full path of the worked-square list
  std::string tail;        // after "QSO Loc " + field: " 144MHz", " on FSK"
  std::string europeName;  // after "... Grids worked on ": "144MHz", "FSK"
  std::string joTail;      // the JO window's own tail, when it has one
  FieldOrder order = kFieldOrder;

  std::string SingleFieldCaption(const std::string& fieldText) const { return "QSO Loc " + fieldText + tail; }
  std::string FieldCaption(const std::string& field) const {
    return "QSO Loc " + field + (field == "JO" && !joTail.empty() ? joTail : tail);
  }
  std::string EuropeCaption() const { return " IM-P, JM-P, KM-P, LM-P Grids worked on " + europeName; }
};

}  // namespace core
