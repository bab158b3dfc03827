#include "gameplay/DayAndNightControl.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/DebugGui.h"

namespace {
// Periods of the day, as fractions of it.
constexpr float kNightEnd = 0.23f;    // the sun rises after this
constexpr float kDawnEnd = 0.25f;     // full sunlight from here
constexpr float kNightStart = 0.75f;  // the sun is off from here
constexpr float kDawnSpan = kDawnEnd - kNightEnd;
constexpr float kAmbientDawn = 0.2f;  // night colours up to here
constexpr float kAmbientDay = 0.4f;   // dawn colours up to here

void ApplyAmbient(const DayColors& colors) {
    platform::RenderSettings::SetAmbientSkyColor(glm::vec3(colors.skyColor));
    platform::RenderSettings::SetAmbientEquatorColor(glm::vec3(colors.equatorColor));
    platform::RenderSettings::SetAmbientGroundColor(glm::vec3(colors.horizonColor));
}
}  // namespace

void DayAndNightControl::Start() {
    targetCam = LastLiveCamera();
    if (directionalLight)
        lightIntensity = directionalLight->intensity();
    else
        platform::Log::Warning(
            "Day and night: no directional light assigned; the sun stays as it is");
    if (StarDome) starMat = StarDome->GetComponentInChildren<platform::WorldShape>(true);
    if (StartDay) {
        currentTime = kDayStartTime;
        SetStarAlpha(0.0f);
    }
}

void DayAndNightControl::Update() {
    UpdateLight(currentTime);
    AdvanceTime();
}

void DayAndNightControl::AdvanceTime() {
    if (SecondsInAFullDay <= 0.0f) {
        // A day of no length would divide by zero: hold the time instead.
        if (!dayLengthReported_)
            platform::Log::Error(
                "Day and night: SecondsInAFullDay must be positive; time stands still");
        dayLengthReported_ = true;
        return;
    }
    currentTime += platform::Time::DeltaTime() / SecondsInAFullDay * timeMultiplier;
    if (currentTime >= 1.0f) {
        currentTime = 0.0f;
        ++currentDay;
    }
}

void DayAndNightControl::UpdateLight(float t) {
    TurnSky(t);
    float factor = SunFactor(t);
    SetAmbient(t);
    if (directionalLight) directionalLight->SetIntensity(factor * lightIntensity);
}

void DayAndNightControl::TurnSky(float t) {
    if (StarDome)
        StarDome->transform()->Rotate(
            {0.0f, kStarDomeDegreesPerSecond * platform::Time::DeltaTime(), 0.0f});
    // The sun rises in the east at a quarter day and sets in the west at three quarters.
    if (directionalLight)
        directionalLight->transform()->SetLocalEulerAngles({t * 360.0f - 90.0f, 170.0f, 0.0f});
    if (moonState) moonState->transform()->SetLocalEulerAngles({t * 360.0f - 100.0f, 170.0f, 0.0f});
    // After its orbit has turned, so the moon faces the camera from where it now is.
    if (moon && targetCam) moon->transform()->LookAt(targetCam->transform()->position());
}

// The stars are set afresh each frame from its length: nearly opaque at night, nearly clear at
// dawn, left as they are by day. A frame lasts at most a third of a second, so the alpha stays
// within 0 … 1.
float DayAndNightControl::SunFactor(float t) {
    const float frame = platform::Time::DeltaTime();
    if (t <= kNightEnd || t >= kNightStart) {
        SetStarAlpha(1.0f - frame);
        return 0.0f;
    }
    if (t <= kDawnEnd) {
        SetStarAlpha(frame);
        return std::clamp((t - kNightEnd) / kDawnSpan, 0.0f, 1.0f);
    }
    return 1.0f;
}

void DayAndNightControl::SetStarAlpha(float alpha) {
    if (starMat) starMat->SetColor({1.0f, 1.0f, 1.0f, alpha});
}

void DayAndNightControl::SetAmbient(float t) {
    // The boundaries 0.4 and 0.75 belong to no period: the colours already set stay.
    if (t <= kAmbientDawn)
        ApplyAmbient(nightColors);
    else if (t < kAmbientDay)
        ApplyAmbient(dawnColors);
    else if (t > kAmbientDay && t != kNightStart)
        ApplyAmbient(dayColors);
}

std::string DayAndNightControl::TimeOfDay() const {
    const float t = currentTime;
    if (t > 0.0f && t < 0.1f) return "Midnight";
    if (t > 0.1f && t < 0.5f) return "Morning";
    if (t > 0.5f && t < 0.6f) return "Mid Noon";
    if (t > 0.6f && t < 0.8f) return "Evening";
    if (t > 0.8f && t < 1.0f) return "Night";
    return "";
}

void DayAndNightControl::OnGUI() {
    if (!showUI) return;
    platform::DebugGui::Box({10, 10, 100, 25}, "Day: " + std::to_string(currentDay));
    platform::DebugGui::Box({10, 40, 100, 25}, TimeOfDay());
    platform::DebugGui::Box({10, 70, 100, 25}, "Time slider");
    // Dragging the slider scrubs the day, which is what the overlay is for.
    currentTime = platform::DebugGui::VerticalSlider({45, 100, 15, 100}, currentTime, 0.0f, 1.0f);
}

platform::Camera* DayAndNightControl::LastLiveCamera() {
    platform::Camera* last = nullptr;
    for (platform::Camera* camera : platform::GameObject::FindObjectsOfType<platform::Camera>())
        if (camera->isActiveAndEnabled()) last = camera;
    return last;
}
