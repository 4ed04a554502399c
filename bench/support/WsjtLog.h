#pragma once
// Logs shaped like the ones WSJT writes: 12 comma fields, CR LF, about 54 bytes a line, the
// bands spread evenly (144 MHz on about 1 row in 9), a few thousand distinct squares.
#include <cstdint>
#include <string>

namespace bench {

// Appends line i (without its line end). The same i always gives the same line.
void AppendWsjtLine(std::string& out, std::uint64_t i);

// Writes lines 0 .. lines-1, each ended by CR LF; returns the file's size in bytes.
// Throws std::runtime_error when the file cannot be written.
std::uint64_t WriteWsjtLog(const std::string& path, std::uint64_t lines);

}  // namespace bench
