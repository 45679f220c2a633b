// Tests of the batch that converts on worker threads and reports in order.
#include "base/ordered_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// What the converting threads held at once, as the items tell it.
struct Watch {
  std::mutex mutex;
  std::size_t items = 0;
  std::size_t bytes = 0;
  std::size_t mostItems = 0;

  void Enter(std::size_t size) {
    std::lock_guard lock(mutex);
    ++items;
    bytes += size;
    mostItems = std::max(mostItems, items);
  }
  void Leave(std::size_t size) {
    std::lock_guard lock(mutex);
    --items;
    bytes -= size;
  }
};

struct Item {
  int number;
  std::size_t bytes;
  int micros;  // how long converting it takes
};

// Items that finish in any order are reported in the order they were added, each
// once, on one thread and on many; the threads hold no more than the window, and no
// more bytes than the budget but for an item larger than the budget, which is alone.
TEST(OrderedBatchTest, ReportsInOrderWithinTheWindowAndTheBudget) {
  std::mt19937 random(7);
  std::vector<Item> items;
  for (int i = 0; i < 600; ++i) {
    const std::size_t bytes = i % 97 == 0 ? 5000 : random() % 400;
    items.push_back({i, bytes, static_cast<int>(random() % 300)});
  }
  constexpr std::size_t kBudget = 1000;
  for (const std::size_t threads : {1u, 2u, 8u}) {
    const std::size_t window = 3 * threads;
    Watch watch;
    std::vector<int> reported;
    std::atomic<bool> withinBudget{true};
    {
      OrderedBatch<Item, int> batch(
          threads, window, kBudget,
          [&](const Item& item) {
            watch.Enter(item.bytes);
            {
              std::lock_guard lock(watch.mutex);
              if (item.bytes > kBudget ? watch.items != 1 : watch.bytes > kBudget)
                withinBudget = false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(item.micros));
            watch.Leave(item.bytes);
            return item.number * 2;
          },
          [&](Item& item, int& result) {
            EXPECT_EQ(result, item.number * 2);
            reported.push_back(item.number);
          });
      for (const Item& item : items) batch.Add(item, item.bytes);
      batch.Finish();
    }
    std::vector<int> expected(items.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
    EXPECT_EQ(reported, expected) << threads;
    EXPECT_LE(watch.mostItems, std::min(window, threads)) << threads;
    EXPECT_TRUE(withinBudget) << threads;
    if (threads > 1) {
      EXPECT_GT(watch.mostItems, 1u) << "never ran two at once";
    }
  }
}

// The budget counts what is held until it is reported, not only while converting:
// with a budget of two items, a third waits for the oldest to be reported.
TEST(OrderedBatchTest, HeldItemsCountAgainstTheBudgetUntilReported) {
  std::atomic<int> converted{0};
  std::vector<int> convertedWhenReported;
  {
    OrderedBatch<int, int> batch(
        4, 100, 20,
        [&](const int& item) {
          if (item == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
          ++converted;
          return item;
        },
        [&](int&, int&) { convertedWhenReported.push_back(converted.load()); });
    for (int i = 0; i < 6; ++i) batch.Add(i, 10);
    batch.Finish();
  }
  // The slow first item holds the window of two: nothing beyond the second is begun
  // before it is reported.
  ASSERT_EQ(convertedWhenReported.size(), 6u);
  EXPECT_LE(convertedWhenReported.front(), 2);
}

}  // namespace
