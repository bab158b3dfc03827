#pragma once
// The layout of --help: CLI11's, with each option under its one long name, a flag followed
// directly by what may come after its '=' (its option_text, "--autoplay[=MODE]") where CLI11
// would print its default value in braces ("--autoplay{play}"), and one blank line, not two,
// between the groups.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace platform {

class UsageFormatter final : public CLI::Formatter {
public:
    UsageFormatter();

    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_group(std::string group, bool positional,
                           std::vector<const CLI::Option*> options) const override;
    std::string make_option_name(const CLI::Option* option, bool positional) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
};

}  // namespace platform
