// Ending the program at once with an exit code.
#pragma once

#include <functional>

// Ends the program at once with the exit code: output buffers are flushed and the
// process ends, without unwinding or running destructors (the windows may still be
// up). Tests install a handler of their own that records the call and returns, so a
// caller returns right after EndProgram.
void EndProgram(int exitCode);

using ExitHandler = std::function<void(int exitCode)>;

// Installs the handler and gives back the one it replaces; an empty handler restores
// the real end of the program.
ExitHandler SetExitHandler(ExitHandler handler);
