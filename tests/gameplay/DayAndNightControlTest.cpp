/*
 * Checks the clock that drives the sky: how fast a day passes, and how the time of day sets the
 * sun, the ambient colours, the stars, the moon and the debug overlay. Tests build their scene
 * with MakeSky, except the one for a clock without scenery. They then either step frames, so that
 * the clock wakes and advances by itself, or write currentTime or call UpdateLight with a chosen
 * time, so that no running time blurs the result. The time of day runs from 0 at midnight through
 * 0.5 at noon towards 1.
 */
#include "gameplay/DayAndNightControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/DebugGui.h"
#include "support/WorldFixture.h"

namespace {

using platform::GameObject;
using platform::RenderSettings;

class DayAndNightControlTest : public platform::test::WorldTest {
protected:
    // A sky with a sun of the given intensity, a star dome with one star shape, a moon on its
    // orbit and a camera; the clock wakes on the next frame.
    DayAndNightControl& MakeSky(float sunIntensity = 2.0f) {
        auto* sun = GameObject::Create("Sun")->AddComponent<platform::DirectionalLight>();
        sun->SetIntensity(sunIntensity);
        GameObject* dome = GameObject::Create("StarDome");
        stars =
            GameObject::Create("Stars", dome->transform())->AddComponent<platform::WorldShape>();
        GameObject* orbit = GameObject::Create("MoonOrbit");
        GameObject* moon = GameObject::Create("Moon", orbit->transform());
        moon->transform()->SetLocalPosition({0, 0, 5});
        camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
        camera->transform()->SetPosition({10, 20, 0});
        auto* clock =
            GameObject::Create("Day and Night Controller")->AddComponent<DayAndNightControl>();
        // The sun, the dome and the moon are handed to the clock; the star shape and the camera
        // are not, so the clock has to find those two in the scene.
        clock->directionalLight = sun;
        clock->StarDome = dome;
        clock->moonState = orbit;
        clock->moon = moon;
        clock->dawnColors.skyColor = kDawnSky;
        clock->dayColors.skyColor = kDaySky;
        clock->nightColors.skyColor = kNightSky;
        return *clock;
    }

