// The committed map pictures (resources/Map, made by tools/make-maps.sh): their format, and
// that land and sea lie where longitude and latitude say, at 10 pixels per degree with the
// north-west corner top left, so that the squares line up with the grid cells under them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string kMapDir = std::string(SORVIK_SOURCE_DIR) + "/resources/Map/";

struct Rgb {
  int r, g, b;
};

struct Picture {
  std::string error;  // empty when the file is an uncompressed 24-bit BMP
  int width = 0, height = 0, bitsPerPixel = 0;
  std::vector<uint8_t> bgr;  // top row first, 3 bytes a pixel, no padding

  Rgb At(int x, int y) const {
    const uint8_t* p = &bgr[(static_cast<size_t>(y) * width + x) * 3];
    return {p[2], p[1], p[0]};
  }
};

uint32_t Le(const std::vector<uint8_t>& d, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | d[at + i];
  return v;
}

Picture ReadBmp(const std::string& path) {
  Picture pic;
  std::ifstream in(path, std::ios::binary);
  if (!in) return pic.error = "cannot open " + path, pic;
  const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return pic.error = "no BMP header", pic;
  const uint32_t offset = Le(d, 10, 4);
  const auto width = static_cast<int32_t>(Le(d, 18, 4));
  const auto height = static_cast<int32_t>(Le(d, 22, 4));
  pic.width = width;
  pic.height = std::abs(height);
  pic.bitsPerPixel = static_cast<int>(Le(d, 28, 2));
  if (Le(d, 14, 4) < 40 || Le(d, 26, 2) != 1 || Le(d, 30, 4) != 0 || pic.bitsPerPixel != 24 ||
      width <= 0 || height == 0)
    return pic.error = "not an uncompressed 24-bit BMP", pic;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  if (d.size() < offset + stride * pic.height) return pic.error = "pixel data cut short", pic;
  pic.bgr.resize(static_cast<size_t>(width) * pic.height * 3);
  for (int y = 0; y < pic.height; ++y) {
    const int row = height > 0 ? pic.height - 1 - y : y;  // positive height: bottom row first
    std::copy_n(&d[offset + stride * row], width * 3, &pic.bgr[static_cast<size_t>(y) * width * 3]);
  }
  return pic;
}

// The palette of tools/make-maps.sh.
constexpr Rgb kSea{207, 227, 240};
constexpr Rgb kLand{242, 236, 216};

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Positions in tenths of a degree, east and north positive.
struct Point {
  int lon, lat;
};

// One field: a sea point and a land point a little way apart across a coastline (each 3
// pixels clear of any line), and for the field without a sea coast (LO: land with
// reservoirs) only land points.
struct Field {
  const char* name;
  std::vector<Point> sea, land;
};

const std::vector<Field> kFields = {
    {"IM", {{-105, 395}}, {{-80, 395}}},              // Portugal, west coast
    {"IN", {{-20, 440}}, {{-5, 440}}},                // Bay of Biscay, Landes
    {"IO", {{-110, 535}}, {{-80, 535}}},              // Ireland, west coast
    {"IP", {{-125, 650}}, {{-160, 650}}},             // Iceland, east coast
    {"JM", {{120, 350}}, {{95, 350}}},                // Tunisia, east coast
    {"JN", {{40, 428}}, {{40, 440}}},                 // Gulf of Lion
    {"JO", {{170, 553}}, {{170, 540}}},               // Baltic, Polish coast
    {"JP", {{35, 615}}, {{90, 618}}},                 // Norway, west coast
    {"KM", {{270, 320}}, {{270, 305}}},               // Egypt, coast at Mersa Matruh
    {"KN", {{340, 430}}, {{340, 412}}},               // Black Sea, Turkish coast
    {"KO", {{203, 559}}, {{218, 559}}},               // Baltic, Lithuanian coast
    {"KP", {{370, 696}}, {{350, 682}}},               // Barents Sea, Kola coast
    {"LM", {{510, 390}}, {{475, 390}}},               // Caspian, south-west shore
    {"LN", {{500, 430}}, {{460, 430}}},               // Caspian, Dagestan shore
    {"LO", {}, {{410, 590}, {590, 590}, {410, 510}, {590, 515}, {500, 570}}},  // inland
    {"LP", {{515, 695}}, {{515, 670}}},               // Barents Sea, Pechora coast
};

