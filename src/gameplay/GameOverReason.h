#pragma once
// Why a day was lost, as the loss screen shows it.

#include <string>

#include "platform/render/Sprite.h"

struct GameOverReason {
    platform::Sprite Icon;
    std::string Reason;
};
