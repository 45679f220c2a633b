// The order the Tab key walks the main window's controls in.
#pragma once

class MainWindow;

// Down the left column (the plain-text view, then the command buttons), the board,
// then down the right column (Add, the piece and colour groups, Settings, Quit).
void SetMainWindowTabOrder(MainWindow& window);
