#pragma once

// The editor's main window started for measurement against a prepared folder of its
// own (an executable folder with a settings file, a font folder, a key store and a
// lock), never the user's.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "ui/main_window.h"

// The folder layout the window is started against.
struct BenchFolder {
  explicit BenchFolder(const std::string& dir);
  std::string Exe() const { return root + "exe/"; }
  std::string Fonts() const { return root + "windows/FONTS/"; }
  std::string root;  // ending with "/"
};

// Lays the folder out: a settings file with the introduction on or off, and the
// catalogue's font files, copied from the user's font folder when it has any (real
// fonts cost their loading at start-up, as they do for the user), else the system's
// DejaVu Sans under the catalogue's names. Prints what it made.
int PrepareFolder(const BenchFolder& folder, bool intro);

// The machine as the window sees it: the prepared folders, an environment pointing
// there, and a system after Windows 3.x.
class BenchMachine {
 public:
  explicit BenchMachine(const BenchFolder& folder);
  BenchMachine(const BenchMachine&) = delete;
  BenchMachine& operator=(const BenchMachine&) = delete;
  StartupEnvironment Environment() const;

 private:
  BenchFolder folder_;
  std::vector<std::string> entries_;
  std::vector<const char*> block_;
};

// The platform hooks the program's entry installs: the toolkit's beep, and the end of
// the program leaving the event loop.
void InstallProgramHooks();

// When each step of the start was over, on the monotonic clock.
struct StartMarks {
  std::int64_t constructedNs = 0;  // the window's controls built
  std::int64_t createdNs = 0;      // StartUp returned
  std::int64_t shownNs = 0;        // ShowAndActivate returned
  std::int64_t activatedNs = 0;    // the first activation completed
  std::int64_t firstPaintNs = 0;   // the first completed paint pass of the window
  std::int64_t boardPaintNs = 0;   // the first pass after the activation that painted the board
};

// Creates and starts the window as the program's entry does, and runs the event loop
// until the board has been painted. False when start-up ended the program or the
// board did not show within 30 seconds.
bool StartWindow(BenchApplication& app, const BenchMachine& machine,
                 std::unique_ptr<MainWindow>& window, StartMarks& marks);

// Runs the event loop for ms milliseconds.
void RunEventsFor(int ms);
