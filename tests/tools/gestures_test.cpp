/*
 * Tests MouseGestures, a right-button gesture recogniser fed mouse messages through hook, which
 * answers Swallow or Pass for each message. It turns movement into arrow symbols and wheel notches
 * into triangles, and on release runs the command registered for the gesture through a
 * GestureHost. ManualClock times pauses exactly, and RecordingHost keeps what the host was told. A
 * gesture starts only over windows whose class list holds a listed component and asks the host
 * once at its start.
 */
#include "tools/gestures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "text/sjis.h"

namespace corvinel::tools {
namespace {

using core::CommandId;
using testing::sjis;

class ManualClock final : public GestureClock {
  public:
    std::uint64_t milliseconds() const override { return now; }
    // Time only moves when a test adds to now, so pauses are exact in milliseconds.
    std::uint64_t now = 1'000'000;
};

// The main window's side: the status panel as its handlers would set it,
// and the commands run.
class RecordingHost final : public GestureHost {
  public:
    // Counts start questions; while dialogActive is set, the gesture is refused.
    bool allowGestureStart() override {
        ++starts;
        return !dialogActive;
    }
    // gestureStatusText gives nothing for an empty gesture, so panel and panels take only texts
    // that are shown.
    void gestureProgress(const std::string& gesture, const std::string& caption) override {
        if (const auto shown = gestureStatusText(gesture, caption)) {
            panel = *shown;
            panels.push_back(*shown);
        }
    }
    void gestureEnded() override { panel.clear(); }
    void gestureExecuting() override { ++executing; }
    bool canRun(CommandId id) const override { return !disabled.contains(id); }
    void run(CommandId id) override { ran.push_back(id); }

    bool dialogActive = false;
    std::set<CommandId> disabled;
    int starts = 0;
    int executing = 0;
    std::string panel;
    std::vector<std::string> panels;
    std::vector<CommandId> ran;
};

// Class names of the window under the mouse. The tree and the editor hold QWidget, a gesture
// component, while the menu holds none.
const std::vector<std::string> kTree = {"corvinel::app::ContentTreeView", "QTreeView", "QWidget"};
const std::vector<std::string> kEditor = {"QsciScintilla", "QWidget"};
const std::vector<std::string> kOther = {"QMenu"};

// A recogniser set up as the main window does, and a mouse to drive it.
class GesturesTest : public ::testing::Test {
  protected:
    GesturesTest() {
        gestures.GestureComponents = {"QWidget", "QLineEdit"};
        // The tree is listed in lowercase, yet a press over it is swallowed while one over the
        // editor passes, so stop components match without regard to case.
        gestures.MouseRightStopComponent = {"qtreeview", "QListView"};
        // The tests expect this gesture's caption "下へ" in brackets on the panel.
        gestures.addGesture(sjis("↓→"), CommandId::aaDown);
    }

    HookVerdict press(const std::vector<std::string>& over = kTree) {
        return gestures.hook(MouseMessage::RightDown, at, over);
    }
    // Moves the cursor by (dx, dy) from the current point; every move must be passed on, even
    // while recording.
    void move(int dx, int dy, const std::vector<std::string>& over = kTree) {
        at = {at.x + dx, at.y + dy};
        EXPECT_EQ(gestures.hook(MouseMessage::Move, at, over), HookVerdict::Pass);
    }
    HookVerdict release(const std::vector<std::string>& over = kTree) {
        return gestures.hook(MouseMessage::RightUp, at, over);
    }

