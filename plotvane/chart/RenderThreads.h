// The threads that share the per-column work of very long lines. One pool for the program,
// started on first use, sized to the machine; the thread that renders takes part in every job,
// so a pool of N threads keeps N - 1 workers.
#pragma once

#include <functional>

namespace zrb {

// How many threads share a long line: 0 (the default) means one per core of the machine, 1
// turns the sharing off. Takes effect at the next job.
void SetRenderThreads(int Count);
int RenderThreads();
// The number of threads a job actually gets: RenderThreads() with 0 resolved.
int RenderThreadsInUse();

// Runs Task(0) ... Task(Tasks - 1), spread over the pool, and returns when all have finished.
// The first exception a task throws is thrown again here, after the others have finished.
// A job started from inside a task runs its tasks on the calling thread.
void RunRenderTasks(int Tasks, const std::function<void(int)>& Task);

}  // namespace zrb
