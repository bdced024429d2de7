// x_window_events: reports, for every top-level window that appears on the
// X screen, when it is mapped and when its content is first drawn, one line
// each, as soon as the X server reports it:
//
//   map WINDOW SECONDS
//   drawn WINDOW SECONDS
//
// SECONDS is the wall clock (seconds since the epoch, microseconds), the
// clock of bash's EPOCHREALTIME. "drawn" is the first change of the window's
// content (the X DAMAGE extension): the program's first frame reaching the
// screen, which a window that maps before it has painted anything reaches
// later than its map. Used by bench/startup.sh; runs until killed.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void Report(const char* what, xcb_window_t window) {
    std::printf("%s 0x%x %.6f\n", what, window, Now());
    std::fflush(stdout);
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x_window_events: cannot connect to the X server\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present) {
        std::fprintf(stderr, "x_window_events: the X server has no DAMAGE extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(
        connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // A damage object for each top-level window from its creation on, so
    // that no drawing after the map goes unseen; dropped at the first report.
    std::map<xcb_damage_damage_t, xcb_window_t> watched;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            const xcb_damage_damage_t id = xcb_generate_id(connection);
            xcb_damage_create(connection, id, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            watched[id] = created->window;
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY) {
            Report("map", reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            const auto it = watched.find(notify->damage);
            if (it != watched.end()) {
                Report("drawn", it->second);
                xcb_damage_destroy(connection, it->first);
                watched.erase(it);
                xcb_flush(connection);
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const xcb_window_t window =
                reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window;
            for (auto it = watched.begin(); it != watched.end(); ++it) {
                if (it->second == window) {
                    watched.erase(it);  // the server dropped the damage with its window
                    break;
                }
            }
        }
        free(event);
    }
    return 0;
}
