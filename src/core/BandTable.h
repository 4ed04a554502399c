#pragma once
// The nine bands in the order of the band buttons, with every text their clicks write.
#include <array>
#include <string>

#include "core/FieldRefresh.h"

namespace core {

struct BandRow {
  const char* caption;    // the button: "144MHz"
  const char* value;      // BandValue: the BAND cell must equal it; panel 5 shows it
  const char* stem;       // BandStem: names the ".qth" and ".qso" files
  const char* bandText;   // the band in the click's panels, meter text and captions
  const char* clickSwitchCaption;   // SpFlt's caption when a band click filters
  const char* switchCaption;        // SpFlt's caption when the switch itself filters
  const char* switchPanelBand;      // the band named in panels 3 and 4 by the switch's pass
  const char* joTail;     // the JO window's own caption tail, or ""
  const FieldOrder* order;  // how the eight field windows are re-marked
};

// The 430 MHz row is the odd one: the click names 432MHz everywhere but on the switch, the
// switch names 432MHz on itself and 430MHz in the panels. The 1.3 GHz row gives the JO window
// the tail "1.3GMHz".
inline constexpr std::array<BandRow, 9> kBandTable = {{
    {"50MHz", "50", "50", "50MHz", "Filter 50MHz ON", "Filter 50MHz ON", "50MHz", "", &kFieldOrder},
    {"144MHz", "144", "144", "144MHz", "Filter 144MHz ON", "Filter 144MHz ON", "144MHz", "", &kFieldOrder},
    {"220MHz", "222", "220", "220MHz", "Filter 220MHz ON", "Filter 220MHz ON", "220MHz", "", &kFieldOrder},
    {"430MHz", "432", "432", "432MHz", "Filter 430MHz ON", "Filter 432MHz ON", "430MHz", "", &kFieldOrder},
    {"1.3GHz", "1296", "1g3", "1.3GHz", "Filter 1.3GHz ON", "Filter 1.3GHz ON", "1.3GHz", " 1.3GMHz", &kFieldOrder},
    {"2.3GHz", "2304", "2g3", "2.3GHz", "Filter 2.3GHz ON", "Filter 2.3GHz ON", "2.3GHz", "", &kFieldOrder},
    {"3.4GHz", "3456", "3g4", "3.4GHz", "Filter 3.4GHz ON", "Filter 3.4GHz ON", "3.4GHz", "", &kFieldOrder},
    {"5.6GHz", "5760", "5g6", "5.6GHz", "Filter 5.6GHz ON", "Filter 5.6GHz ON", "5.6GHz", "", &kFieldOrderKnFirst},
    {"10GHz", "10368", "10g", "10GHz", "Filter 10GHz ON", "Filter 10GHz ON", "10GHz", "", &kFieldOrder},
}};

// The five values of one band filter pass.
struct BandPass {
  std::string value;
  std::string stem;
  std::string squareText;  // panel 4, after " " + count
  std::string qsoText;     // panel 3, after " " + count
  std::string meterText;   // the meter's result text
};

inline BandPass BandClickPass(const BandRow& r) {
  const std::string b = r.bandText;
  return {r.value, r.stem, " LOCs on " + b, " QSO on " + b, " " + b + " QSOs filtered. "};
}

inline BandPass SwitchPass(const BandRow& r) {
  const std::string p = r.switchPanelBand;
  return {r.value, r.stem, " LOCs on " + p, " QSO on " + p, " " + std::string(r.bandText) + " QSOs filtered. "};
}

// The refresh after a band click, from mapDir + "/" + stem + ".qth".
inline FieldRefresh BandRefresh(const BandRow& r, const std::string& mapDir) {
  const std::string b = r.bandText;
  return {mapDir + "/" + r.stem + ".qth", " " + b, b, r.joTail, *r.order};
}

}  // namespace core
