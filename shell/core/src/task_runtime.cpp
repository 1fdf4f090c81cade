#include "hearth/task_runtime.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace hearth {

struct task_runtime::shared {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable worker_ended;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    bool stopped = false;  // stop_within has run: the workers are joined or left behind
    std::size_t live_workers = 0;
};

void task_runtime::work(const std::shared_ptr<shared>& state) {
    shared& s = *state;
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(s.lock);
            s.wake.wait(guard, [&] { return s.stopping || !s.queue.empty(); });
            if (s.queue.empty()) break;
            task = std::move(s.queue.front());
            s.queue.pop_front();
        }
        // A failing task must not take its worker with it; the task answers its own call.
        try {
            task();
        } catch (...) {
        }
    }
    {
        std::lock_guard guard(s.lock);
        --s.live_workers;
    }
    s.worker_ended.notify_all();
}

task_runtime::task_runtime(std::size_t workers)
    : shared_(std::make_shared<shared>()), worker_count_(std::max<std::size_t>(workers, 1)) {}

task_runtime::~task_runtime() {
    {
        std::lock_guard guard(shared_->lock);
        if (shared_->stopped) return;
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    for (auto& worker : workers_) worker.join();
}

void task_runtime::spawn(std::function<void()> task) {
    {
        std::lock_guard guard(shared_->lock);
        if (shared_->stopping) return;  // dropped, like the tasks queued when the runtime stopped
        shared_->queue.push_back(std::move(task));
        // The workers start with the first task, so a shell that never spawns costs no threads.
        while (workers_.size() < worker_count_) {
            ++shared_->live_workers;
            workers_.emplace_back([s = shared_] { work(s); });
        }
    }
    shared_->wake.notify_one();
}

void task_runtime::stop_within(std::chrono::milliseconds grace) {
    std::deque<std::function<void()>> dropped;
    bool all_ended = false;
    {
        std::unique_lock guard(shared_->lock);
        if (shared_->stopped) return;
        shared_->stopping = true;
        shared_->stopped = true;
        dropped.swap(shared_->queue);
        shared_->wake.notify_all();
        all_ended = shared_->worker_ended.wait_for(guard, grace, [&] { return shared_->live_workers == 0; });
    }
    for (auto& worker : workers_) {
        if (all_ended) worker.join();
        else worker.detach();
    }
    workers_.clear();
    dropped.clear();  // outside the lock: a dropped task's captures may do work as they go
}

std::size_t task_runtime::default_worker_count() {
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8);
}

}  // namespace hearth
