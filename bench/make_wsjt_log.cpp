// Writes a benchmark log: make_wsjt_log LINES FILE (LINES may be written 1M, 10M, 500k).
#include <cstdio>
#include <exception>
#include <string>

#include "support/WsjtLog.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LINES FILE\n", argv[0]);
    return 2;
  }
  try {
    std::string text = argv[1];
    double scale = 1;
    // A trailing M or m multiplies by a million and a trailing k or K by a thousand. For example,
    // "1.5M" becomes "1.5" × 1e6 = 1,500,000 lines. A bad number makes std::stod throw, which is
    // caught below and gives exit code 1. The cast drops any fraction.
    if (!text.empty() && (text.back() == 'M' || text.back() == 'm')) scale = 1e6, text.pop_back();
    else if (!text.empty() && (text.back() == 'k' || text.back() == 'K')) scale = 1e3, text.pop_back();
    const auto lines = static_cast<unsigned long long>(std::stod(text) * scale);
    const unsigned long long bytes = bench::WriteWsjtLog(argv[2], lines);
    std::printf("%s: %llu lines, %llu bytes\n", argv[2], lines, bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
    return 1;
  }
  return 0;
}
