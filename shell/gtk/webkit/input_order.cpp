#include "input_order.hpp"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input_gate.hpp"

namespace hearth::gtk {

namespace {

using clock = input_gate::clock;

// How long an event may go unseen by the page before the gate stops waiting for it.
constexpr auto patience = std::chrono::milliseconds(1000);
constexpr char world_name[] = "hearth-input-order";
constexpr char channel_name[] = "hearthInputOrder";

// Reports each trusted press and key the page sees. A press is seen as pointerdown or, when that
// is not fired (a second button while one is held), as mousedown; a page that cancels pointerdown
// gets no mousedown, so the pair is reported once. Likewise pointerup and mouseup.
constexpr char page_script[] = R"js((() => {
  "use strict";
  const channel = window.webkit.messageHandlers.hearthInputOrder;
  const report = (what) => channel.postMessage(what);
  const listen = (type, handler) => window.addEventListener(type, handler, { capture: true, passive: true });
  for (const type of ["keydown", "keyup"]) listen(type, (event) => event.isTrusted && report(type));
  for (const [pointer, mouse] of [["pointerdown", "mousedown"], ["pointerup", "mouseup"]]) {
    let reported = false;
    listen(pointer, (event) => {
      if (!event.isTrusted || event.pointerType !== "mouse") return;
      reported = true;
      report(mouse);
    });
    listen(mouse, (event) => {
      if (!event.isTrusted) return;
      if (!reported) report(mouse);
      reported = false;
    });
  }
  if (window === window.top) report("listening");
})();
)js";

struct view_gate {
    WebKitWebView* view;
    WebKitUserContentManager* content;
    gulong message_handler = 0;
    input_gate gate{patience};
    std::deque<GdkEvent*> held{};  // copies, in the order they came
    guint timer = 0;

    ~view_gate() {
        if (timer) g_source_remove(timer);
        for (GdkEvent* event : held) gdk_event_free(event);
        if (message_handler) g_signal_handler_disconnect(content, message_handler);
        g_object_unref(content);
    }
};

GQuark gate_key() {
    static const GQuark key = g_quark_from_static_string("hearth-input-gate");
    return key;
}

std::optional<input_event> input_of(const GdkEvent* event) {
    // Pointer events GDK makes up for a touch pass uncounted: the page may see the touch as touch
    // events only, and a counted event the page never reports would hold the keys after it.
    if (gdk_event_get_pointer_emulated(const_cast<GdkEvent*>(event))) return std::nullopt;
    switch (event->type) {
        case GDK_KEY_PRESS: return input_event::key_press;
        case GDK_KEY_RELEASE: return input_event::key_release;
        // Only the three buttons the page sees as presses; the others are the pointer's all the same.
        case GDK_BUTTON_PRESS:
            return event->button.button <= 3 ? input_event::button_press : input_event::pointer_other;
        case GDK_BUTTON_RELEASE:
            return event->button.button <= 3 ? input_event::button_release : input_event::pointer_other;
        case GDK_2BUTTON_PRESS:
        case GDK_3BUTTON_PRESS:
        case GDK_MOTION_NOTIFY:
        case GDK_SCROLL: return input_event::pointer_other;
        default: return std::nullopt;
    }
}

// The gate of the view that will get `event`: a key goes to the focus of its window, a pointer
// event to the widget under the pointer (or holding it).
view_gate* gate_for(GdkEvent* event, input_event input) {
    GtkWidget* widget = gtk_get_event_widget(event);
    if (!widget) return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    auto* view = static_cast<WebKitWebView*>(g_object_get_qdata(G_OBJECT(top), gate_key()));
    if (!view) return nullptr;
    const bool key = input == input_event::key_press || input == input_event::key_release;
    GtkWidget* receiver = key ? gtk_window_get_focus(GTK_WINDOW(top)) : widget;
    if (receiver != GTK_WIDGET(view)) return nullptr;
    return static_cast<view_gate*>(g_object_get_qdata(G_OBJECT(view), gate_key()));
}

