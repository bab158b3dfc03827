#include "server/http/FaultLog.h"

#include <unistd.h>

#include <cerrno>
#include <optional>
#include <regex>

#include "server/http/Form.h"

namespace server {
namespace {

const std::regex& UrlPassword() {
    static const std::regex pattern(R"(([A-Za-z][A-Za-z0-9+.-]*://[^:/@\s]*:)[^@\s]*@)");
    return pattern;
}

const std::regex& KeywordPassword() {
    static const std::regex pattern(R"((password\s*=\s*)('(?:[^'\\]|\\.)*'|\S*))",
                                    std::regex::icase);
    return pattern;
}

std::string ReplaceAll(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
    return text;
}

}  // namespace

FaultLog::FaultLog(std::string_view databaseAddress) {
    std::string password = PasswordOf(databaseAddress);
    if (password.empty()) return;
    secrets_.push_back(password);
    std::optional<std::string> decoded = Form::DecodePercent(password);
    if (decoded && *decoded != password && !decoded->empty()) secrets_.push_back(*decoded);
}

void FaultLog::Report(std::string_view context, std::string_view detail) const {
    std::string line = "kit-server: " + std::string(context) + ": " + Redact(detail);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    line += '\n';
    while (::write(STDERR_FILENO, line.data(), line.size()) < 0 && errno == EINTR) {
    }
}

std::string FaultLog::Redact(std::string_view text) const {
    std::string out(text);
    for (const std::string& secret : secrets_) out = ReplaceAll(std::move(out), secret);
    out = std::regex_replace(out, UrlPassword(), "$1***@");
    return std::regex_replace(out, KeywordPassword(), "$1***");
}

std::string FaultLog::PasswordOf(std::string_view address) {
    std::string text(address);
    std::smatch match;
    static const std::regex url(R"(^[A-Za-z][A-Za-z0-9+.-]*://[^:/@]*:([^@]*)@)");
    if (std::regex_search(text, match, url)) return match[1].str();
    static const std::regex keyword(R"((?:^|\s)password\s*=\s*('(?:[^'\\]|\\.)*'|\S*))",
                                    std::regex::icase);
    if (std::regex_search(text, match, keyword)) {
        std::string value = match[1].str();
        if (value.size() >= 2 && value.front() == '\'') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace server
