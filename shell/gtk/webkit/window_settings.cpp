/*
 * Turns a window_definition into calls on a GTK window and its WebKit web view, and works out the
 * address a window's page loads from. Sizes and positions go through one rounding helper. The
 * settings, icon and web-view functions only set state and never show the window. present_window
 * is the only function here that shows it, so a window can be shown with its settings already in
 * place.
 */
#include "window_settings.hpp"

#include <cmath>

#include "hearth/asset_server.hpp"

namespace hearth::gtk {

// External addresses pass through unchanged. An app path loses all its leading slashes, so
// "/index.html" and "//index.html" both become app_origin + "/index.html", and an empty path gives
// app_origin + "/".
std::string page_address(const window_url& url) {
    if (url.external) return url.value;
    std::string_view path = url.value;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(app_origin) + "/" + std::string(path);
}

namespace {

// Rounds to the nearest pixel, halves away from zero: 799.5 gives 800 and -0.5 gives -1.
int pixels(double logical) { return static_cast<int>(std::lround(logical)); }

void apply_size_limits(GtkWindow* window, const window_definition& d) {
    GdkGeometry limits{};
    int mask = 0;
    // Giving either minimum sets both, and the missing side becomes 0, so min_width 400 alone
    // gives a minimum of 400 by 0.
    if (d.min_width || d.min_height) {
        limits.min_width = pixels(d.min_width.value_or(0));
        limits.min_height = pixels(d.min_height.value_or(0));
        mask |= GDK_HINT_MIN_SIZE;
    }
    // A missing maximum becomes G_MAXINT16 (32767), which leaves that side practically unbounded
    // while the other side is limited.
    if (d.max_width || d.max_height) {
        limits.max_width = d.max_width ? pixels(*d.max_width) : G_MAXINT16;
        limits.max_height = d.max_height ? pixels(*d.max_height) : G_MAXINT16;
        mask |= GDK_HINT_MAX_SIZE;
    }
    if (mask) gtk_window_set_geometry_hints(window, nullptr, &limits, static_cast<GdkWindowHints>(mask));
}

}  // namespace

void apply_window_settings(GtkWindow* window, const window_definition& d) {
    gtk_window_set_title(window, d.title.c_str());
    gtk_window_set_default_size(window, pixels(d.width), pixels(d.height));
    gtk_window_set_resizable(window, d.resizable);
    gtk_window_set_decorated(window, d.decorations);
    gtk_window_set_deletable(window, d.closable);
    gtk_window_set_keep_above(window, d.always_on_top);
    gtk_window_set_keep_below(window, d.always_on_bottom);
    gtk_window_set_skip_taskbar_hint(window, d.skip_taskbar);
    gtk_window_set_accept_focus(window, d.focusable);
    // Focus on map is asked for only when the window may take focus at all, so an unfocusable
    // window with focus set maps without it.
    gtk_window_set_focus_on_map(window, d.focus && d.focusable);
    if (d.center) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    // Both coordinates are needed: a definition with only x or only y keeps GTK's own placement.
    if (d.x && d.y) gtk_window_move(window, pixels(*d.x), pixels(*d.y));
    apply_size_limits(window, d);
    if (d.visible_on_all_workspaces) gtk_window_stick(window);
    if (d.maximized) gtk_window_maximize(window);
    if (d.fullscreen) gtk_window_fullscreen(window);
}

void apply_window_icon(GtkWindow* window, const window_icon& icon) {
    // An icon with a zero side, or with fewer than width × height × 4 bytes, is skipped without a
    // word; a 16×16 icon needs at least 1024 bytes.
    if (icon.width == 0 || icon.height == 0 || icon.rgba.size() < std::size_t{icon.width} * icon.height * 4) return;
    GBytes* bytes = g_bytes_new_static(icon.rgba.data(), icon.rgba.size());
    // The data is non-premultiplied RGBA, 8 bits per channel, with rows packed without padding, so
    // the stride is width × 4.
    GdkPixbuf* picture = gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
                                                   static_cast<int>(icon.height), static_cast<int>(icon.width * 4));
    g_bytes_unref(bytes);
    gtk_window_set_icon(window, picture);
    g_object_unref(picture);
}

void apply_web_view_settings(WebKitWebView* view, const window_definition& d) {
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_javascript(settings, !d.javascript_disabled);
    if (d.user_agent) webkit_settings_set_user_agent(settings, d.user_agent->c_str());
    // devtools is optional. Leaving it unset keeps WebKit's current setting, and only an explicit
    // true or false changes it.
    if (d.devtools) webkit_settings_set_enable_developer_extras(settings, *d.devtools);
    if (d.transparent) {
        const GdkRGBA clear{0, 0, 0, 0};
        webkit_web_view_set_background_color(view, &clear);
    }
}

void apply_rendering_policy(WebKitWebView* view, rendering_policy policy) {
    if (policy == rendering_policy::unaccelerated)
        webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

void present_window(GtkWindow* window, const window_definition& d) {
    if (!d.visible) return;
    gtk_widget_show_all(GTK_WIDGET(window));
    // The window is raised and focused under the same rule as focus on map: focus must be asked
    // for and allowed.
    if (d.focus && d.focusable) gtk_window_present(window);
}

}  // namespace hearth::gtk
