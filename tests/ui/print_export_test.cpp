// Widget tests of printing and exporting the diagram, and of the text diagram command.
// The PDF files are read back with poppler's tools; without them, or without the real
// chess fonts, those tests are skipped.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "main_window_fixture.h"
#include "modal_watch.h"
#include "platform/qt/colours.h"
#include "render/diagram_pages.h"
#include "ui/print_dialog.h"

namespace {

QString ToolOutput(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool HavePoppler() {
  for (const char* tool : {"pdfinfo", "pdffonts", "pdftotext", "pdftoppm"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) return false;
  }
  return true;
}

QString PdfInfo(const QString& pdf, const QString& field) {
  for (const QString& line : ToolOutput("pdfinfo", {pdf}).split('\n')) {
    if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
  }
  return {};
}

QRect InkBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// Opens a pipe for reading if the test has not ended after a while, so that a test in
// which something opened the pipe to write into it fails instead of waiting for ever.
class FifoRescue {
 public:
  explicit FifoRescue(std::string path) : path_(std::move(path)) {
    thread_ = std::thread([this] {
      for (int i = 0; i < 200 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      struct stat info {};
      if (done_ || ::stat(path_.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) return;
      needed_ = true;
      const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      std::this_thread::sleep_for(std::chrono::seconds(1));
      if (reader >= 0) ::close(reader);
    });
  }
  ~FifoRescue() {
    done_ = true;
    thread_.join();
  }
  FifoRescue(const FifoRescue&) = delete;
  FifoRescue& operator=(const FifoRescue&) = delete;
  bool Needed() const { return needed_; }

 private:
  std::string path_;
  std::atomic<bool> done_{false};
  std::atomic<bool> needed_{false};
  std::thread thread_;
};

// Chooses "Print to File (PDF)" in Qt's print dialog, which Qt lists last.
void ChoosePrintToFile(QPrintDialog& dialog) {
  auto* printers = dialog.findChild<QComboBox*>("printers");
  QVERIFY(printers != nullptr);
  const int toFile = printers->findText("Print to File (PDF)");
  QVERIFY(toFile >= 0);
  printers->setCurrentIndex(toFile);
}

QPushButton* PrintButton(QPrintDialog& dialog) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>();
  return buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

}  // namespace

class PrintExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    f = std::make_unique<MainWindowFixture>();
    f->AddFontFiles({"MERIFONT.TTF"});  // the real chess font where VELMORAN_TEST_FONTS has it
    f->WriteSettings();
    QVERIFY(f->Start());
  }
  void cleanup() { f.reset(); }

  // Printed into a PDF file, as the print dialog's "print to file" does: one page, the
  // chess font embedded, the board text in it, the diagram at the size asked, centred,
  // with the indicator boxes the window shows.
  void printsTheDiagramCentredAtTheSizeAsked() {
    if (qEnvironmentVariableIsEmpty("VELMORAN_TEST_FONTS")) QSKIP("VELMORAN_TEST_FONTS is unset");
    if (!HavePoppler()) QSKIP("poppler-utils is not installed");
    const QString pdf = QString::fromStdString(f->Path("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    f->window->PaintDiagram(printer, 20);

    QCOMPARE(PdfInfo(pdf, "Pages"), QString("1"));
    const QString fonts = ToolOutput("pdffonts", {pdf});
    const QString merida = fonts.split('\n').filter("ChessMerida").value(0);
    QVERIFY2(merida.contains(" yes "), qPrintable(fonts));
    const QString text = ToolOutput("pdftotext", {pdf, "-"});
    for (const std::string& line : f->window->plainTextView_->Lines())
      QVERIFY2(text.contains(QString::fromLatin1(line.c_str())), qPrintable(text));

    const QString image = QString::fromStdString(f->Path("printed"));
    ToolOutput("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, image});
    const QImage page(image + ".png");
    QVERIFY(!page.isNull());
    // At 72 dots per inch a square of 20 points is 20 pixels: the ink is as large as
    // that of the same text drawn at 20 pixels a cell (the frame's lines sit inside
    // their cells), in the middle of the page.
    QImage alone(200, 200, QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    QFont font(f->window->chessFontView_->FontFace());
    font.setBold(f->window->chessFontView_->Bold());
    const PageChessFont pageFont(font);
    PaintDiagram(painter, &pageFont, f->window->chessFontView_->Lines(), {}, {}, {0, 0}, 20,
                 {Qt::black, Qt::white});
    // with the indicator boxes the window shows (the default)
    const std::optional<CoordinateBoxes> boxes = f->window->ShownCoordinateBoxes(false);
    QVERIFY(boxes.has_value());
    PaintCoordinateBoxes(painter, {0, 0}, 20, *boxes);
    painter.end();
    const QRect expected = InkBounds(alone);
    QVERIFY(expected.width() > 150);
    const QRect ink = InkBounds(page);
    QVERIFY2(qAbs(ink.width() - expected.width()) <= 2, qPrintable(QString::number(ink.width())));
    QVERIFY2(qAbs(ink.height() - expected.height()) <= 2, qPrintable(QString::number(ink.height())));
    const QPoint middle = ink.center() - expected.center() + QPoint(100, 100);
    QVERIFY(qAbs(middle.x() - page.width() / 2) <= 2);
    QVERIFY(qAbs(middle.y() - page.height() / 2) <= 2);
  }

  // Ctrl+P asks the size, then shows Qt's print dialog; cancelling it prints nothing.
  void controlPAsksTheSizeThenShowsThePrintDialog() {
    QString asked;
    bool printDialog = false;
    std::unique_ptr<ModalWatch> second;
    ModalWatch first([&](QWidget* modal) {
      auto* input = qobject_cast<QInputDialog*>(modal);
      if (input == nullptr) {
        modal->close();
        return;
      }
      asked = input->windowTitle() + ": " + input->labelText() + " " + QString::number(input->intValue());
      input->setIntValue(30);
      second = std::make_unique<ModalWatch>([&](QWidget* next) {
        printDialog = qobject_cast<QPrintDialog*>(next) != nullptr;
        QMetaObject::invokeMethod(next, "reject", Qt::QueuedConnection);
      });
      QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
    });
    QTest::keyClick(f->window.get(), Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(asked, QString("Print Diagram: Size of a square in points: 24"));
    QVERIFY(printDialog);
    QCOMPARE(f->window->SquarePoints(), 30.0);
  }

  // The export writes a PDF page of the diagram's own size: ten squares of 18 points.
  void exportsTheDiagramAsAPdfOfItsOwnSize() {
    if (!HavePoppler()) QSKIP("poppler-utils is not installed");
    const QString pdf = QString::fromStdString(f->Path("exported.pdf"));
    ExportAs(pdf, 18);
    QTRY_VERIFY(QFile::exists(pdf));
    QCOMPARE(PdfInfo(pdf, "Pages"), QString("1"));
    QCOMPARE(PdfInfo(pdf, "Page size"), QString("180 x 180 pts"));
  }

  // Printing into a file and the export check their file as Save does, before asking
  // anything and before opening it: a pipe does not hold the window, a file without
  // write bits keeps its bytes (for root too), a folder stays empty.
  void aFileToPrintOrExportIntoIsCheckedAsSaveChecksIt() {
    struct Target {
      const char* name;
      std::function<void(const std::string&)> make;
      const char* message;
    };
    const std::vector<Target> targets = {
        {"pipe.pdf", [](const std::string& path) { QCOMPARE(mkfifo(path.c_str(), 0644), 0); },
         "Not a regular file"},
        {"protected.pdf",
         [](const std::string& path) {
           MainWindowFixture::WriteFile(path, "old bytes");
           QCOMPARE(chmod(path.c_str(), 0444), 0);
         },
         "File access denied"},
        {"folder.pdf", [](const std::string& path) { QVERIFY(QDir().mkpath(QString::fromStdString(path))); },
         "Is a directory"},
    };
    for (const Target& target : targets) {
      const std::string path = f->Path(target.name);
      target.make(path);
      const QString expected = QString::fromStdString(path + ":\n" + target.message);

      // The print dialog's "print to file", once accepted.
      QStringList seen;
      {
        EachModalWatch watch([&seen](QWidget* modal) {
          seen << modal->windowTitle() + ": " +
                      (qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text()
                                                         : QString());
          modal->close();
        });
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        f->window->PrintAccepted(printer);
        QTRY_COMPARE(seen, QStringList{"Edit Chess Board Position: " + expected});
      }

      // The dialog itself refuses the file as its Print button is pressed, before Qt's
      // own question and before Qt opens the file, and stays open.
      {
        const FifoRescue rescue(path);
        QStringList questions;
        EachModalWatch watch([&questions](QWidget* modal) {
          if (qobject_cast<QPrintDialog*>(modal) != nullptr) return;
          questions << modal->windowTitle();
          modal->close();
        });
        QPrinter printer(QPrinter::HighResolution);
        QStringList refused;
        bool chooserAsked = false;
        PrintDialog dialog(
            &printer, f->window.get(),
            [&refused](const std::string& file, const Status& status) {
              refused << QString::fromStdString(file + ":\n" + status.message());
            },
            [&chooserAsked](const QString&) {
              chooserAsked = true;
              return std::string();
            });
        auto* name = dialog.findChild<QLineEdit*>("filename");
        QVERIFY(name != nullptr);
        dialog.open();
        ChoosePrintToFile(dialog);
        QVERIFY(name->isEnabled());
        name->setText(QString::fromStdString(path));
        PrintButton(dialog)->click();
        QCOMPARE(refused, QStringList{expected});
        QCOMPARE(questions, QStringList{});
        QVERIFY(!chooserAsked);
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QVERIFY(!rescue.Needed());
      }

      // Export, before "Replace existing file?" (a folder's name only opens the folder in
      // the file dialog).
      seen.clear();
      if (std::string(target.name) != "folder.pdf") {
        EachModalWatch watch([&](QWidget* modal) {
          if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
          } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
          } else {
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen << modal->windowTitle() + ": " + (box ? box->text() : QString());
            modal->close();
          }
        });
        RunMenuCommand(*f->window, QString::fromUtf8("Export diagram as PDF\u2026"));
        QTRY_COMPARE(seen, QStringList{"Edit Chess Board Position: " + expected});
      }
      if (std::string(target.name) == "protected.pdf") {
        QCOMPARE(MainWindowFixture::ReadFile(path), std::string("old bytes"));
      }
    }
    QCOMPARE(QDir(QString::fromStdString(f->Path("folder.pdf"))).entryList(QDir::NoDotAndDotDot).size(), 0);

    // A file that can be written gets the PDF, through the same save.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(f->Path("new.pdf")));
    f->window->PrintAccepted(printer);
    QCOMPARE(MainWindowFixture::ReadFile(f->Path("new.pdf")).substr(0, 5), std::string("%PDF-"));
  }

  // Were Qt to rename its file-name box, the print dialog could not read the file it
  // holds, and Qt would open that file itself: "Print to File" then asks for the file
  // with the export's own chooser, checked as Save checks it, and Qt never opens the
  // name in its box (a pipe here, which would hold the window).
  void withoutQtsFileNameBoxPrintToFileAsksForTheFileItself() {
    const std::string pipe = f->Path("pipe.pdf");
    QCOMPARE(mkfifo(pipe.c_str(), 0644), 0);
    const std::string kept = f->Path("protected.pdf");
    MainWindowFixture::WriteFile(kept, "old bytes");
    QCOMPARE(chmod(kept.c_str(), 0444), 0);
    const std::string written = f->Path("printed.pdf");
    const FifoRescue rescue(pipe);

    // Each row: the file given to the chooser, and what is said about it.
    const std::vector<std::pair<std::string, QString>> rows = {
        {pipe, QString::fromStdString(pipe) + ":\nNot a regular file"},
        {kept, QString::fromStdString(kept) + ":\nFile access denied"},
        {written, QString()},
    };
    for (const auto& [chosen, said] : rows) {
      QStringList seen;
      QPointer<QPrintDialog> printDialog;
      EachModalWatch watch([&, chosen = chosen](QWidget* modal) {
        if (auto* input = qobject_cast<QInputDialog*>(modal)) {
          QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
        } else if (auto* print = qobject_cast<QPrintDialog*>(modal)) {
          printDialog = print;
          auto* name = print->findChild<QLineEdit*>("filename");
          QVERIFY(name != nullptr);
          name->setObjectName("fileNameOfAnotherQt");
          ChoosePrintToFile(*print);
          name->setText(QString::fromStdString(pipe));
          QMetaObject::invokeMethod(PrintButton(*print), "click", Qt::QueuedConnection);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
          seen << files->windowTitle() + ": " + QFileInfo(files->selectedFiles().value(0)).fileName();
          files->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(chosen));
          QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else {
          auto* box = qobject_cast<QMessageBox*>(modal);
          seen << modal->windowTitle() + ": " + (box ? box->text() : QString());
          modal->close();
          // Refused, the print dialog is still open; it is left with Cancel.
          if (printDialog) QMetaObject::invokeMethod(printDialog, "reject", Qt::QueuedConnection);
        }
      });
      RunMenuCommand(*f->window, QString::fromUtf8("Print\u2026"));
      QStringList expected = {"Print to File: diagram.pdf"};
      if (!said.isEmpty()) expected << "Edit Chess Board Position: " + said;
      QCOMPARE(seen, expected);
    }
    QVERIFY(!rescue.Needed());
    QCOMPARE(MainWindowFixture::ReadFile(kept), std::string("old bytes"));
    QCOMPARE(MainWindowFixture::ReadFile(written).substr(0, 5), std::string("%PDF-"));
  }

  void copiesThePositionAsATextDiagram() {
    RunMenuCommand(*f->window, "Copy position as text diagram");
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromUtf8("8 ♜ ♞ ♝ ♛ ♚ ♝ ♞ ♜\n"
                               "7 ♟ ♟ ♟ ♟ ♟ ♟ ♟ ♟\n"
                               "6 · ░ · ░ · ░ · ░\n"
                               "5 ░ · ░ · ░ · ░ ·\n"
                               "4 · ░ · ░ · ░ · ░\n"
                               "3 ░ · ░ · ░ · ░ ·\n"
                               "2 ♙ ♙ ♙ ♙ ♙ ♙ ♙ ♙\n"
                               "1 ♖ ♘ ♗ ♕ ♔ ♗ ♘ ♖\n"
                               "  a b c d e f g h\n"));
  }

  void aSquareWithoutAGlyphCannotBecomeATextDiagram() {
    f->window->plainTextView_->SetLine(5, "$*+*+x+*+%");
    QGuiApplication::clipboard()->setText("unchanged");
    QString message;
    ModalWatch watch([&message](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) message = box->text();
      modal->close();
    });
    RunMenuCommand(*f->window, "Copy position as text diagram");
    QCOMPARE(message, QString("E4 holds a character that is no piece glyph"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("unchanged"));
  }

  // From Black's side: each cell of the squares is the upright view's cell half a turn
  // away (the piece keeps the glyph of its cell's shade), the font's rank digits and file
  // letters are in reversed order, the rest of the frame is where it was; the window's
  // own views are untouched.
  void copiesTheDiagramFromBlacksSide() {
    if (qEnvironmentVariableIsEmpty("VELMORAN_TEST_FONTS")) QSKIP("VELMORAN_TEST_FONTS is unset");
    MainWindow& w = *f->window;
    w.State().settings.NotationBoxes = false;  // the coordinates in the frame
    QGuiApplication::clipboard()->setText("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b");
    RunMenuCommand(w, "Paste FEN position");
    const std::vector<std::string> lines = w.plainTextView_->Lines();
    QVERIFY(lines[8][0] != lines[1][0]);  // the font's digit glyphs, not a plain frame
    const QImage upright = w.chessFontView_->grab().toImage();

    RunMenuCommand(w, "Copy diagram as image (Black's side)");
    const QImage turned = QGuiApplication::clipboard()->image().convertToFormat(upright.format());
    // The view's picture without the text box's one-pixel edge.
    QCOMPARE(turned.size(), upright.size() - QSize(2, 2));
    QCOMPARE(w.plainTextView_->Lines(), lines);
    QCOMPARE(w.chessFontView_->Lines(), lines);
    QCOMPARE(w.chessFontView_->grab().toImage(), upright);

    const int cell = ChessFontView::kCell;
    auto at = [cell](const QImage& image, int line, int column, int edge = 0) {
      return image.copy(ChessFontView::kInset - edge + column * cell,
                        ChessFontView::kInset - edge + line * cell, cell, cell);
    };
    // Glyphs may reach a pixel into the next cell (the hatching does), and the neighbours
    // are turned too: cells are alike when their grey levels differ little on average.
    auto differ = [](const QImage& a, const QImage& b) {
      double sum = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) sum += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
      return sum / (255.0 * a.width() * a.height());
    };
    for (int line = 0; line < 10; ++line) {
      for (int column = 0; column < 10; ++column) {
        int fromLine = line;
        int fromColumn = column;
        if (line >= 1 && line <= 8 && column >= 1 && column <= 8) {
          fromLine = 9 - line;
          fromColumn = 9 - column;
        } else if (column == 0 && line >= 1 && line <= 8) {
          fromLine = 9 - line;
        } else if (line == 9 && column >= 1 && column <= 8) {
          fromColumn = 9 - column;
        }
        const double difference =
            differ(at(turned, line, column, 1), at(upright, fromLine, fromColumn));
        QVERIFY2(difference < 0.01,
                 qPrintable(QString("cell %1,%2: %3").arg(line).arg(column).arg(difference)));
      }
    }
    QVERIFY(differ(at(upright, 1, 0), at(upright, 8, 0)) > 0.02);  // digits tell the orders apart
  }

  // With the coordinates in the indicator boxes (the default), the copied picture shows
  // the boxes as the window does, over the diagram, and no edge of the text box; the
  // exported page carries their digits and letters too.
  void theCopyAndTheExportShowTheIndicatorBoxes() {
    if (!HavePoppler()) QSKIP("poppler-utils is not installed");
    MainWindow& w = *f->window;
    QVERIFY(w.State().board.boxes.visible);
    RunMenuCommand(w, "Copy diagram as image");
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    const QRect inner = w.chessFontView_->geometry().adjusted(1, 1, -1, -1);
    const QImage shown = w.grab(inner).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), shown.size());
    double sum = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) sum += qAbs(qGray(copied.pixel(x, y)) - qGray(shown.pixel(x, y)));
    QVERIFY2(sum / (255.0 * shown.width() * shown.height()) < 0.002, qPrintable(QString::number(sum)));
    // The boxes are there: the box of rank 1 is the boxes' colour, not the frame's ground.
    const QColor box = ToQColor(w.State().board.boxes.background);
    QCOMPARE(copied.pixelColor(ChessFontView::kInset, ChessFontView::kInset + 8 * ChessFontView::kCell + 5), box);
    // No edge: the corner is the view's ground.
    QCOMPARE(copied.pixelColor(0, 0), w.chessFontView_->Background());

