#pragma once

#include "VantorInteractive/Panel.h"
