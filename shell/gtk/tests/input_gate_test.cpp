/*
 * Tests a gate that holds input events offered by the shell until the page reports having seen the
 * earlier events of the other queue, so that keys and pointer presses reach the page in the order
 * they were made. The `run` harness drives one gate through a small step language. For each step
 * it records which numbered events the gate's returned counts release from the front of the
 * harness's own held queue. Table cases cover holding, ordering, listening, patience and reset. A
 * randomized model of two engine queues and a slow page then checks, over many seeds, that the
 * gated order matches the made order while the ungated order often does not.
 */
#include "input_gate.hpp"

#include <deque>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace hearth::gtk {
namespace {

using namespace std::chrono_literals;
using clock = input_gate::clock;

// Longest wait the gate allows. In the "b+ b- @100 k+ @499 @500" case, the key offered at 100 is
// still held at 499 and handed on at 500, so the wait counts from the unseen press handed on at 0,
// not from the key's own offer.
constexpr auto patience = 500ms;

// Steps, separated by spaces:
//   k+ k- b+ b- m   a key press, key release, button press, button release, other pointer event offered
//   <keydown <keyup <mousedown <mouseup   the page reports having seen one
//   @N              the clock moves to N ms, and the gate gives up on what waited too long
//   =N              the clock moves to N ms and nothing else happens (the gate's timer is late)
//   listen, reset
// The result has one word per step: the numbers of the offered events (counted from 1) handed on
// in that step, joined by commas, or "." for none.
std::string run(const std::string& steps, bool listening = true) {
    input_gate gate(patience);
    if (listening) gate.page_listens();
    const std::map<std::string, input_event> offers = {{"k+", input_event::key_press},
                                                       {"k-", input_event::key_release},
                                                       {"b+", input_event::button_press},
                                                       {"b-", input_event::button_release},
                                                       {"m", input_event::pointer_other}};
    const std::map<std::string, page_event> reports = {{"<keydown", page_event::keydown},
                                                       {"<keyup", page_event::keyup},
                                                       {"<mousedown", page_event::mousedown},
                                                       {"<mouseup", page_event::mouseup}};
    const clock::time_point start{};
    clock::time_point now = start;
    // offered numbers the events from 1 in offer order; held mirrors what the gate should still
    // hold, oldest first.
    int offered = 0;
    std::deque<int> held;
    std::vector<std::string> out;
    std::istringstream words(steps);
    for (std::string step; words >> step;) {
        std::vector<int> passed;
        // The gate answers each call with how many of the oldest held events it releases now.
        // Moving that many from the front of held means the gate can release only in offer order,
        // and its count must not exceed what is held.
        auto hand_on = [&](std::size_t count) {
            for (; count; --count) {
                passed.push_back(held.front());
                held.pop_front();
            }
        };
        if (const auto offer = offers.find(step); offer != offers.end()) {
            // The event joins held before the gate is asked, so a count of 1 can release the event
            // just offered.
            held.push_back(++offered);
            hand_on(gate.offer(offer->second, now));
        } else if (const auto report = reports.find(step); report != reports.end()) {
            hand_on(gate.seen(report->second, now));
        } else if (step[0] == '@' || step[0] == '=') {
            // Times are absolute from the start, so "@600" means 600 ms after the first step. Only
            // '@' lets the gate expire; with '=', overdue events stay until a later call notices
            // them, as "b+ k+ =600 k-" gives "1 . . 2,3".
            now = start + std::chrono::milliseconds(std::stoi(step.substr(1)));
            if (step[0] == '@') hand_on(gate.expire(now));
        } else if (step == "listen") {
            gate.page_listens();
        } else if (step == "reset") {
            hand_on(gate.reset());
        } else {
            ADD_FAILURE() << "unknown step " << step;
        }
        std::string word;
        // A step releasing events 2 and 3 yields "2,3"; a step releasing none yields ".".
        for (int id : passed) word += (word.empty() ? "" : ",") + std::to_string(id);
        out.push_back(word.empty() ? "." : word);
    }
    // Compares the gate's own held count with the mirror after the last step, so a gate holding
    // events its counts never accounted for fails here.
    EXPECT_EQ(gate.held(), held.size());
    std::string joined;
    for (const auto& word : out) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// One table row: a label shown on failure, the steps, the expected words, and whether the gate
// listens from the start.
struct gate_case {
    const char* what;
    const char* steps;
    const char* handed_on;
    bool listening = true;
};

TEST(InputGate, HoldsAnEventWhileEventsOfTheOtherQueueAreOnTheirWay) {
    const gate_case cases[] = {
        {"events of one queue never wait for each other", "k+ k- k+ k- <keydown", "1 2 3 4 ."},
        {"a press waits until the page has seen the keys before it", "k+ k- b+ <keydown <keyup", "1 2 . . 3"},
        {"keys wait until the page has seen the click before them", "b+ b- k+ <mousedown <mouseup", "1 2 . . 3"},
        {"everything after a held event waits behind it, in order", "k+ b+ k- <keydown <mousedown", "1 . . 2 3"},
        {"pointer motion waits with the press before it", "k+ b+ m <keydown", "1 . . 2,3"},
        {"pointer motion waits for keys on their way", "k+ m <keydown", "1 . 2"},
        {"a double press reports two presses; its extra event is the pointer's",
         "b+ b- b+ m b- k+ <mousedown <mouseup <mousedown <mouseup", "1 2 3 4 5 . . . . 6"},
        {"until the page listens, nothing is counted", "k+ b+ listen k+ b+ <keydown", "1 2 . 3 . 4", false},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.steps, c.listening), c.handed_on) << c.what;
}

TEST(InputGate, NeverWaitsForEverForWhatThePageDoesNotSee) {
    const gate_case cases[] = {
        {"a press the page never sees holds the keys after it for the patience only", "b+ b- @100 k+ @499 @500",
         "1 2 . . . 3"},
        {"a page that is slow but moves is waited for", "k+ k- b+ @400 <keydown @800 @899 <keyup", "1 2 . . . . . 3"},
        {"an event gone stale on its way does not hold a later one", "b+ @600 k+", "1 . 2"},
        {"nor, when the timer is late, the events held before that one", "b+ k+ =600 k-", "1 . . 2,3"},
        {"a report skips the events before it that the page never saw", "k+ k- b+ <keyup", "1 2 . 3"},
        {"a report of an event the gate did not hand on changes nothing", "k+ b+ <mousedown <keydown", "1 . . 2"},
        {"a new page hands on everything held and starts counting again", "k+ b+ k- reset k+ b+", "1 . . 2,3 4 ."},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.steps, c.listening), c.handed_on) << c.what;
}

