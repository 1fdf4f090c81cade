#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <thread>

#include "../src/task_runtime.hpp"

namespace hearth {
namespace {

TEST(task_runtime, runs_every_spawned_task_off_the_calling_thread) {
    constexpr int tasks = 64;
    std::latch done(tasks);
    std::mutex lock;
    std::set<std::thread::id> ran_on;
    task_runtime runtime(4);
    for (int i = 0; i < tasks; ++i)
        runtime.spawn([&] {
            {
                std::lock_guard guard(lock);
                ran_on.insert(std::this_thread::get_id());
            }
            done.count_down();
        });
    done.wait();
    EXPECT_FALSE(ran_on.contains(std::this_thread::get_id()));
    EXPECT_LE(ran_on.size(), 4u);
}

TEST(task_runtime, runs_tasks_side_by_side) {
    // Two tasks that each wait for the other can only finish on two workers at once.
    std::latch both_started(2);
    task_runtime runtime(2);
    std::latch done(2);
    for (int i = 0; i < 2; ++i)
        runtime.spawn([&] {
            both_started.arrive_and_wait();
            done.count_down();
        });
    done.wait();
}

TEST(task_runtime, finishes_queued_tasks_before_it_is_gone_and_survives_a_throwing_task) {
    std::atomic<int> ran = 0;
    {
        task_runtime runtime(1);
        runtime.spawn([] { throw std::runtime_error("task failed"); });
        for (int i = 0; i < 10; ++i) runtime.spawn([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 10);
}

}  // namespace
}  // namespace hearth
