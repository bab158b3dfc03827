/*
 * Checks a wall clock whose hands are turned from the time of day, given as a fraction of a day
 * where 0.5 is noon. Some tests call ShowTime directly, while others let the clock find a day
 * controller by its object name and follow it frame by frame. Hands are compared as rotations, so
 * whole extra turns make no difference.
 */
#include "gameplay/VisualClockController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::Transform;

class VisualClockControllerTest : public platform::test::WorldTest {
protected:
    VisualClockController& MakeClock() {
        GameObject* face = GameObject::Create("Wall clock");
        auto* clock = face->AddComponent<VisualClockController>();
        // The hands are children of the face, so their local rotation is the angle on the dial
        // however the clock hangs.
        clock->hourHand = GameObject::Create("Hour", face->transform())->transform();
        clock->minuteHand = GameObject::Create("Minute", face->transform())->transform();
        return *clock;
    }

    static DayAndNightControl& MakeDay(float t) {
        // The object's name matters: it is what the clock searches for.
        auto* day = GameObject::Create(VisualClockController::kControllerName)
                        ->AddComponent<DayAndNightControl>();
        day->currentTime = t;
        day->SecondsInAFullDay = 1e9f;  // the time holds still for the test
        return *day;
    }

    // The hand's turn about the face's axis, in degrees, as a rotation (so 360 reads as 0).
    static void ExpectTurn(const Transform& hand, float degrees) {
        // A quaternion and its negative are the same rotation, hence the absolute value. The
        // tolerance of 1e-5 on the dot product accepts an error of about half a degree.
        glm::quat expected = Transform::FromEuler({0, 0, degrees});
        EXPECT_NEAR(std::abs(glm::dot(hand.localRotation(), expected)), 1.0f, 1e-5f)
            << hand.name() << " should be turned " << degrees << " degrees";
    }
};

TEST_F(VisualClockControllerTest, TheHandsShowTheTimeOfDayOnATwelveHourFace) {
    VisualClockController& clock = MakeClock();
    // Hours turn 30 degrees each and are not wrapped at twelve: 18:30 gives 18.5 * 30 = 555, which
    // looks like 195. At 07:20 the minute hand belongs at 20 * 6 = 120, whereas 30 per minute
    // would give 600, seen as 240.
    struct Case {
        float t;
        float hour;
        float minute;
    };
    // 12:00, 09:00, 12:15, 18:30, 03:45 and 07:20. On the quarter hours 6 and 30 degrees per
    // minute turn the minute hand alike; 07:20 tells them apart.
    for (Case c : {Case{0.5f, 360, 0}, Case{0.375f, 270, 0}, Case{12.25f / 24, 367.5f, 90},
                   Case{18.5f / 24, 555, 180}, Case{3.75f / 24, 112.5f, 270},
                   Case{(7.0f + 20.0f / 60) / 24, 220, 120}}) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        clock.ShowTime(c.t);
        ExpectTurn(*clock.hourHand, c.hour);
        ExpectTurn(*clock.minuteHand, c.minute);
    }
}

TEST_F(VisualClockControllerTest, TheDegreesPerUnitAreTheScenes) {
    VisualClockController& clock = MakeClock();
    // At 6 degrees per hour noon is 12 * 6 = 72 and 10:30 is 63; 30 minutes at 1.5 give 45.
    clock.hoursToDegrees = 6.0f;
    clock.minsToDegrees = 1.5f;
    clock.ShowTime(0.5f);  // 12:00
    ExpectTurn(*clock.hourHand, 72.0f);
    ExpectTurn(*clock.minuteHand, 0.0f);
    clock.ShowTime(10.5f / 24);  // 10:30
    ExpectTurn(*clock.hourHand, 63.0f);
    ExpectTurn(*clock.minuteHand, 45.0f);
}

TEST_F(VisualClockControllerTest, TheClockFollowsTheDayControllerFoundByName) {
    DayAndNightControl& day = MakeDay(0.5f);
    VisualClockController& clock = MakeClock();
    Step();
    EXPECT_EQ(clock.controller.Get(), &day);
    ExpectTurn(*clock.minuteHand, 0.0f);
    day.currentTime = 0.25f + 0.5f / 24;  // 06:30
    Step();
    ExpectTurn(*clock.hourHand, 195.0f);
    ExpectTurn(*clock.minuteHand, 180.0f);
}

TEST_F(VisualClockControllerTest, ADayControllerBuiltAfterTheClockIsStillFound) {
    VisualClockController& clock = MakeClock();  // awake first, with nothing to find yet
    DayAndNightControl& day = MakeDay(0.375f);
    // The clock woke before the controller existed, so the search has to be made again once frames
    // run.
    Step();
    EXPECT_EQ(clock.controller.Get(), &day);
    ExpectTurn(*clock.hourHand, 270.0f);
}

TEST_F(VisualClockControllerTest, WithoutADayControllerTheHandsStayAndTheSceneIsTold) {
    // Capture starts before the clock is built, so a message written while it wakes is caught too.
    platform::ScopedLogCapture log;
    VisualClockController& clock = MakeClock();
    // An angle set by hand shows whether any of the three frames moved the hand.
    clock.hourHand->SetLocalEulerAngles({0, 0, 40});
    Step(3);
    ExpectTurn(*clock.hourHand, 40.0f);
    EXPECT_TRUE(log->Contains("Day and Night Controller"));
}

}  // namespace
