#pragma once
// Distances between Maidenhead subsquare centres (QRB) and the farthest QSO of a table (ODX).
//
// The number formats are part of the result: coordinates, radians, the arc and the kilometres
// are stored as float, the arguments of the trigonometric functions are doubles, and every
// intermediate is formed in long double (the 80-bit format on x86-64). Some published QRB
// values only come out with exactly these roundings.
#include <functional>
#include <string>
#include <string_view>

#include "core/CellStore.h"

namespace core {

struct LatLon {
  float lat;  // degrees, north positive
  float lon;  // degrees, east positive
};

// The centre of the subsquare of a text that passed IsSixCharLocator. A field letter S to X
// (either case) has no value: EConvertError naming that one letter as written, the latitude's
// letter (position 2) tested before the longitude's (position 1). A text that is no six-character
// locator at all is refused the same way, quoting the whole text.
LatLon LocatorToLatLon(std::string_view locator);

// Great-circle distance by the spherical law of cosines at 111.2 km per degree, rounded up to
// the next whole kilometre: 0 to 20016.
int QrbDistanceKm(LatLon a, LatLon b);

// Writes the QRB cell of every data row whose WWLOC cell is a six-character locator; other
// rows keep their cell. afterRow(r, computed) runs after each data row in order. A field letter
// without a value ends the pass at that row with EConvertError; rows before keep their values.
void FillQrbColumn(CellStore& table, std::string_view ownLocator,
                   const std::function<void(int row, bool computed)>& afterRow);

// A QRB cell as a signed 32-bit number: decimal digits, or hexadecimal digits after a leading
// "0x"/"0X". Anything else, or a value above 2147483647, is EConvertError with the whole cell.
int QrbCellValue(std::string_view cell);

struct FarthestQso {
  int maxKm = 0;       // the largest value of the QRB cells that begin with a digit, at least 0
  int row = -1;        // the last data row whose QRB cell is exactly the decimal text of maxKm
  std::string text;    // the meter line for that row; empty when row is -1
};

// Searches every data row (no row limit). afterRow(r) runs after each row of the first pass;
// a cell that begins with a digit and is not a number ends the search there with EConvertError.
FarthestQso FindFarthestQso(const CellStore& table, const std::function<void(int row)>& afterRow);

// "ODX: " + CALL + " " + WWLOC + " " + BAND + "MHz " + MODE + " " + km + "km."
std::string OdxText(const CellStore& table, int row, int km);

}  // namespace core
