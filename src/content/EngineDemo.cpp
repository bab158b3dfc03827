#include "content/EngineDemo.h"

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace content {
namespace {

using namespace platform;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

class PatrolWalker : public Component {
public:
    void Update() override {
        glm::vec3 target = kCorners[next_];
        glm::vec3 position = transform()->position();
        glm::vec3 toTarget = target - position;
        float step = kSpeed * Time::DeltaTime();
        if (glm::length(toTarget) <= step) {
            transform()->SetPosition(target);
            Log::Info("Guard reached corner " + std::to_string(next_) + " at " +
                      Seconds(Time::TimeAsDouble()) + " s");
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
    std::size_t next_ = 1;
};

class ShiftBell : public Component {
public:
    void Start() override {
        InvokeRepeating(&ShiftBell::Ring, 1.0f, 1.0f);
        StartRoutine(CountDown(3));
    }
    void Ring() {
        Log::Info("Bell " + std::to_string(++rings_) + " at " + Seconds(Time::TimeAsDouble()) +
                  " s");
    }

private:
    Routine CountDown(int seconds) {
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

void BuildDemo(Scene) {
    GameObject* guard = GameObject::Create("Guard");
    guard->SetTag("Player");
    guard->AddComponent<PatrolWalker>();
    GameObject::Create("Bell")->AddComponent<ShiftBell>();
}

void BuildDemoEnd(Scene) {
    GameObject::Create("Report")->AddComponent<ShiftReport>();
}

}  // namespace

void RegisterEngineDemo() {
    SceneManager::RegisterScene(kEngineDemoScene, BuildDemo);
    SceneManager::RegisterScene(kEngineDemoEndScene, BuildDemoEnd);
}

}  // namespace content
