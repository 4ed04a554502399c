#pragma once
// Typed failures with the exact texts the error box shows.
#include <stdexcept>
#include <string>

namespace core {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EFOpenError : public Error {
 public:
  explicit EFOpenError(const std::string& path) : Error("Cannot open file " + path) {}
};

class EFCreateError : public Error {
 public:
  explicit EFCreateError(const std::string& path) : Error("Cannot create file " + path) {}
};

class EWriteError : public Error {
 public:
  EWriteError() : Error("Stream write error") {}
};

class ENoEditorError : public Error {
 public:
  explicit ENoEditorError(const std::string& path) : Error("No text editor found for " + path) {}
};

class EReadError : public Error {
 public:
  EReadError() : Error("Stream read error") {}
};

class EConvertError : public Error {
 public:
  // The text that failed to convert is quoted in the message as it stands.
  explicit EConvertError(const std::string& text)
      : Error("'" + text + "' is not a valid integer value") {}
};

class EInvalidGraphic : public Error {
 public:
  EInvalidGraphic() : Error("Bitmap image is not valid") {}
};

}  // namespace core
