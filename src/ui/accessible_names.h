// Names and descriptions of the main window's controls for screen readers.
#pragma once

class MainWindow;

// Names every control of the main window that its caption does not name well (the
// views, the groups, the indicator boxes) and describes what the commands do.
void NameMainWindowControls(MainWindow& window);
