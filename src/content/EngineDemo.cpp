/*
 * Registers two scenes that run one after the other without input. In the first, a walker patrols
 * a square while a bell rings on a repeating call, and a countdown routine, started by the same
 * component as the bell, loads the closing scene after three seconds. The closing scene logs the
 * frame count and quits shortly after. The bar in the panel reads the same clock and the same
 * shift length as the countdown, but the two run independently of each other.
 */
#include "content/EngineDemo.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "content/WorldShapes.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace content {
namespace {

using namespace platform;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

// Moves its object round kCorners at a constant speed, one straight leg at a time. The sides are 4
// units long and the speed is 4 units a second, so a leg takes about a second.
class PatrolWalker : public Component {
public:
    void Update() override {
        glm::vec3 target = kCorners[next_];
        glm::vec3 position = transform()->position();
        glm::vec3 toTarget = target - position;
        float step = kSpeed * Time::DeltaTime();
        // When the corner is within this frame's step, the guard is put exactly on it. That
        // prevents overshooting after a long frame and keeps a zero-length vector away from
        // normalize, which could not give it a direction.
        if (glm::length(toTarget) <= step) {
            transform()->SetPosition(target);
            Log::Info("Guard reached corner " + std::to_string(next_) + " at " +
                      Seconds(Time::TimeAsDouble()) + " s");
            // The index wraps, so corner 3 is followed by corner 0 and the patrol has no end of
            // its own.
            next_ = (next_ + 1) % kCorners.size();
            transform()->LookAt(kCorners[next_]);
        } else {
            transform()->SetPosition(position + glm::normalize(toTarget) * step);
        }
    }

private:
    static constexpr float kSpeed = 4.0f;
    static constexpr std::array<glm::vec3, 4> kCorners = {glm::vec3(0, 0, 0), glm::vec3(4, 0, 0),
                                                          glm::vec3(4, 0, 4), glm::vec3(0, 0, 4)};
    // Starts at 1 because the guard is created at the origin, which is corner 0. Starting at 0
    // would count an arrival on the first frame.
    std::size_t next_ = 1;
};

// Shared by the bar and the countdown, so a change here keeps the two in step.
constexpr int kShiftSeconds = 3;

// Empties the shift bar as the shift runs out.
class ShiftBar : public Component {
public:
    void Start() override { start_ = Time::TimeAsDouble(); }
    void Update() override {
        // The elapsed time is a double, so dividing by the whole-number length keeps the fraction:
        // 1.5 seconds into a 3-second shift leaves 0.5. The start time is taken in Start because
        // the clock may already be running when the scene opens.
        double left = 1.0 - (Time::TimeAsDouble() - start_) / kShiftSeconds;
        GetComponent<Image>()->SetFillAmount(static_cast<float>(left));
    }

private:
    double start_ = 0.0;
};

class ShiftBell : public Component {
public:
    void Start() override {
        // The first ring comes after one second and the next ones a second apart. The countdown
        // runs beside them as a routine, so neither holds up the other.
        InvokeRepeating(&ShiftBell::Ring, 1.0f, 1.0f);
        StartRoutine(CountDown(kShiftSeconds));
    }
    void Ring() {
        Log::Info("Bell " + std::to_string(++rings_) + " at " + Seconds(Time::TimeAsDouble()) +
                  " s");
    }

private:
    Routine CountDown(int seconds) {
        // Logs before it waits: 3 at once, then 2 and 1 a second apart, and the scene changes one
        // second after the last message. A length of zero would change the scene without waiting.
        for (int left = seconds; left > 0; --left) {
            Log::Info("Shift ends in " + std::to_string(left) + " s");
            co_await WaitForSeconds(1.0f);
        }
        SceneManager::LoadScene(kEngineDemoEndScene);
    }
    int rings_ = 0;
};

class ShiftReport : public Component {
public:
    void Start() override {
        Log::Info("Shift over after " + std::to_string(Time::FrameCount()) + " frames");
        Invoke(
            "quit", [] { Application::Quit(); }, 0.5f);
    }
};

// A yard with three cells seen from above, lit by a sun in the north-west; the camera sits
// off-centre so the panel in the corner leaves the cells in view.
void BuildDemoWorld() {
    GameObject* view = GameObject::Create("Camera");
    view->transform()->SetPosition({-1.0f, 20.0f, 2.5f});
    auto* camera = view->AddComponent<Camera>();
    camera->SetOrthographicSize(6.5f);
    camera->SetBackgroundColor({0.10f, 0.12f, 0.11f, 1.0f});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, 150.0f, 0.0f});
    sun->AddComponent<DirectionalLight>()->SetIntensity(0.7f);
    RenderSettings::SetAmbientSkyColor({0.45f, 0.45f, 0.5f});

    AddShape("Yard", ShapeKind::Box, {2.0f, 0.0f, 2.5f}, {14.0f, 11.0f}, {0.62f, 0.62f, 0.58f, 1},
             0)
        ->SetHeight(0.0f);
    const char* cells[] = {"Cell A", "Cell B", "Cell C"};
    // The cells' centres are 4 units apart, at x -2, 2 and 6, and each is 3.2 wide, which leaves a
    // gap of 0.8 between neighbours.
    for (int i = 0; i < 3; ++i)
        AddShape(cells[i], ShapeKind::Box, {-2.0f + 4.0f * i, 0.0f, 7.0f}, {3.2f, 2.2f},
                 {0.55f, 0.36f, 0.24f, 1}, 1, cells[i])
            ->SetHeight(2.0f);
    AddShape("Prisoner", ShapeKind::Disc, {6.5f, 0.0f, -1.5f}, {0.9f, 0.9f},
             {0.95f, 0.55f, 0.15f, 1}, 2, "Prisoner");
}

