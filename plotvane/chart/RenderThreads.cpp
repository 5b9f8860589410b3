/*
 * Hands numbered tasks to worker threads that stay alive between jobs, with the calling thread
 * working beside them. RunRenderTasks chooses between a plain loop and the pool; the pool
 * publishes a job under FMutex, wakes its helpers and returns once they have reported back. Task
 * numbers come from one atomic counter, so which thread runs which task is not fixed. A
 * thread-local flag marks threads busy with tasks and keeps nested jobs out of the pool.
 */
#include "plotvane/chart/RenderThreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zrb {

namespace {

std::atomic<int> gRequested{0};
thread_local bool tInsideTask = false;

// Asked once: the C library answers by reading a file of the system each time, which a render
// pass asking for every run would pay thousands of times a frame.
int MachineThreads() {
  static const int threads = [] {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(std::min(n, 256u));
  }();
  return threads;
}

// Workers wait for a job, take task numbers from a shared counter until none is left, and
// report when they are done. One job runs at a time.
class TPool {
 public:
  ~TPool() {
    {
      std::lock_guard lock(FMutex);
      FStopping = true;
    }
    FWake.notify_all();
    for (std::thread& t : FWorkers)
      t.join();
  }

  void Run(int Threads, int Tasks, const std::function<void(int)>& Task) {
    std::lock_guard job(FJobMutex);
    Grow(Threads - 1);
    {
      std::lock_guard lock(FMutex);
      FTask = &Task;
      FTasks = Tasks;
      FNext = 0;
      FError = nullptr;
      FHelpers = std::min(Threads - 1, static_cast<int>(FWorkers.size()));
      FBusy = FHelpers;
      ++FGeneration;
    }
    FWake.notify_all();
    Work();
    std::unique_lock lock(FMutex);
    // Task belongs to the caller, so Run must not return while a helper may still call it. The
    // counter running out is not enough, since the last tasks taken can still be running.
    FDone.wait(lock, [this] { return FBusy == 0; });
    FTask = nullptr;
    if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
  }

 private:
  void Grow(int Workers) {
    while (static_cast<int>(FWorkers.size()) < Workers) {
      const int index = static_cast<int>(FWorkers.size());
      FWorkers.emplace_back([this, index] { Loop(index); });
    }
  }

  void Loop(int Index) {
    tInsideTask = true;
    unsigned long long seen = 0;
    for (;;) {
      {
        std::unique_lock lock(FMutex);
        // A worker added by Grow starts with seen at 0 although earlier jobs raised FGeneration.
        // Its index is at least the old FHelpers, so it sleeps until a job counts it in.
        FWake.wait(lock, [&] { return FStopping || (FGeneration != seen && Index < FHelpers); });
        if (FStopping) return;
        seen = FGeneration;
      }
      Work();
      std::lock_guard lock(FMutex);
      if (--FBusy == 0) FDone.notify_all();
    }
  }

  void Work() {
    const bool outer = tInsideTask;
    // Set on the calling thread too: a nested job would otherwise wait for FJobMutex, which this
    // thread's own Run already holds.
    tInsideTask = true;
    for (;;) {
      const int k = FNext.fetch_add(1);
      if (k >= FTasks) break;
      try {
        (*FTask)(k);
      } catch (...) {
        std::lock_guard lock(FMutex);
        if (!FError) FError = std::current_exception();
      }
    }
    tInsideTask = outer;
  }

  std::mutex FJobMutex;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::condition_variable FDone;
  std::vector<std::thread> FWorkers;
  const std::function<void(int)>* FTask = nullptr;
  int FTasks = 0;
  std::atomic<int> FNext{0};
  int FHelpers = 0;
  int FBusy = 0;
  unsigned long long FGeneration = 0;
  bool FStopping = false;
  std::exception_ptr FError;
};

TPool& Pool() {
  static TPool pool;
  return pool;
}

}  // namespace

void SetRenderThreads(int Count) {
  gRequested = std::max(Count, 0);
}

int RenderThreads() {
  return gRequested;
}

int RenderThreadsInUse() {
  const int n = gRequested;
  return n == 0 ? MachineThreads() : n;
}

void RunRenderTasks(int Tasks, const std::function<void(int)>& Task) {
  // With 8 threads and 3 tasks this gives 3: the caller and two helpers, while further workers sit
  // the job out.
  const int threads = std::min(RenderThreadsInUse(), Tasks);
  if (threads <= 1 || tInsideTask) {
    for (int k = 0; k < Tasks; ++k)
      Task(k);
    return;
  }
  Pool().Run(threads, Tasks, Task);
}

}  // namespace zrb
