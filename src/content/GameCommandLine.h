#pragma once
// The game's options on the engine's command line: `--autoplay[=play|idle|passive]`,
// `--level N`, `--mode level|survival` and `--server URL`. Declare puts them on the CLI::App
// that platform::CommandLine reads the engine's options with, so they are read in the same
// pass; the values land in Options().

#include "content/GameOptions.h"

namespace CLI {
class App;
}

namespace content {

class GameCommandLine {
public:
    // The options stay bound to this object: it must outlive the parse.
    void Declare(CLI::App& app);

    const GameOptions& Options() const { return options_; }

private:
    GameOptions options_;
};

}  // namespace content
