#pragma once
// A widget that names keys: ui does not list input.

#include "platform/core/Clock.h"
#include "platform/input/Keys.h"
