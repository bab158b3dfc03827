/*
 * Drives one frame through every subsystem in a fixed order and runs the hooked-in steps between
 * them. The steps sit in one process-wide list in the order they were added, each tagged with its
 * phase, and RunSteps picks out those of the phase at hand. Nothing here locks the list.
 */
#include "platform/app/Frame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/Tween.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Physics.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/AnalyticsUploader.h"

namespace platform {
namespace {

struct Step {
    int id;
    FramePhase phase;
    std::function<void()> run;
};

struct Steps {
    std::vector<Step> list;
    // Ids only count up, and ClearSteps leaves the counter alone, so an id kept from before a
    // reset cannot remove a newer step.
    int nextId = 1;
};

Steps& TheSteps() {
    static Steps steps;
    return steps;
}

}  // namespace

void Frame::Run(float unscaledDelta) {
    World& world = World::Instance();
    // The clock moves first, so everything later in the frame sees the new time.
    Time::BeginFrame(unscaledDelta);
    Input::BeginFrame();
    RunSteps(FramePhase::Input);
    HttpClient::Poll();
    AdNetwork::Poll();
    AnalyticsUploader::Poll();
    Physics::Step();
    RunSteps(FramePhase::Physics);
    world.RunStarts();
    world.RunUpdates();
    world.Routines().Step();
    world.Invokes().Step();
    Animator::StepAll();
    RunSteps(FramePhase::Animation);
    Tweens::StepAll();
    RunSteps(FramePhase::Tweens);
    world.RunLateUpdates();
    RunSteps(FramePhase::Render);
    AudioEngine::MixFrame(Time::UnscaledDeltaTime());
    world.EndOfFrame();
}

int Frame::AddStep(FramePhase phase, std::function<void()> step) {
    Steps& steps = TheSteps();
    int id = steps.nextId++;
    steps.list.push_back(Step{id, phase, std::move(step)});
    return id;
}

// An id that is unknown or already removed is ignored.
void Frame::RemoveStep(int id) {
    std::erase_if(TheSteps().list, [id](const Step& s) { return s.id == id; });
}

void Frame::ClearSteps() {
    TheSteps().list.clear();
}

// Steps may add or remove steps: iterate by id over a snapshot, and copy each before running
// it, since removing itself would free the function being run.
void Frame::RunSteps(FramePhase phase) {
    // With steps 1 and 2 in this phase, a step 3 that 1 adds is not in the snapshot and waits for
    // the next pass. If 1 removes 2 instead, 2 is skipped in this very pass.
    std::vector<int> ids;
    for (const Step& s : TheSteps().list)
        if (s.phase == phase) ids.push_back(s.id);
    for (int id : ids) {
        // Looked up afresh for each id, since the step before may have grown or shrunk the vector
        // and left an older iterator dangling.
        const auto& list = TheSteps().list;
        auto it =
            std::find_if(list.begin(), list.end(), [id](const Step& s) { return s.id == id; });
        if (it == list.end()) continue;
        auto run = it->run;
        run();
    }
}

}  // namespace platform
