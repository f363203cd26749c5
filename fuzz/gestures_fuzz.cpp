// Any sequence of mouse messages, wheel notches, pauses and setting changes:
// the gesture is always whole symbols, empty between gestures; a release is
// kept exactly when a gesture was made; a command runs only for the first
// registration of the finished gesture, enabled, after the states were
// brought up to date; a switched-off recogniser tells the window nothing; a
// move writes the direction its distance from the last step's point gives,
// or nothing, and without duplicates never the symbol just written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "text/sjis.h"
#include "tools/gestures.h"

namespace {

using namespace corvinel;
using fuzz::require;
using tools::HookVerdict;
using tools::MouseMessage;

// Six symbols in the order up, right, left, down, then ▽ and △; the checks below step through a
// gesture two bytes at a time, so each symbol is taken to be a two-byte Shift_JIS character.
const std::array<std::string, 6>& symbols() {
    static const std::array<std::string, 6> all = {text::sjisLiteral("↑"), text::sjisLiteral("→"),
                                                   text::sjisLiteral("←"), text::sjisLiteral("↓"),
                                                   text::sjisLiteral("▽"), text::sjisLiteral("△")};
    return all;
}

// True when the gesture splits into two-byte pieces that each equal one of the symbols; an empty
// gesture passes, and an odd length such as 3 fails at once.
bool wholeSymbols(const std::string& gesture) {
    if (gesture.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < gesture.size(); i += 2) {
        bool known = false;
        for (const std::string& symbol : symbols()) {
            // Reading two bytes at i stays in range because the size is even and i is below it.
            known = known || gesture.compare(i, 2, symbol) == 0;
        }
        if (!known) {
            return false;
        }
    }
    return true;
}

// Time is whatever the loop last set: it starts at 0 and only the pause action moves it forward.
class Clock final : public tools::GestureClock {
  public:
    std::uint64_t milliseconds() const override { return now; }
    std::uint64_t now = 0;
};

// Registrations may repeat a gesture or have an empty one; they are added to the recogniser in
// vector order.
struct Registration {
    std::string gesture;
    core::CommandId command;
};

// Every callback counts in events, so the loop can require a disabled recogniser to call nothing.
// The callbacks also check captions and when commands run.
class Host final : public tools::GestureHost {
  public:
    explicit Host(const std::vector<Registration>& registrations)
        : m_registrations(registrations) {}

    bool allowGestureStart() override {
        ++events;
        return allowStart;
    }
    void gestureProgress(const std::string& gesture, const std::string& caption) override {
        ++events;
        const Registration* found = registrationFor(gesture);
        // The caption must be that of the first registration for the gesture, or empty when there
        // is none or the gesture is empty.
        require(caption ==
                (found ? text::sjisLiteral(core::commandInfo(found->command).caption) : ""));
    }
    void gestureEnded() override { ++events; }
    void gestureExecuting() override {
        ++events;
        // run requires this flag, and the loop clears it before each step, so a command that runs
        // before the states were brought up to date aborts.
        statesUpdated = true;
    }
    // Even command numbers can run and odd ones cannot, so the registrations include both cases.
    bool canRun(core::CommandId id) const override { return (static_cast<int>(id) & 1) == 0; }
    void run(core::CommandId id) override {
        require(statesUpdated && canRun(id));
        ran = id;
    }

    // Returns the first match in registration order, so the second "↓→" never counts; an empty
    // gesture never matches, not even the empty registration.
    const Registration* registrationFor(const std::string& gesture) const {
        for (const Registration& registration : m_registrations) {
            if (!gesture.empty() && registration.gesture == gesture) {
                return &registration;
            }
        }
        return nullptr;
    }

    bool allowStart = true;
    int events = 0;
    bool statesUpdated = false;
    std::optional<core::CommandId> ran;

