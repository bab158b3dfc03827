#pragma once
// The first-play tutorial of the gameplay scene. For now it only records that it was started;
// the instruction sequence is built on top of this entry point.

#include "platform/Component.h"

class GameTutorial : public platform::Component {
public:
    void PlayTutorial();
    bool Started() const { return started_; }

private:
    bool started_ = false;
};
