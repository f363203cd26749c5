#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <vector>

#include "tools/ui/x11_desktop.h"

namespace corvinel::tools::ui {

// Keys that reach this program whichever window has the focus: passive key
// grabs on the X server's root window. A key another program already holds
// is refused by the server and simply left out.
class GlobalHotKeys final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    struct Key {
        int id = 0;
        std::uint32_t keysym = 0;         // X keysym, e.g. 0xff61 Print
        Qt::KeyboardModifiers modifiers;  // Control, Alt, Shift or none
    };

    explicit GlobalHotKeys(X11Desktop desktop, QObject* parent = nullptr);
    ~GlobalHotKeys() override;

    // Grabs the keys (with Caps Lock and Num Lock either way); the ids of
    // those the server gave us.
    std::vector<int> grab(const std::vector<Key>& keys);
    void release();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  signals:
    // Sent from the event loop, not from inside the X event's handling.
    void pressed(int id);

  private:
    struct Grab {
        int id;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };
    std::vector<std::uint8_t> keycodesOf(std::uint32_t keysym) const;
    // False (with nothing kept) when the server refused any part.
    bool grabKey(const Key& key, const std::vector<std::uint8_t>& keycodes);
    void ungrab(const Grab& grab);

    X11Desktop m_desktop;
    std::vector<Grab> m_grabs;
};

}  // namespace corvinel::tools::ui
