#pragma once
// A header left in the engine folder itself, in no room.
