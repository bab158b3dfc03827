// A separate program may include its own headers and outside libraries.
#include "server/Store.h"

#include <nlohmann/json.hpp>
