// The shipped module: no automation, no start-up marks.
#include "test_seams.hpp"

namespace hearth::gtk::test_seams {

// NOLINTNEXTLINE(performance-unnecessary-value-param): the test variant's takes the views over
void context_made(WebKitWebContext*, const module_options&, automation_views) {}
bool automated() { return false; }
void main_view_made(WebKitWebView*) {}
void call_answered() {}

}  // namespace hearth::gtk::test_seams