// West longitude and north latitude of a field, in whole degrees.
int FieldWest(const char* f) { return (f[0] - 'A') * 20 - 180; }
int FieldNorth(const char* f) { return (f[1] - 'A') * 10 - 90 + 10; }

// Every pixel within 3 of the point's pixel has the colour; returns a description of the
// first that does not, or "".
std::string CheckBlock(const Picture& pic, int west, int north, Point p, Rgb colour) {
  const int cx = p.lon - west * 10, cy = north * 10 - p.lat;  // 10 pixels per degree
  for (int y = cy - 3; y <= cy + 3; ++y)
    for (int x = cx - 3; x <= cx + 3; ++x) {
      if (x < 0 || y < 0 || x >= pic.width || y >= pic.height)
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") outside the picture";
      const Rgb c = pic.At(x, y);
      if (!Near(c, colour, 8))
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
               std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    }
  return "";
}

void CheckField(const Picture& pic, int west, int north, const Field& f, const std::string& where) {
  for (const Point& p : f.sea)
    EXPECT_EQ(CheckBlock(pic, west, north, p, kSea), "")
        << where << ": sea expected at "
        << std::fixed << std::setprecision(1) << p.lon / 10.0 << "E " << p.lat / 10.0 << "N";
  for (const Point& p : f.land)
    EXPECT_EQ(CheckBlock(pic, west, north, p, kLand), "")
        << where << ": land expected at "
        << std::fixed << std::setprecision(1) << p.lon / 10.0 << "E " << p.lat / 10.0 << "N";
}

TEST(MapPictures, EveryPictureIsAnUncompressed24BitBmpOfItsArea) {
  const Picture europe = ReadBmp(kMapDir + "WWLEU.map");
  EXPECT_EQ(europe.error, "");
  EXPECT_EQ(europe.width, 800);
  EXPECT_EQ(europe.height, 400);
  for (const Field& f : kFields) {
    const Picture pic = ReadBmp(kMapDir + f.name + ".map");
    EXPECT_EQ(pic.error, "") << f.name;
    EXPECT_EQ(pic.bitsPerPixel, 24) << f.name;
    EXPECT_EQ(pic.width, 200) << f.name;
    EXPECT_EQ(pic.height, 100) << f.name;
  }
}

TEST(MapPictures, FieldCoastsLieWhereLongitudeAndLatitudeSay) {
  for (const Field& f : kFields) {
    const Picture pic = ReadBmp(kMapDir + f.name + ".map");
    ASSERT_EQ(pic.error, "") << f.name;
    CheckField(pic, FieldWest(f.name), FieldNorth(f.name), f, f.name);
  }
}

TEST(MapPictures, EuropeCoastsLieWhereLongitudeAndLatitudeSay) {
  const Picture europe = ReadBmp(kMapDir + "WWLEU.map");
  ASSERT_EQ(europe.error, "");
  for (const Field& f : kFields) CheckField(europe, -20, 70, f, std::string("WWLEU at ") + f.name);
}

// Each field picture is the same map as its part of the Europe picture (200 x 100 pixels at
// (20 * column, 10 * row) degrees from the north-west corner); only line ends at the edges
// may differ. Catches a field drawn with a shifted or flipped area.
TEST(MapPictures, FieldPicturesMatchTheirPartOfTheEuropePicture) {
  const Picture europe = ReadBmp(kMapDir + "WWLEU.map");
  ASSERT_EQ(europe.error, "");
  for (const Field& f : kFields) {
    const Picture pic = ReadBmp(kMapDir + f.name + ".map");
    ASSERT_EQ(pic.error, "") << f.name;
    const int x0 = (FieldWest(f.name) + 20) * 10, y0 = (70 - FieldNorth(f.name)) * 10;
    int differing = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x)
        if (!Near(pic.At(x, y), europe.At(x0 + x, y0 + y), 40)) ++differing;
    EXPECT_LE(differing, pic.width * pic.height / 100) << f.name;
  }
}

}  // namespace
