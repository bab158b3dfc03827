#pragma once
// The ears of the game: one global switch that freezes all sound.
//
// `AudioListener::pause = true` holds every source where it is and makes the output silent,
// the usual way a game pauses its sound with its gameplay. Sources that ignore the listener
// pause (a pause menu's own clicks) keep playing. Main thread only.

namespace platform {

class AudioListener {
public:
    AudioListener() = delete;

    static inline bool pause = false;
};

}  // namespace platform