    // The red values differ clearly, 0.9, 1.0 and 0.1, so one ambient sample tells which colour
    // set was applied.
    static constexpr glm::vec4 kDawnSky{0.9f, 0.5f, 0.3f, 1};
    static constexpr glm::vec4 kDaySky{1.0f, 1.0f, 0.95f, 1};
    static constexpr glm::vec4 kNightSky{0.1f, 0.1f, 0.3f, 1};
    // Each MakeSky call reassigns both refs, so they point into the latest sky.
    platform::Ref<platform::WorldShape> stars;
    platform::Ref<platform::Camera> camera;
};

TEST_F(DayAndNightControlTest, ADayPassesEveryDayLengthOverTheSpeedFactor) {
    struct Case {
        float dayLength;
        float multiplier;
        // Real seconds per day, dayLength / multiplier: 30 s at x0.5 takes 60 s.
        float period;
    };
    for (Case c : {Case{120, 1, 120}, Case{120, 2, 60}, Case{30, 0.5f, 60}}) {
        SCOPED_TRACE(std::to_string(c.dayLength) + " s at x" + std::to_string(c.multiplier));
        // The fixture's set-up runs once per test, not once per case, so the engine is reset by
        // hand before the next sky is built.
        platform::Engine::Reset();
        DayAndNightControl& clock = MakeSky();
        clock.SecondsInAFullDay = c.dayLength;
        clock.timeMultiplier = c.multiplier;
        // For 120 s at x1 this is 7200 - 30 = 7170 frames, which leaves the clock at 1 - 0.5 / 120
        // = 0.9958, still on day 0.
        Step(static_cast<int>(c.period * 60) - 30);  // half a second short of a day
        EXPECT_EQ(clock.currentDay, 0);
        EXPECT_NEAR(clock.currentTime, 1.0f - 0.5f / c.period, 2e-3f);
        // One second crosses midnight by half a second: the time is then about 0.5 / 120 = 0.0042,
        // below the limit of 1 / 120 = 0.0083.
        Step(60);
        EXPECT_EQ(clock.currentDay, 1);
        EXPECT_LT(clock.currentTime, 1.0f / c.period) << "the time of day starts again from 0";
        // A whole period more lands half a second past the next midnight, so the day count rises
        // by exactly one.
        Step(static_cast<int>(c.period * 60));
        EXPECT_EQ(clock.currentDay, 2);
    }
}

TEST_F(DayAndNightControlTest, TheSunFadesInAtDawnAndIsOffAtNight) {
    DayAndNightControl& clock = MakeSky(2.0f);
    // The clock takes lightIntensity from the sun on this frame and UpdateLight scales that stored
    // value, so the step must come before the calls below.
    Step();
    ASSERT_FLOAT_EQ(clock.lightIntensity, 2.0f);
    struct Case {
        float t;
        float share;
    };
    // The share climbs from 0 at 0.23 to 1 at 0.25, so 0.24 gives 0.01 / 0.02 = 0.5 and an
    // intensity of 1.0. The evening cases show no such slope: full at 0.74, off at 0.75.
    for (Case c : {Case{0.0f, 0}, Case{0.1f, 0}, Case{0.23f, 0}, Case{0.24f, 0.5f}, Case{0.25f, 1},
                   Case{0.5f, 1}, Case{0.74f, 1}, Case{0.75f, 0}, Case{0.8f, 0}}) {
        SCOPED_TRACE("t = " + std::to_string(c.t));
        clock.UpdateLight(c.t);
        EXPECT_NEAR(clock.directionalLight->intensity(), c.share * 2.0f, 1e-3f);
    }
}

TEST_F(DayAndNightControlTest, TheSunShinesStraightDownAtNoonAndAlongTheGroundAtSunrise) {
    DayAndNightControl& clock = MakeSky();
    Step();
    // The direction is the way the light travels, so y = -1 is straight down. A quarter of a day
    // is a quarter turn, which puts the light level at 0.25 and pointing up at 0.
    clock.UpdateLight(0.5f);
    glm::vec3 noon = clock.directionalLight->direction();
    EXPECT_NEAR(noon.y, -1.0f, 1e-3f);
    clock.UpdateLight(0.25f);
    EXPECT_NEAR(clock.directionalLight->direction().y, 0.0f, 1e-3f);
    clock.UpdateLight(0.0f);
    EXPECT_NEAR(clock.directionalLight->direction().y, 1.0f, 1e-3f) << "midnight: under the floor";
}

TEST_F(DayAndNightControlTest, TheAmbientColoursFollowThePeriodAndHoldOnItsBoundaries) {
    DayAndNightControl& clock = MakeSky();
    Step();
    struct Case {
        float before;
        float t;
        glm::vec4 sky;
    };
    // In the first five cases the two times call for different colours, so the expected one must
    // come from the second call. At 0.4 and 0.75 nothing is set and the earlier colour stays:
    // coming from 0.3 that is the dawn sky, coming from 0.1 the night sky.
    for (Case c :
         {Case{0.5f, 0.1f, kNightSky}, Case{0.5f, 0.2f, kNightSky}, Case{0.5f, 0.3f, kDawnSky},
          Case{0.1f, 0.5f, kDaySky}, Case{0.1f, 0.9f, kDaySky}, Case{0.3f, 0.4f, kDawnSky},
          Case{0.1f, 0.4f, kNightSky}, Case{0.1f, 0.75f, kNightSky}, Case{0.3f, 0.75f, kDawnSky}}) {
        SCOPED_TRACE("from " + std::to_string(c.before) + " to " + std::to_string(c.t));
        clock.UpdateLight(c.before);
        clock.UpdateLight(c.t);
        glm::vec3 sky = RenderSettings::ambientSkyColor();
        EXPECT_NEAR(sky.r, c.sky.r, 1e-6f);
        EXPECT_NEAR(sky.g, c.sky.g, 1e-6f);
        EXPECT_NEAR(sky.b, c.sky.b, 1e-6f);
    }
}

TEST_F(DayAndNightControlTest, AllThreeAmbientColoursComeFromTheSameSet) {
    DayAndNightControl& clock = MakeSky();
    // Sky, equator and ground get different values, so a swapped or missing member shows up below.
    clock.dawnColors = {{0.9f, 0.5f, 0.3f, 1}, {0.6f, 0.4f, 0.2f, 1}, {0.3f, 0.2f, 0.1f, 1}};
    Step();
    clock.UpdateLight(0.3f);
    EXPECT_EQ(RenderSettings::ambientSkyColor(), glm::vec3(0.9f, 0.5f, 0.3f));
    EXPECT_EQ(RenderSettings::ambientEquatorColor(), glm::vec3(0.6f, 0.4f, 0.2f));
    EXPECT_EQ(RenderSettings::ambientGroundColor(), glm::vec3(0.3f, 0.2f, 0.1f));
}

TEST_F(DayAndNightControlTest, TheTimeOfDayIsNamedByPeriodAndUnnamedOnItsBoundaries) {
    DayAndNightControl& clock = MakeSky();
    struct Case {
        float t;
        const char* name;
    };
    // The limits 0.1, 0.5, 0.6 and 0.8 belong to neither neighbour: 0.3 lies inside 0.1 to 0.5 and
    // is morning, while 0.5 itself is not.
    for (Case c : {Case{0.0f, ""}, Case{0.05f, "Midnight"}, Case{0.1f, ""}, Case{0.3f, "Morning"},
                   Case{0.5f, ""}, Case{0.55f, "Mid Noon"}, Case{0.6f, ""}, Case{0.7f, "Evening"},
                   Case{0.8f, ""}, Case{0.95f, "Night"}}) {
        clock.currentTime = c.t;
        EXPECT_EQ(clock.TimeOfDay(), c.name) << "t = " << c.t;
    }
}

TEST_F(DayAndNightControlTest, ADayThatStartsInDaylightBeginsAtMorningWithoutStars) {
    DayAndNightControl& clock = MakeSky();
    // Must be set before the first frame, because the clock acts on it when it wakes.
    clock.StartDay = true;
    // Starts the stars opaque, so the alpha of 0 below has to be the clock's work.
    stars->SetColor({1, 1, 1, 1});
    Step();
    // The tolerance covers the frame that has just run, about (1 / 60) / 120 = 0.00014 of a day.
    EXPECT_NEAR(clock.currentTime, 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(stars->color().a, 0.0f);
    EXPECT_FLOAT_EQ(clock.directionalLight->intensity(), 2.0f);
    EXPECT_EQ(RenderSettings::ambientSkyColor(), glm::vec3(kDawnSky));
}

TEST_F(DayAndNightControlTest, EachFrameSetsTheStarsFromItsLengthByPeriod) {
    DayAndNightControl& clock = MakeSky();
    clock.SecondsInAFullDay = 1000.0f;  // keeps the clock in one period for the frame
    constexpr float kBefore = 0.4f;     // what the stars showed before the frame
    struct Case {
        float t;
        enum { Night, Dawn, Day } period;
    };
    // Both ends of the dawn belong to it; 0.23 and 0.75 are night.
    const Case cases[] = {{0.1f, Case::Night}, {0.23f, Case::Night}, {0.231f, Case::Dawn},
                          {0.25f, Case::Dawn}, {0.5f, Case::Day},    {0.75f, Case::Night},
                          {0.9f, Case::Night}};
    for (float step : {1.0f / 60.0f, 1.0f / 10.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "t = " << c.t << ", step " << step);
            clock.currentTime = c.t;
            stars->SetColor({1, 1, 1, kBefore});
            Step(1, step);
            // With a 0.1 s step, night gives 0.9 and dawn gives 0.1, whatever the alpha was
            // before. Neither period yields 0.4 at either step, so stars left untouched by mistake
            // would be noticed.
            const float expected = c.period == Case::Night  ? 1.0f - step
                                   : c.period == Case::Dawn ? step
                                                            : kBefore;
            EXPECT_FLOAT_EQ(stars->color().a, expected);
            EXPECT_EQ(glm::vec3(stars->color()), glm::vec3(1.0f)) << "the stars stay white";
        }
    }
}

TEST_F(DayAndNightControlTest, TheMoonFacesTheLastLiveCameraAndTheDomeTurns) {
    DayAndNightControl& clock = MakeSky();
    // Made after the sky's own camera, so picking the last camera without checking that it is
    // enabled would choose this one.
    auto* spare = GameObject::Create("Spare")->AddComponent<platform::Camera>();
    spare->SetEnabled(false);
    Step();
    EXPECT_EQ(clock.targetCam.Get(), camera.Get()) << "a disabled camera is passed over";
    glm::vec3 toCamera =
        glm::normalize(camera->transform()->position() - clock.moon->transform()->position());
    EXPECT_NEAR(glm::dot(clock.moon->transform()->forward(), toCamera), 1.0f, 1e-4f);

    const glm::vec3 before = clock.StarDome->transform()->forward();
    Step(60 * 45);  // 45 s: 90 degrees about the vertical
    const glm::vec3 after = clock.StarDome->transform()->forward();
    EXPECT_NEAR(glm::dot(before, after), 0.0f, 1e-2f);
    EXPECT_NEAR(after.y, 0.0f, 1e-4f);
}

TEST_F(DayAndNightControlTest, AClockWithoutItsSceneryStillKeepsTime) {
    platform::ScopedLogCapture log;
    auto* clock = GameObject::Create("Clock")->AddComponent<DayAndNightControl>();
    // One second of the default 120 s day; the missing sun, dome and moon must not stop the count.
    Step(60);
    EXPECT_NEAR(clock->currentTime, 1.0f / 120.0f, 1e-5f);
    EXPECT_TRUE(log->Contains("no directional light"));
}

TEST_F(DayAndNightControlTest, ADayOfNoLengthHoldsTheTimeAndSaysSoOnce) {
    platform::ScopedLogCapture log;
    DayAndNightControl& clock = MakeSky();
    clock.SecondsInAFullDay = 0.0f;
    clock.currentTime = 0.5f;
    // Ten frames against one expected error show that the message is not repeated on each frame.
    Step(10);
    EXPECT_FLOAT_EQ(clock.currentTime, 0.5f);
    EXPECT_TRUE(log->Contains("SecondsInAFullDay must be positive"));
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 1);
}

