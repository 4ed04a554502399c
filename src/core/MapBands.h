#pragma once
// The band buttons as the map windows see them: the caption shown in captions and the stem
// of the band's worked-square file.
#include <array>

namespace core {

struct MapBandRow {
  const char* caption;  // the band button's caption
  const char* value;    // the BAND cell value
  const char* stem;     // file name stem: stem + ".qth"
};

// In the order of the main window's band buttons.
inline constexpr std::array<MapBandRow, 9> kBandStems = {{
    {"50MHz", "50", "50"},
    {"144MHz", "144", "144"},
    {"220MHz", "222", "220"},
    {"430MHz", "432", "432"},
    {"1.3GHz", "1296", "1g3"},
    {"2.3GHz", "2304", "2g3"},
    {"3.4GHz", "3456", "3g4"},
    {"5.6GHz", "5760", "5g6"},
    {"10GHz", "10368", "10g"},
}};

}  // namespace core
