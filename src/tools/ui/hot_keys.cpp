/*
 * Grabs keys on the X root window so their presses reach this program whichever window has the
 * focus, and turns the matching X events into the pressed signal. grab resolves each keysym to
 * every keycode carrying it, and grabKey asks for one passive grab per keycode and lock state,
 * checks each request, and keeps all of them or none. The kept grabs in m_grabs are what
 * nativeEventFilter matches against and what release and the destructor give back. The constructor
 * installs the filter, so a QCoreApplication must exist first.
 */
#include "tools/ui/hot_keys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <memory>

namespace corvinel::tools::ui {

namespace {

// xcb hands its replies and errors to the caller, who frees them with free().
struct FreeReply {
    void operator()(void* reply) const noexcept { std::free(reply); }
};

// Num Lock sits on Mod2 in every keymap X servers ship.
constexpr std::uint16_t kNumLock = XCB_MOD_MASK_2;
// X matches modifier state exactly, so each key is grabbed four times: Shift+Print with Caps Lock
// on is a different state from Shift+Print alone.
constexpr std::array<std::uint16_t, 4> kLockStates = {0, XCB_MOD_MASK_LOCK, kNumLock,
                                                      XCB_MOD_MASK_LOCK | kNumLock};
// Masked out of both the grab and the event state when matching.
constexpr std::uint16_t kIgnoredStates = XCB_MOD_MASK_LOCK | kNumLock;

// Alt maps to Mod1 and Meta to Mod4; other Qt modifiers, such as Keypad, add no bit.
std::uint16_t x11Modifiers(Qt::KeyboardModifiers modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers & Qt::AltModifier) {
        mask |= XCB_MOD_MASK_1;
    }
    if (modifiers & Qt::MetaModifier) {
        mask |= XCB_MOD_MASK_4;
    }
    return mask;
}

}  // namespace

GlobalHotKeys::GlobalHotKeys(X11Desktop desktop, QObject* parent)
    : QObject(parent), m_desktop(desktop) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

GlobalHotKeys::~GlobalHotKeys() {
    release();
    if (auto* application = QCoreApplication::instance()) {
        application->removeNativeEventFilter(this);
    }
}

// Keys with no keycode in the current keymap, or refused by the server, are left out; keys grabbed
// before a refusal stay held.
std::vector<int> GlobalHotKeys::grab(const std::vector<Key>& keys) {
    std::vector<int> held;
    for (const Key& key : keys) {
        const auto keycodes = keycodesOf(key.keysym);
        if (!keycodes.empty() && grabKey(key, keycodes)) {
            held.push_back(key.id);
        }
    }
    return held;
}

// Example: a keysym on two keycodes gives 2 × 4 = 8 requests, all sent before any is checked, so
// their round trips overlap.
bool GlobalHotKeys::grabKey(const Key& key, const std::vector<std::uint8_t>& keycodes) {
    xcb_connection_t* c = m_desktop.connection;
    const std::uint16_t modifiers = x11Modifiers(key.modifiers);
    std::vector<Grab> grabs;
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint8_t keycode : keycodes) {
        for (const std::uint16_t locks : kLockStates) {
            grabs.push_back({key.id, keycode, static_cast<std::uint16_t>(modifiers | locks)});
            // Not to the focused window: the key is ours whoever has the focus.
            cookies.push_back(xcb_grab_key_checked(c, 0, m_desktop.root, grabs.back().modifiers,
                                                   keycode, XCB_GRAB_MODE_ASYNC,
                                                   XCB_GRAB_MODE_ASYNC));
        }
    }
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies) {
        // Each cookie is checked, even after a refusal, so every reply is collected; an error
        // means the server did not make that grab.
        if (std::unique_ptr<xcb_generic_error_t, FreeReply> error{xcb_request_check(c, cookie)}) {
            refused = true;
        }
    }
    if (refused) {
        // Ungrabbing what another client holds does not touch its grab.
        for (const Grab& grab : grabs) {
            // The granted grabs of the key go too, so a partly refused key leaves nothing held.
            ungrab(grab);
        }
        // Ungrab requests are buffered; the flush sends them now.
        xcb_flush(c);
        return false;
    }
    m_grabs.insert(m_grabs.end(), grabs.begin(), grabs.end());
    return true;
}

void GlobalHotKeys::release() {
    for (const Grab& grab : m_grabs) {
        ungrab(grab);
    }
    if (!m_grabs.empty()) {
        xcb_flush(m_desktop.connection);
    }
    m_grabs.clear();
}

void GlobalHotKeys::ungrab(const Grab& grab) {
    xcb_ungrab_key(m_desktop.connection, grab.keycode, m_desktop.root, grab.modifiers);
}

std::vector<std::uint8_t> GlobalHotKeys::keycodesOf(std::uint32_t keysym) const {
    xcb_connection_t* c = m_desktop.connection;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The whole keymap comes in one request; e.g. min 8 and max 255 give 248 keycodes.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> mapping(
        xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr));
    std::vector<std::uint8_t> keycodes;
    if (!mapping || mapping->keysyms_per_keycode == 0) {
        return keycodes;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    // The reply is a flat table, perKey keysyms per keycode; the row at i belongs to keycode
    // min_keycode + i / perKey. The break lists a keycode once even when the keysym sits at
    // several levels.
    for (int i = 0; i < total; i += perKey) {
        for (int level = 0; level < perKey && i + level < total; ++level) {
            if (keysyms[i + level] == keysym) {
                keycodes.push_back(static_cast<std::uint8_t>(setup->min_keycode + i / perKey));
                break;
            }
        }
    }
    return keycodes;
}

bool GlobalHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_grabs.empty() || eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masking it lets those match too.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    // Passive grabs report the event on the grab window, the root; events on other windows are
    // left to Qt.
    if (key->event != m_desktop.root) {
        return false;
    }
    // Only the low eight state bits are modifiers; with the locks dropped on both sides, any of a
    // key's four grabs matches.
    const std::uint16_t state = key->state & 0xff & ~kIgnoredStates;
    for (const Grab& grab : m_grabs) {
        if (grab.keycode == key->detail && (grab.modifiers & ~kIgnoredStates) == state) {
            if (type == XCB_KEY_PRESS) {
                // A capture opens modal windows: not inside the X event's handling.
                QTimer::singleShot(0, this, [this, id = grab.id] { emit pressed(id); });
            }
            // A release of a grabbed key is consumed too, without a signal.
            return true;
        }
    }
    return false;
}

}  // namespace corvinel::tools::ui
