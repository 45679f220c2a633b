// velmoran-convert: converts chess diagrams between FEN, board files, web pages and
// pictures from the command line, with the editor's own core.
#include <QGuiApplication>
#include <QtGlobal>
#include <malloc.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "convert/convert_options.h"
#include "convert/converter.h"
#include "convert/worksheet_processes.h"
#include "platform/environment.h"
#include "platform/stop_signals.h"

namespace {

// The program reports its own failures; the toolkit's notes (a missing runtime folder
// and the like) would only clutter them.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << kConvertProgram << ": " << message.toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  // Each diagram takes and gives back buffers of some hundred kilobytes (its picture,
  // the compressor's window), and each page of a worksheet two of just over 16 MiB (the
  // PDF writer's compression buffers, mostly never touched). By default the C library
  // maps each from the system and unmaps it again, and every unmapping interrupts all
  // the batch's threads; kept in the heap and not handed back mid-batch, they are
  // reused. 32 MiB is the most the library takes.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ConvertOptions options = ParseConvertOptions(arguments).options;
  // Ctrl+C and SIGTERM stop a batch between files: the files being written are
  // finished, the rest are not begun, and the run says how far it came.
  CatchStopSignals();
  // Worksheets of several files are written by worker processes, forked here while the
  // program has one thread; each worker starts its own toolkit below.
  WorksheetProcesses processes;
  processes.Start(WorksheetProcessCount(options));
  // The toolkit's application, with its platform and font database, is started only
  // for worksheets: pictures are drawn on images from outlines read with FreeType, and
  // text, FEN, board files and pages draw nothing.
  qInstallMessageHandler(QuietMessages);
  std::unique_ptr<QGuiApplication> application;
  if (NeedsToolkit(options)) {
    // Worksheets are drawn off screen: no display is needed, nor used when there is one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit sees only the program's name, so that no argument is taken as one of
    // its own options.
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
  }

  return RunConvert(arguments, ProcessEnvironment(), std::cout, std::cerr, &processes);
}
