// Test helper: the message box a menu command shows.
#pragma once

#include <QMessageBox>
#include <QString>

#include "main_window_fixture.h"
#include "modal_watch.h"

// Runs the command and answers the message it shows with OK; the message's caption and
// text as "Caption: text", or empty when none came.
inline QString MessageOf(MainWindow& window, const QString& command) {
  QString text;
  ModalWatch watch([&text](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->windowTitle() + ": " + box->text();
    modal->close();
  });
  RunMenuCommand(window, command);
  return text;
}
