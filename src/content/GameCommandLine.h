#pragma once
// The game's options on the engine's command line: `--autoplay[=play|idle|passive]`,
// `--level N` and `--mode level|survival`. Handed to platform::CommandLine::Parse, which reads
// them among its own; the values land in Options().

#include <optional>
#include <string>

#include "content/GameOptions.h"
#include "platform/app/CommandLineExtension.h"

namespace content {

class GameCommandLine final : public platform::CommandLineExtension {
public:
    std::optional<platform::OptionValue> Find(const std::string& name) const override;
    std::string Apply(const std::string& name, const std::string& value) override;
    std::string Usage() const override;

    const GameOptions& Options() const { return options_; }

private:
    std::string SetAutoplay(const std::string& value);
    std::string SetLevel(const std::string& value);
    std::string SetMode(const std::string& value);

    GameOptions options_;
};

}  // namespace content
