#include "server/http/FaultLog.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "server/store/StoreAddress.h"

namespace server {
namespace {

constexpr std::string_view kHidden = "***";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// "scheme://user:password@host" -> "scheme://user:***@host", wherever it appears.
std::string HideUrlPasswords(std::string text) {
    for (std::size_t at = text.find("://"); at != std::string::npos;
         at = text.find("://", at + 3)) {
        std::size_t start = at + 3;
        std::size_t end = start;
        while (end < text.size() && !IsSpace(text[end]) && text[end] != '/' && text[end] != '?' &&
               text[end] != '#') {
            ++end;
        }
        std::string_view authority(text.data() + start, end - start);
        std::size_t userEnd = authority.rfind('@');
        std::size_t colon = authority.find(':');
        if (userEnd == std::string_view::npos || colon == std::string_view::npos ||
            colon > userEnd) {
            continue;
        }
        text.replace(start + colon + 1, userEnd - colon - 1, kHidden);
    }
    return text;
}

// "password = value" and "password='two words'" (any letter case) -> "password=***".
std::string HideKeywordPasswords(std::string text) {
    constexpr std::string_view kKeyword = "password";
    for (std::size_t at = 0; at + kKeyword.size() <= text.size(); ++at) {
        bool match = true;
        for (std::size_t i = 0; i < kKeyword.size() && match; ++i) {
            match = Lower(text[at + i]) == kKeyword[i];
        }
        if (!match) continue;
        std::size_t cursor = at + kKeyword.size();
        while (cursor < text.size() && IsSpace(text[cursor])) ++cursor;
        if (cursor >= text.size() || text[cursor] != '=') continue;
        ++cursor;
        while (cursor < text.size() && IsSpace(text[cursor])) ++cursor;
        std::size_t end = cursor;
        if (end < text.size() && text[end] == '\'') {
            for (++end; end < text.size() && text[end] != '\''; ++end) {
                if (text[end] == '\\') ++end;
            }
            end = std::min(end + 1, text.size());
        } else {
            while (end < text.size() && !IsSpace(text[end])) ++end;
        }
        text.replace(cursor, end - cursor, kHidden);
        at = cursor + kHidden.size() - 1;
    }
    return text;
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
    return HideKeywordPasswords(HideUrlPasswords(std::move(out)));
}

}  // namespace server
