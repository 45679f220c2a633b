// What start-up learns from the machine, in one record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/file_io.h"
#include "platform/settings_location.h"

// What start-up learns from the machine, gathered in one place so that tests can
// start the window against folders, an environment and a system version of their own.
struct StartupEnvironment {
  std::vector<std::string> arguments;  // the command line after the program's own path
  std::string exePath;                 // the program's full path, for the association
  std::string exeDir;                  // its folder, ending with "/"
  EnvironmentBlock environment = nullptr;
  std::uint32_t version = 0;           // the system's version value
  std::string keyStoreRoot;            // where the association's keys are kept
  std::string lockPath;                // the single-instance lock
  std::string fallbackLockPath;        // the lock used when that one cannot be trusted
  // Whether the program's folder can be written, which decides where the settings are.
  FolderCheck programFolderWritable = FolderWritable;
  // Whether the desktop lets the program set and read its window's position (not so
  // under Wayland): only then is the stored position used and the position saved.
  bool placesWindows = true;
};

// The environment of this process.
StartupEnvironment ProcessStartupEnvironment(int argc, char** argv);
