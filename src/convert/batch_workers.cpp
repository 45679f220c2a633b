// How many workers a batch is converted on: -j, or the processors the process may use.
#include "convert/batch_workers.h"

#include <sched.h>

#include <algorithm>
#include <thread>

std::size_t BatchWorkers(int jobsOption) {
  if (jobsOption > 0) return static_cast<std::size_t>(jobsOption);
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}
