// A room may include its own headers.
#include "platform/core/Clock.h"

#include <chrono>
