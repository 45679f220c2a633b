// Test helper: acting on modal windows from inside their event loop.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

// Acts on the first modal window that appears while the test waits in it.
class ModalWatch {
 public:
  explicit ModalWatch(std::function<void(QWidget*)> act) {
    QObject::connect(&timer_, &QTimer::timeout, [this, act = std::move(act)] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        timer_.stop();
        act(modal);
      }
    });
    timer_.start(5);
  }

 private:
  QTimer timer_;
};

// Acts on every modal window that appears while the test waits, each one once, in the
// order they come.
class EachModalWatch {
 public:
  explicit EachModalWatch(std::function<void(QWidget*)> act) {
    QObject::connect(&timer_, &QTimer::timeout, [act = std::move(act)] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr || modal->property("watched").toBool()) return;
      modal->setProperty("watched", true);
      act(modal);
    });
    timer_.start(5);
  }

 private:
  QTimer timer_;
};

