#pragma once
// The kit reaching up into the game.

#include "gameplay/Guard.h"
