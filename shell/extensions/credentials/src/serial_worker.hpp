// One worker thread that runs tasks in the order they came: a store followed by a read is read
// back in that order, and the main thread never waits for the Secret Service.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace hearth::credentials {

class serial_worker {
public:
    serial_worker();
    ~serial_worker();  // runs what is queued, then stops
    serial_worker(const serial_worker&) = delete;
    serial_worker& operator=(const serial_worker&) = delete;

    void run(std::function<void()> task);

private:
    void work();
    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace hearth::credentials
