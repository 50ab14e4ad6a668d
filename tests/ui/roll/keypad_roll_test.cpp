// SPDX-License-Identifier: MIT
#include "ui/keypad_roll.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/sound_players.h"
#include "ui/sound_cues.h"

namespace kestrix::ui {
namespace {

// Stands in for the window and the clock: every call is written down in order, "cue 6",
// "run", "sleep 20", "height 190", "end", and nothing waits.
class RecordingHost final : public RollHost {
public:
    explicit RecordingHost(int height) : height_(height) {}

    std::vector<std::string> Calls;
    // Optional and not owned. When it is set, a cue is passed on to it after being written down,
    // so the record is the same with or without it.
    SoundCues* Cues = nullptr;

    int ClientHeight() const override { return height_; }
    void SetClientHeight(int height) override {
        // Kept as well as recorded, so that the next run on the same host starts from the height
        // the last one ended at.
        height_ = height;
        Calls.push_back("height " + std::to_string(height));
    }
    void Sleep(int milliseconds) override {
        Calls.push_back("sleep " + std::to_string(milliseconds));
    }
    void Beeper(std::uint32_t cue) override {
        Calls.push_back("cue " + std::to_string(cue));
        if (Cues != nullptr) {
            Cues->Beeper(cue);
        }
    }
    void RunStarts() override { Calls.push_back("run"); }
    void RunEnded() override { Calls.push_back("end"); }

private:
    int height_;
};

// The steps of one run: a pause, then a height, for each height from first to last.
std::vector<std::string> Steps(int first, int last) {
    // Steps(194, 46) gives 194, 190, ..., 46, which is 148 / 4 + 1 = 38 heights and 76 strings.
    // The first height is set again as a step of its own.
    std::vector<std::string> steps;
    const int step = first <= last ? 4 : -4;
    for (int height = first;; height += step) {
        steps.push_back("sleep 20");
        steps.push_back("height " + std::to_string(height));
        // Stops on equality only, so the two heights must differ by a multiple of 4 or the loop
        // never ends. Equal heights give a single step.
        if (height == last) {
            break;
        }
    }
    return steps;
}

std::vector<std::string> Join(std::vector<std::string> head, const std::vector<std::string>& more,
                              std::vector<std::string> tail = {}) {
    head.insert(head.end(), more.begin(), more.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The toggle plays its cue before the run is marked busy.
std::vector<std::string> Toggle(int first, int last) {
    return Join({"cue 6", "run"}, Steps(first, last), {"end"});
}

// The wheel plays its cue once the start height is known, so after the run is marked busy.
std::vector<std::string> Wheel(int first, int last) {
    return Join({"run", "cue 6"}, Steps(first, last), {"end"});
}

// The calls are spelled out by the helpers above rather than read from the roll. The trigger names
// live inside the struct, so RollCase::Toggle is the trigger and plain Toggle the helper function.
struct RollCase {
    const char* name;
    int startHeight;
    enum { Toggle, WheelDown, WheelUp } trigger;
    std::vector<std::string> expected;
    int endHeight;
};

class RollCases : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollCases, SetsExactlyTheseHeightsWithAPauseBeforeEach) {
    const RollCase& c = GetParam();
    RecordingHost host(c.startHeight);
    KeypadRoll roll(host);
    // Passed by reference to the wheel handlers and checked afterwards; the toggle does not take
    // it.
    bool handled = false;
    switch (c.trigger) {
        case RollCase::Toggle:
            roll.SpeedButton21Click();
            break;
        case RollCase::WheelDown:
            roll.FormMouseWheelDown(handled);
            break;
        case RollCase::WheelUp:
            roll.FormMouseWheelUp(handled);
            break;
    }
    EXPECT_EQ(host.Calls, c.expected);
    EXPECT_EQ(host.ClientHeight(), c.endHeight);
    EXPECT_FALSE(roll.RollBusy);
    EXPECT_FALSE(handled) << "the wheel handlers leave the event to others as well";
}

// The toggle rolls up from 101 and down from 100. Heights keep the start's remainder by 4, so the
// end varies: rolling up stops at the last height above 44 (46 from 194, 45 from 101, 48 from
// 300), rolling down at the last one not above 196 (194 from 46, 196 from 100). A wheel run that
// starts outside its limit sets no height but still plays the cue.
INSTANTIATE_TEST_SUITE_P(
    KeypadRoll, RollCases,
    ::testing::Values(
        RollCase{"ToggleFromDesignedHeightRollsUpTo46", 194, RollCase::Toggle, Toggle(194, 46), 46},
        RollCase{"ToggleFromRolledUpRollsDownTo194", 46, RollCase::Toggle, Toggle(46, 194), 194},
        RollCase{"ToggleJustAboveThresholdRollsUp", 101, RollCase::Toggle, Toggle(101, 45), 45},
        RollCase{"ToggleAtThresholdRollsDownAndReaches196", 100, RollCase::Toggle, Toggle(100, 196),
                 196},
        RollCase{"ToggleFarAboveTargetRollsUp", 300, RollCase::Toggle, Toggle(300, 48), 48},
        RollCase{"ToggleBelowRollUpTargetRollsDown", 10, RollCase::Toggle, Toggle(10, 194), 194},
        RollCase{"WheelDownWhileRolledUpRollsDown", 46, RollCase::WheelDown, Wheel(46, 194), 194},
        RollCase{"WheelUpWhileRolledDownRollsUp", 194, RollCase::WheelUp, Wheel(194, 46), 46},
        RollCase{"WheelUpWhileRolledUpSetsTheSameHeightOnce", 46, RollCase::WheelUp, Wheel(46, 46),
                 46},
        RollCase{"WheelDownWhileRolledDownSetsTheSameHeightOnce", 194, RollCase::WheelDown,
                 Wheel(194, 194), 194},
        RollCase{"WheelDownAt196SetsItOnce", 196, RollCase::WheelDown, Wheel(196, 196), 196},
        RollCase{"WheelDownAbove196OnlyPlaysTheCue",
                 197,
                 RollCase::WheelDown,
                 {"run", "cue 6", "end"},
                 197},
        RollCase{"WheelUpAt44OnlyPlaysTheCue", 44, RollCase::WheelUp, {"run", "cue 6", "end"}, 44},
        RollCase{
            "WheelUpBelow44OnlyPlaysTheCue", 20, RollCase::WheelUp, {"run", "cue 6", "end"}, 20},
        RollCase{"WheelUpAt45SetsItOnce", 45, RollCase::WheelUp, Wheel(45, 45), 45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeypadRoll, AFullRunHas38StepsOf20Milliseconds) {
    RecordingHost host(194);
    KeypadRoll roll(host);
    roll.SpeedButton21Click();
    int sleeps = 0;
    for (const std::string& call : host.Calls) {
        sleeps += call == "sleep 20" ? 1 : 0;
    }
    // From 194 down to 46 in steps of 4 there are 148 / 4 + 1 = 38 heights, each with its own
    // pause.
    EXPECT_EQ(sleeps, 38);
    EXPECT_EQ(roll.RollStart, 194);
    EXPECT_EQ(roll.RollTarget, 44);
    // 46 - 4 = 42 is no longer above the target 44, so the run ends without setting it.
    EXPECT_EQ(roll.RollHeight, 42) << "the height the next step would have set";
}

// A click that the window system holds back during a run is handled once the run has ended: by
// then the window is rolled up, so it rolls down again.
TEST(KeypadRoll, AToggleAfterARunStartsFromTheNewHeight) {
    RecordingHost host(194);
    KeypadRoll roll(host);
    roll.SpeedButton21Click();
    // Leaves only the second run in the record, while the host keeps the height 46.
    host.Calls.clear();
    roll.SpeedButton21Click();
    EXPECT_EQ(host.Calls, Toggle(46, 194));
}

// The toggle looks at the busy flag only to choose its direction; the wheel stays out of a busy
// run altogether.
TEST(KeypadRoll, WhileBusyTheToggleRollsDownAndTheWheelDoesNothing) {
    RecordingHost host(194);
    KeypadRoll roll(host);
    // Set by hand, as no run can be caught halfway on a host that does not wait.
    roll.RollBusy = true;
    bool handled = false;
    roll.FormMouseWheelUp(handled);
    roll.FormMouseWheelDown(handled);
    EXPECT_TRUE(host.Calls.empty());
    roll.SpeedButton21Click();
    // An idle toggle at 194 would roll up. Rolling down from there sets 194 once, because 198 is
    // past the limit.
    EXPECT_EQ(host.Calls, Toggle(194, 194));
    EXPECT_FALSE(roll.RollBusy);
}

TEST(KeypadRoll, WithSoundsOffTheStepsAreTheSameAndNothingPlays) {
    int plays = 0;
    kestrix::testing::RecordingPlayer player([&plays](const std::string&) { ++plays; });
    SoundCues cues(player);
    RecordingHost loud(194);
    loud.Cues = &cues;
    KeypadRoll(loud).SpeedButton21Click();
    EXPECT_EQ(plays, 1);

    // Both hosts share these cues, so the play count stays at 1 while the silent host still
    // records its "cue 6".
    cues.BaSilent1Click();
    RecordingHost silent(194);
    silent.Cues = &cues;
    KeypadRoll(silent).SpeedButton21Click();
    EXPECT_EQ(silent.Calls, loud.Calls);
    EXPECT_EQ(plays, 1);
}

// The pairs match the rotations by index and count the notches of that rotation alone; the
// remainder is the one left after the last rotation.
struct NotchCase {
    std::vector<int> rotations;
    std::vector<std::pair<int, int>> notches;  // up, down after each rotation
    int remainder;
};

TEST(WheelNotches, OneNotchPerFull120UnitsWithTheRestCarried) {
    // In {150, -40} the first turn gives one notch and leaves 30, and 30 - 40 = -10 gives none. In
    // the last case 2147483647 = 17895697 * 120 + 7; the next sum, 7 more than that, no longer
    // fits a 32-bit int, and still has to give 17895697 notches and a rest of 14.
    const NotchCase cases[] = {
        {{120}, {{1, 0}}, 0},
        {{-120}, {{0, 1}}, 0},
        {{-240}, {{0, 2}}, 0},
        {{360}, {{3, 0}}, 0},
        {{60, 60}, {{0, 0}, {1, 0}}, 0},
        {{-119, -1}, {{0, 0}, {0, 1}}, 0},
        {{100, -100}, {{0, 0}, {0, 0}}, 0},
        {{150, -40}, {{1, 0}, {0, 0}}, -10},
        {{-130}, {{0, 1}}, -10},
        {{2147483647, 2147483647}, {{17895697, 0}, {17895697, 0}}, 14},
    };
    for (const NotchCase& c : cases) {
        // Made anew for each case, since it carries the rest from one rotation to the next.
        WheelNotches wheel;
        for (std::size_t i = 0; i < c.rotations.size(); ++i) {
            const auto notches = wheel.Add(c.rotations[i]);
            EXPECT_EQ(std::make_pair(notches.Up, notches.Down), c.notches[i])
                << "rotation " << i << " of case starting " << c.rotations[0];
        }
        EXPECT_EQ(wheel.Remainder(), c.remainder) << "case starting " << c.rotations[0];
    }
}

// Two notches in one turn run twice: the second run finds the window at its end and does one step.
TEST(KeypadRoll, TwoNotchesAtOnceRunTwiceInARow) {
    RecordingHost host(46);
    KeypadRoll roll(host);
    WheelNotches wheel;
    // -240 is two full notches down, so the loop below calls the handler twice, as a window does
    // for one wheel event.
    const auto notches = wheel.Add(-240);
    bool handled = false;
    for (int i = 0; i < notches.Down; ++i) {
        roll.FormMouseWheelDown(handled);
    }
    EXPECT_EQ(host.Calls, Join(Wheel(46, 194), Wheel(194, 194)));
}

}  // namespace
}  // namespace kestrix::ui
