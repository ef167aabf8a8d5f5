#pragma once
// One thread for slow work (password hashing), so the network loop never waits for it. Jobs
// wait in queues, one per sender (an address), and are taken in turn: next from the queue that
// has gone longest without a job taken, so that a sender with many jobs waits for every other
// sender's next one, and one that has had none lately (a newcomer) is served next.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace cf::server {

class BackgroundWorker final {
 public:
  BackgroundWorker();
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // The job runs on the worker thread, in its turn among the queues; it hands its result back
  // by posting to the loop.
  void run(const std::string& queue, std::function<void()> job);

 private:
  struct Queue {
    std::deque<std::function<void()>> jobs;
    std::uint64_t last_taken = 0;  // 0: none taken yet
    std::uint64_t waiting_since = 0;
  };
  void loop();
  std::function<void()> take();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::unordered_map<std::string, Queue> queues_;
  std::size_t waiting_ = 0;
  std::uint64_t taken_ = 0;
  std::uint64_t arrivals_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace cf::server
