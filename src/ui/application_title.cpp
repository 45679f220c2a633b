// The application title kept for the error report.
#include "ui/application_title.h"

#include <QCoreApplication>
#include <QVariant>

namespace {
constexpr const char* kTitleProperty = "velmoranApplicationTitle";
}

void SetApplicationTitle(const QString& title) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty(kTitleProperty, title);
}

QString ApplicationTitle() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app ? app->property(kTitleProperty).toString() : QString();
}
