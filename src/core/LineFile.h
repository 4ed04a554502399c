#pragma once
// Text files as lists of lines: the one reader and writer of every file the program touches.
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Splits text at CR LF, lone CR and lone LF. LF CR is two line ends (an empty line between).
// A final line end adds no empty line. A NUL byte ends the text. No byte-order mark handling.
std::vector<std::string> SplitLines(std::string_view bytes);
// The same lines as views into bytes.
std::vector<std::string_view> SplitLineViews(std::string_view bytes);

// Reads the whole file; EFOpenError("Cannot open file <path>") when it cannot be read.
std::string ReadFileBytes(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

// Every line followed by CR LF; an empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& lines);

// Creates the file anew; EFCreateError("Cannot create file <path>") when it cannot.
void WriteLines(const std::string& path, const std::vector<std::string>& lines);
void WriteFileBytes(const std::string& path, std::string_view bytes);

// For files the user chose: written beside the target and renamed over it, so a failed save
// never leaves a half-written file. Same errors as WriteFileBytes.
void WriteFileBytesAtomic(const std::string& path, std::string_view bytes);

bool FileExists(const std::string& path);

}  // namespace core
