// The print dialog with the save rules' check of a file to print into.
#include "ui/print_dialog.h"

#include <QLineEdit>

#include "platform/file_io.h"
#include "platform/qt/file_name_codec.h"

PrintDialog::PrintDialog(QPrinter* printer, QWidget* parent, Refusal refuse)
    : QPrintDialog(printer, parent), refuse_(std::move(refuse)) {}

std::string PrintDialog::OutputFile() const {
  // The file name box of Qt's own dialog on this platform is enabled only while
  // "Print to File" is chosen.
  const auto* name = findChild<QLineEdit*>(QStringLiteral("filename"));
  if (name == nullptr || !name->isEnabled() || name->text().isEmpty()) return {};
  return QStringToFileName(name->text());
}

void PrintDialog::accept() {
  if (const std::string path = OutputFile(); !path.empty()) {
    if (Status target = CheckWriteTarget(path); !target.ok()) {
      refuse_(path, target);
      return;
    }
  }
  QPrintDialog::accept();
}
