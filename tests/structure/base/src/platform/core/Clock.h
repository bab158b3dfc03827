/*
 * Holds one time value, which starts at zero.
 */
#pragma once

struct Clock {
    double now = 0;
};
