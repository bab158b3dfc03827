#pragma once

#include "server/Store.h"
