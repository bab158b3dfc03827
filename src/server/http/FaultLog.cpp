#include "server/http/FaultLog.h"

#include <unistd.h>

#include <cerrno>
#include <regex>

#include "server/store/StoreAddress.h"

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

}  // namespace

FaultLog::FaultLog(std::string_view databaseAddress) : databaseAddress_(databaseAddress) {}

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
    std::string out = StoreAddress::WithoutSecrets(std::string(text), databaseAddress_);
    out = std::regex_replace(out, UrlPassword(), "$1***@");
    return std::regex_replace(out, KeywordPassword(), "$1***");
}

}  // namespace server
