#pragma once
// An option's value that must not be empty: `--data-dir ""` would otherwise pass for a folder,
// and an empty file name or address for one. Use it as a check.

#include <CLI/CLI.hpp>

namespace platform {

class NonEmpty : public CLI::Validator {
public:
    NonEmpty();
};

}  // namespace platform
