// The editor's entry point.
#include <QApplication>

#include "platform/message_beep.h"
#include "platform/program_exit.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("velmoran");
  // The icon of every window, the dialogs Qt makes included.
  QApplication::setWindowIcon(ProgramIcon());
  SetBeepSink([](std::uint32_t) { QApplication::beep(); });
  // Ending the program leaves the event loop, so the windows and the lock are released
  // in order.
  SetExitHandler([](int code) { QCoreApplication::exit(code); });

  MainWindow window(ProcessStartupEnvironment(argc, argv));
  if (!window.StartUp()) return 0;
  window.ShowAndActivate();
  return app.exec();
}
