#pragma once
// A world stepped frame by frame on a fixed virtual step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/Frame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/LogCapture.h"
#include "platform/core/World.h"

namespace platform::test {

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // The engine is reset before every test (TestMain.cpp); again here, while the fixture's
    // members still live, since the components torn down may write to them.
    void TearDown() override { Engine::Reset(); }

    void Step(int frames = 1, float step = kStep) {
        for (int i = 0; i < frames; ++i) Frame::Run(step);
    }
};

// Writes "<object>.<Callback>" for each lifecycle callback into a shared journal.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* journal, bool updates = true)
        : journal_(journal), updates_(updates) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates_) Note("Update");
    }
    void LateUpdate() override {
        if (updates_) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal_->push_back(gameObject()->name() + "." + what); }
    std::vector<std::string>* journal_;
    bool updates_;
};

}  // namespace platform::test
