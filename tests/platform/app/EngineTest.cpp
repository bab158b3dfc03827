/*
 * Checks that Engine::Reset returns the engine's process-wide state to its starting point. A
 * helper first changes the subsystems through their public calls, then the test resets once and
 * probes them. State that can be read is compared with its default; replaced hooks, such as the
 * clipboard and the clock, are probed by using them and seeing whose behaviour answers.
 */
#include "platform/app/Engine.h"

#include <gtest/gtest.h>

#include "platform/animation/Tween.h"
#include "platform/app/Application.h"
#include "platform/app/Frame.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NativeAlert.h"
#include "platform/services/NativeReview.h"
#include "platform/services/NativeShare.h"
#include "platform/services/ProcessLauncher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform::test {
namespace {

// Leaves a mark in every subsystem that keeps process-wide state, as a run or a test would.
void DirtyEverySubsystem(int& stepsRun) {
    GameObject* object = GameObject::Create("leftover");
    object->AddComponent<BoxCollider>()->SetTrigger(true);
    // Ten seconds is far longer than the single frame run below, so the tween is still active when
    // the reset comes.
    Tweens::Move(object->transform(), glm::vec3(5.0f), 10.0f);
    // The step holds a reference to the caller's counter, which must outlive it. The counter is
    // how the test later tells whether the step survived.
    Frame::AddStep(FramePhase::Render, [&stepsRun] { ++stepsRun; });
    Time::SetTimeScale(0.25f);
    Frame::Run(1.0f / 60.0f);
    Input::SetKey(Key::E, true);
    Input::BeginFrame();
    Canvas::SetScreenSize(640, 480);
    RenderSettings::SetAmbientIntensity(3.0f);
    AudioEngine::SetDevice(std::make_unique<NullAudioDevice>());
    NativeAlert::Show("title", "message", {"OK"}, [](int) {});
    NativeReview::RequestReview();
    NativeShare::Share("text", "https://example.com", [](ShareResult) {});
    NativeShare::SetClipboard([](const std::string&) { return true; });
    LocalNotifications::SetClock([] { return 5.0; });
    ProcessLauncher::UseSystemSpawner();
    Application::Quit();
}

TEST(EngineTest, ResetLeavesNothingOfTheRunBefore) {
    int stepsRun = 0;
    DirtyEverySubsystem(stepsRun);
    // Proves the step really was registered and run, without which the final check for an
    // unchanged count would mean nothing.
    ASSERT_EQ(stepsRun, 1);

    Engine::Reset();

    EXPECT_EQ(GameObject::Find("leftover"), nullptr);
    EXPECT_TRUE(World::Instance().AllObjects(true).empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_TRUE(Physics::EnabledColliders().empty());
    EXPECT_EQ(Time::FrameCount(), 0u);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Input::GetKey(Key::E));
    // The screen size is read through a canvas made after the reset, which would report 640 by 480
    // if the earlier size had stayed.
    Canvas* canvas = GameObject::CreateUI("canvas")->AddComponent<Canvas>();
    EXPECT_EQ(canvas->screenSize(), Canvas::kLandscape) << "the screen is the canvas's own size";
    EXPECT_EQ(RenderSettings::ambientIntensity(), 1.0f);
    EXPECT_EQ(NativeAlert::Pending(), 0u);
    EXPECT_TRUE(NativeReview::Requests().empty());
    EXPECT_EQ(NativeShare::Pending(), 0u);
    // Shared without a callback and then copied. The planted clipboard function stores nothing, so
    // the text can only be read back if the default one is in place.
    NativeShare::Share("text", "https://example.com");
    NativeShare::Copy();
    EXPECT_EQ(NativeShare::Copied(), "text\nhttps://example.com")
        << "the process's clipboard again";
    // The planted clock answers 5.0 and would fail this.
    EXPECT_GT(LocalNotifications::Now(), 1.6e9) << "the system clock again";
    EXPECT_FALSE(ProcessLauncher::Run({"true"}, ProcessWait::UntilExit).started)
        << "no programs are started after a reset";
    EXPECT_FALSE(Application::QuitRequested());
    // Runs after the frame count check above, since it advances the count.
    Frame::Run(1.0f / 60.0f);
    EXPECT_EQ(stepsRun, 1) << "frame steps of the run before are gone";
}

}  // namespace
}  // namespace platform::test
