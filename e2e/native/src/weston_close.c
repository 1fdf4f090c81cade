/* A weston module for tests: on SIGUSR2 the compositor asks every window to close
   (xdg_toplevel.close), as a compositor's own close control would. Weston's headless back end has
   no seat, so nothing else can ask.
   Load it with: weston --modules=/full/path/to/e2e-weston-close.so */
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <signal.h>

static int close_every_window(int signal_number, void* data) {
    (void)signal_number;
    struct weston_compositor* compositor = data;
    struct weston_view* view;
    wl_list_for_each(view, &compositor->view_list, link) {
        if (weston_surface_is_desktop_surface(view->surface))
            weston_desktop_surface_close(weston_surface_get_desktop_surface(view->surface));
    }
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
    (void)argc;
    (void)argv;
    struct wl_event_loop* loop = wl_display_get_event_loop(compositor->wl_display);
    return wl_event_loop_add_signal(loop, SIGUSR2, close_every_window, compositor) ? 0 : -1;
}
