#include "platform/app/UsageFormatter.h"

#include <utility>

namespace platform {
namespace {

// The indent, the widest option ("--screenshot FILE") and two spaces before its text.
constexpr std::size_t kNameColumn = 21;

bool IsFlag(const CLI::Option* option) {
    return option->get_expected_max() == 0;
}

}  // namespace

UsageFormatter::UsageFormatter() {
    column_width(kNameColumn);
}

// CLI11 puts the blank line before each group and one more between them; here it ends the
// usage line and each group instead.
std::string UsageFormatter::make_usage(const CLI::App* app, std::string name) const {
    return CLI::Formatter::make_usage(app, std::move(name)) + "\n";
}

std::string UsageFormatter::make_group(std::string group, bool positional,
                                       std::vector<const CLI::Option*> options) const {
    std::string text = CLI::Formatter::make_group(std::move(group), positional, std::move(options));
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    return text;
}

std::string UsageFormatter::make_option_name(const CLI::Option* option, bool positional) const {
    if (positional) return CLI::Formatter::make_option_name(option, positional);
    return option->get_name();
}

std::string UsageFormatter::make_option_opts(const CLI::Option* option) const {
    if (IsFlag(option)) return option->get_option_text();
    return CLI::Formatter::make_option_opts(option);
}

}  // namespace platform
