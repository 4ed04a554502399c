/*
 * Holds the start directory and builds the Map folder path from it.
 */
#include "core/StartDir.h"

#include <filesystem>
#include <system_error>

std::string StartDir;

namespace core {

std::string MapDir() { return StartDir + "/Map"; }

void EnterMapDir() {
  std::error_code ignored;
  std::filesystem::current_path(MapDir(), ignored);
}

}  // namespace core
