// How many workers a batch is converted on.
#pragma once

#include <cstddef>

// The workers for -j N (N itself), or for no -j (0): one for each processor this process
// may run on, so that a run pinned with taskset starts no more than it has processors.
std::size_t BatchWorkers(int jobsOption);