// The panel in the upper-left corner: a title, the shift bar and a button.
void BuildDemoPanel() {
    GameObject* root = GameObject::CreateUI("DemoCanvas");
    UiBuilder::MakeCanvas(*root, Canvas::kLandscape, 0);
    Image* panel =
        UiBuilder(root->transform())
            .AddPanel("Panel", {.anchor = {0, 1}, .position = {230, -120}, .size = {420, 200}},
                      {0.08f, 0.10f, 0.14f, 1.0f});
    UiBuilder inside(panel->transform());
    inside.AddLabel("Title", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {400, 40}},
                    "Cellblock Shift", 28);
    inside.AddLabel("ShiftLabel", {.position = {0, 14}, .size = {380, 24}}, "Shift time left", 16,
                    {0.8f, 0.8f, 0.8f, 1});
    // The dark track and the bar have the same place and size. The track is added first, so the
    // bar covers it and uncovers it again as its fill shrinks.
    inside.AddPanel("ShiftTrack", {.position = {0, -12}, .size = {380, 18}},
                    {0.2f, 0.22f, 0.26f, 1});
    Image* bar = inside.AddPanel("ShiftBar", {.position = {0, -12}, .size = {380, 18}},
                                 {0.95f, 0.70f, 0.20f, 1});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->gameObject()->AddComponent<ShiftBar>();
    Button* radio = inside.AddButton(
        "Radio", {.anchor = {0.5f, 0}, .position = {0, 40}, .size = {200, 44}}, "Radio");
    radio->onClick().AddListener([] { Log::Info("Radio: all quiet in block C"); });
}

void BuildDemo(Scene) {
    BuildDemoWorld();
    GameObject* guard = GameObject::Create("Guard");
    guard->SetTag("Player");
    guard->AddComponent<PatrolWalker>();
    auto* body = guard->AddComponent<WorldShape>();
    body->SetKind(ShapeKind::Capsule);
    body->SetSize({0.8f, 1.3f});
    body->SetColor({0.20f, 0.45f, 0.90f, 1});
    // Above the yard on layer 0, the cells on 1 and the prisoner on 2, so the guard stays visible
    // wherever the patrol leads.
    body->SetDrawLayer(3);
    body->SetLabel("Guard");
    GameObject::Create("Bell")->AddComponent<ShiftBell>();
    BuildDemoPanel();
}

void BuildDemoEnd(Scene) {
    GameObject::Create("Report")->AddComponent<ShiftReport>();
}

}  // namespace

// Both scenes must be registered before the first one runs, as the countdown loads the second by
// its name.
void RegisterEngineDemo() {
    SceneManager::RegisterScene(kEngineDemoScene, BuildDemo);
    SceneManager::RegisterScene(kEngineDemoEndScene, BuildDemoEnd);
}

}  // namespace content
