// Test helper: screenshots of pages in headless Firefox ESR.
#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Debian's default browser, run headless in a profile of its own below the reader's home.
inline QString FindFirefox() {
  const QString esr = QStandardPaths::findExecutable("firefox-esr");
  return esr.isEmpty() ? QStandardPaths::findExecutable("firefox") : esr;
}

inline constexpr const char* kNoFirefox =
    "firefox-esr is not installed; scripts/setup installs Debian's package";

// Opens page and writes a screenshot of the window to shot; an empty image and the
// browser's output in error when it fails.
inline QImage FirefoxScreenshot(const QString& firefox, const QProcessEnvironment& environment,
                                const QString& page, const QString& shot, const QSize& window,
                                QString& error) {
  const QString profile = environment.value("HOME") + "/firefox-profile";
  QDir().mkpath(profile);
  QProcess browser;
  browser.setProcessEnvironment(environment);
  browser.setProcessChannelMode(QProcess::MergedChannels);
  browser.start(firefox, {"--headless", "--no-remote", "--profile", profile,
                          QString("--window-size=%1,%2").arg(window.width()).arg(window.height()),
                          "--screenshot", shot, "file://" + page});
  if (!browser.waitForFinished(120000)) {
    browser.kill();
    browser.waitForFinished();
    error = "firefox did not finish";
    return {};
  }
  const QImage image(shot);
  if (image.isNull()) error = QString::fromLocal8Bit(browser.readAll());
  return image;
}
