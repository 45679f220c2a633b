// Test helper: a folder's files and folders as one comparable map.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/environment.h"

// Everything below a folder: each file's bytes and each folder (as "<folder>") by
// relative path, so that two moments of a tree compare with one EXPECT_EQ.
using FileTree = std::map<std::string, std::string>;

inline FileTree SnapshotTree(const std::string& root) {
  FileTree tree;
  std::error_code error;
  if (!std::filesystem::exists(root, error)) return tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      tree[relative] = "<folder>";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      tree[relative] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return tree;
}

// An environment block of the test's own: the desktop's folders inside a scratch
// folder, PATH as this process has it.
class TestEnvironment {
 public:
  explicit TestEnvironment(const std::string& scratch)
      : dataHome_(scratch + "data"), configHome_(scratch + "config") {
    std::filesystem::create_directories(dataHome_);
    std::filesystem::create_directories(configHome_);
    std::filesystem::create_directories(scratch + "home");
    const char* path = std::getenv("PATH");
    entries_ = {"HOME=" + scratch + "home", "XDG_DATA_HOME=" + dataHome_,
                "XDG_CONFIG_HOME=" + configHome_,
                std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin")};
    for (const std::string& entry : entries_) block_.push_back(entry.c_str());
    block_.push_back(nullptr);
  }
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  EnvironmentBlock Block() const { return block_.data(); }
  const std::string& DataHome() const { return dataHome_; }
  const std::string& ConfigHome() const { return configHome_; }
  FileTree Snapshot() const {
    FileTree tree;
    for (const auto& [path, bytes] : SnapshotTree(dataHome_)) tree["data/" + path] = bytes;
    for (const auto& [path, bytes] : SnapshotTree(configHome_)) tree["config/" + path] = bytes;
    return tree;
  }

 private:
  std::string dataHome_;
  std::string configHome_;
  std::vector<std::string> entries_;
  std::vector<const char*> block_;
};

// Whether a program is on PATH.
inline bool ProgramInstalled(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}
