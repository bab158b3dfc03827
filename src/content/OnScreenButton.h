#pragma once
// Makes a UI button act as a named input button: a click reports a tap (press and release)
// of that name to Input, so the game reads the on-screen "A" exactly like the key E or a
// game controller's A. Put it on the object that carries the Button.

#include <string>

#include "platform/core/Component.h"

namespace content {

class OnScreenButton : public platform::Component {
public:
    explicit OnScreenButton(std::string inputName) : inputName_(std::move(inputName)) {}

    void Awake() override;
    const std::string& inputName() const { return inputName_; }

private:
    std::string inputName_;
};

}  // namespace content
