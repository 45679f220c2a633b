// The editor's entry point.
#include <QApplication>

#include "platform/message_beep.h"
#include "platform/program_exit.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("velmoran");
  SetBeepSink([](std::uint32_t) { QApplication::beep(); });
  // Ending the program leaves the event loop, so the windows and the lock are released
  // in order.
  SetExitHandler([](int code) { QCoreApplication::exit(code); });

  MainWindow window(ProcessStartupEnvironment(argc, argv));
  if (!window.StartUp()) return 0;
  window.ShowAndActivate();
  return app.exec();
}
