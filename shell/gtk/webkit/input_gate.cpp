/*
 * Keeps key and pointer events in the order they were made by tracking, for each queue, the
 * reported events handed on but not yet seen by the page. offer() adds each display event to
 * held_, and release() moves held events from the front into on_way_ while the other queue has
 * nothing outstanding. seen() trims a queue up to the matching report and releases again.
 * progress_ records when each queue last moved, and drop_stale(), expire() and next_deadline()
 * compare it against patience_. Every public call returns a count of held events, oldest first,
 * that the caller must hand on.
 */
#include "input_gate.hpp"

#include <algorithm>

namespace hearth::gtk {

namespace {

bool is_key(input_event event) { return event == input_event::key_press || event == input_event::key_release; }

// pointer_other maps to nullopt, so admit() records nothing for it, yet it still waits in
// release() behind unseen key events, since it belongs to the pointer queue.
std::optional<page_event> reported_as(input_event event) {
    switch (event) {
        case input_event::key_press: return page_event::keydown;
        case input_event::key_release: return page_event::keyup;
        case input_event::button_press: return page_event::mousedown;
        case input_event::button_release: return page_event::mouseup;
        case input_event::pointer_other: break;
    }
    return std::nullopt;
}

}  // namespace

input_gate::queue input_gate::queue_of(input_event event) { return is_key(event) ? keys : pointer; }

input_gate::queue input_gate::queue_of(page_event event) {
    return event == page_event::keydown || event == page_event::keyup ? keys : pointer;
}

// An event waits only on the other queue, because the engine keeps each queue in order itself: two
// key presses both pass while the pointer queue is empty.
bool input_gate::must_wait(input_event event) const {
    return !on_way_[queue_of(event) == keys ? pointer : keys].empty();
}

void input_gate::admit(input_event event, clock::time_point now) {
    const auto reported = reported_as(event);
    if (!reported) return;
    const queue q = queue_of(event);
    auto& way = on_way_[q];
    // The clock restarts only when a queue goes from empty to busy, so adding an event behind
    // unseen ones does not push back their deadline.
    if (way.empty()) progress_[q] = now;
    way.push_back(*reported);
}

void input_gate::drop_stale(clock::time_point now) {
    for (std::size_t q = 0; q < queues; ++q)
        if (!on_way_[q].empty() && now - progress_[q] >= patience_) on_way_[q].clear();
}

std::size_t input_gate::release(clock::time_point now) {
    std::size_t released = 0;
    // Stops at the first held event that must wait, so a later event never overtakes it even when
    // its own queue is clear.
    while (!held_.empty() && !must_wait(held_.front())) {
        admit(held_.front(), now);
        held_.pop_front();
        ++released;
    }
    return released;
}

std::size_t input_gate::offer(input_event event, clock::time_point now) {
    held_.push_back(event);
    if (!listening_) {
        // Before page_listens(), the event just pushed goes on at once, counted as 1, and nothing
        // is recorded on its way.
        held_.clear();
        return 1;
    }
    // What waited on an event gone stale goes on now, before this one.
    drop_stale(now);
    return release(now);
}

std::size_t input_gate::seen(page_event event, clock::time_point now) {
    if (!listening_) return 0;
    const queue q = queue_of(event);
    auto& way = on_way_[q];
    // Events before it in its queue that the page did not report never reached it.
    const auto found = std::find(way.begin(), way.end(), event);
    if (found == way.end()) return 0;  // not one the gate handed on (a synthetic event of the engine's)
    // Example: with keydown, keyup, keydown on the way and keyup reported, the first two are
    // erased and one keydown stays.
    way.erase(way.begin(), found + 1);
    progress_[q] = now;
    return release(now);
}

std::size_t input_gate::expire(clock::time_point now) {
    drop_stale(now);
    return release(now);
}

std::optional<input_gate::clock::time_point> input_gate::next_deadline() const {
    if (held_.empty()) return std::nullopt;
    std::optional<clock::time_point> next;
    for (std::size_t q = 0; q < queues; ++q)
        if (!on_way_[q].empty() && (!next || progress_[q] + patience_ < *next)) next = progress_[q] + patience_;
    return next;
}

std::size_t input_gate::reset() {
    for (auto& way : on_way_) way.clear();
    const std::size_t released = held_.size();
    held_.clear();
    return released;
}

}  // namespace hearth::gtk
