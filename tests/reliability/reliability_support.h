#pragma once

// What the bad-input and fault tests measure: the process's peak memory, the bytes it
// has read, files made without holding them in memory, and saves cut off by a kill.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace reliability {

// The most memory the process has held so far, in bytes.
inline std::size_t PeakMemoryBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::size_t>(usage.ru_maxrss) * 1024;  // ru_maxrss is in KiB
}

// The bytes this process has read through read() so far; nullopt where the system
// keeps no such count.
inline std::optional<std::uint64_t> BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

// A file of size bytes, all of them byte, written a mebibyte at a time.
inline void WriteRepeated(const std::string& path, char byte, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string block(std::size_t{1} << 20, byte);
  for (std::size_t left = size; left > 0;) {
    const std::size_t n = std::min(left, block.size());
    out.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  ASSERT_TRUE(out.good());
}

// The file's first limit bytes (all of it by default), read in one go.
inline std::string ReadAll(const std::string& path, std::size_t limit = std::string::npos) {
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  std::string bytes(std::min<std::size_t>(std::filesystem::file_size(path, error), limit), '\0');
  if (error) return std::string();
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

inline std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// How a save run in a child process ended.
enum class SaveEnd { Killed, Finished, Failed };

// Runs save in a child process that may write at most limit bytes into any one file:
// the write that crosses the limit gets SIGXFSZ, on which the child kills itself with
// SIGKILL, in the middle of the save as a crash or a kill from outside would.
inline SaveEnd SaveKilledAfter(std::size_t limit, const std::function<bool()>& save) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, [](int) { raise(SIGKILL); });
    const rlimit small{limit, limit};
    setrlimit(RLIMIT_FSIZE, &small);
    _exit(save() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return SaveEnd::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return SaveEnd::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SaveEnd::Finished : SaveEnd::Failed;
}

}  // namespace reliability
