// The print dialog, which checks a "print to file" target before it takes it.
#pragma once

#include <QPrintDialog>
#include <QString>
#include <functional>
#include <string>

#include "base/status.h"

class QDialogButtonBox;
class QLineEdit;

// Qt's print dialog, except that a file to print into is checked as the Save command
// checks its file when the user presses Print: what cannot be written is reported
// through refuse and the dialog stays open, before the dialog asks whether to replace
// the file and before anything opens it, so a pipe never holds the program.
//
// Qt's dialog opens the file it is given itself, before its accept() runs, so the check
// is made as the Print button is pressed. Where Qt's file-name box is not found (a Qt
// release that builds the dialog otherwise), the file is asked for with chooseFile
// instead, and Qt never sees a file name it would open.
class PrintDialog : public QPrintDialog {
  Q_OBJECT

 public:
  using Refusal = std::function<void(const std::string& path, const Status& status)>;
  // Asks for a file to print into, starting from the one proposed; answers the file
  // chosen, checked as Save checks and confirmed where it exists, or empty.
  using FileChooser = std::function<std::string(const QString& proposed)>;
  PrintDialog(QPrinter* printer, QWidget* parent, Refusal refuse, FileChooser chooseFile);

  // The file proposed for "Print to File", shown in Qt's box where there is one (Qt
  // leaves a bare folder there on some desktops, Wayland).
  void ProposeFile(const QString& path);

  void accept() override;

  // The file the dialog prints into, as far as it is known before it is accepted: the
  // text of Qt's file-name box while "Print to File" is chosen, or the file chosen with
  // chooseFile; empty when it prints to a printer.
  std::string OutputFile() const;

 private:
  QLineEdit* FileNameBox() const;
  bool PrintsToFile() const;
  // Runs as the Print button is pressed, before Qt's own checks.
  void PrintPressed();
  // Keeps Qt's own handling of this press of the Print button from running.
  void HoldBackPress();

  Refusal refuse_;
  FileChooser chooseFile_;
  QDialogButtonBox* buttons_ = nullptr;
  QString proposed_;
  std::string chosenFile_;
};
