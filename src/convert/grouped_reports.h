// Reports of a batch held back in groups, so that the outputs of a group are synced
// and named together before any of them is reported.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

// Items with their results, taken in order. Once `group` of them are held, each is
// finished (its output synced and named; finish must be safe to run for several items
// at once), and then each is reported, in the order they came; Flush does the same for what is held at the end of a batch. Syncing files one
// after another once all of them are written costs about what syncing one costs, where
// syncing each as it is written costs that for every file.
template <typename Item, typename Result>
class GroupedReports {
 public:
  using Step = std::function<void(Item&, Result&)>;

  GroupedReports(std::size_t group, Step finish, Step report)
      : group_(group == 0 ? 1 : group), finish_(std::move(finish)), report_(std::move(report)) {
    held_.reserve(group_);
  }
  ~GroupedReports() { Flush(); }
  GroupedReports(const GroupedReports&) = delete;
  GroupedReports& operator=(const GroupedReports&) = delete;

  void Add(Item item, Result result) {
    held_.emplace_back(std::move(item), std::move(result));
    if (held_.size() >= group_) Flush();
  }

  // The group's outputs are finished on several threads at once, since each one's
  // sync mostly waits for the disk; the reports then come in order on this thread.
  void Flush() {
    const std::size_t threads = std::min(held_.size(), kFinishingThreads);
    if (threads <= 1) {
      for (auto& [item, result] : held_) finish_(item, result);
    } else {
      std::atomic<std::size_t> next{0};
      auto finishSome = [this, &next] {
        for (std::size_t i; (i = next++) < held_.size();) finish_(held_[i].first, held_[i].second);
      };
      std::vector<std::jthread> helpers;
      for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(finishSome);
      finishSome();
    }
    for (auto& [item, result] : held_) report_(item, result);
    held_.clear();
  }

 private:
  static constexpr std::size_t kFinishingThreads = 8;

  const std::size_t group_;
  Step finish_;
  Step report_;
  std::vector<std::pair<Item, Result>> held_;
};
