/*
 * Runs queued jobs one at a time on a thread that lives as long as the object. run stores a job
 * under the mutex and wakes the loop, which picks one through take and runs it. The destructor
 * sets stopping_ and joins, so a running job is finished while waiting ones are dropped.
 */
#include "server/background_worker.h"

namespace cf::server {

namespace {
// Idle queues remembered, for their turn; past this many the idle ones are forgotten and come
// back as newcomers.
constexpr std::size_t kQueuesBeforeSweep = 4096;
}  // namespace

BackgroundWorker::BackgroundWorker() : thread_([this] { loop(); }) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWorker::run(const std::string& queue, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    if (queues_.size() >= kQueuesBeforeSweep) {
      std::erase_if(queues_, [](const auto& entry) { return entry.second.jobs.empty(); });
    }
    Queue& q = queues_[queue];
    if (q.jobs.empty()) q.waiting_since = ++arrivals_;
    q.jobs.push_back(std::move(job));
    ++waiting_;
  }
  wake_.notify_one();
}

// Called with the lock held and a job waiting.
std::function<void()> BackgroundWorker::take() {
  auto next = queues_.end();
  for (auto it = queues_.begin(); it != queues_.end(); ++it) {
    const Queue& q = it->second;
    if (q.jobs.empty()) continue;
    // Queues with no job taken yet have last_taken 0 and win; among those, the one waiting longest
    // goes first. With last_taken 7, 3 and 0, the 0 is served.
    if (next == queues_.end() || q.last_taken < next->second.last_taken ||
        (q.last_taken == next->second.last_taken && q.waiting_since < next->second.waiting_since)) {
      next = it;
    }
  }
  Queue& q = next->second;
  std::function<void()> job = std::move(q.jobs.front());
  q.jobs.pop_front();
  q.last_taken = ++taken_;
  --waiting_;
  return job;
}

void BackgroundWorker::loop() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || waiting_ > 0; });
      if (stopping_) return;
      job = take();
    }
    // Runs without the lock, so run can add jobs meanwhile.
    job();
  }
}

}  // namespace cf::server
