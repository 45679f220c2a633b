// Window-wide shortcuts that click the command buttons.
#include "ui/command_shortcuts.h"

#include <QShortcut>

void AddCommandShortcuts(QWidget* window, const std::vector<CommandShortcut>& shortcuts) {
  for (const CommandShortcut& command : shortcuts) {
    auto* shortcut = new QShortcut(command.keys, window);
    QPushButton* button = command.button;
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
      if (button->isEnabled()) button->click();
    });
  }
}
