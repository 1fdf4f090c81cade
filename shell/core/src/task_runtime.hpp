// The shell's asynchronous runtime: a small pool of worker threads fed from one queue.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hearth {

class task_runtime {
public:
    explicit task_runtime(std::size_t workers);
    ~task_runtime();  // finishes the tasks already queued, then joins the workers
    task_runtime(const task_runtime&) = delete;
    task_runtime& operator=(const task_runtime&) = delete;

    void spawn(std::function<void()> task);

    static std::size_t default_worker_count();

private:
    void work();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::size_t worker_count_;
    std::vector<std::thread> workers_;
};

}  // namespace hearth
