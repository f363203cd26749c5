#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands.h"

namespace corvinel::tools {

// Milliseconds from some fixed start; injected so tests can pause at will.
class GestureClock {
  public:
    virtual ~GestureClock() = default;
    virtual std::uint64_t milliseconds() const = 0;
};

// The monotonic system clock.
class SteadyGestureClock final : public GestureClock {
  public:
    std::uint64_t milliseconds() const override;
};

// The side of the main window a gesture talks to: its handlers and its
// commands. Gesture and caption texts are Shift_JIS bytes.
class GestureHost {
  public:
    virtual ~GestureHost() = default;

    // A gesture is starting; false cancels it.
    virtual bool allowGestureStart() = 0;
    // The string so far and the caption of the command it matches (empty if none).
    virtual void gestureProgress(const std::string& gesture, const std::string& caption) = 0;
    // The right button was released.
    virtual void gestureEnded() = 0;
    // A non-empty gesture is about to be looked up: the command states must be current.
    virtual void gestureExecuting() = 0;

    // Enabled, with a handler to run.
    virtual bool canRun(core::CommandId id) const = 0;
    virtual void run(core::CommandId id) = 0;
};

enum class MouseMessage { Move, RightDown, RightUp, Other };

// What becomes of a mouse message the recogniser saw.
enum class HookVerdict { Pass, Swallow };

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

enum class WheelStep { Up, Down };

// TTZuMouseGestures: while the right button is held, movements of at least
// GestureLength pixels along an axis and wheel turns are written down as
// arrow symbols; the release runs the command registered for the string.
//
// Window classes: the window under the cursor is given as its class names,
// most derived first; a list names it when it names any of them, without
// regard to case (a widget counts as each class it inherits).
class MouseGestures final {
  public:
    MouseGestures(GestureHost& host, const GestureClock& clock);

    bool Enabled = true;
    std::vector<std::string> GestureComponents;
    std::vector<std::string> MouseRightStopComponent;
    std::int32_t GestureLength = 40;
    std::uint32_t GestureStopRecognitionLength = 800;
    bool GestureStopRecognition = true;
    bool GestureNoDuplication = false;

    void clearGestures();
    // An empty gesture is kept but never matches.
    void addGesture(std::string gesture, core::CommandId command);

    // One mouse message of the program's windows: the cursor in screen
    // coordinates and the classes of the window under it.
    HookVerdict hook(MouseMessage message, ScreenPoint cursor,
                     std::span<const std::string> windowClasses);

    // A wheel turn while the right button is held: "△" up, "▽" down.
    void addWheelStep(WheelStep step);

    bool recording() const noexcept { return m_recording; }
    const std::string& gesture() const noexcept { return m_gesture; }

  private:
    struct Registration {
        std::string gesture;
        core::CommandId command;
    };

    bool listed(const std::vector<std::string>& list,
                std::span<const std::string> windowClasses) const;
    void start(ScreenPoint cursor);
    void track(ScreenPoint cursor, bool overListedWindow);
    void step(const std::string& symbol, ScreenPoint cursor, bool overListedWindow);
    bool pauseHasPassed() const;
    void reportProgress();
    void end();
    void execute(const std::string& gesture);
    const Registration* registrationFor(const std::string& gesture) const;

    GestureHost& m_host;
    const GestureClock& m_clock;
    std::vector<Registration> m_registrations;
    std::string m_gesture;
    std::string m_lastSymbol;
    ScreenPoint m_reference;
    std::uint64_t m_stepTime = 0;
    bool m_recording = false;
    bool m_recentlyWritten = false;
    bool m_captured = false;
};

// Wheel turns come in eighths of a degree; a notch is 120 of them, and a
// fine-grained wheel sends parts of one. Whole notches become steps.
class WheelNotches final {
  public:
    // The whole notches now complete: positive up, negative down.
    int add(int angleDelta);
    void reset() noexcept { m_remainder = 0; }

  private:
    int m_remainder = 0;
};

// Status bar panel 3 during a gesture, as UTF-8: "■" + gesture, with the
// caption in parentheses when there is one; none for an empty gesture.
std::optional<std::string> gestureStatusText(std::string_view gesture, std::string_view caption);

}  // namespace corvinel::tools
