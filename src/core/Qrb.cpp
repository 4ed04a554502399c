#include "core/Qrb.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Errors.h"
#include "core/Locator.h"
#include "core/LogColumns.h"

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

namespace {

// The distance in the steps that depend on one point only, so a pass over a log can keep them:
// a latitude's sine and cosine, and the cosine of a longitude difference from the own point.
struct LatTerms {
  long double s;
  long double c;
};

LatTerms LatitudeTerms(float lat) {
  const float rad = Radians(lat);
  // float -> double -> long double widening is exact.
  return {sinl(static_cast<double>(rad)), cosl(static_cast<double>(rad))};
}

long double LongitudeTerm(float radLonA, float radLonB) {
  const double dLon = ToDouble(static_cast<long double>(radLonA) - static_cast<long double>(radLonB));
  return cosl(dLon);
}

int Combine(const LatTerms& a, const LatTerms& b, long double cD) {
  // Summed in long double first, so x stays within -1..1 and equal points give exactly 1.
  const long double inner = b.c * a.c;
  const long double outer = cD * inner;
  const long double sines = b.s * a.s;
  const double x = ToDouble(outer + sines);

  const float angle = ToSingle(acosl(x));

  long double t = static_cast<long double>(angle) * 180.0L;
  t = t * static_cast<long double>(kRpi);
  t = t * static_cast<long double>(kKmPerDegree);
  const float km = ToSingle(t);
  return static_cast<int>(std::ceil(km));
}

// Subsquare rows (latitudes) and columns (longitudes) of the earth: 180 x 24 and 180 x 24.
constexpr int kSubsquareLines = 180 * 24;

// Distances from one own point, keeping the per-latitude and per-longitude terms; gives
// exactly what QrbDistanceKm gives.
class QrbFromOwn {
 public:
  explicit QrbFromOwn(LatLon own)
      : own_(LatitudeTerms(own.lat)), ownRadLon_(Radians(own.lon)),
        lat_(kSubsquareLines), lon_(kSubsquareLines), latDone_(kSubsquareLines), lonDone_(kSubsquareLines) {}

  // For a text that passed IsSixCharLocator; converts the letters in LocatorToLatLon's order.
  int Km(std::string_view loc) {
    const int latIndex = (10 * FieldValue(loc[1]) + (loc[3] - '0')) * 24 + SubsquareValue(loc[5]);
    const int lonIndex = (10 * FieldValue(loc[0]) + (loc[2] - '0')) * 24 + SubsquareValue(loc[4]);
    if (!latDone_[latIndex]) {
      lat_[latIndex] = LatitudeTerms(Centre(latIndex / 240, latIndex / 24 % 10, latIndex % 24, kR24, 90.0L, 10, 1));
      latDone_[latIndex] = true;
    }
    if (!lonDone_[lonIndex]) {
      const float lon = Centre(lonIndex / 240, lonIndex / 24 % 10, lonIndex % 24, kR12, 180.0L, 20, 2);
      lon_[lonIndex] = LongitudeTerm(ownRadLon_, Radians(lon));
      lonDone_[lonIndex] = true;
    }
    return Combine(own_, lat_[latIndex], lon_[lonIndex]);
  }

 private:
  LatTerms own_;
  float ownRadLon_;
  std::vector<LatTerms> lat_;
  std::vector<long double> lon_;
  std::vector<bool> latDone_, lonDone_;
};

}  // namespace

int QrbDistanceKm(LatLon a, LatLon b) {
  return Combine(LatitudeTerms(a.lat), LatitudeTerms(b.lat), LongitudeTerm(Radians(a.lon), Radians(b.lon)));
}

void FillQrbColumn(CellStore& table, std::string_view ownLocator,
                   const std::function<void(int row, bool computed)>& afterRow) {
  const int n = table.RowCount();
  const std::string own(ownLocator.substr(0, 6));
  std::optional<QrbFromOwn> fromOwn;  // the own point, converted at the first row that needs it
  for (int r = 1; r < n; ++r) {
    const std::string_view cell = table.Cell(kWwlocColumn, r);
    const bool computed = IsSixCharLocator(cell);
    if (computed) {
      if (!fromOwn) fromOwn.emplace(LocatorToLatLon(own));
      table.SetCell(kQrbColumn, r, std::to_string(fromOwn->Km(cell)));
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
  s += table.Cell(kCallColumn, row);
  s += ' ';
  s += table.Cell(kWwlocColumn, row);
  s += ' ';
  s += table.Cell(kBandColumn, row);
  s += "MHz ";
  s += table.Cell(kModeColumn, row);
  s += ' ';
  s += std::to_string(km);
  s += "km.";
  return s;
}

FarthestQso FindFarthestQso(const CellStore& table, const std::function<void(int row)>& afterRow) {
  const int n = table.RowCount();
  FarthestQso result;
  for (int r = 1; r < n; ++r) {
    const std::string_view cell = table.Cell(kQrbColumn, r);
    if (!cell.empty() && cell[0] >= '0' && cell[0] <= '9') {
      const int v = QrbCellValue(cell);
      if (v > result.maxKm) result.maxKm = v;
    }
    if (afterRow) afterRow(r);
  }
  // Only a cell written exactly as the maximum's digits names the QSO (0123 does not).
  const std::string maxText = std::to_string(result.maxKm);
  for (int r = 1; r < n; ++r)
    if (table.Cell(kQrbColumn, r) == maxText) result.row = r;
  if (result.row >= 0) result.text = OdxText(table, result.row, result.maxKm);
  return result;
}

}  // namespace core
