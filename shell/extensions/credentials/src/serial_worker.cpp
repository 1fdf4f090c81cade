/*
 * Runs queued tasks one at a time, in order, on a single thread owned by serial_worker; run() only
 * appends and signals. On destruction, work() keeps taking tasks until the queue is empty and only
 * then returns, so join() waits for every queued task.
 */
#include "serial_worker.hpp"

namespace hearth::credentials {

// thread_ is declared after the mutex, condition variable, queue and flag, so those exist before
// the thread enters work().
serial_worker::serial_worker() : thread_([this] { work(); }) {}

serial_worker::~serial_worker() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void serial_worker::run(std::function<void()> task) {
    {
        std::lock_guard guard(lock_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void serial_worker::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        // The task runs outside the lock, so run() can still queue more while a task blocks.
        task();
    }
}

}  // namespace hearth::credentials
