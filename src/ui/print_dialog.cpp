// The print dialog with the save rules' check of a file to print into.
#include "ui/print_dialog.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QTimer>

#include "platform/file_io.h"
#include "platform/qt/file_name_codec.h"

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent, Refusal refuse, FileChooser chooseFile)
    : QPrintDialog(printer, parent), refuse_(std::move(refuse)), chooseFile_(std::move(chooseFile)) {
  // The box's clicked() comes before its accepted(), which starts Qt's own checks.
  buttons_ = findChild<QDialogButtonBox*>();
  if (buttons_ != nullptr) {
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
      if (buttons_->buttonRole(button) == QDialogButtonBox::AcceptRole) PrintPressed();
    });
  }
}

// Qt's own box for the file name; its object name is the only way to it.
QLineEdit* PrintDialog::FileNameBox() const {
  return findChild<QLineEdit*>(QStringLiteral("filename"));
}

// Qt sets the printer to PDF output as soon as "Print to File" is chosen.
bool PrintDialog::PrintsToFile() const {
  return printer() != nullptr && printer()->outputFormat() == QPrinter::PdfFormat;
}

void PrintDialog::ProposeFile(const QString& path) {
  proposed_ = path;
  if (QLineEdit* box = FileNameBox()) box->setText(path);
}

std::string PrintDialog::OutputFile() const {
  if (!chosenFile_.empty()) return chosenFile_;
  // The box is enabled only while "Print to File" is chosen.
  const QLineEdit* box = FileNameBox();
  if (box == nullptr || !box->isEnabled() || box->text().isEmpty()) return {};
  // A relative name is taken in the home folder, as the dialog takes it.
  const QString name = box->text();
  return QStringToFileName(QDir::isRelativePath(name) ? QDir::home().filePath(name) : name);
}

void PrintDialog::PrintPressed() {
  if (FileNameBox() != nullptr) {
    const std::string path = OutputFile();
    if (path.empty()) return;  // a printer
    if (Status target = CheckWriteTarget(path); !target.ok()) {
      refuse_(path, target);
      HoldBackPress();
    }
    return;  // Qt asks its own question about an existing file and takes it
  }
  if (!PrintsToFile()) return;  // a printer: Qt's own way
  // Without Qt's box its file name is out of reach, and Qt would open whatever it
  // holds: the file is chosen here, and Qt's handling of the press never runs.
  const std::string chosen = chooseFile_ ? chooseFile_(proposed_) : std::string();
  HoldBackPress();
  if (chosen.empty()) return;
  chosenFile_ = chosen;
  accept();
}

void PrintDialog::HoldBackPress() {
  // Blocked for the rest of this press only: the box emits accepted() right after
  // clicked() returns, and the queued call comes later.
  if (buttons_ == nullptr) return;
  buttons_->blockSignals(true);
  QTimer::singleShot(0, buttons_, [buttons = buttons_] { buttons->blockSignals(false); });
}

void PrintDialog::accept() {
  if (chosenFile_.empty()) {
    if (const std::string path = OutputFile(); !path.empty()) {
      if (Status target = CheckWriteTarget(path); !target.ok()) {
        refuse_(path, target);
        return;
      }
    }
  }
  QPrintDialog::accept();
  // Qt set the printer's file from its own box; the file chosen here is the one.
  if (!chosenFile_.empty() && printer() != nullptr) {
    printer()->setOutputFileName(FileNameToQString(chosenFile_));
  }
}