  private:
    // Held by reference; the registrations vector is declared before the Host in the same
    // function, so it outlives it.
    const std::vector<Registration>& m_registrations;
};

// Class chains of a window. The component settings spell these names in other letter cases, and
// the right-press checks expect the listed and stopped chains to begin a gesture while kUnlisted
// does not.
const std::vector<std::string> kListed = {"QLineEdit", "QWidget"};
const std::vector<std::string> kStopped = {"corvinel::app::ContentTreeView", "QTreeView",
                                           "QWidget"};
const std::vector<std::string> kUnlisted = {"QMenu"};

const std::vector<std::string>& windowOf(std::uint8_t choice) {
    switch (choice % 3) {
        case 0:
            return kListed;
        case 1:
            return kStopped;
        default:
            return kUnlisted;
    }
}

// The symbol a move from the reference point writes: the first of right,
// left, down, up whose distance reaches the length (at least one pixel).
const std::string* stepFrom(tools::ScreenPoint reference, tools::ScreenPoint cursor,
                            std::int32_t length) {
    // The reach is at least 1 even for a zero or negative length, and 64-bit differences keep two
    // 32-bit coordinates from overflowing. Example: reference (0,0), cursor (5,-7), length 5 gives
    // right, because the horizontal tests come first.
    const std::int64_t reach = std::max(length, std::int32_t{1});
    const std::int64_t dx = std::int64_t{cursor.x} - reference.x;
    const std::int64_t dy = std::int64_t{cursor.y} - reference.y;
    const auto& s = symbols();  // up, right, left, down
    return dx >= reach    ? &s[1]
           : -dx >= reach ? &s[2]
           : dy >= reach  ? &s[3]
           : -dy >= reach ? &s[0]
                          : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Covers an empty gesture, a gesture registered twice (aaDown first), a wheel pair and a
    // single arrow.
    const std::vector<Registration> registrations = {
        {"", core::CommandId::aacExit},
        {text::sjisLiteral("↓→"), core::CommandId::aaDown},
        {text::sjisLiteral("↓→"), core::CommandId::aaUp},
        {text::sjisLiteral("△△"), core::CommandId::aaRight},
        {text::sjisLiteral("→"), core::CommandId::aaLeft},
    };
    Clock clock;
    Host host(registrations);
    tools::MouseGestures gestures(host, clock);
    gestures.GestureComponents = {"qwidget"};
    gestures.MouseRightStopComponent = {"QTREEVIEW"};
    for (const Registration& registration : registrations) {
        gestures.addGesture(registration.gesture, registration.command);
    }

    tools::ScreenPoint cursor{0, 0};
    tools::ScreenPoint reference{0, 0};
    // Each step uses three bytes: op, a as a signed byte, and b. One or two bytes left over at the
    // end are ignored.
    for (std::size_t i = 0; i + 2 < size; i += 3) {
        const std::uint8_t op = data[i];
        const auto a = static_cast<std::int8_t>(data[i + 1]);
        const std::uint8_t b = data[i + 2];
        const std::string before = gestures.gesture();
        const int eventsBefore = host.events;
        // Cleared for every step, so the checks see only what this step ran.
        host.statesUpdated = false;
        host.ran.reset();
        switch (op % 10) {
            case 0: {
                // a is scaled by 1 to 4 and b, read as signed, by 1 to 4 taken from op's tens; op
                // / 40 picks the window.
                const int dx = a * (b % 4 + 1);
                const int dy = static_cast<std::int8_t>(b) * (op / 10 % 4 + 1);
                cursor = {cursor.x + dx, cursor.y + dy};
                const bool wasRecording = gestures.recording();
                require(gestures.hook(MouseMessage::Move, cursor, windowOf(op / 40)) ==
                        HookVerdict::Pass);
                const std::string& after = gestures.gesture();
                // A move writes only while recording; with no symbol due, the gesture must not
                // change.
                const std::string* expected =
                    wasRecording ? stepFrom(reference, cursor, gestures.GestureLength) : nullptr;
                if (!expected) {
                    require(after == before);
                    break;
                }
                // The reference moves on whenever a step is due, even when duplicate suppression
                // writes nothing.
                reference = cursor;
                if (after != before) {
                    require(after == before + *expected);
                    require(!gestures.GestureNoDuplication || !before.ends_with(*expected));
                }
                break;
            }
            case 1: {
                // Bit 0 of b decides whether the host allows a start; the other bits pick the
                // window.
                host.allowStart = (b & 1) != 0;
                const auto& window = windowOf(b >> 1);
                const HookVerdict verdict = gestures.hook(MouseMessage::RightDown, cursor, window);
                // A listed or stopped window restarts from the cursor with an empty gesture even
                // when the host refuses the start.
                if (&window != &kUnlisted) {
                    reference = cursor;
                    require(gestures.gesture().empty());
                } else {
                    require(gestures.gesture() == before);
                }
                // Only a stopped window that is now recording may swallow the press.
                require(verdict == HookVerdict::Pass ||
                        (&window == &kStopped && gestures.recording()));
                break;
            }
            case 2: {
                const bool wasRecording = gestures.recording();
                const HookVerdict verdict =
                    gestures.hook(MouseMessage::RightUp, cursor, windowOf(b));
                // A release is swallowed exactly when the gesture was non-empty before it.
                require((verdict == HookVerdict::Swallow) == !before.empty());
                require(!gestures.recording() && gestures.gesture().empty());
                const Registration* found = host.registrationFor(before);
                // The command runs only for a recorded, enabled gesture whose first registration
                // the host can run.
                const bool runs =
                    wasRecording && gestures.Enabled && found && host.canRun(found->command);
                require(runs ? host.ran == found->command : !host.ran);
                break;
            }
            case 3:
            case 4:
                gestures.addWheelStep(op % 10 == 3 ? tools::WheelStep::Up : tools::WheelStep::Down);
                // A wheel notch adds one two-byte symbol while recording and nothing otherwise.
                require(gestures.gesture().size() ==
                        before.size() + (gestures.recording() ? 2 : 0));
                break;
            case 5:
                // A pause of 0 to 2550 milliseconds.
                clock.now += static_cast<std::uint64_t>(b) * 10;
                break;
            case 6:
                gestures.GestureNoDuplication = !gestures.GestureNoDuplication;
                break;
            case 7:
                gestures.GestureStopRecognition = !gestures.GestureStopRecognition;
                break;
            case 8:
                gestures.Enabled = !gestures.Enabled;
                break;
            default:
                // The length may be zero or negative, which stepFrom treats as one pixel.
                gestures.GestureLength = a;
                gestures.GestureStopRecognitionLength = b * 10u;
                break;
        }
        // Checked after every action, whatever it was.
        require(wholeSymbols(gestures.gesture()));
        require(gestures.recording() || gestures.gesture().empty());
        require(gestures.Enabled || host.events == eventsBefore);
    }
    return 0;
}
