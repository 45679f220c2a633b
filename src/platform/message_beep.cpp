// The beep service and its replaceable sink.
#include "platform/message_beep.h"

#include <utility>

namespace {

// The one beep service of the process, like the system's own.
struct BeepService {
  BeepSink sink;
  std::vector<std::uint32_t> recent;
};

BeepService& Service() {
  static BeepService service;
  return service;
}

}  // namespace

BeepSink SetBeepSink(BeepSink sink) {
  return std::exchange(Service().sink, std::move(sink));
}

void MessageBeep(std::uint32_t type) {
  BeepService& service = Service();
  if (service.recent.size() == kRecentBeepCount) service.recent.erase(service.recent.begin());
  service.recent.push_back(type);
  if (service.sink) service.sink(type);
}

std::vector<std::uint32_t> RecentBeeps() {
  return Service().recent;
}

void ClearRecentBeeps() {
  Service().recent.clear();
}