TEST_F(DayAndNightControlTest, TheDebugOverlayShowsTheDayAndScrubsTheTime) {
    DayAndNightControl& clock = MakeSky();
    Step();
    EXPECT_TRUE(platform::DebugGui::Collect().empty()) << "hidden unless asked for";
    clock.showUI = true;
    // Written after the last frame and read by the next Collect, so the overlay has to show the
    // live fields.
    clock.currentDay = 3;
    clock.currentTime = 0.55f;
    const auto& commands = platform::DebugGui::Collect();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].text, "Day: 3");
    EXPECT_EQ(commands[1].text, "Mid Noon");
    EXPECT_EQ(commands[2].text, "Time slider");
    EXPECT_EQ(commands[3].kind, platform::DebugGuiCommand::Kind::VerticalSlider);
    EXPECT_FLOAT_EQ(commands[3].value, 0.55f);

    const platform::Rect slider = commands[3].rect;
    // The slider runs from 0 at its top to 1 at its bottom, so a press a quarter of the way down
    // means 0.25. The next Collect handles the press and writes the time back, without a frame in
    // between.
    platform::DebugGui::SetPointer({slider.center().x, slider.y + slider.height * 0.25f}, true);
    platform::DebugGui::Collect();
    EXPECT_NEAR(clock.currentTime, 0.25f, 0.05f);
}

}  // namespace
