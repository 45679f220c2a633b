// The standard keyboard shortcuts of the main window's command buttons.
#pragma once

#include <QKeySequence>
#include <QPushButton>
#include <vector>

struct CommandShortcut {
  QKeySequence keys;
  QPushButton* button;
};

// Each key clicks its button, as the button's own access key does, and only while the
// button is enabled. The keys are window-wide; a text box with the focus keeps every
// key it edits with, since none of these is one.
void AddCommandShortcuts(QWidget* window, const std::vector<CommandShortcut>& shortcuts);
