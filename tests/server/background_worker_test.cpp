// The hashing worker's turns: a queue that has just had a job waits for every other queue's next.
#include "server/background_worker.h"

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <mutex>
#include <string>
#include <vector>

namespace cf::server {
namespace {

TEST(BackgroundWorker, TakesNextFromTheQueueThatHasGoneLongestWithoutAJob) {
  std::mutex mutex;
  std::vector<std::string> order;
  std::latch finished(6);
  std::promise<void> started;
  std::promise<void> release;
  BackgroundWorker worker;
  // The first job holds the worker while the others are queued.
  worker.run("busy", [&, go = release.get_future().share()] {
    started.set_value();
    go.wait();
  });
  started.get_future().wait();
  const auto job = [&](std::string queue) {
    worker.run(queue, [&, queue] {
      std::lock_guard lock(mutex);
      order.push_back(queue);
      finished.count_down();
    });
  };
  for (const char* queue : {"busy", "busy", "busy", "quiet", "quiet", "newcomer"})
    job(queue);
  release.set_value();
  finished.wait();
  EXPECT_EQ(order,
            (std::vector<std::string>{"quiet", "newcomer", "busy", "quiet", "busy", "busy"}));
}

}  // namespace
}  // namespace cf::server
