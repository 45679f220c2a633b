// A batch of work items converted on worker threads and reported in the order given.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// Items are added one at a time, converted on the worker threads as they come, and
// handed to the report in the order they were added, on the adding thread. At most
// `window` items are held at once, and no more than `budget` bytes of them as their
// adder estimates them (one item is always let through, whatever its size), so that a
// batch of any length holds what a window holds. With one thread every item is
// converted and reported as it is added: the same work, in the same order, as any other
// number of threads.
template <typename Item, typename Result>
class OrderedBatch {
 public:
  using Convert = std::function<Result(const Item&)>;
  using Report = std::function<void(Item&, Result&)>;

  OrderedBatch(std::size_t threads, std::size_t window, std::size_t budget, Convert convert,
               Report report)
      : window_(std::max<std::size_t>(window, 1)),
        budget_(budget),
        convert_(std::move(convert)),
        report_(std::move(report)) {
    if (threads <= 1) return;
    for (std::size_t t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
  }
  ~OrderedBatch() { Finish(); }
  OrderedBatch(const OrderedBatch&) = delete;
  OrderedBatch& operator=(const OrderedBatch&) = delete;

  void Add(Item item, std::size_t bytes) {
    if (workers_.empty()) {
      Result result = convert_(item);
      report_(item, result);
      return;
    }
    std::unique_lock lock(mutex_);
    while (!slots_.empty() && (slots_.size() >= window_ || held_ + bytes > budget_)) {
      ReportOldest(lock);
    }
    slots_.push_back({std::move(item), std::nullopt, bytes});
    held_ += bytes;
    lock.unlock();
    work_.notify_one();
  }

  // Waits for every item added and reports it; the workers end.
  void Finish() {
    if (workers_.empty()) return;
    {
      std::unique_lock lock(mutex_);
      while (!slots_.empty()) ReportOldest(lock);
      stopping_ = true;
    }
    work_.notify_all();
    workers_.clear();  // joins
  }

 private:
  struct Slot {
    Item item;
    std::optional<Result> result;
    std::size_t bytes = 0;
  };

  // Called with the lock held; reports without it, so the workers carry on meanwhile.
  void ReportOldest(std::unique_lock<std::mutex>& lock) {
    done_.wait(lock, [this] { return slots_.front().result.has_value(); });
    Slot slot = std::move(slots_.front());
    slots_.pop_front();
    ++front_;
    held_ -= slot.bytes;
    lock.unlock();
    report_(slot.item, *slot.result);
    lock.lock();
  }

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_.wait(lock, [this] { return stopping_ || taken_ < front_ + slots_.size(); });
      if (taken_ >= front_ + slots_.size()) return;  // stopping, nothing left
      // Elements of a deque stay where they are while others are added or taken from
      // the front, and this one is not taken before it has its result.
      Slot& slot = slots_[taken_ - front_];
      ++taken_;
      lock.unlock();
      Result result = convert_(slot.item);
      lock.lock();
      slot.result = std::move(result);
      done_.notify_all();
    }
  }

  const std::size_t window_;
  const std::size_t budget_;
  Convert convert_;
  Report report_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Slot> slots_;  // added and not yet reported, oldest first
  std::size_t front_ = 0;   // the number of the oldest slot
  std::size_t taken_ = 0;   // the number of the next slot for a worker
  std::size_t held_ = 0;    // bytes of the slots
  bool stopping_ = false;
  std::vector<std::jthread> workers_;  // last, so that they end before the rest goes
};
