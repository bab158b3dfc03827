#pragma once
// Options a program adds to the engine's command line. The engine knows none of a game's
// options, yet its parser reads them in the same pass and by the same rules: anywhere among
// the engine's options, a value as the next word or after '=', and a word that neither side
// knows is refused the same way. --help lists them after the engine's.

#include <optional>
#include <string>

namespace platform {

enum class OptionValue {
    None,        // a flag; "--name=value" is refused
    Required,    // "--name value" or "--name=value"
    InlineOnly,  // "--name" or "--name=value": a separate word after it is the next option
};

class CommandLineExtension {
public:
    virtual ~CommandLineExtension() = default;
    // How `name` ("--level") takes its value; nullopt when it is not one of these options.
    virtual std::optional<OptionValue> Find(const std::string& name) const = 0;
    // Takes an option that Find knows, with its value (empty when there is none); returns a
    // message naming what is wrong with the value, or an empty string.
    virtual std::string Apply(const std::string& name, const std::string& value) = 0;
    // The options' lines for --help, laid out as the engine's are, heading included.
    virtual std::string Usage() const = 0;
};

}  // namespace platform
