#pragma once
// A flag that takes no value. CLI11 reads "--fast=no" as the flag turned off and "--fast=yes"
// as on; a flag of ours only turns something on, so a value after '=' is a mistake to report.
// CLI11 hands a bare flag over as "true", which is what passes. Use it as a check on a flag.

#include <CLI/CLI.hpp>

namespace platform {

class NoValue : public CLI::Validator {
public:
    NoValue();
};

}  // namespace platform
