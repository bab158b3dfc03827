#pragma once
// The prison's time of day: a clock from 0 to 1 that runs once per SecondsInAFullDay of
// scaled time, turning the sun and the moon's orbit with it, fading the sunlight and the
// stars, and switching the ambient colours by period. Scenery only: no game rule reads it.
//
// From the top-down view the sun shows as the brightness of the ground and the stars as a
// shape whose alpha follows the period; a scene puts the star dome's shape on the lowest draw
// layer, under the prison, so the stars show only outside its walls. The object carrying this
// component is named "Day and Night Controller" so the wall clocks find it.

#include <string>

#include "gameplay/DayColors.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/GuiDrawer.h"

class DayAndNightControl : public platform::Component, public platform::GuiDrawer {
public:
    // Where a day that starts in daylight begins.
    static constexpr float kDayStartTime = 0.3f;
    // How fast the star dome spins, in degrees per second.
    static constexpr float kStarDomeDegreesPerSecond = 2.0f;

    bool StartDay = false;
    platform::Ref<platform::GameObject> StarDome;
    platform::Ref<platform::GameObject> moonState;
    platform::Ref<platform::GameObject> moon;
    // Sky colours are added to the sun on the ground's tops (see RenderSettings), so they stay
    // below 1: a warm dawn, a neutral day that the sun brightens, and a blue night dim enough to
    // read as night but bright enough to play in, since the sun is off then.
    DayColors dawnColors{{0.6f, 0.45f, 0.35f, 1}, {0.5f, 0.38f, 0.3f, 1}, {0.25f, 0.2f, 0.18f, 1}};
    DayColors dayColors{{0.5f, 0.5f, 0.55f, 1}, {0.45f, 0.45f, 0.48f, 1}, {0.3f, 0.3f, 0.3f, 1}};
    DayColors nightColors{
        {0.35f, 0.38f, 0.55f, 1}, {0.25f, 0.27f, 0.4f, 1}, {0.12f, 0.12f, 0.2f, 1}};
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
    // The sun's share of its full intensity, setting the stars on the way.
    float SunFactor(float t);
    void SetStarAlpha(float alpha);
    void SetAmbient(float t);
    static platform::Camera* LastLiveCamera();

    bool dayLengthReported_ = false;
};
