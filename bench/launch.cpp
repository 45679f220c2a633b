// Starts a program with the moment of its start on the monotonic clock in
// VELMORAN_BENCH_T0_NS, taken just before the exec, so that the program can tell how
// long it took to reach its first paint. The process stays the same one, so
// /usr/bin/time around the launcher measures the program.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::string stamp = std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  setenv("VELMORAN_BENCH_T0_NS", stamp.c_str(), 1);
  execv(argv[1], argv + 1);
  std::perror(argv[1]);
  return 127;
}
