/*
 * Queries the X server over Qt's own xcb connection to find windows. ofSession gives that
 * connection and the root window of the screen $DISPLAY names, or nothing off X11. X11Windows
 * finds the active window from the _NET_ACTIVE_WINDOW property on the root, or else from the input
 * focus, and climbs to the root's direct child; it finds the window under the pointer by asking
 * the root, then that window, for the child holding the pointer. shownWindow turns a window id
 * into its outer frame in root coordinates, only while the window is viewable. Each query waits
 * for its reply.
 */
#include "tools/ui/x11_desktop.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace corvinel::tools::ui {

namespace {

// xcb's replies are malloc'ed.
struct FreeReply {
    void operator()(void* reply) const noexcept { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

constexpr std::uint32_t kPointerRoot = 1;  // the focus follows the pointer

// With only_if_exists set the atom is never created; NONE when the server has no such atom or the
// request fails.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::optional<X11Desktop> X11Desktop::ofSession() {
    // No QGuiApplication, or a platform other than xcb, means there is no X connection to use.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb")) {
        return std::nullopt;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    // Qt works on the screen $DISPLAY names.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    // A null name makes xcb read $DISPLAY; on a parse failure screen 0 is used.
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber) == 0) {
        screenNumber = 0;
    }
    // Only the screen number is used; the host string xcb allocated is freed.
    std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stops at the last screen when $DISPLAY names one beyond the server's count, so data never
    // runs past the end.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i) {
        xcb_screen_next(&screens);
    }
    return X11Desktop{connection, screens.data->root};
}

X11Windows::X11Windows(X11Desktop desktop)
    : m_desktop(desktop), m_activeWindowAtom(atomNamed(desktop.connection, "_NET_ACTIVE_WINDOW")) {}

std::optional<ScreenWindow> X11Windows::activeWindow() {
    const std::uint32_t window = activeOrFocused();
    // The property or focus may name no window, PointerRoot or the root itself, none of which is a
    // window in front.
    if (window == XCB_NONE || window == kPointerRoot || window == m_desktop.root) {
        return std::nullopt;
    }
    // Climbing to the root's direct child reports the outermost window, which under a reparenting
    // window manager is the frame around the client.
    return shownWindow(topLevelOf(window));
}

std::optional<ScreenWindow> X11Windows::windowUnderPointer() {
    // No child means the pointer is over the bare root, which is then reported as the window.
    const std::uint32_t topLevel = childUnderPointer(m_desktop.root);
    if (topLevel == XCB_NONE) {
        return shownWindow(m_desktop.root);
    }
    const std::uint32_t child = childUnderPointer(topLevel);
    return shownWindow(child != XCB_NONE ? child : topLevel);
}

std::uint32_t X11Windows::activeOrFocused() const {
    xcb_connection_t* c = m_desktop.connection;
    if (m_activeWindowAtom != XCB_ATOM_NONE) {
        const ReplyPtr<xcb_get_property_reply_t> property(xcb_get_property_reply(
            c, xcb_get_property(c, 0, m_desktop.root, m_activeWindowAtom, XCB_ATOM_WINDOW, 0, 1),
            nullptr));
        // Only a single 32-bit value is accepted; an empty property, with no window active, falls
        // through to the input focus.
        if (property && property->format == 32 &&
            xcb_get_property_value_length(property.get()) ==
                static_cast<int>(sizeof(std::uint32_t))) {
            std::uint32_t active = 0;
            // Copied out of the reply's bytes rather than read through a cast pointer.
            std::memcpy(&active, xcb_get_property_value(property.get()), sizeof active);
            return active;
        }
    }
    const ReplyPtr<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // The focus may itself be None or PointerRoot; activeWindow turns those away.
    return focus ? focus->focus : XCB_NONE;
}

std::uint32_t X11Windows::topLevelOf(std::uint32_t window) const {
    xcb_connection_t* c = m_desktop.connection;
    for (;;) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        // A failed query also stops the climb, so a vanished window gives itself back and
        // shownWindow then turns it away.
        if (!tree || tree->parent == XCB_NONE || tree->parent == m_desktop.root) {
            return window;
        }
        window = tree->parent;
    }
}

std::optional<ScreenWindow> X11Windows::shownWindow(std::uint32_t window) const {
    xcb_connection_t* c = m_desktop.connection;
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const ReplyPtr<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, m_desktop.root, 0, 0), nullptr));
    // Unmapped windows, or mapped ones whose parent is unmapped, are not viewable and give none.
    if (!attributes || !geometry || !place || attributes->map_state != XCB_MAP_STATE_VIEWABLE) {
        return std::nullopt;
    }
    // The place is that of the inside of the border; the frame takes it in.
    const int border = geometry->border_width;
    // Example: inside at (100,50), border 2, size 300×200 gives the frame (98,48,304,204).
    const QRect frame(place->dst_x - border, place->dst_y - border, geometry->width + 2 * border,
                      geometry->height + 2 * border);
    if (frame.isEmpty()) {
        return std::nullopt;
    }
    return ScreenWindow{window, frame};
}

std::uint32_t X11Windows::childUnderPointer(std::uint32_t window) const {
    xcb_connection_t* c = m_desktop.connection;
    const ReplyPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr));
    // With the pointer on another screen the child means nothing; child is also None when no child
    // lies under the pointer.
    return pointer && pointer->same_screen ? pointer->child : XCB_NONE;
}

}  // namespace corvinel::tools::ui
