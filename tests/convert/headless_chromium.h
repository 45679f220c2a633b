// Test helper: screenshots of pages in headless Chromium.
#pragma once

#include <unistd.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Screenshots of pages in a headless Chromium of Debian's package, run in a home of the
// caller's choosing, so that its fonts are those a reader of that home would have.

inline QString FindChromium() { return QStandardPaths::findExecutable("chromium"); }

inline constexpr const char* kNoChromium =
    "chromium is not installed; scripts/setup installs Debian's package";

// The environment of a reader whose home (and XDG folders below it) is home.
inline QProcessEnvironment ReaderEnvironment(const QString& home) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home);
  environment.insert("XDG_DATA_HOME", home + "/data");
  environment.insert("XDG_CONFIG_HOME", home + "/config");
  environment.insert("XDG_CACHE_HOME", home + "/cache");
  return environment;
}

// Opens page and writes a screenshot of the window to shot; an empty image and the
// browser's output in error when it fails. Chromium refuses to run as root inside its
// sandbox, and cannot start the sandbox where the machine forbids it: it then runs
// without one (the page is the test's own).
inline QImage ChromiumScreenshot(const QString& chromium, const QProcessEnvironment& environment,
                                 const QString& page, const QString& shot, const QSize& window,
                                 QString& error) {
  const QString home = environment.value("HOME");
  QStringList arguments = {"--headless",
                           "--disable-gpu",
                           "--no-first-run",
                           "--disable-background-networking",
                           "--disable-component-update",
                           "--disable-sync",
                           "--disable-dev-shm-usage",
                           "--user-data-dir=" + home + "/profile",
                           "--hide-scrollbars",
                           "--force-device-scale-factor=1",
                           QString("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                           "--virtual-time-budget=5000",
                           "--screenshot=" + shot,
                           "file://" + page};
  bool sandbox = ::geteuid() != 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    QProcess browser;
    browser.setProcessEnvironment(environment);
    browser.setProcessChannelMode(QProcess::MergedChannels);
    browser.start(chromium, sandbox ? arguments : QStringList{"--no-sandbox"} + arguments);
    if (!browser.waitForFinished(120000)) {
      browser.kill();
      browser.waitForFinished();
      error = "chromium did not finish";
      return {};
    }
    const QString output = QString::fromLocal8Bit(browser.readAll());
    if (browser.exitStatus() == QProcess::NormalExit && browser.exitCode() == 0) return QImage(shot);
    error = output;
    if (!sandbox || !output.contains("sandbox", Qt::CaseInsensitive)) return {};
    sandbox = false;
  }
  return {};
}
