#pragma once
// The prison's time of day: a clock from 0 to 1 that runs once per SecondsInAFullDay of
// scaled time, turning the sun and the moon's orbit with it, fading the sunlight and the
// stars, and switching the ambient colours by period. Scenery only: no game rule reads it.

#include <string>

#include "gameplay/DayColors.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/DirectionalLight.h"
#include "platform/GameObject.h"
#include "platform/GuiDrawer.h"
#include "platform/Ref.h"
#include "platform/WorldShape.h"

class DayAndNightControl : public platform::Component, public platform::GuiDrawer {
public:
    // Where a day that starts in daylight begins.
    static constexpr float kDayStartTime = 0.3f;
    // How fast the star dome spins, in degrees per second.
    static constexpr float kStarDomeDegreesPerSecond = 2.0f;
    // How fast the stars fade in and out, in alpha per second.
    static constexpr float kStarFadePerSecond = 1.0f;

    bool StartDay = false;
    platform::Ref<platform::GameObject> StarDome;
    platform::Ref<platform::GameObject> moonState;
    platform::Ref<platform::GameObject> moon;
    // A cool blue night, a warm dawn and a neutral day, so an unconfigured scene still reads.
    DayColors dawnColors{{0.85f, 0.62f, 0.45f, 1}, {0.6f, 0.45f, 0.35f, 1}, {0.3f, 0.22f, 0.2f, 1}};
    DayColors dayColors{{1.0f, 1.0f, 1.0f, 1}, {0.7f, 0.7f, 0.7f, 1}, {0.4f, 0.4f, 0.4f, 1}};
    DayColors nightColors{{0.3f, 0.34f, 0.5f, 1}, {0.2f, 0.22f, 0.32f, 1}, {0.1f, 0.1f, 0.16f, 1}};
    int currentDay = 0;
    platform::Ref<platform::DirectionalLight> directionalLight;
    float SecondsInAFullDay = 120.0f;
    float currentTime = 0.0f;
    float timeMultiplier = 1.0f;
    bool showUI = false;
    // The sun's intensity at start: what full daylight means for this scene.
    float lightIntensity = 0.0f;
    // The stars' look: the first shape under the star dome, whose alpha is faded.
    platform::Ref<platform::WorldShape> starMat;
    platform::Ref<platform::Camera> targetCam;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Sun, moon, stars and ambient light for time of day t.
    void UpdateLight(float t);
    // The period's name for the current time; empty on the exact boundaries.
    std::string TimeOfDay() const;

private:
    void AdvanceTime();
    void TurnSky(float t);
    // The sun's share of its full intensity, fading the stars on the way.
    float SunFactor(float t);
    void SetStarAlpha(float alpha);
    void FadeStarsTowards(float alpha);
    void SetAmbient(float t);
    static platform::Camera* LastLiveCamera();

    bool dayLengthReported_ = false;
};
