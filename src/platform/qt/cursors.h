// The program's own cursors, by number.
#pragma once

#include <QCursor>

// The program's own cursors, by number: 1 the pointing hand of the buttons, 2 the
// cross shown over the board's squares. Any other number is the default pointer.
QCursor ProgramCursor(int number);
