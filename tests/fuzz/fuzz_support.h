#pragma once

// What the fuzz targets share: a check that stops the run on a broken expectation, and
// a scratch folder for the run.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz {

inline void Check(bool condition) {
  if (!condition) std::abort();
}

// A scratch folder for the run, in memory where the system has one, removed at exit:
// made once and never destroyed, so that the exit handler can still name it.
inline const std::string& ScratchFolder() {
  static const std::string* const folder = [] {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    auto* made = new std::string(std::string(base) + "/velmoran-fuzz-XXXXXX");
    Check(::mkdtemp(made->data()) != nullptr);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

}  // namespace fuzz
