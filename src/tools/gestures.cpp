/*
 * Recognises mouse gestures made with the right button held. hook receives each mouse message.
 * RightDown begins recording through start, moves go through track and step to append direction
 * symbols, and RightUp calls end, which runs the command registered for the finished string.
 * WheelNotches turns wheel deltas into whole notches, and addWheelStep appends a symbol for each.
 * The calls share the recording flag, the reference point the next step is measured from, the last
 * symbol and its time, and whether the gesture holds the mouse.
 */
#include "tools/gestures.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "core/options_form.h"
#include "text/sjis.h"

namespace corvinel::tools {

namespace {

const std::string& symbol(core::GestureSymbol which) {
    using enum core::GestureSymbol;
    // Built once on the first call. Indexing by the enum's value needs these entries to stand in
    // the enum's declaration order.
    static const std::string symbols[] = {
        core::gestureSymbolText(Up),        core::gestureSymbolText(Right),
        core::gestureSymbolText(Left),      core::gestureSymbolText(Down),
        core::gestureSymbolText(WheelDown), core::gestureSymbolText(WheelUp),
    };
    return symbols[static_cast<std::size_t>(which)];
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr int kWheelNotch = 120;

}  // namespace

std::uint64_t SteadyGestureClock::milliseconds() const {
    using namespace std::chrono;
    // steady_clock never goes back with changes to the system time, so differences of these values
    // are real elapsed times.
    return static_cast<std::uint64_t>(
        duration_cast<std::chrono::milliseconds>(steady_clock::now().time_since_epoch()).count());
}

MouseGestures::MouseGestures(GestureHost& host, const GestureClock& clock)
    : m_host(host), m_clock(clock) {}

void MouseGestures::clearGestures() {
    m_registrations.clear();
}

void MouseGestures::addGesture(std::string gesture, core::CommandId command) {
    m_registrations.push_back({std::move(gesture), command});
}

HookVerdict MouseGestures::hook(MouseMessage message, ScreenPoint cursor,
                                std::span<const std::string> windowClasses) {
    // A gesture starts only over a listed window, but once started it goes
    // on and ends anywhere.
    const bool overListedWindow = listed(GestureComponents, windowClasses);
    switch (message) {
        case MouseMessage::Move:
            track(cursor, overListedWindow);
            return HookVerdict::Pass;
        case MouseMessage::RightDown:
            if (!overListedWindow) {
                return HookVerdict::Pass;
            }
            start(cursor);
            // The press is swallowed only when recording actually began and the window is also on
            // MouseRightStopComponent; a start the host cancelled passes the press on.
            return m_recording && listed(MouseRightStopComponent, windowClasses)
                       ? HookVerdict::Swallow
                       : HookVerdict::Pass;
        case MouseMessage::RightUp: {
            // After a gesture no context menu may open.
            const bool gestureMade = !m_gesture.empty();
            end();
            // A press and release without any written step passes the release, so the context menu
            // opens as usual.
            return gestureMade ? HookVerdict::Swallow : HookVerdict::Pass;
        }
        case MouseMessage::Other:
            break;
    }
    return HookVerdict::Pass;
}

bool MouseGestures::listed(const std::vector<std::string>& list,
                           std::span<const std::string> windowClasses) const {
    // True when any class name equals any entry without regard to case; an empty list or an empty
    // span of classes gives false.
    return std::ranges::any_of(windowClasses, [&list](const std::string& name) {
        return std::ranges::any_of(list, [&name](const std::string& entry) {
            return text::equalsIgnoreCase(entry, name);
        });
    });
}

void MouseGestures::start(ScreenPoint cursor) {
    m_reference = cursor;
    m_recording = true;
    m_recentlyWritten = false;
    m_gesture.clear();
    // A capture still held means the previous press was never released, so the host is not asked
    // again.
    if (m_captured) {
        return;  // a second press before the release: the gesture restarts silently
    }
    // With Enabled false the host is not asked and recording goes on, but reportProgress and
    // execute then do nothing.
    if (Enabled && !m_host.allowGestureStart()) {
        m_recording = false;
        return;
    }
    m_captured = true;
}

void MouseGestures::track(ScreenPoint cursor, bool overListedWindow) {
    if (!m_recording) {
        return;
    }
    // One step per move; a diagonal gives its horizontal direction first.
    // A length under one pixel would make every move, even a still one, a step.
    using enum core::GestureSymbol;
    const std::int64_t length = std::max(GestureLength, std::int32_t{1});
    // The differences are taken in 64 bits so that cursor positions near the ends of int cannot
    // overflow.
    const std::int64_t dx = std::int64_t{cursor.x} - m_reference.x;
    const std::int64_t dy = std::int64_t{cursor.y} - m_reference.y;
    // With length 40, reference (0,0) and cursor (45,-50), the horizontal test comes first and
    // gives Right; the reference then moves to (45,-50).
    if (dx >= length) {
        step(symbol(Right), cursor, overListedWindow);
    } else if (-dx >= length) {
        step(symbol(Left), cursor, overListedWindow);
    } else if (dy >= length) {
        step(symbol(Down), cursor, overListedWindow);
    } else if (-dy >= length) {
        step(symbol(Up), cursor, overListedWindow);
    }
}

void MouseGestures::step(const std::string& symbolText, ScreenPoint cursor, bool overListedWindow) {
    if (pauseHasPassed()) {
        m_recentlyWritten = false;
    }
    // A repeat is the same direction again before the pause has passed, so a long straight drag
    // writes one arrow. A duplicate, under GestureNoDuplication, is a string already ending in
    // this symbol, whatever time has passed.
    const bool repeat = m_recentlyWritten && symbolText == m_lastSymbol;
    const bool duplicate =
        GestureNoDuplication && !m_gesture.empty() && endsWith(m_gesture, symbolText);
    if (!repeat && !duplicate) {
        m_gesture += symbolText;
        m_lastSymbol = symbolText;
        m_recentlyWritten = true;
    }
    // The reference and the time move even for a step that is not written, so each further length
    // of travel is a new step and the pause counts from the latest step.
    m_reference = cursor;
    m_stepTime = m_clock.milliseconds();
    reportProgress();
    if (!m_gesture.empty() && overListedWindow) {
        m_captured = true;
    }
}

// The pause that lets the same direction be written again. Asked when a step
// comes rather than polled, which gives the same strings without waking up
// every few milliseconds.
bool MouseGestures::pauseHasPassed() const {
    // The pause counts only with the option on and something written since. A step at 1000 ms, a
    // limit of 800 and a next step at 1900 give 900, which is at least 800, so the same arrow may
    // be written again.
    return GestureStopRecognition && m_recentlyWritten &&
           m_clock.milliseconds() - m_stepTime >= GestureStopRecognitionLength;
}

void MouseGestures::addWheelStep(WheelStep step) {
    if (!m_recording) {
        return;
    }
    using enum core::GestureSymbol;
    // Wheel symbols skip the repeat and duplicate checks of step. They also become m_lastSymbol,
    // so a following move in the earlier direction no longer counts as a repeat.
    m_lastSymbol = symbol(step == WheelStep::Up ? WheelUp : WheelDown);
    m_gesture += m_lastSymbol;
    reportProgress();
}

void MouseGestures::reportProgress() {
    if (!Enabled) {
        return;
    }
    // When no registration matches, the caption passed is empty.
    const Registration* found = registrationFor(m_gesture);
    m_host.gestureProgress(
        m_gesture, found ? text::sjisLiteral(core::commandInfo(found->command).caption) : "");
}

void MouseGestures::end() {
    if (!m_recording) {
        return;
    }
    // The string is taken and the flags are cleared before the host is told and the command runs,
    // so anything called from there sees recording() false and an empty gesture().
    const std::string gesture = std::exchange(m_gesture, {});
    m_captured = false;
    m_recording = false;
    if (Enabled) {
        m_host.gestureEnded();
    }
    execute(gesture);
}

void MouseGestures::execute(const std::string& gesture) {
    // A press and release without steps runs nothing and does not call gestureExecuting.
    if (gesture.empty() || !Enabled) {
        return;
    }
    m_host.gestureExecuting();
    // The host refreshes the command states first, so canRun sees current enablement.
    const Registration* found = registrationFor(gesture);
    if (found && m_host.canRun(found->command)) {
        m_host.run(found->command);
    }
}

const MouseGestures::Registration* MouseGestures::registrationFor(
    const std::string& gesture) const {
    if (gesture.empty()) {
        return nullptr;  // an empty registration never matches
    }
    // When a string is registered twice, the first registration wins.
    const auto found = std::ranges::find(m_registrations, gesture, &Registration::gesture);
    return found == m_registrations.end() ? nullptr : &*found;
}

// Integer division truncates toward zero, so the remainder keeps the sign of the running total. 60
// then 70 gives one notch with 10 left; -60 then -70 gives -1 with -10 left; 60 then -70 gives
// none.
int WheelNotches::add(int angleDelta) {
    m_remainder += angleDelta;
    const int notches = m_remainder / kWheelNotch;
    m_remainder -= notches * kWheelNotch;
    return notches;
}

std::optional<std::string> gestureStatusText(std::string_view gesture, std::string_view caption) {
    if (gesture.empty()) {
        return std::nullopt;
    }
    // Both the gesture and the caption arrive as Shift_JIS and are converted. Wheel steps "△▽"
    // with caption "Open" give "■△▽(Open)".
    std::string shown = "■" + text::sjisToUtf8(gesture);
    if (!caption.empty()) {
        shown += "(" + text::sjisToUtf8(caption) + ")";
    }
    return shown;
}

}  // namespace corvinel::tools
