#pragma once
// The program's options, parsed from the command line.
//
// Parsing never exits or prints: it returns the options or a message that names the bad
// argument, and the caller decides. Numbers must be whole and in range.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RunOptions {
    bool headless = false;
    bool help = false;
    bool fast = false;              // headless: frames as fast as the machine goes
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled game time
    std::optional<std::string> dataDir;
    std::optional<std::uint32_t> seed;
    std::string scene;  // first scene; empty: the program's default
};

struct CommandLineResult {
    std::optional<RunOptions> options;
    std::string error;  // set when options is empty
};

class CommandLine {
public:
    static CommandLineResult Parse(const std::vector<std::string>& arguments);
    static CommandLineResult Parse(int argc, const char* const* argv);
    static std::string Usage(const std::string& program);
};

}  // namespace platform
