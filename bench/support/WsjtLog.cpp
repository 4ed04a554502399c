/*
 * Generates log lines from nothing but a line index. Mix seeds one Draw per line, and each field
 * takes the next draws in a fixed order, so changing or reordering any draw changes every later
 * field of that line. WriteWsjtLog gathers lines in a buffer and writes it out in pieces of about
 * one MiB.
 */
#include "support/WsjtLog.h"

#include <cstdio>
#include <stdexcept>

namespace bench {

namespace {

// splitmix64: every line drawn from its own index, so no state and no library differences.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

class Draw {
 public:
  explicit Draw(std::uint64_t i) : state_(Mix(i)) {}
  // Each call advances the state by one Mix and reduces it modulo n, giving 0 .. n-1. n must not
  // be zero.
  unsigned Below(unsigned n) {
    state_ = Mix(state_);
    return static_cast<unsigned>(state_ % n);
  }
  // N comes from the array's type, so each table is drawn over its full length without a separate
  // count.
  template <std::size_t N>
  const char* Pick(const char* const (&set)[N]) { return set[Below(N)]; }

 private:
  std::uint64_t state_;
};

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kBands[] = {"50", "144", "222", "432", "1296", "2304", "3456", "5760", "10368"};
const char* const kPrefixes[] = {"OH", "DL", "G", "SP", "OK", "YO", "SV", "EA", "I", "OZ", "PA", "F",
                                 "ON", "HA", "S5", "9A", "LY", "ES", "UA", "SM", "LA", "OE", "HB9", "YL"};
const char* const kNotes[] = {"MS", "EME", "Es", "tnx"};

struct Mode {
  const char* name;
  const char* reports[2];
};
// FSK441 has two rows, so it is drawn on 2 rows in 10. Each row fixes both of its reports.
const Mode kModes[] = {
    {"FSK441", {"26", "37"}}, {"FSK441", {"27", "26"}}, {"JT6M", {"26", "27"}}, {"JT65A", {"-21", "-19"}},
    {"JT65B", {"-15", "-18"}}, {"JT65C", {"-24", "-20"}}, {"JT4F", {"-11", "-14"}}, {"JT4G", {"-9", "-12"}},
    {"CW", {"559", "579"}}, {"ISCAT", {"-12", "-8"}},
};

}  // namespace

void AppendWsjtLine(std::string& out, std::uint64_t i) {
  Draw d(i);
  char buf[128];
  // The year is 2003 .. 2026 and the day 1 .. 28, so every date is valid in every month. The hour
  // is 0 .. 23 and the minute 0 .. 59.
  int n = std::snprintf(buf, sizeof buf, "%04u-%s-%02u,%02u:%02u,", 2003 + d.Below(24), d.Pick(kMonths),
                        1 + d.Below(28), d.Below(24), d.Below(60));
  out.append(buf, static_cast<std::size_t>(n));

  // Call: prefix, digit, two or three letters, now and then portable.
  out += d.Pick(kPrefixes);
  out += static_cast<char>('0' + d.Below(10));
  // Two or three letters follow the digit, and one call in 30 gets /P.
  const unsigned letters = 2 + d.Below(2);
  for (unsigned k = 0; k < letters; ++k) out += static_cast<char>('A' + d.Below(26));
  if (d.Below(30) == 0) out += "/P";
  out += ',';

  // Grid: mostly six characters in the fields IM..LP, subsquare mostly in lower case; some
  // four characters, some empty.
  const unsigned kind = d.Below(20);
  // kind 0 .. 15 (16 in 20) gives six characters, 16 and 17 give four (for example JO42), and 18
  // and 19 leave the cell empty.
  if (kind < 18) {
    out += static_cast<char>('I' + d.Below(4));
    out += static_cast<char>('M' + d.Below(4));
    out += static_cast<char>('0' + d.Below(10));
    out += static_cast<char>('0' + d.Below(10));
    if (kind < 16) {
      // One subsquare in 8 is upper case. The letters run A .. X or a .. x.
      const char base = d.Below(8) == 0 ? 'A' : 'a';
      out += static_cast<char>(base + d.Below(24));
      out += static_cast<char>(base + d.Below(24));
    }
  }
  out += ',';

  out += d.Pick(kBands);
  out += ',';
  const Mode& m = kModes[d.Below(sizeof kModes / sizeof kModes[0])];
  out += m.name;
  out += ',';
  out += m.reports[0];
  out += ',';
  out += m.reports[1];
  out += ',';
  // QRB, QSL sent, QSL received, notes.
  if (d.Below(4) == 0) out += std::to_string(50 + d.Below(2000));
  out += ',';
  if (d.Below(8) == 0) out += 'Y';
  out += ',';
  if (d.Below(10) == 0) out += 'Y';
  out += ',';
  if (d.Below(20) == 0) out += d.Pick(kNotes);
}

std::uint64_t WriteWsjtLog(const std::string& path, std::uint64_t lines) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  std::string chunk;
  std::uint64_t size = 0;
  bool ok = true;
  for (std::uint64_t i = 0; i < lines && ok; ++i) {
    AppendWsjtLine(chunk, i);
    chunk += "\r\n";
    // The buffer is flushed once it holds 1 MiB or after the last line. With lines = 0 an empty
    // file is created and 0 is returned.
    if (chunk.size() >= (1u << 20) || i + 1 == lines) {
      ok = std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
      size += chunk.size();
      chunk.clear();
    }
  }
  // fclose runs even after a failed write, and a failing fclose also counts, so the throw below
  // covers both cases.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
  return size;
}

}  // namespace bench
