// The shell's asynchronous runtime: worker threads fed from one queue. With one worker the tasks
// run one at a time, in the order they were spawned.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace hearth {

class task_runtime {
public:
    explicit task_runtime(std::size_t workers);
    ~task_runtime();  // finishes the tasks already queued, then joins the workers (unless stopped)
    task_runtime(const task_runtime&) = delete;
    task_runtime& operator=(const task_runtime&) = delete;

    void spawn(std::function<void()> task);

    // Takes no more tasks and drops those not begun, then waits at most `grace` for the running
    // ones. A worker still busy after that is left to end with the process, so a task stuck on a
    // service that never answers cannot hold up the exit.
    void stop_within(std::chrono::milliseconds grace);

    static std::size_t default_worker_count();

private:
    struct shared;
    static void work(const std::shared_ptr<shared>& state);

    std::shared_ptr<shared> shared_;  // also held by each worker, which may outlive the runtime
    std::size_t worker_count_;
    std::vector<std::thread> workers_;
};

}  // namespace hearth
