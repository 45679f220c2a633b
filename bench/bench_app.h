#pragma once

// What the window benchmarks and the floor share, so that both are measured by the
// same code: an application that reports every completed paint pass of one window,
// the clocks, and the process's own resource figures.

#include <QApplication>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

// Nanoseconds on the monotonic clock.
std::int64_t MonotonicNs();

// When the process started, on the monotonic clock: the timestamp that the launcher
// took just before it started this program (VELMORAN_BENCH_T0_NS), else the start time
// the kernel keeps in /proc/self/stat (10 ms steps), else now. source names which.
std::int64_t ProcessStartNs(std::string* source = nullptr);

// Processor time used by this process so far, user and system, in nanoseconds.
std::int64_t ProcessCpuNs();

// The peak resident memory of this process so far, in kilobytes.
long PeakRssKb();

double Milliseconds(std::int64_t ns);

// The median of the values (the mean of the middle two for an even count).
double Median(std::vector<double> values);
// The value at fraction q (0..1) of the sorted values, nearest rank.
double Quantile(std::vector<double> values, double q);

// An application that follows the paint passes of one window. A pass is an expose or
// an update request that painted some of the window's widgets; it is complete when
// that event has been handled, which is when the painted image has been handed to the
// window system.
class BenchApplication : public QApplication {
 public:
  BenchApplication(int& argc, char** argv);

  struct Pass {
    std::int64_t endNs = 0;               // when the pass completed
    std::vector<const QWidget*> painted;  // every widget that received a paint event
    bool Painted(const QWidget* widget) const;
  };

  void Watch(const QWidget* window) { window_ = window; }
  // Runs after every completed pass of the watched window.
  std::function<void(const Pass&)> onPass;
  // Runs after every event the application has delivered, at any depth.
  std::function<void()> afterEvent;
  // Runs after each paint event of the watched window's widgets, with how long the
  // widget took to paint.
  std::function<void(const QWidget*, std::int64_t ns)> onPaint;
  int PassCount() const { return passes_; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  const QWidget* window_ = nullptr;
  int depth_ = 0;
  int passes_ = 0;
  std::vector<const QWidget*> painted_;
};
