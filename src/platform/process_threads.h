// The threads of the running process, as the system lists them.
#pragma once

#include <chrono>
#include <string>

// How many of the process's threads carry the name (as the system keeps it, at most 15
// bytes); 0 when the system cannot tell.
int CountThreadsNamed(const std::string& name);

// Waits until no thread of the process carries the name, or the bound has passed;
// whether none is left.
bool AwaitThreadsNamedGone(const std::string& name, std::chrono::milliseconds bound);