    ManualClock clock;
    RecordingHost host;
    MouseGestures gestures{host, clock};
    ScreenPoint at{500, 400};
};

// Each 45-pixel stroke adds one direction: down then right makes ↓→, the panel shows the matched
// caption, and both press and release are swallowed.
TEST_F(GesturesTest, DownRightOverTheTreeShowsItsStepsRunsItsCommandAndKeepsBothClicks) {
    EXPECT_EQ(press(), HookVerdict::Swallow);
    move(0, 45);
    EXPECT_EQ(host.panel, "■↓");
    move(45, 0);
    EXPECT_EQ(host.panel, "■↓→(下へ)");
    EXPECT_EQ(gestures.gesture(), sjis("↓→"));
    EXPECT_EQ(release(), HookVerdict::Swallow);

    EXPECT_EQ(host.panels, (std::vector<std::string>{"■↓", "■↓→(下へ)"}));
    EXPECT_EQ(host.panel, "");
    EXPECT_EQ(host.executing, 1);
    EXPECT_EQ(host.ran, std::vector<CommandId>{CommandId::aaDown});
    EXPECT_FALSE(gestures.recording());
}

// Moving 10 right and 20 up stays under the 40-pixel threshold, so the gesture is empty and the
// release passes on to the window.
TEST_F(GesturesTest, ARightClickWithoutMovementPassesTheReleaseOnAndRunsNothing) {
    gestures.addGesture("", CommandId::aacExit);  // an empty gesture never matches
    EXPECT_EQ(press(), HookVerdict::Swallow);
    move(10, -20);
    EXPECT_EQ(release(), HookVerdict::Pass);
    EXPECT_TRUE(host.panels.empty());
    EXPECT_EQ(host.executing, 0);
    EXPECT_TRUE(host.ran.empty());

    // Over a control that is not stopped the press passes on as well.
    EXPECT_EQ(press(kEditor), HookVerdict::Pass);
    EXPECT_EQ(release(kEditor), HookVerdict::Pass);
}

// The caption is shown even though canRun refuses, and the release is still swallowed with
// gestureExecuting called, but run never is.
TEST_F(GesturesTest, ADisabledCommandShowsItsCaptionButRunsNothing) {
    host.disabled.insert(CommandId::aaDown);
    press(kEditor);
    move(0, 50);
    move(50, 0);
    EXPECT_EQ(host.panel, "■↓→(下へ)");
    EXPECT_EQ(release(kEditor), HookVerdict::Swallow);
    EXPECT_EQ(host.executing, 1);  // the states were brought up to date first
    EXPECT_TRUE(host.ran.empty());
}

// allowGestureStart refuses, so nothing is recorded, and the moves and release pass unseen.
TEST_F(GesturesTest, AGestureWhileADialogIsActiveIsCancelledAtItsStart) {
    host.dialogActive = true;
    EXPECT_EQ(press(), HookVerdict::Pass);  // the tree keeps its click
    EXPECT_FALSE(gestures.recording());
    move(0, 50);
    move(50, 0);
    EXPECT_EQ(release(), HookVerdict::Pass);
    EXPECT_TRUE(host.panels.empty());
    EXPECT_TRUE(host.ran.empty());
}

// Only the press is checked against the window under it; moves and release over a menu still
// complete and run the gesture.
TEST_F(GesturesTest, AGestureStartsOnlyOverListedWindowsButEndsAnywhere) {
    EXPECT_EQ(press(kOther), HookVerdict::Pass);
    EXPECT_FALSE(gestures.recording());

    press(kEditor);
    move(0, 50, kOther);
    move(50, 0, kOther);
    EXPECT_EQ(release(kOther), HookVerdict::Swallow);
    EXPECT_EQ(host.ran, std::vector<CommandId>{CommandId::aaDown});
}

// A second press while recording clears the gesture and restarts without asking allowGestureStart
// again.
TEST_F(GesturesTest, ASecondPressBeforeTheReleaseRestartsWithoutAskingAgain) {
    press();
    move(0, 50);
    press();
    EXPECT_EQ(host.starts, 1);
    EXPECT_TRUE(gestures.recording());
    EXPECT_EQ(gestures.gesture(), "");
}

TEST_F(GesturesTest, SwitchedOffItStillRecordsAndSwallowsButShowsAndRunsNothing) {
    // With Enabled off, allowGestureStart is never asked, yet the gesture records and the release
    // is swallowed.
    gestures.Enabled = false;
    press();
    move(0, 50);
    move(50, 0);
    EXPECT_EQ(gestures.gesture(), sjis("↓→"));
    EXPECT_EQ(release(), HookVerdict::Swallow);
    EXPECT_EQ(host.starts, 0);
    EXPECT_TRUE(host.panels.empty());
    EXPECT_EQ(host.executing, 0);
    EXPECT_TRUE(host.ran.empty());
}

// A later registration of ↓→ for aaUp is ignored. After clearGestures the panel shows the bare
// gesture with no caption, the release is still swallowed, and nothing more runs.
TEST_F(GesturesTest, TheFirstRegistrationOfAGestureWinsAndClearingForgetsThemAll) {
    gestures.addGesture(sjis("↓→"), CommandId::aaUp);
    press();
    move(0, 50);
    move(50, 0);
    release();
    EXPECT_EQ(host.ran, std::vector<CommandId>{CommandId::aaDown});

    gestures.clearGestures();
    press();
    move(0, 50);
    move(50, 0);
    EXPECT_EQ(host.panel, "■↓→");
    EXPECT_EQ(release(), HookVerdict::Swallow);
    EXPECT_EQ(host.ran.size(), 1u);
}

// One step of a scripted gesture: a move, a wait with the button held, or
// a wheel notch.
struct Step {
    enum Kind { Move, Wait, WheelUp, WheelDown } kind;
    // For Move, a and b are dx and dy; for Wait, a is the milliseconds added to the clock; wheel
    // steps use neither.
    int a = 0;
    int b = 0;
};

Step moveBy(int dx, int dy) {
    return {Step::Move, dx, dy};
}
Step waitFor(int ms) {
    return {Step::Wait, ms};
}
const Step kWheelUp{Step::WheelUp};
const Step kWheelDown{Step::WheelDown};

// A sweep of count moves of (dx, dy) each.
std::vector<Step> sweep(int count, int dx, int dy) {
    return std::vector<Step>(static_cast<std::size_t>(count), moveBy(dx, dy));
}

// Joins two scripts so sweeps and waits can be chained in a case.
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct StringCase {
    const char* name;
    std::vector<Step> steps;
    const char* expected;  // UTF-8
    // Copied into GestureNoDuplication before the gesture starts.
    bool noDuplication = false;
    // Copied into GestureStopRecognition, which turns pause detection on or off.
    bool stopRecognition = true;
};

class GestureStringsTest : public GesturesTest, public ::testing::WithParamInterface<StringCase> {};

// Drives one scripted gesture from a press and checks the symbols written before the release.
TEST_P(GestureStringsTest, WritesTheExpectedSymbols) {
    const StringCase& c = GetParam();
    gestures.GestureNoDuplication = c.noDuplication;
    gestures.GestureStopRecognition = c.stopRecognition;
    press();
    for (const Step& step : c.steps) {
        switch (step.kind) {
            case Step::Move:
                move(step.a, step.b);
                break;
            case Step::Wait:
                clock.now += static_cast<std::uint64_t>(step.a);
                break;
            case Step::WheelUp:
                gestures.addWheelStep(WheelStep::Up);
                break;
            case Step::WheelDown:
                gestures.addWheelStep(WheelStep::Down);
                break;
        }
    }
    EXPECT_EQ(gestures.gesture(), sjis(c.expected));
    // *c.expected is false only for an empty expectation; then the release passes, while any
    // symbol makes it swallowed.
    EXPECT_EQ(release(), *c.expected ? HookVerdict::Swallow : HookVerdict::Pass);
}

// A direction counts once a stroke reaches 40 pixels, and a repeat needs a pause of at least 800
// ms with stop recognition on, never with no duplication. A diagonal gives its horizontal arrow
// first, and a wheel step always adds and lets the previous direction be written again.
INSTANTIATE_TEST_SUITE_P(
    Cases, GestureStringsTest,
    ::testing::Values(
        StringCase{"Below40Pixels", {moveBy(39, 0), moveBy(0, 39)}, ""},
        StringCase{"AtExactly40", {moveBy(-40, 0)}, "←"},
        StringCase{"OneLongSweepIsOneStep", sweep(40, 5, 0), "→"},
        StringCase{"ASecondPauseBetweenTwoRightMovesGivesTwo",
                   sweep(10, 5, 0) + std::vector{waitFor(1000)} + sweep(10, 5, 0), "→→"},
        StringCase{"APauseOf799IsTooShort", {moveBy(45, 0), waitFor(799), moveBy(45, 0)}, "→"},
        StringCase{"APauseOf800IsEnough", {moveBy(45, 0), waitFor(800), moveBy(45, 0)}, "→→"},
        StringCase{"NoDuplicationKeepsOneAfterAPause",
                   {moveBy(45, 0), waitFor(1000), moveBy(45, 0)},
                   "→",
                   true},
        StringCase{"WithoutPauseDetectionItStaysOne",
                   {moveBy(45, 0), waitFor(5000), moveBy(45, 0)},
                   "→",
                   false,
                   false},
        StringCase{"ADiagonalGivesItsHorizontalFirst", {moveBy(60, 60), moveBy(0, 0)}, "→"},
        StringCase{"UpAfterTheDiagonal", {moveBy(-60, -60), moveBy(0, -40)}, "←↑"},
        StringCase{"EachChangeOfDirectionIsWritten",
                   {moveBy(45, 0), moveBy(-45, 0), moveBy(45, 0)},
                   "→←→"},
        StringCase{"TwoWheelTurnsUp", {kWheelUp, kWheelUp}, "△△"},
        StringCase{"WheelStepsAreNeverDeduplicated", {kWheelDown, kWheelDown}, "▽▽", true},
        StringCase{"ADirectionAfterAWheelStepIsWrittenAgain",
                   {moveBy(45, 0), kWheelUp, moveBy(45, 0)},
                   "→△→"}),
    [](const auto& info) { return std::string(info.param.name); });

// WheelNotches sums deltas and returns whole 120-unit notches, keeping the rest: 60 plus 70 is
// 130, one notch with 10 left, and -20 makes -10, no notch. After reset, -119 then -1 reach one
// notch down.
TEST(WheelNotchesTest, WholeNotchesBecomeStepsAndPartsWait) {
    WheelNotches notches;
    EXPECT_EQ(notches.add(120), 1);
    EXPECT_EQ(notches.add(-240), -2);
    EXPECT_EQ(notches.add(60), 0);
    EXPECT_EQ(notches.add(70), 1);
    EXPECT_EQ(notches.add(-20), 0);  // 10 left over, then 10 back
    notches.reset();
    EXPECT_EQ(notches.add(-119), 0);
    EXPECT_EQ(notches.add(-1), -1);
}

TEST(GestureStatusTextTest, AnEmptyGestureShowsNothing) {
    EXPECT_EQ(gestureStatusText("", sjis("下へ")), std::nullopt);
    // The status text is ■ followed by the gesture, with the caption in brackets only when there
    // is one.
    EXPECT_EQ(gestureStatusText(sjis("△▽"), ""), "■△▽");
}

}  // namespace
}  // namespace corvinel::tools