void schedule(view_gate& gate);

// Hands the first `count` held events to GTK, in order.
void hand_on(view_gate& gate, std::size_t count) {
    std::vector<GdkEvent*> events(gate.held.begin(), gate.held.begin() + static_cast<std::ptrdiff_t>(count));
    gate.held.erase(gate.held.begin(), gate.held.begin() + static_cast<std::ptrdiff_t>(count));
    // An event may close the window: the view, and the gate with it, live until the last is handed on.
    g_object_ref(gate.view);
    for (GdkEvent* event : events) {
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
    schedule(gate);
    g_object_unref(gate.view);
}

void schedule(view_gate& gate) {
    if (gate.timer) g_source_remove(gate.timer);
    gate.timer = 0;
    const auto deadline = gate.gate.next_deadline();
    if (!deadline) return;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*deadline - clock::now());
    gate.timer = g_timeout_add(
        static_cast<guint>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0)),
        +[](gpointer data) -> gboolean {
            auto& gate = *static_cast<view_gate*>(data);
            gate.timer = 0;
            hand_on(gate, gate.gate.expire(clock::now()));
            return G_SOURCE_REMOVE;
        },
        &gate);
}

void on_event(GdkEvent* event, gpointer) {
    const auto input = input_of(event);
    view_gate* gate = input ? gate_for(event, *input) : nullptr;
    if (!gate) {
        gtk_main_do_event(event);
        return;
    }
    const std::size_t count = gate->gate.offer(*input, clock::now());
    if (count == 1 && gate->held.empty()) {  // nothing waits: on at once, uncopied
        gtk_main_do_event(event);
        return;
    }
    gate->held.push_back(gdk_event_copy(event));
    hand_on(*gate, count);
}

std::optional<page_event> page_event_named(std::string_view name) {
    if (name == "keydown") return page_event::keydown;
    if (name == "keyup") return page_event::keyup;
    if (name == "mousedown") return page_event::mousedown;
    if (name == "mouseup") return page_event::mouseup;
    return std::nullopt;
}

void on_report(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto& gate = *static_cast<view_gate*>(data);
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value)) return;
    const std::unique_ptr<char, decltype(&g_free)> text(jsc_value_to_string(value), g_free);
    const std::string_view said = text.get();
    if (said == "listening") {
        gate.gate.page_listens();
    } else if (const auto seen = page_event_named(said)) {
        hand_on(gate, gate.gate.seen(*seen, clock::now()));
    }
}

void reset(view_gate& gate) { hand_on(gate, gate.gate.reset()); }

}  // namespace

void start_input_order() { gdk_event_handler_set(&on_event, nullptr, nullptr); }

void keep_input_order(WebKitWebView* view, GtkWidget* window, WebKitUserContentManager* content) {
    auto* gate = new view_gate{view, WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))};
    WebKitUserScript* script =
        webkit_user_script_new_for_world(page_script, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world_name, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler_in_world(content, channel_name, world_name);
    gate->message_handler = g_signal_connect(content, (std::string("script-message-received::") + channel_name).c_str(),
                                             G_CALLBACK(on_report), gate);

    g_object_set_qdata_full(
        G_OBJECT(view), gate_key(), gate, +[](gpointer gate) { delete static_cast<view_gate*>(gate); });
    g_object_set_qdata(G_OBJECT(window), gate_key(), view);
    g_signal_connect(view, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer window) {
                         g_object_set_qdata(G_OBJECT(window), gate_key(), nullptr);
                     }),
                     window);
    // Whatever was on its way to the page before a new document, or an ended web process, is gone.
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer gate) {
                         if (event == WEBKIT_LOAD_COMMITTED) reset(*static_cast<view_gate*>(gate));
                     }),
                     gate);
    g_signal_connect(view, "web-process-terminated",
                     G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer gate) {
                         reset(*static_cast<view_gate*>(gate));
                     }),
                     gate);
}

}  // namespace hearth::gtk
