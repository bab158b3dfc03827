#pragma once

#include "platform/ui/Widget.h"
