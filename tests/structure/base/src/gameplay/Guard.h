#pragma once

#include "VantorInteractive/Panel.h"
#include "platform/input/Keys.h"
