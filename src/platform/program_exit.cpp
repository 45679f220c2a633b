// Ending the program through a replaceable handler.
#include "platform/program_exit.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

ExitHandler& Handler() {
  static ExitHandler handler;
  return handler;
}

}  // namespace

void EndProgram(int exitCode) {
  // A copy, so that a handler may replace itself while it runs.
  const ExitHandler handler = Handler();
  if (handler) {
    handler(exitCode);
    return;
  }
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

ExitHandler SetExitHandler(ExitHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}
