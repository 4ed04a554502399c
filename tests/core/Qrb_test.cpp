/*
 * Tests the QRB code: locators become subsquare-centre latitude and longitude, and the
 * great-circle distance between two centres comes out in whole kilometres. QRB cells are parsed as
 * decimal or hex, and every parse failure throws EConvertError with the message "'text' is not a
 * valid integer value". FindFarthestQso scans column 8 of a log table for the largest distance,
 * and FillQrbColumn writes column 8 from the locators in column 3. A seeded random run checks both
 * the column pass and the single distance against an independent double-precision haversine.
 */
#include "core/Qrb.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Errors.h"

namespace {

using core::CellStore;
using core::EConvertError;

// Converts both locators to centres, then takes the distance between them; both conversion and
// distance come from the code under test.
int Qrb(const std::string& own, const std::string& qso) {
  return core::QrbDistanceKm(core::LocatorToLatLon(own), core::LocatorToLatLon(qso));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Returns the EConvertError message, or "(no error)" if the call returns normally; any other
// exception type passes through to the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "(no error)";
}

struct Worked {
  const char* own;
  const char* qso;
  int km;
};

// Some of these only come out with the float stores and the long double intermediates
// (a double-only computation gives 3704 and 1589, and NaN for JN50AF to itself).
const Worked kWorked[] = {
    {"KN18AA", "KO85TS", 1369}, {"JN58TD", "KO85TS", 1958}, {"KO85TS", "KO85TT", 5},
    {"AA00AA", "RR99XX", 20012}, {"AJ00AL", "JI09AM", 20016}, {"LN79NQ", "IP88OA", 3705},
    {"KO68BV", "JP59EU", 1588}, {"KO85TS", "KO85TS", 0}, {"KO85TS", "ko85ts", 0},
    {"JN50AF", "JN50AF", 0},
};

// The distance must be symmetric and case-blind, so each pair is checked in both directions and
// with lowercase on either side.
TEST(QrbDistance, WorkedValuesBothWaysAndInLowerCase) {
  for (const auto& w : kWorked) {
    SCOPED_TRACE(std::string(w.own) + " " + w.qso);
    EXPECT_EQ(Qrb(w.own, w.qso), w.km);
    EXPECT_EQ(Qrb(w.qso, w.own), w.km);
    EXPECT_EQ(Qrb(Lower(w.own), Lower(w.qso)), w.km);
    EXPECT_EQ(Qrb(Lower(w.qso), w.own), w.km);
  }
}

// Only the first six characters are read, so trailing digits, letters or spaces change nothing.
TEST(QrbDistance, CharactersAfterTheSixthAreIgnored) {
  EXPECT_EQ(Qrb("KO85TS", "KO85TS12"), 0);
  EXPECT_EQ(Qrb("KN18AAxyz", "KO85TS 1"), 1369);
}

TEST(LocatorToLatLon, SubsquareCentre) {
  // Trace: N is field 13 and digit 8 gives 130+8-90 = 48 degrees, and subsquare D (3) adds 3.5/24.
  // J is field 9 and digit 5 gives 180+10-180 = 10 degrees, and T (19) adds 19.5/12.
  const core::LatLon p = core::LocatorToLatLon("JN58TD");
  EXPECT_FLOAT_EQ(p.lat, 48.0f + 3.5f / 24.0f);
  EXPECT_FLOAT_EQ(p.lon, 10.0f + 19.5f / 12.0f);
  const core::LatLon q = core::LocatorToLatLon("AA00AA");
  EXPECT_FLOAT_EQ(q.lat, -90.0f + 0.5f / 24.0f);
  EXPECT_FLOAT_EQ(q.lon, -180.0f + 0.5f / 12.0f);
}

// Field letters run only from A to R. S to X throw, and the message repeats the letter in the case
// it was written.
TEST(LocatorToLatLon, FieldLettersSToXNameTheLetterAsWritten) {
  for (char c = 'S'; c <= 'X'; ++c) {
    const char lc = static_cast<char>(c - 'A' + 'a');
    const std::string up(1, c), low(1, lc);
    SCOPED_TRACE(up);
    // Longitude field letter, either case.
    EXPECT_EQ(ErrorOf([&] { core::LocatorToLatLon(up + "A00AA"); }), "'" + up + "' is not a valid integer value");
    EXPECT_EQ(ErrorOf([&] { core::LocatorToLatLon(low + "a00aa"); }), "'" + low + "' is not a valid integer value");
    // Latitude field letter.
    EXPECT_EQ(ErrorOf([&] { core::LocatorToLatLon("A" + up + "00AA"); }), "'" + up + "' is not a valid integer value");
  }
  // Both bad: the latitude's letter is converted first.
  EXPECT_EQ(ErrorOf([] { core::LocatorToLatLon("SX00AA"); }), "'X' is not a valid integer value");
  // Subsquare letters S to X are fine.
  EXPECT_NO_THROW(core::LocatorToLatLon("RR99XX"));
}

// An independent double haversine from the same subsquare centres.
double Haversine(const std::string& a, const std::string& b) {
  // Field letters step 10 degrees of latitude and 20 of longitude, digits step 1 and 2, subsquares
  // step 1/24 and 1/12, and the added 0.5 moves to the centre.
  auto centre = [](const std::string& l, double& lat, double& lon) {
    auto v = [](char c) { return std::toupper(static_cast<unsigned char>(c)) - 'A'; };
    lat = 10.0 * v(l[1]) + (l[3] - '0') + (v(l[5]) + 0.5) / 24.0 - 90.0;
    lon = 20.0 * v(l[0]) + 2.0 * (l[2] - '0') + (v(l[4]) + 0.5) / 12.0 - 180.0;
  };
  double la1, lo1, la2, lo2;
  centre(a, la1, lo1);
  centre(b, la2, lo2);
  const double k = M_PI / 180.0;
  const double h = std::pow(std::sin((la2 - la1) * k / 2), 2) +
                   std::cos(la1 * k) * std::cos(la2 * k) * std::pow(std::sin((lo2 - lo1) * k / 2), 2);
  // min(1, h) keeps asin's argument in range when rounding pushes h just above 1 for nearly
  // antipodal points.
  return 2.0 * 6371.29 * std::asin(std::sqrt(std::min(1.0, h)));
}

TEST(QrbDistance, AgreesWithHaversineOverRandomPairs) {
  // A fixed seed makes any failing pair reproducible.
  std::mt19937 rng(20240611);
  auto pick = [&](const char* set) { return set[std::uniform_int_distribution<int>(0, (int)std::strlen(set) - 1)(rng)]; };
  // Field letters are A to R and subsquare letters A to X, each in either case, so every generated
  // locator is valid.
  const char* field = "ABCDEFGHIJKLMNOPQRabcdefghijklmnopqr";
  const char* digit = "0123456789";
  const char* sub = "ABCDEFGHIJKLMNOPQRSTUVWXabcdefghijklmnopqrstuvwx";
  auto locator = [&] {
    return std::string{pick(field), pick(field), pick(digit), pick(digit), pick(sub), pick(sub)};
  };
  // The column pass keeps per-latitude and per-longitude terms; it must agree with the
  // distance computed from scratch.
  const std::string own = locator();
  CellStore t(12, 20001, 1);
  // When r is a multiple of 3, the locator shares own's square, so short distances are in the
  // column too.
  for (int r = 1; r < t.RowCount(); ++r) t.SetCell(3, r, r % 3 ? locator() : std::string{own[0], own[1], own[2], own[3], pick(sub), pick(sub)});
  core::FillQrbColumn(t, own, nullptr);
  for (int r = 1; r < t.RowCount(); ++r)
    ASSERT_EQ(t.Cell(8, r), std::to_string(Qrb(own, std::string(t.Cell(3, r))))) << own << " " << t.Cell(3, r);

  for (int i = 0; i < 200000; ++i) {
    std::string a = locator(), b = locator();
    // Every fourth pair shares a square, to cover distances of a few kilometres.
    if (i % 4 == 0) b = std::string{a[0], a[1], a[2], a[3], pick(sub), pick(sub)};  // short ranges too
    const int qrb = Qrb(a, b);
    const double hav = Haversine(a, b);
    // Rounded up, so never below the true distance and at most 1 km above; a little slack for
    // the float stores (about a metre).
    ASSERT_GE(qrb, hav - 0.01) << a << " " << b;
    ASSERT_LE(qrb, hav + 1.01) << a << " " << b;
    // No result may exceed 20016, the largest worked value in the table above.
    ASSERT_LE(qrb, 20016);
  }
}

TEST(QrbCellValue, DecimalAndHex) {
  // Leading zeros are allowed in decimal, the hex prefix and digits take either case, and both
  // bases reach up to 2147483647.
  const std::pair<const char*, int> ok[] = {{"0", 0},       {"1369", 1369},       {"0123", 123},
                                            {"2147483647", 2147483647},             {"0x10", 16},
                                            {"0XfF", 255},  {"0x7FFFFFFF", 2147483647}};
  for (const auto& [text, v] : ok) EXPECT_EQ(core::QrbCellValue(text), v) << text;
  // Rejected inputs include trailing characters or spaces, fractions, values past 2147483647 in
  // either base, a bare prefix, empty text and a minus sign.
  for (const char* bad : {"12a", "1369 ", "12.5", "2147483648", "99999999999999999999", "0x",
                          "0x1g", "0x80000000", "1x10", "", "-5"}) {
    EXPECT_EQ(ErrorOf([&] { core::QrbCellValue(bad); }), std::string("'") + bad + "' is not a valid integer value")
        << bad;
  }
}

// A log table with the given QRB cells in rows 1.. and recognisable other cells.
CellStore Table(const std::vector<std::string>& qrb) {
  // Column 2 holds the call, 3 the locator, 4 the band, 5 the mode and 8 the QRB cell.
  CellStore t(12, static_cast<int>(qrb.size()) + 1, 1);
  for (int i = 0; i < static_cast<int>(qrb.size()); ++i) {
    const int r = i + 1;
    t.SetCell(2, r, "CALL" + std::to_string(r));
    t.SetCell(3, r, "KO85TS");
    t.SetCell(4, r, "144");
    t.SetCell(5, r, "FSK441");
    t.SetCell(8, r, qrb[i]);
  }
  return t;
}

TEST(FindFarthestQso, Cases) {
  struct Case {
    std::vector<std::string> qrb;
    int max;
    int row;
  };
  // row is the last row whose cell text equals the decimal maximum, or -1 if there is none. "0123"
  // therefore counts as 123 but finds no row, while "0x20" and "32" give row 2, where "32" is
  // written.
  const Case cases[] = {
      {{"1369", "1958", "5", ""}, 1958, 2},
      {{"1958", "7", "1958", "3"}, 1958, 3},       // the later of equal maxima
      {{"0123", "12"}, 123, -1},                   // counts, but no cell is written "123"
      {{"", " 99", "-5", "abc", "+7"}, 0, -1},     // nothing begins with a digit
      {{"", "0", ""}, 0, 2},                       // a written 0 is found
      {{"0x20", "32"}, 32, 2},
      {{}, 0, -1},
  };
  for (const auto& c : cases) {
    const CellStore t = Table(c.qrb);
    std::vector<int> rows;
    // The callback collects each data row it is called for; the row count must equal the number of
    // QRB cells.
    const core::FarthestQso f = core::FindFarthestQso(t, [&](int r) { rows.push_back(r); });
    EXPECT_EQ(f.maxKm, c.max);
    EXPECT_EQ(f.row, c.row);
    EXPECT_EQ(rows.size(), c.qrb.size());
  }
  const core::FarthestQso f = core::FindFarthestQso(Table({"1369", "1958", "5", ""}), nullptr);
  // The text is built from the call, locator, band with "MHz", mode and distance of the found row.
  EXPECT_EQ(f.text, "ODX: CALL2 KO85TS 144MHz FSK441 1958km.");
}

TEST(FindFarthestQso, BadCellStopsTheFirstPassAtItsRow) {
  const CellStore t = Table({"100", "200", "12a", "300"});
  std::vector<int> rows;
  EXPECT_EQ(ErrorOf([&] { core::FindFarthestQso(t, [&](int r) { rows.push_back(r); }); }),
            "'12a' is not a valid integer value");
  // Rows before the bad cell have been reported; the bad row itself is not.
  EXPECT_EQ(rows, (std::vector<int>{1, 2}));
}

TEST(FindFarthestQso, NoRowLimit) {
  // With 150000 data rows, the last row still wins, so the scan has no cap.
  CellStore t(12, 150001, 1);
  t.SetCell(8, 150000, "42");
  t.SetCell(8, 1, "41");
  const core::FarthestQso f = core::FindFarthestQso(t, nullptr);
  EXPECT_EQ(f.maxKm, 42);
  EXPECT_EQ(f.row, 150000);
}

TEST(FillQrbColumn, OnlyLocatorRowsAndStopAtBadField) {
  CellStore t(12, 8, 1);
  // "KO85", "" and " KO85TS" are not six-character locators, so those rows are skipped and keep
  // "old". "SA00AA" throws on 'S', and row 7 is never reached.
  const char* wwloc[] = {"KO85TT", "KO85", "", " KO85TS", "ko85tt", "SA00AA", "KO85TT"};
  for (int r = 1; r < 8; ++r) {
    t.SetCell(3, r, wwloc[r - 1]);
    t.SetCell(8, r, "old");
  }
  std::vector<std::pair<int, bool>> seen;
  EXPECT_EQ(ErrorOf([&] { core::FillQrbColumn(t, "KO85TSextra", [&](int r, bool c) { seen.push_back({r, c}); }); }),
            "'S' is not a valid integer value");
  // The flag is true only for rows whose distance was written. Row 6 throws before any report.
  const std::vector<std::pair<int, bool>> want = {{1, true}, {2, false}, {3, false}, {4, false}, {5, true}};
  EXPECT_EQ(seen, want);
  const char* qrb[] = {"5", "old", "old", "old", "5", "old", "old"};
  for (int r = 1; r < 8; ++r) EXPECT_EQ(t.Cell(8, r), qrb[r - 1]) << r;
}

// The own locator is converted only at the first row holding a full locator, so row 1 is reported
// and row 2 fails before its cell is written.
TEST(FillQrbColumn, BadOwnFieldFailsAtTheFirstLocatorRowOnly) {
  CellStore t(12, 4, 1);
  t.SetCell(3, 1, "KO85");
  t.SetCell(3, 2, "KO85TS");
  std::vector<int> seen;
  EXPECT_EQ(ErrorOf([&] { core::FillQrbColumn(t, "sA00AA", [&](int r, bool) { seen.push_back(r); }); }),
            "'s' is not a valid integer value");
  EXPECT_EQ(seen, std::vector<int>{1});
  EXPECT_EQ(t.Cell(8, 2), "");
  // Without any locator row the own locator is never converted.
  CellStore none(12, 3, 1);
  EXPECT_NO_THROW(core::FillQrbColumn(none, "SA00AA", nullptr));
}

}  // namespace