// The engine as the gate meets it: a queue of key events and one of pointer events, each handing
// the page one event at a time and the next when the page has handled it; the page handles one
// event at a time, slowly. Returns the made events in the order the page saw them (presses and
// keys only: the ones whose order the page can tell).
std::vector<int> page_order(unsigned seed, bool gated, std::vector<int>& made_order) {
    // A fixed seed makes each run repeatable. All events are drawn before any page timing, so the
    // gated and ungated runs of one seed get the same events.
    std::mt19937 random(seed);
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    struct made {
        int at;
        input_event event;
        int id;
    };
    std::vector<made> made_events;
    // Gestures start 0–30 ms apart: a key press and release at the same moment, a button press
    // with its release 0–10 ms later, or one pointer event the page never reports. Stops once at
    // least 80 events exist.
    for (int at = 0, id = 0; id < 80;) {
        at += between(0, 30);
        const int gesture = between(0, 2);
        auto make = [&](input_event event) { made_events.push_back({at, event, ++id}); };
        if (gesture == 0) {
            make(input_event::key_press);
            make(input_event::key_release);
        } else if (gesture == 1) {
            make(input_event::button_press);
            at += between(0, 10);
            make(input_event::button_release);
        } else {
            make(input_event::pointer_other);
        }
    }
    auto is_key = [](input_event e) { return e == input_event::key_press || e == input_event::key_release; };
    // pointer_other has no report, so it is left out of made_order and is never reported to the
    // gate.
    auto reported = [](input_event e) -> std::optional<page_event> {
        switch (e) {
            case input_event::key_press: return page_event::keydown;
            case input_event::key_release: return page_event::keyup;
            case input_event::button_press: return page_event::mousedown;
            case input_event::button_release: return page_event::mouseup;
            default: return std::nullopt;
        }
    };
    made_order.clear();
    for (const auto& m : made_events)
        if (reported(m.event)) made_order.push_back(m.id);

    input_gate gate(patience);
    gate.page_listens();
    std::deque<made> held, key_queue, pointer_queue;
    bool key_busy = false, pointer_busy = false;
    std::deque<made> page_inbox;
    std::optional<made> handling;
    int handled_at = 0;
    std::vector<int> seen;
    const clock::time_point start{};

    // A queue sends its head only while it has nothing at the page; busy clears, and the next
    // event goes out, when the page finishes the one it had.
    auto send_next = [&](std::deque<made>& queue, bool& busy) {
        if (busy || queue.empty()) return;
        busy = true;
        page_inbox.push_back(queue.front());
        queue.pop_front();
    };
    auto engine_takes = [&](const made& m) {
        auto& queue = is_key(m.event) ? key_queue : pointer_queue;
        queue.push_back(m);
        send_next(queue, is_key(m.event) ? key_busy : pointer_busy);
    };
    auto hand_on = [&](std::size_t count) {
        for (; count; --count) {
            engine_takes(held.front());
            held.pop_front();
        }
    };
    std::size_t next_made = 0;
    // One step per millisecond. In each step the page first finishes its event, reporting it and
    // freeing its queue; then new events are offered, overdue ones expire, and finally the page
    // takes the next inbox event.
    for (int t = 0; t < 20000; ++t) {
        const auto now = start + std::chrono::milliseconds(t);
        if (handling && t >= handled_at) {
            const made done = *handling;
            handling.reset();
            if (gated)
                if (const auto event = reported(done.event)) hand_on(gate.seen(*event, now));
            if (is_key(done.event)) {
                key_busy = false;
                send_next(key_queue, key_busy);
            } else {
                pointer_busy = false;
                send_next(pointer_queue, pointer_busy);
            }
        }
        for (; next_made < made_events.size() && made_events[next_made].at == t; ++next_made) {
            const made& m = made_events[next_made];
            if (gated) {
                held.push_back(m);
                hand_on(gate.offer(m.event, now));
            } else {
                engine_takes(m);
            }
        }
        if (gated) hand_on(gate.expire(now));
        if (!handling && !page_inbox.empty()) {
            handling = page_inbox.front();
            page_inbox.pop_front();
            // Seen order is taken when handling starts, for reported kinds only, so it compares
            // directly with made_order.
            if (reported(handling->event)) seen.push_back(handling->id);
            // Handling takes 5–80 ms, long enough for one queue's events to overtake the other's
            // when there is no gate.
            handled_at = t + between(5, 80);
        }
    }
    return seen;
}

TEST(InputGate, ThePageSeesKeysAndPressesInTheOrderTheyWereMadeHoweverSlowItIs) {
    int out_of_order_without_gate = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::vector<int> made;
        const auto seen = page_order(seed, true, made);
        EXPECT_EQ(seen, made) << "seed " << seed;
        // page_order clears made and rebuilds it from the same seed, so this comparison uses the
        // same made order as the gated run.
        if (page_order(seed, false, made) != made) ++out_of_order_without_gate;
    }
    // The engine on its own lets one queue overtake the other: what the gate is for.
    EXPECT_GT(out_of_order_without_gate, 50);
}

}  // namespace
}  // namespace hearth::gtk
