// Gathering what start-up needs from the running process.
#include "ui/startup_environment.h"

#include <QGuiApplication>

#include "platform/instance_lock.h"
#include "platform/system_info.h"
#include "settings/key_store.h"
#include "ui/window_position.h"

StartupEnvironment ProcessStartupEnvironment(int argc, char** argv) {
  StartupEnvironment env;
  for (int i = 1; i < argc; ++i) env.arguments.emplace_back(argv[i]);
  env.exePath = ExecutablePath();
  env.exeDir = ExeDir();
  env.environment = ProcessEnvironment();
  env.version = GetVersion();
  env.keyStoreRoot = DefaultKeyStoreRoot(env.environment);
  env.lockPath = DefaultLockPath(env.environment);
  env.fallbackLockPath = DefaultFallbackLockPath(env.environment);
  env.placesWindows = PlatformPlacesWindows(QGuiApplication::platformName());
  return env;
}
