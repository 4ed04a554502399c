#include "core/Qrb.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/Errors.h"
#include "core/Locator.h"

namespace core {

namespace {

static_assert(sizeof(long double) > sizeof(double), "the QRB maths needs the 80-bit long double");

// The constants as doubles, each the double nearest to the exact value.
constexpr double kR24 = 0.041666666666666666666666666666666667;   // 1/24
constexpr double kR12 = 0.083333333333333333333333333333333333;   // 1/12
constexpr double kPi = 3.1415926535897932384626433832795029;
constexpr double kR180 = 0.0055555555555555555555555555555555556;  // 1/180
constexpr double kRpi = 0.31830988618379067153776752674502872;    // 1/pi
constexpr double kKmPerDegree = 111.2;

// A store to float or double must really round, whatever the optimiser keeps in registers.
float ToSingle(long double v) {
  volatile float f = static_cast<float>(v);
  return f;
}
double ToDouble(long double v) {
  volatile double d = static_cast<double>(v);
  return d;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Field letters A to R; S to X pass the locator test but are no field.
int FieldValue(char c) {
  const char u = Upper(c);
  if (u < 'A' || u > 'R') throw EConvertError(std::string(1, c));
  return u - 'A';
}

int SubsquareValue(char c) { return Upper(c) - 'A'; }

float Centre(int field, int digit, int subsquare, long double reciprocal, long double offset,
             int fieldScale, int digitScale) {
  const int whole = fieldScale * field + digitScale * digit;
  long double t = static_cast<long double>(subsquare) + 0.5L;
  t = t * reciprocal;
  t = t + static_cast<long double>(whole);
  t = t - offset;
  return ToSingle(t);
}

float Radians(float degrees) {
  long double t = static_cast<long double>(degrees) * static_cast<long double>(kPi);
  t = t * static_cast<long double>(kR180);
  return ToSingle(t);
}

}  // namespace

LatLon LocatorToLatLon(std::string_view loc) {
  if (!IsSixCharLocator(loc)) throw EConvertError(std::string(loc));
  LatLon p;
  p.lat = Centre(FieldValue(loc[1]), loc[3] - '0', SubsquareValue(loc[5]), kR24, 90.0L, 10, 1);
  p.lon = Centre(FieldValue(loc[0]), loc[2] - '0', SubsquareValue(loc[4]), kR12, 180.0L, 20, 2);
  return p;
}

int QrbDistanceKm(LatLon a, LatLon b) {
  const float radLatA = Radians(a.lat);
  const float radLonA = Radians(a.lon);
  const float radLatB = Radians(b.lat);
  const float radLonB = Radians(b.lon);

  // float -> double -> long double widening is exact.
  const long double sA = sinl(static_cast<double>(radLatA));
  const long double sB = sinl(static_cast<double>(radLatB));
  const long double cA = cosl(static_cast<double>(radLatA));
  const long double cB = cosl(static_cast<double>(radLatB));

  const double dLon = ToDouble(static_cast<long double>(radLonA) - static_cast<long double>(radLonB));
  const long double cD = cosl(dLon);

  // Summed in long double first, so x stays within -1..1 and equal points give exactly 1.
  const long double inner = cB * cA;
  const long double outer = cD * inner;
  const long double sines = sB * sA;
  const double x = ToDouble(outer + sines);

  const float angle = ToSingle(acosl(x));

  long double t = static_cast<long double>(angle) * 180.0L;
  t = t * static_cast<long double>(kRpi);
  t = t * static_cast<long double>(kKmPerDegree);
  const float km = ToSingle(t);
  return static_cast<int>(std::ceil(km));
}

void FillQrbColumn(CellStore& table, std::string_view ownLocator,
                   const std::function<void(int row, bool computed)>& afterRow) {
  const int n = table.RowCount();
  const std::string own(ownLocator.substr(0, 6));
  std::optional<LatLon> ownPoint;  // converted at the first row that needs it
  for (int r = 1; r < n; ++r) {
    const std::string_view cell = table.Cell(kWwlocCol, r);
    const bool computed = IsSixCharLocator(cell);
    if (computed) {
      if (!ownPoint) ownPoint = LocatorToLatLon(own);
      const LatLon qso = LocatorToLatLon(cell);
      table.SetCell(kQrbCol, r, std::to_string(QrbDistanceKm(*ownPoint, qso)));
    }
    if (afterRow) afterRow(r, computed);
  }
}

int QrbCellValue(std::string_view cell) {
  const auto fail = [cell]() -> int { throw EConvertError(std::string(cell)); };
  constexpr std::uint64_t kMax = 2147483647;
  std::uint64_t v = 0;
  if (cell.size() >= 2 && cell[0] == '0' && (cell[1] == 'x' || cell[1] == 'X')) {
    if (cell.size() == 2) return fail();
    for (std::size_t i = 2; i < cell.size(); ++i) {
      const char c = cell[i];
      int d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      else return fail();
      v = v * 16 + static_cast<std::uint64_t>(d);
      if (v > kMax) return fail();
    }
  } else {
    if (cell.empty()) return fail();
    for (const char c : cell) {
      if (c < '0' || c > '9') return fail();
      v = v * 10 + static_cast<std::uint64_t>(c - '0');
      if (v > kMax) return fail();
    }
  }
  return static_cast<int>(v);
}

std::string OdxText(const CellStore& table, int row, int km) {
  std::string s = "ODX: ";
  s += table.Cell(kCallCol, row);
  s += ' ';
  s += table.Cell(kWwlocCol, row);
  s += ' ';
  s += table.Cell(kBandCol, row);
  s += "MHz ";
  s += table.Cell(kModeCol, row);
  s += ' ';
  s += std::to_string(km);
  s += "km.";
  return s;
}

FarthestQso FindFarthestQso(const CellStore& table, const std::function<void(int row)>& afterRow) {
  const int n = table.RowCount();
  FarthestQso result;
  for (int r = 1; r < n; ++r) {
    const std::string_view cell = table.Cell(kQrbCol, r);
    if (!cell.empty() && cell[0] >= '0' && cell[0] <= '9') {
      const int v = QrbCellValue(cell);
      if (v > result.maxKm) result.maxKm = v;
    }
    if (afterRow) afterRow(r);
  }
  // Only a cell written exactly as the maximum's digits names the QSO (0123 does not).
  const std::string maxText = std::to_string(result.maxKm);
  for (int r = 1; r < n; ++r)
    if (table.Cell(kQrbCol, r) == maxText) result.row = r;
  if (result.row >= 0) result.text = OdxText(table, result.row, result.maxKm);
  return result;
}

}  // namespace core
