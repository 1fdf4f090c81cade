#include "task_runtime.hpp"

#include <algorithm>

namespace hearth {

task_runtime::task_runtime(std::size_t workers) : worker_count_(std::max<std::size_t>(workers, 1)) {}

task_runtime::~task_runtime() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
}

void task_runtime::spawn(std::function<void()> task) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(task));
        // The workers start with the first task, so a shell that never spawns costs no threads.
        while (workers_.size() < worker_count_) workers_.emplace_back([this] { work(); });
    }
    wake_.notify_one();
}

std::size_t task_runtime::default_worker_count() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
}

void task_runtime::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // A failing task must not take its worker with it; the task answers its own call.
        try {
            task();
        } catch (...) {
        }
    }
}

}  // namespace hearth
