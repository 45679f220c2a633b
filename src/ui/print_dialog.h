// The print dialog, which checks a "print to file" target before it takes it.
#pragma once

#include <QPrintDialog>
#include <functional>
#include <string>

#include "base/status.h"

// Qt's print dialog, except that a file to print into is checked as the Save command
// checks its file when the user confirms: what cannot be written is reported through
// refuse and the dialog stays open, before the dialog asks whether to replace the
// file and before anything opens it, so a pipe never holds the program.
class PrintDialog : public QPrintDialog {
  Q_OBJECT

 public:
  using Refusal = std::function<void(const std::string& path, const Status& status)>;
  PrintDialog(QPrinter* printer, QWidget* parent, Refusal refuse);

  void accept() override;

  // The file the dialog prints into, or empty when it prints to a printer.
  std::string OutputFile() const;

 private:
  Refusal refuse_;
};
