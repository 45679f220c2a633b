// Puts the desktop's side of the board-file association in place for the program at
// argv[1], in this process's environment, as the settings dialog does; prints the
// failure's text and exits with 1 when it cannot.
#include <cstdio>

#include "platform/desktop_association.h"
#include "settings/association.h"

extern "C" char** environ;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
    return 2;
  }
  const Status status = InstallDesktopAssociation(argv[1], kBoardTypeName, environ);
  if (!status.ok()) {
    std::fprintf(stderr, "%s\n", status.message().c_str());
    return 1;
  }
  return 0;
}
