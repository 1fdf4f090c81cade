// Keeps key and pointer events in the order they were made on their way into a web view. The
// engine queues key events and mouse events apart and hands each queue to the page one event at a
// time, so while the page is busy an event of one kind can reach it before earlier events of the
// other. The gate lets an event through only while no event of the other queue is still on its way
// to the page; otherwise it holds it, with every event after it, until the page has seen the
// earlier ones or they have made no progress for a while (an event the page never sees, such as a
// press on a disabled control, must not hold the rest for ever).
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

namespace hearth::gtk {

enum class input_event {
    key_press,
    key_release,
    button_press,
    button_release,
    pointer_other,  // motion, scroll, the extra double- and triple-press: the pointer's queue, never reported
};

// What the page reports having seen.
enum class page_event { keydown, keyup, mousedown, mouseup };

class input_gate {
public:
    using clock = std::chrono::steady_clock;

    explicit input_gate(clock::duration patience) : patience_(patience) {}

    // Until the page says it reports what it sees, everything passes and nothing is counted.
    void page_listens() { listening_ = true; }

    // Each call below returns how many held events, from the oldest, to hand to the engine now.
    // An event from the display joins the held ones, and may go on at once.
    std::size_t offer(input_event event, clock::time_point now);
    // The page saw an event.
    std::size_t seen(page_event event, clock::time_point now);
    // Gives up on events the page has not seen in `patience`.
    std::size_t expire(clock::time_point now);
    // While events are held: when expire() will next have something to give up on.
    std::optional<clock::time_point> next_deadline() const;
    // The page went away (a new document, an ended web process): forgets what was on its way, and
    // hands on everything held.
    std::size_t reset();

    std::size_t held() const { return held_.size(); }

private:
    enum queue : std::size_t { keys, pointer, queues };

    static queue queue_of(input_event event);
    static queue queue_of(page_event event);
    bool must_wait(input_event event) const;
    void admit(input_event event, clock::time_point now);
    void drop_stale(clock::time_point now);
    std::size_t release(clock::time_point now);

    clock::duration patience_;
    bool listening_ = false;
    std::array<std::deque<page_event>, queues> on_way_;  // handed on, not yet seen by the page
    std::array<clock::time_point, queues> progress_{};   // when each queue last moved
    std::deque<input_event> held_;
};

}  // namespace hearth::gtk
