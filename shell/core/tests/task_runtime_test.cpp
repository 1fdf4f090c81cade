/*
 * Checks task_runtime, which runs spawned callables on a fixed number of worker threads. Tasks run
 * off the calling thread, two workers run side by side, and one worker keeps spawn order.
 * stop_within waits up to a grace time for the running task and then returns without running later
 * or queued tasks. Destroying the runtime finishes queued work even after a task throws. Latches,
 * promises and bounded waits let each test wait for its tasks instead of sleeping on a guess.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <latch>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>
#include <vector>

#include "hearth/task_runtime.hpp"

namespace hearth {
namespace {

using namespace std::chrono_literals;

TEST(task_runtime, runs_every_spawned_task_off_the_calling_thread) {
    constexpr int tasks = 64;
    // The latch holds the test until all 64 tasks have counted down, so ran_on is complete when
    // read; the mutex guards it meanwhile.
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
    // No more distinct threads than the four workers.
    EXPECT_LE(ran_on.size(), 4u);
}

TEST(task_runtime, runs_tasks_side_by_side) {
    // Each task waits for the other to have started; both see it only when two workers run at once.
    // The wait is bounded so that a runtime running them one after another fails instead of hanging.
    std::mutex lock;
    std::condition_variable started_one;
    int started = 0;
    int met_the_other = 0;
    std::latch done(2);
    task_runtime runtime(2);
    for (int i = 0; i < 2; ++i)
        runtime.spawn([&] {
            std::unique_lock guard(lock);
            ++started;
            started_one.notify_all();
            if (started_one.wait_for(guard, 10s, [&] { return started == 2; })) ++met_the_other;
            guard.unlock();
            done.count_down();
        });
    done.wait();
    EXPECT_EQ(met_the_other, 2);
}

TEST(task_runtime, with_one_worker_runs_the_tasks_one_at_a_time_in_their_order) {
    std::vector<int> order;
    std::set<std::thread::id> ran_on;
    std::atomic<int> running = 0;
    bool overlapped = false;
    {
        task_runtime runtime(1);
        for (int i = 0; i < 50; ++i)
            runtime.spawn([&, i] {
                // running counts tasks inside the body, and a second task at once would push it to
                // 2 and set overlapped. order and ran_on have no lock, which holds only with a
                // single worker.
                overlapped |= ++running > 1;
                order.push_back(i);
                ran_on.insert(std::this_thread::get_id());
                --running;
            });
    }
    // The runtime was destroyed at the closing brace above, after running all 50 tasks, so order
    // is complete here.
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(ran_on.size(), 1u);
    EXPECT_FALSE(overlapped);
}

TEST(task_runtime, stopping_lets_a_running_task_end_within_the_grace_and_takes_no_more) {
    std::atomic<bool> finished = false;
    std::promise<void> began;
    task_runtime runtime(1);
    runtime.spawn([&] {
        began.set_value();
        std::this_thread::sleep_for(20ms);
        finished = true;
    });
    // Stopping starts only once the task is running, so the grace applies to a task in progress.
    began.get_future().wait();
    runtime.stop_within(10s);
    EXPECT_TRUE(finished);
    std::atomic<bool> late_ran = false;
    runtime.spawn([&] { late_ran = true; });
    // The wait gives a late task time to run if the stopped runtime had accepted it.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(late_ran);
}

TEST(task_runtime, stopping_leaves_a_stuck_task_behind_and_drops_the_tasks_not_begun) {
    // The stuck task stands for a Secret Service call that is never answered.
    auto release = std::make_shared<std::promise<void>>();
    // Everything the tasks touch is held by shared_ptr or a copied shared_future, because the
    // stuck task may outlive the runtime and this test's stack.
    std::shared_future<void> released = release->get_future().share();
    auto began = std::make_shared<std::promise<void>>();
    auto queued_ran = std::make_shared<std::atomic<bool>>(false);
    auto runtime = std::make_unique<task_runtime>(1);
    runtime->spawn([released, began] {
        began->set_value();
        released.wait();
    });
    runtime->spawn([queued_ran] { *queued_ran = true; });
    began->get_future().wait();

    // Stopping and destroying run on another thread. If they block on the stuck task, the test
    // still releases it after 10 s instead of hanging.
    auto stopping = std::async(std::launch::async, [&] {
        runtime->stop_within(50ms);
        runtime.reset();
    });
    // Ready within 10 s means both stop_within(50ms) and the destructor returned while the first
    // task was still blocked.
    const bool stopped_while_stuck = stopping.wait_for(10s) == std::future_status::ready;
    release->set_value();
    stopping.wait();
    EXPECT_TRUE(stopped_while_stuck);
    // The second task was queued but never began, so it was dropped.
    EXPECT_FALSE(*queued_ran);
}

TEST(task_runtime, finishes_queued_tasks_before_it_is_gone_and_survives_a_throwing_task) {
    std::atomic<int> ran = 0;
    {
        task_runtime runtime(1);
        // The throwing first task must not end the only worker; the ten later tasks still run
        // before destruction completes.
        runtime.spawn([] { throw std::runtime_error("task failed"); });
        for (int i = 0; i < 10; ++i) runtime.spawn([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 10);
}

}  // namespace
}  // namespace hearth
