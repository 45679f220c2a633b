// The program's own icon, drawn from the picture built into the program.
#pragma once

#include <QIcon>

// The icon at the sizes desktops ask for; every window of the program shows it.
QIcon ProgramIcon();