    const QString pdf = QString::fromStdString(f->Path("boxes.pdf"));
    ExportAs(pdf, 24);
    QTRY_VERIFY(QFile::exists(pdf));
    const QStringList words = ToolOutput("pdftotext", {"-raw", pdf, "-"}).split(QRegularExpression("\\s+"));
    for (const char* caption : {"1", "2", "3", "4", "5", "6", "7", "8", "A", "B", "C", "D", "E", "F", "G", "H"})
      QVERIFY2(words.contains(caption), qPrintable(caption + QString(" is not in ") + words.join(' ')));
  }

 private:
  // Runs the export, answering its questions: the square size, then the file name.
  void ExportAs(const QString& pdf, int points) {
    std::unique_ptr<ModalWatch> second;
    ModalWatch first([&](QWidget* modal) {
      auto* input = qobject_cast<QInputDialog*>(modal);
      if (input == nullptr) {
        modal->close();
        return;
      }
      input->setIntValue(points);
      second = std::make_unique<ModalWatch>([&](QWidget* next) {
        auto* dialog = qobject_cast<QFileDialog*>(next);
        if (dialog == nullptr) {
          next->close();
          return;
        }
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(pdf);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      });
      QMetaObject::invokeMethod(input, "accept", Qt::QueuedConnection);
    });
    RunMenuCommand(*f->window, QString::fromUtf8("Export diagram as PDF\u2026"));
    QTRY_VERIFY(QFile::exists(pdf));
  }

  std::unique_ptr<MainWindowFixture> f;
};

QTEST_MAIN(PrintExportTest)
#include "print_export_test.moc"
