#include "platform/process_threads.h"

#include <dirent.h>

#include <fstream>
#include <thread>

int CountThreadsNamed(const std::string& name) {
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return 0;
  int count = 0;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
    std::string threadName;
    // A thread that ended since the listing has no file left to read.
    if (std::getline(comm, threadName) && threadName == name) ++count;
  }
  closedir(tasks);
  return count;
}

bool AwaitThreadsNamedGone(const std::string& name, std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (CountThreadsNamed(name) > 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
