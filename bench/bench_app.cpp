// The benchmarks' application: event-loop passes timed, painting recorded by widget.
#include "bench_app.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::int64_t ClockNs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::int64_t TimevalNs(const timeval& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + static_cast<std::int64_t>(t.tv_usec) * 1000;
}

// Field 22 of /proc/self/stat: clock ticks from boot to the start of the process.
bool KernelStartTicks(long long& ticks) {
  std::ifstream file("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // After the name, the state is field 3; the start time is field 22.
  for (int index = 3; index < 22; ++index) {
    if (!(fields >> field)) return false;
  }
  return static_cast<bool>(fields >> ticks);
}

}  // namespace

std::int64_t MonotonicNs() { return ClockNs(CLOCK_MONOTONIC); }

std::int64_t ProcessStartNs(std::string* source) {
  if (const char* passed = std::getenv("VELMORAN_BENCH_T0_NS"); passed != nullptr && *passed != '\0') {
    if (source != nullptr) *source = "launcher";
    return std::strtoll(passed, nullptr, 10);
  }
  long long ticks = 0;
  if (KernelStartTicks(ticks)) {
    // The kernel counts from boot; move the start onto the monotonic clock.
    const std::int64_t sinceBoot = ClockNs(CLOCK_BOOTTIME);
    const std::int64_t monotonic = MonotonicNs();
    const std::int64_t startSinceBoot = ticks * (1000000000 / sysconf(_SC_CLK_TCK));
    if (source != nullptr) *source = "proc";
    return monotonic - (sinceBoot - startSinceBoot);
  }
  if (source != nullptr) *source = "none";
  return MonotonicNs();
}

std::int64_t ProcessCpuNs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return TimevalNs(usage.ru_utime) + TimevalNs(usage.ru_stime);
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double Milliseconds(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
  return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

BenchApplication::BenchApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool BenchApplication::Pass::Painted(const QWidget* widget) const {
  return std::find(painted.begin(), painted.end(), widget) != painted.end();
}

bool BenchApplication::notify(QObject* receiver, QEvent* event) {
  const QEvent::Type type = event->type();
  // The receiver may be gone once the event is handled, so it is looked at before.
  const bool watchedPaint = type == QEvent::Paint && window_ != nullptr && receiver->isWidgetType() &&
                            static_cast<QWidget*>(receiver)->window() == window_;
  const QWidget* widget = watchedPaint ? static_cast<QWidget*>(receiver) : nullptr;
  if (watchedPaint) painted_.push_back(widget);
  const std::int64_t start = watchedPaint && onPaint ? MonotonicNs() : 0;
  ++depth_;
  const bool handled = QApplication::notify(receiver, event);
  --depth_;
  if (watchedPaint && onPaint) onPaint(widget, MonotonicNs() - start);
  const bool drivesPainting = type == QEvent::Expose || type == QEvent::UpdateRequest || depth_ == 0;
  if (drivesPainting && !painted_.empty()) {
    Pass pass;
    pass.endNs = MonotonicNs();
    pass.painted.swap(painted_);
    ++passes_;
    if (onPass) onPass(pass);
  }
  if (afterEvent) afterEvent();
  return handled;
}
