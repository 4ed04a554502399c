#pragma once
// The columns of a log row, the same in the log table, the filtered table and the log file.
#include <string_view>

namespace core {

inline constexpr int kLogColumns = 12;

inline constexpr int kDateColumn = 0;
inline constexpr int kCallColumn = 2;
inline constexpr int kWwlocColumn = 3;
inline constexpr int kBandColumn = 4;
inline constexpr int kModeColumn = 5;
inline constexpr int kQrbColumn = 8;

// What an empty field of a log line reads as.
inline constexpr std::string_view kBlankField = " ";

}  // namespace core
